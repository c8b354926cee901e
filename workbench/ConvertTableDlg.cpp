/*
 * Builds the conversion dialog and steps its ColumnNaming through the table's columns: each naming
 * button performs one naming step, then ShowColumn shows the next offered column or, once none is
 * offered, disables those buttons and makes OK the default. OK finishes the naming and stores the
 * check box, which IncludeFirstRow answers afterwards.
 */
#include "ConvertTableDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FixedFont.h"
#include "HelpMgr.h"
#include "PairDialogLayout.h"
#include "WxText.h"

// naming_ is declared before includeFirstRow_, so it is built from the names first and can propose
// the check box's starting state.
ConvertTableDlg::ConvertTableDlg(wxWindow* parent, List<String>& names)
    : wxDialog(parent, wxID_ANY, "Convert table to relations"),
      naming_(names),
      includeFirstRow_(naming_.IncludeFirstRowProposed()) {
  auto* naming = new wxStaticBoxSizer(wxVERTICAL, this, "Enter next relation name");
  // The controls inside each box are made children of its static box, as wxStaticBoxSizer expects.
  wxWindow* namingBox = naming->GetStaticBox();
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  columnNo_ = new wxStaticText(namingBox, idColumnNumber, "", wxDefaultPosition, wxSize(36, -1),
                               wxBORDER_SIMPLE | wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  relName_ = new wxTextCtrl(namingBox, idRelationName, "", wxDefaultPosition, wxSize(200, -1));
  nameRow->Add(columnNo_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  nameRow->Add(relName_, 1, wxALIGN_CENTER_VERTICAL);
  naming->Add(nameRow, 0, wxEXPAND | wxALL, 6);
  auto* namingButtons = new wxBoxSizer(wxHORIZONTAL);
  add_ = new wxButton(namingBox, idAdd, "&Add");
  skip_ = new wxButton(namingBox, idSkip, "&Skip");
  addAll_ = new wxButton(namingBox, idAddAll, "Add all");
  for (wxButton* b : {add_, skip_, addAll_}) namingButtons->Add(b, 0, wxRIGHT, 6);
  naming->Add(namingButtons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

  auto* firstRow = new wxStaticBoxSizer(wxVERTICAL, this, "First row in table");
  wxWindow* firstRowBox = firstRow->GetStaticBox();
  auto* row = new wxStaticText(firstRowBox, idFirstRow, "");
  row->SetFont(FixedPitchFont());
  // SetLabelText shows any ampersand in the row as text rather than as a mnemonic marker.
  row->SetLabelText(ToWxString(naming_.FirstRow()));
  firstRow->Add(row, 0, wxALL, 6);
  include_ = new wxCheckBox(firstRowBox, idInclude, "&Include this row in conversion");
  include_->SetValue(includeFirstRow_);
  firstRow->Add(include_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

  ok_ = new wxButton(this, wxID_OK, "OK");

  auto* groups = new wxBoxSizer(wxVERTICAL);
  groups->Add(naming, 0, wxEXPAND | wxBOTTOM, 8);
  groups->Add(firstRow, 0, wxEXPAND);
  LayOutWithButtonColumn(
      *this, groups,
      {ok_, new wxButton(this, wxID_CANCEL, "&Cancel"), new wxButton(this, wxID_HELP, "&Help")});
  CentreOnParent();

  Bind(wxEVT_BUTTON, &ConvertTableDlg::OnAdd, this, idAdd);
  Bind(wxEVT_BUTTON, &ConvertTableDlg::OnSkip, this, idSkip);
  Bind(wxEVT_BUTTON, &ConvertTableDlg::OnAddAll, this, idAddAll);
  Bind(wxEVT_BUTTON, &ConvertTableDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &ConvertTableDlg::OnHelp, this, wxID_HELP);
  // Shows the first column, or disables the naming buttons at once when there is no column to
  // offer.
  ShowColumn();
}

void ConvertTableDlg::ShowColumn() {
  const bool offering = naming_.Offering();
  for (wxButton* b : {add_, skip_, addAll_}) b->Enable(offering);
  if (!offering) {
    ok_->SetDefault();
    return;
  }
  columnNo_->SetLabelText(wxString::Format("%i", naming_.Column()));
  relName_->ChangeValue(ToWxString(naming_.ProposedName()));
  // The whole proposal is selected so typing replaces it; ShowPosition scrolls to the end of a
  // name longer than the edit.
  relName_->SelectAll();
  relName_->ShowPosition(relName_->GetLastPosition());
  relName_->SetFocus();
  add_->SetDefault();
}

void ConvertTableDlg::OnAdd(wxCommandEvent&) {
  // The edit's text as it stands, changed or not, becomes the relation name.
  naming_.Add(ToNorekString(relName_->GetValue()));
  ShowColumn();
}

void ConvertTableDlg::OnSkip(wxCommandEvent&) {
  naming_.Skip();
  ShowColumn();
}

void ConvertTableDlg::OnAddAll(wxCommandEvent&) {
  naming_.AddAll();
  ShowColumn();
}

void ConvertTableDlg::OnOk(wxCommandEvent&) {
  // Finish runs before the modal loop ends, so undecided columns are settled before the caller
  // reads the names.
  naming_.Finish();
  includeFirstRow_ = include_->GetValue();
  EndModal(wxID_OK);
}

void ConvertTableDlg::OnHelp(wxCommandEvent&) { HelpMgr::Help("Convert"); }
