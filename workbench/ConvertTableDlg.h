// ConvertTableDlg: the modal dialog "Convert table to relations".
//
// Offers the columns of a table one by one (from column 1) with the header
// cell as proposed relation name: Add takes the name as typed, Skip makes
// no relation of the column, Add all keeps the header names of this and
// every later column. OK ends the naming (undecided columns are skipped)
// and tells whether the header line is to be converted as a row too, which
// is proposed when its corner cell is not blank. Cancel converts nothing.
//
// Works in place on the caller's names list, which must outlive the dialog
// and not be copied while it runs. The naming itself is a ColumnNaming.
#pragma once

#include <wx/dialog.h>

#include "ColumnNaming.h"

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class ConvertTableDlg : public wxDialog {
 public:
  // Control identifiers.
  enum {
    idAdd = 1016,
    idSkip = 1017,
    idAddAll = 1018,
    idColumnNumber = 1036,
    idFirstRow = 1037,
    idRelationName = 1038,
    idInclude = 1039,
  };

  ConvertTableDlg(wxWindow* parent, List<String>& names);

  // After OK: the header line is to be converted as a row too.
  bool IncludeFirstRow() const { return includeFirstRow_; }

 private:
  void OnAdd(wxCommandEvent& event);
  void OnSkip(wxCommandEvent& event);
  void OnAddAll(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  // Shows the column being offered, or disables the naming buttons once
  // every column is decided.
  void ShowColumn();

  ColumnNaming naming_;
  bool includeFirstRow_;
  wxStaticText* columnNo_ = nullptr;
  wxTextCtrl* relName_ = nullptr;
  wxButton* add_ = nullptr;
  wxButton* skip_ = nullptr;
  wxButton* addAll_ = nullptr;
  wxButton* ok_ = nullptr;
  wxCheckBox* include_ = nullptr;
};
