/*
 * Builds the script dialog and routes its events. Typing updates the ScriptSession's text and the
 * Apply button. Apply runs the session and posts the resulting notice to the view. Every way of
 * closing posts UM_SCRIPT_CLOSED and hides the window.
 */
#include "ScriptDlg.h"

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

ScriptDlg::ScriptDlg(wxWindow* parent, wxEvtHandler& view)
    : wxDialog(parent, wxID_ANY, "Enter script"), view_(view) {
  const wxFont font = FixedPitchFont();
  script_ = new wxTextCtrl(this, idScript, "", wxDefaultPosition, wxSize(420, -1));
  script_->SetFont(font);
  displayResult_ = new wxCheckBox(this, idDisplayResult, "Display result");
  // The check box starts from the session's own value, and the session reads it back only at each
  // Apply.
  displayResult_->SetValue(session_.displayResult);
  status_ = new wxStaticText(this, idStatus, "", wxDefaultPosition, wxSize(420, -1),
                             wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  status_->SetFont(font);

  auto* text = new wxBoxSizer(wxVERTICAL);
  text->Add(script_, 0, wxEXPAND | wxBOTTOM, 8);
  text->Add(displayResult_, 0, wxBOTTOM, 8);
  text->Add(status_, 0, wxEXPAND);

  apply_ = new wxButton(this, idApply, "Apply");
  // Stays disabled until the first text arrives, since OnText is the only place that enables it.
  apply_->Disable();
  apply_->SetDefault();
  LayOutWithButtonColumn(
      *this, text,
      {apply_, new wxButton(this, wxID_CANCEL, "Close"), new wxButton(this, wxID_HELP, "&Help")});
  // Escape reaches OnCloseButton through wxID_CANCEL, so it hides the dialog the way Close does.
  SetEscapeId(wxID_CANCEL);

  script_->Bind(wxEVT_TEXT, &ScriptDlg::OnText, this);
  Bind(wxEVT_BUTTON, &ScriptDlg::OnApply, this, idApply);
  Bind(wxEVT_BUTTON, &ScriptDlg::OnCloseButton, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &ScriptDlg::OnCloseWindow, this);
  Bind(wxEVT_BUTTON, &ScriptDlg::OnHelp, this, wxID_HELP);
  script_->SetFocus();
}

void ScriptDlg::OnText(wxCommandEvent&) {
  session_.text = ToNorekString(script_->GetValue());
  apply_->Enable(session_.CanApply());
}

void ScriptDlg::OnApply(wxCommandEvent&) {
  if (!session_.CanApply()) return;
  session_.displayResult = displayResult_->GetValue();
  // DatabaseOpened shares UM_SCRIPT_RESULT with ShowResult, so the view reacts the same way after
  // either; Nothing posts no message.
  switch (session_.Apply()) {
    case ScriptSession::Notice::ShowResult:
    case ScriptSession::Notice::DatabaseOpened:
      PostUserMessage(view_, UM_SCRIPT_RESULT);
      break;
    case ScriptSession::Notice::DatabaseChanged:
      PostUserMessage(view_, UM_DB_CHANGED);
      break;
    case ScriptSession::Notice::Nothing:
      break;
  }
  // Selecting the whole text lets the next typing replace the statement, and showing the last
  // position keeps its end in view.
  script_->SelectAll();
  script_->ShowPosition(script_->GetLastPosition());
  script_->SetFocus();
  status_->SetLabelText(ToWxString(session_.LastOutcome().message));
  if (session_.LastOutcome().IsError()) ShowOutcome(session_.LastOutcome());
}

void ScriptDlg::CloseScript() {
  PostUserMessage(view_, UM_SCRIPT_CLOSED);
  Hide();
}

void ScriptDlg::OnCloseButton(wxCommandEvent&) { CloseScript(); }

// The close event is not skipped, so the default close handling does not run and the dialog is
// only hidden.
void ScriptDlg::OnCloseWindow(wxCloseEvent&) { CloseScript(); }

void ScriptDlg::OnHelp(wxCommandEvent&) { HelpMgr::Help("Script"); }

ScriptLink* MakeScriptDlg(wxWindow& parent, wxEvtHandler& view) {
  return new ScriptDlg(&parent, view);
}
