/*
 * Runs the modeless "Operation" dialog, where a person picks an operator and a filter and can
 * invert the filter, all held in an OperatorModel. Each control event changes the model and then
 * calls ShowMembers, which writes the model back into the controls, so the filter box, the Invert
 * button and the invert label always follow the model. Apply posts the model's request to the
 * view, Escape hides the dialog, and a move tells the view. None of these calls the view directly;
 * each posts a message to it.
 */
#include "OperatorDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "HelpMgr.h"
#include "PairCheckDlg.h"
#include "TitleBar.h"
#include "UserMessages.h"
#include "WxText.h"

// The style has no close-box flag, so Escape in OnCharHook is the dialog's own way to hide.
OperatorDlg::OperatorDlg(wxWindow* parent, wxEvtHandler& view, const Environment& store)
    : wxDialog(parent, wxID_ANY, "Operation", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxRESIZE_BORDER),
      check(PairCheckDlg::AskerFor(this), store),
      view_(view) {
  SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
  BuildControls();
  operator_->Set(ToWxStrings(OperatorModel::OperatorNames()));
  filter_->Set(ToWxStrings(OperatorModel::FilterNames()));
  ShowMembers();
  // ShowMembers never touches Apply, so it stays disabled until the view calls EnableApply(true).
  apply_->Disable();

  operator_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // The choice's index maps back to an operator through OperatorAt, the inverse of IndexOf in
    // ShowMembers.
    model.SelectOperator(OperatorModel::OperatorAt(operator_->GetSelection()));
    ShowMembers();
  });
  filter_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    model.SelectFilter(ToNorekString(filter_->GetStringSelection()));
    ShowMembers();
  });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        model.ToggleInvert();
        ShowMembers();
      },
      idInvert);
  Bind(wxEVT_BUTTON, &OperatorDlg::OnApply, this, idApply);
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { HelpMgr::Help("Operator"); }, idHelp);
  Bind(wxEVT_CHAR_HOOK, &OperatorDlg::OnCharHook, this);
  Bind(wxEVT_MOVE, &OperatorDlg::OnMove, this);
}

void OperatorDlg::BuildControls() {
  operator_ = new wxChoice(this, idOperator);
  operator_->SetName("Select operator");
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Select filter");
  // Controls inside a wxStaticBoxSizer are made as children of its static box rather than of the
  // dialog.
  invertLabel_ = new wxStaticText(box->GetStaticBox(), idInvertLabel, "", wxDefaultPosition,
                                  wxSize(12, -1), wxST_NO_AUTORESIZE);
  filter_ = new wxChoice(box->GetStaticBox(), idFilter);
  filter_->SetName("Select filter");
  invert_ = new wxButton(box->GetStaticBox(), idInvert, "&Invert");
  apply_ = new wxButton(this, idApply, "&Apply");
  auto* help = new wxButton(this, idHelp, "&Help");

  auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
  filterRow->Add(invertLabel_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 2);
  filterRow->Add(filter_, 1, wxALIGN_CENTRE_VERTICAL);
  box->Add(filterRow, 0, wxEXPAND | wxALL, 4);
  box->Add(invert_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Select operator", wxDefaultPosition, wxDefaultSize,
                            wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE),
           0, wxEXPAND | wxALL, 4);
  top->Add(operator_, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(box, 0, wxEXPAND | wxALL, 4);
  top->Add(apply_, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(help, 0, wxEXPAND | wxALL, 4);
  // Wide enough for the title bar to show "Operation" whole.
  top->SetMinSize(wxSize(TitleBarWidth(*this), -1));
  SetSizerAndFit(top);
  // Return presses Apply.
  apply_->SetDefault();
}

void OperatorDlg::ShowMembers() {
  operator_->SetSelection(OperatorModel::IndexOf(model.op));
  SelectText(*filter_, model.filterName);
  filter_->Enable(model.FilterEnabled());
  invert_->Enable(model.FilterEnabled());
  invertLabel_->SetLabel(model.InvertLabel());
}

void OperatorDlg::EnableApply(bool enable) { apply_->Enable(enable); }

// Rereads the filter names. If the chosen name is gone, the model falls back to the empty name:
// chosen "even" and a list without it gives "". An empty name is left as it is.
void OperatorDlg::RefreshFilters() {
  const std::vector<String> names = OperatorModel::FilterNames();
  filter_->Set(ToWxStrings(names));
  const bool kept = std::any_of(names.begin(), names.end(),
                                [this](const String& n) { return n == model.filterName; });
  if (!kept && model.filterName.Length() > 0) model.SelectFilter("");
  ShowMembers();
}

void OperatorDlg::OnApply(wxCommandEvent&) {
  // The check is marked as running before the request is posted, since the view handles it only
  // later.
  check.checking = true;
  PostApply(view_, model.Request());
}

void OperatorDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_ESCAPE) {
    event.Skip();
    return;
  }
  // Escape only hides the dialog; the view learns of it from this message, and other keys go on to
  // the controls.
  PostUserMessage(view_, UM_OPERATOR_CLOSED);
  Hide();
}

void OperatorDlg::OnMove(wxMoveEvent& event) {
  event.Skip();
  // Identity 0 is the operator dialog's, as in OperData, so the view treats this as dialog 0
  // having moved.
  PostUserMessage(view_, UM_OPERAND_CHANGED, 0);
}
