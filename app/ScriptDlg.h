// ScriptDlg: the modeless dialog "Enter script", in which a person types
// statements of the expression language and applies them.
//
// Apply is enabled exactly while the edit holds text. Each Apply decodes
// the text with the dialog's one decoder (registers and the last result
// carry over until the dialog is closed), shows "OK" or the error in the
// status line, selects the whole text so that typing replaces it, and
// posts to the view what it must learn: UM_SCRIPT_RESULT when the result is
// to be shown (or a database was opened), UM_DB_CHANGED when relations were
// stored without a result shown. A reached capacity or an operator that
// refused its operands is shown in an error box and in the status line;
// the dialog stays usable. Close, Escape and the window's close box hide
// the dialog and post UM_SCRIPT_CLOSED.
//
// Ownership: the view that made the dialog owns and destroys it; the
// dialog never destroys itself. The view must outlive it.
#pragma once

#include <wx/dialog.h>

#include "ScriptLink.h"
#include "ScriptSession.h"

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class ScriptDlg : public wxDialog, public ScriptLink {
 public:
  // Control identifiers.
  enum { idApply = 1000, idScript = 1019, idDisplayResult = 1020, idStatus = 1021 };

  ScriptDlg(wxWindow* parent, wxEvtHandler& view);

  wxDialog& Window() override { return *this; }
  const Statement& CurrentStatement() const override { return session_.Current(); }
  String Text() const override { return session_.text; }
  void UseDatabase(DatabaseDocument& doc) override { session_.database = &doc; }

 private:
  void OnText(wxCommandEvent& event);
  void OnApply(wxCommandEvent& event);
  void OnCloseButton(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnHelp(wxCommandEvent& event);
  void CloseScript();

  wxEvtHandler& view_;
  ScriptSession session_;
  wxTextCtrl* script_ = nullptr;
  wxCheckBox* displayResult_ = nullptr;
  wxStaticText* status_ = nullptr;
  wxButton* apply_ = nullptr;
};

// The maker the application installs with SetScriptDialogMaker.
ScriptLink* MakeScriptDlg(wxWindow& parent, wxEvtHandler& view);
