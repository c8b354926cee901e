/*
 * Shows the script dialog as a thin window over a ScriptSession member. Each text change copies
 * the text into the session and enables Apply only while there is text. Apply hands the Display
 * result box to the session, runs it, and turns the Notice into a user message posted to the view;
 * the status line then shows the last outcome, and an error is also shown in a box. Closing posts
 * UM_SCRIPT_CLOSED and only hides the dialog, so the session and its registers last as long as the
 * dialog object.
 */
#include "scriptDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FixedFont.h"
#include "HelpMgr.h"
#include "OutcomeBox.h"
#include "PairDialogLayout.h"
#include "UserMessages.h"
#include "WxText.h"

scriptDlg::scriptDlg(wxWindow* parent, wxEvtHandler& view)
    : wxDialog(parent, wxID_ANY, "Enter script"), view_(view) {
  const wxFont font = FixedPitchFont();
  script_ = new wxTextCtrl(this, ID_SCRIPT, "", wxDefaultPosition, wxSize(420, -1));
  script_->SetFont(font);
  displayResult_ = new wxCheckBox(this, ID_DISPLAY_RESULT, "Display result");
  displayResult_->SetValue(session_.displayResult);
  status_ = new wxStaticText(this, ID_STATUS, "", wxDefaultPosition, wxSize(420, -1),
                             wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  status_->SetFont(font);

  auto* text = new wxBoxSizer(wxVERTICAL);
  text->Add(script_, 0, wxEXPAND | wxBOTTOM, 8);
  text->Add(displayResult_, 0, wxBOTTOM, 8);
  text->Add(status_, 0, wxEXPAND);

  apply_ = new wxButton(this, ID_APPLY, "Apply");
  // Apply stays off until OnText finds text.
  apply_->Disable();
  apply_->SetDefault();
  LayOutWithButtonColumn(
      *this, text,
      {apply_, new wxButton(this, wxID_CANCEL, "Close"), new wxButton(this, wxID_HELP, "&Help")});
  SetEscapeId(wxID_CANCEL);

  script_->Bind(wxEVT_TEXT, &scriptDlg::OnText, this);
  Bind(wxEVT_BUTTON, &scriptDlg::OnApply, this, ID_APPLY);
  Bind(wxEVT_BUTTON, &scriptDlg::OnCloseButton, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &scriptDlg::OnCloseWindow, this);
  Bind(wxEVT_BUTTON, &scriptDlg::OnHelp, this, wxID_HELP);
  script_->SetFocus();
}

void scriptDlg::OnText(wxCommandEvent&) {
  session_.text = ToNorekString(script_->GetValue());
  apply_->Enable(session_.CanApply());
}

void scriptDlg::OnApply(wxCommandEvent&) {
  // Nothing happens without text, whatever activated the handler.
  if (!session_.CanApply()) return;
  session_.displayResult = displayResult_->GetValue();
  switch (session_.Apply()) {
    case ScriptSession::Notice::ShowResult:
    // An opened database is taken over by the view just as a shown result is.
    case ScriptSession::Notice::DatabaseOpened:
      PostUserMessage(view_, UM_SCRIPT_RESULT);
      break;
    case ScriptSession::Notice::DatabaseChanged:
      PostUserMessage(view_, UM_DB_CHANGED);
      break;
    case ScriptSession::Notice::Nothing:
      break;
  }
  // The whole text is selected, so the next script typed replaces it.
  script_->SelectAll();
  script_->ShowPosition(script_->GetLastPosition());
  script_->SetFocus();
  status_->SetLabelText(ToWxString(session_.LastOutcome().message));
  if (session_.LastOutcome().IsError()) ShowOutcome(session_.LastOutcome());
}

void scriptDlg::CloseScript() {
  PostUserMessage(view_, UM_SCRIPT_CLOSED);
  // The dialog is hidden, not destroyed, so session_ and its registers stay for the next showing.
  Hide();
}

void scriptDlg::OnCloseButton(wxCommandEvent&) { CloseScript(); }

void scriptDlg::OnCloseWindow(wxCloseEvent&) { CloseScript(); }

void scriptDlg::OnHelp(wxCommandEvent&) { HelpMgr::Help("Script"); }

ScriptLink* MakeScriptDlg(wxWindow& parent, wxEvtHandler& view) {
  return new scriptDlg(&parent, view);
}
