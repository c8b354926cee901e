/*
 * Builds the pair-editing dialog with two fixed-pitch edits and moves its texts through the wx
 * data-transfer hooks. Showing the dialog calls TransferDataToWindow, which writes leftText and
 * rightText with ChangeValue and reports that through TextsShown; a person's typing reaches
 * TextEdited through the text events; OK calls TransferDataFromWindow to read the edits back.
 */
#include "PairEditDlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "FixedFont.h"
#include "PairDialogLayout.h"
#include "WxText.h"

PairEditDlg::PairEditDlg(wxWindow* owner) : wxDialog(owner, wxID_ANY, "Edit object pair") {
  left_ = new wxTextCtrl(this, idLeft);
  right_ = new wxTextCtrl(this, idRight);
  const wxFont font = FixedPitchFont();
  left_->SetFont(font);
  right_->SetFont(font);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");

  // An empty prompt leaves out the prompt line.
  LayOutPairDialog(*this, wxString(), left_, right_, {ok, cancel});

  ok->SetDefault();
  // Only the person's typing raises text events: the program writes the
  // edits with ChangeValue and counts that change itself.
  Bind(
      wxEVT_TEXT, [this](wxCommandEvent&) { TextEdited(); }, idLeft);
  Bind(
      wxEVT_TEXT, [this](wxCommandEvent&) { TextEdited(); }, idRight);
}

bool PairEditDlg::TransferDataToWindow() {
  left_->ChangeValue(ToWxString(leftText));
  right_->ChangeValue(ToWxString(rightText));
  TextsShown();
  return wxDialog::TransferDataToWindow();
}

bool PairEditDlg::TransferDataFromWindow() {
  leftText = ToNorekString(left_->GetValue());
  rightText = ToNorekString(right_->GetValue());
  return wxDialog::TransferDataFromWindow();
}
