/*
 * Asks for a relation's name in an edit with OK, Cancel and Help buttons. The name lives in
 * SaveNameState's `name`. Each edit passes through NameEdited, and OK's enabled state is copied
 * from okEnabled.
 */
#include "RelsaveDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "HelpMgr.h"
#include "WxText.h"

RelsaveDlg::RelsaveDlg(const String& proposed, wxWindow* owner)
    : wxDialog(owner, wxID_ANY, "Save relation") {
  // TransferDataToWindow puts this name into the edit when the dialog starts.
  name = proposed;
  edit_ = new wxTextCtrl(this, idName, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
  auto* ok = new wxButton(this, wxID_OK, "OK");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  auto* help = new wxButton(this, idHelp, "&Help");

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(ok, 0, wxRIGHT, 5);
  buttons->Add(cancel, 0, wxRIGHT, 5);
  buttons->Add(help);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Give a new name to the current relation:"), 0, wxALL,
           8);
  top->Add(edit_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);

  ok->SetDefault();
  Bind(wxEVT_TEXT, &RelsaveDlg::OnNameChanged, this, idName);
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { HelpMgr::Help("Operand"); }, idHelp);
}

bool RelsaveDlg::TransferDataToWindow() {
  // ChangeValue emits no wxEVT_TEXT, so OnNameChanged does not run for the initial fill and OK
  // stays disabled until a person edits.
  edit_->ChangeValue(ToWxString(name));
  okEnabled = false;
  FindWindow(wxID_OK)->Enable(false);
  // The edit takes its selection once the dialog is on the screen.
  CallAfter([this] {
    edit_->SetFocus();
    edit_->ShowPosition(edit_->GetLastPosition());
    edit_->SelectAll();
  });
  return wxDialog::TransferDataToWindow();
}

bool RelsaveDlg::TransferDataFromWindow() {
  name = ToNorekString(edit_->GetValue());
  return wxDialog::TransferDataFromWindow();
}

void RelsaveDlg::OnNameChanged(wxCommandEvent&) {
  NameEdited(ToNorekString(edit_->GetValue()));
  // okEnabled has just been set by NameEdited from the edited text.
  FindWindow(wxID_OK)->Enable(okEnabled);
}
