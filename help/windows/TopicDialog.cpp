/*
 * Builds and drives the topic window. ShowTopic loads a topic from the manager, drops its CR
 * characters for the text control and records in crBefore how many were dropped before each
 * offset. Position and Offset convert between manager offsets and control positions through that
 * table, which every styled range and every click crosses. Mouse and key events defer to
 * FollowSelection or FollowReference, which show the topic of a cross-reference and remember the
 * one left for Previous.
 */
#include "TopicDialog.h"

#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

#include "HelpLook.h"
#include "TextCursor.h"
#include "TopicMarkup.h"

namespace {

// The face the help text is set in: Courier New where the system has it,
// else its fixed-width face.
wxFont TopicFont(bool underlined, bool italic) {
  wxFontInfo info(10);
  if (wxFontEnumerator::IsValidFacename("Courier New"))
    info.FaceName("Courier New");
  else
    info.Family(wxFONTFAMILY_TELETYPE);
  return wxFont(
      info.Underlined(underlined).Style(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL));
}

// A complete style for a stretch of help text: the control applies a style's
// font as a whole, so every stretch names face, size, colours and marks.
wxTextAttr TopicStyle(bool underlined, bool italic) {
  return wxTextAttr(HelpTextColour(), HelpBackColour(), TopicFont(underlined, italic));
}

}  // namespace

TopicDialog::TopicDialog(HelpMgr& manager)
    : wxDialog(nullptr, wxID_ANY, "Help Topic", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      mgr(manager) {
  auto* headPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
  headPanel->SetBackgroundColour(HelpBackColour());
  head = new wxStaticText(headPanel, idHead, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  head->SetFont(wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT));
  head->SetForegroundColour(HelpTextColour());
  head->SetBackgroundColour(HelpBackColour());
  auto* headSizer = new wxBoxSizer(wxVERTICAL);
  headSizer->Add(head, 0, wxEXPAND | wxALL, 4);
  headPanel->SetSizer(headSizer);

  // Highlight's per-range styles need wxTE_RICH2; wxTE_NOHIDESEL keeps a selection visible when
  // focus leaves the control.
  text = new wxTextCtrl(this, idText, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NOHIDESEL | wxVSCROLL);
  text->SetFont(TopicFont(false, false));
  text->SetForegroundColour(HelpTextColour());
  text->SetBackgroundColour(HelpBackColour());
  text->SetDefaultStyle(TopicStyle(false, false));
  HideTextCursor(*text);

  previous = new wxButton(this, idPrevious, "&Previous");
  next = new wxButton(this, idNext, "&Next");
  auto* first = new wxButton(this, idFirst, "&First");
  index = new wxButton(this, idIndex, "Index...");
  auto* close = new wxButton(this, idClose, "&Close");
  // Close is the default and Escape clicks it, so both end in mgr.CloseDlg(false), as the close
  // box does.
  close->SetDefault();
  SetEscapeId(idClose);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (wxButton* b : {previous, next, first, index}) buttons->Add(b, 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  buttons->Add(close);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(headPanel, 0, wxEXPAND | wxALL, 8);
  sizer->Add(text, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  // The window opens with room for a page of text, and may then be made
  // as small as its buttons allow.
  text->SetMinSize(FromDIP(wxSize(720, 420)));
  // The order matters: measured while the large minimum holds, then the minimum drops, so
  // SetMinClientSize below takes the small one while roomy keeps the opening size.
  const wxSize roomy = sizer->ComputeFittingClientSize(this);
  text->SetMinSize(FromDIP(wxSize(120, 40)));
  SetSizer(sizer);
  SetMinClientSize(sizer->GetMinSize());
  SetClientSize(roomy);

  previous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrevious(); });
  // Counts from the manager's current topic; on the last topic ShowTopic ignores the out-of-range
  // number.
  next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowTopic(HelpMgr::CurrentTopic() + 1); });
  first->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowTopic(0); });
  index->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { mgr.Open("Index"); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { mgr.CloseDlg(false); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { mgr.CloseDlg(false); });
  // A selection is looked at once the control has finished with the mouse
  // or the keyboard. A double click selects a word only after the click has
  // been handled, so the character under the pointer is taken instead.
  const auto followLater = [this](auto& e) {
    // Skip lets the control apply the click or key first; the deferred call then reads the
    // selection it left.
    e.Skip();
    CallAfter([this] { FollowSelection(); });
  };
  text->Bind(wxEVT_LEFT_UP, followLater);
  text->Bind(wxEVT_KEY_UP, followLater);
  text->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    e.Skip();
    long position = 0;
    if (text->HitTest(e.GetPosition(), &position) != wxTE_HT_ON_TEXT) return;
    const int offset = Offset(position);
    CallAfter([this, offset] { FollowReference(offset); });
  });
  ShowTopic(0);
  Show();
  Move(300, 200);
}

