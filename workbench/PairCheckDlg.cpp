/*
 * Builds the modal pair-checking dialog and turns it into a question that ManualCheck can ask. The
 * constructor shows both words in bordered labels, lays them out with Yes, No and Stop, and binds
 * Yes and No to Answer, which records the choice in `accepted` and ends the dialog with wxID_OK.
 * AskerFor makes a fresh dialog for each question and maps its end code and `accepted` to Yes, No
 * or Stop.
 */
#include "PairCheckDlg.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "PairDialogLayout.h"
#include "WxText.h"

namespace {

// A label with the id `id` showing `text`, framed by a thin border (the
// toolkit draws no border around a plain label).
wxWindow* BorderedLabel(wxWindow* parent, int id, const String& text) {
  auto* frame = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
  // The label is given a fixed width of 110; the sizer's proportion 1 lets it fill the frame.
  auto* label = new wxStaticText(frame, id, ToWxString(text), wxDefaultPosition, wxSize(110, -1),
                                 wxST_NO_AUTORESIZE);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(label, 1, wxALL, 3);
  frame->SetSizer(sizer);
  return frame;
}

}  // namespace

PairCheckDlg::PairCheckDlg(wxWindow* owner, const String& left, const String& right)
    : wxDialog(owner, wxID_ANY, "Manual pair checking"), leftText(left), rightText(right) {
  wxWindow* leftWord = BorderedLabel(this, idLeft, leftText);
  wxWindow* rightWord = BorderedLabel(this, idRight, rightText);
  auto* yes = new wxButton(this, idYes, "&Yes");
  auto* no = new wxButton(this, idNo, "&No");
  auto* stop = new wxButton(this, wxID_CANCEL, "Stop");

  LayOutPairDialog(*this, "Tester check: is this pair accepted ?", leftWord, rightWord,
                   {yes, no, stop});

  // Escape and the close box end the dialog through Stop.
  SetEscapeId(wxID_CANCEL);
  // Yes is the default button, so Enter accepts the pair, and focus starts on it.
  yes->SetDefault();
  yes->SetFocus();
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Answer(true); }, idYes);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Answer(false); }, idNo);
}

void PairCheckDlg::Answer(bool yes) {
  accepted = yes;
  EndModal(wxID_OK);
}

ManualCheck::Asker PairCheckDlg::AskerFor(wxWindow* owner) {
  return [owner](const String& left, const String& right) {
    PairCheckDlg dlg(owner, left, right);
    // Stop, Escape and the close box all end with wxID_CANCEL, so any end other than wxID_OK
    // answers Stop; only Answer ends with wxID_OK.
    if (dlg.ShowModal() != wxID_OK) return ManualCheck::Answer::Stop;
    return dlg.accepted ? ManualCheck::Answer::Yes : ManualCheck::Answer::No;
  };
}