void TopicDialog::ShowTopic(int i) {
  // Next past the last topic, or Previous from topic 0, ends here with nothing changed.
  if (i < 0 || i >= mgr.Topics() || mgr.GetMark(i).Length() == 0) return;
  HelpMgr::SetCurrentTopic(i);
  // Topics count from 1 in the title: topic 4 with mark T4 shows "Help Topic 5: T4".
  SetTitle(wxString::Format("Help Topic %d: ", i + 1) + HelpString(mgr.GetMark(i)));
  head->SetLabelText(HelpString(mgr.GetHead(i)));
  GetSizer()->Layout();

  const String topicText = mgr.GetText(i);
  std::string shown;
  // crBefore[k] counts the CRs among the first k characters, so it has one more entry than the
  // text has characters; for "ab\r\nc" it becomes 0,0,0,1,1,1.
  crBefore.assign(1, 0);
  for (const char* p = topicText; *p; ++p) {
    crBefore.push_back(crBefore.back() + (*p == '\r' ? 1 : 0));
    if (*p != '\r') shown += *p;
  }
  highlighting = true;
  text->SetValue(HelpString(shown.c_str()));
  Highlight();
  highlighting = false;

  next->Enable(i < mgr.Topics() - 1);
  previous->Enable(i > 0);
  mgr.Signal();
}

void TopicDialog::EnableIndexButton(bool enable) { index->Enable(enable); }

long TopicDialog::Position(int offset) const {
  // Offsets past the text clamp to its end. In "ab\r\nc", offset 3 (the LF) maps to 3 - 1 = 2, the
  // same position as the CR at offset 2.
  const int at = std::clamp(offset, 0, static_cast<int>(crBefore.size()) - 1);
  return at - crBefore[static_cast<std::size_t>(at)];
}

int TopicDialog::Offset(long position) const {
  // The first offset at `position`; positions never fall as offsets grow.
  int low = 0;
  int high = static_cast<int>(crBefore.size()) - 1;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (Position(mid) < position)
      low = mid + 1;
    else
      high = mid;
  }
  // In that example Offset(2) returns 2, the CR, the first offset at that position.
  return low;
}

void TopicDialog::Highlight() {
  text->Freeze();
  text->SetStyle(0, text->GetLastPosition(), TopicStyle(false, false));
  for (const TextRange& r : UnderlineRanges(mgr, HelpMgr::CurrentTopic()))
    text->SetStyle(Position(r.from), Position(r.to), TopicStyle(true, false));
  // Each SetStyle sets a complete font, and the text was first made plain throughout, so nothing
  // from the previous topic survives; an italic range applied over a reference would replace its
  // underline.
  for (const TextRange& r : ItalicRanges(mgr, HelpMgr::CurrentTopic()))
    text->SetStyle(Position(r.from), Position(r.to), TopicStyle(false, true));
  text->SelectNone();
  text->SetInsertionPoint(0);
  text->ShowPosition(0);
  text->Thaw();
}

void TopicDialog::FollowSelection() {
  long from = 0;
  long to = 0;
  text->GetSelection(&from, &to);
  // A plain click leaves from equal to to and follows nothing; for a drag the selection's start
  // decides.
  if (from < to) FollowReference(Offset(from));
}

void TopicDialog::FollowReference(int offset) {
  if (highlighting || HelpMgr::CurrentTopic() < 0) return;
  const int target = XrefAt(mgr, HelpMgr::CurrentTopic(), offset);
  if (target < 0) return;
  // Only one step back is kept.
  back = HelpMgr::CurrentTopic();
  ShowTopic(target);
}

void TopicDialog::OnPrevious() {
  // back serves one Previous; the next one goes to the topic before.
  ShowTopic(back >= 0 ? back : HelpMgr::CurrentTopic() - 1);
  back = -1;
}
