// PairListModel: the virtual list model behind an operand dialog's pair
// list. The control asks it for the rows it shows, one cell at a time, so a
// relation of a million pairs costs only the rows on the screen.
//
// Reads the PairRows it is given, which must outlive it; after those rows
// change, Reset(rows.size()) tells the control. A row past their end (asked
// for between a change and that Reset) reads as two empty cells.
#pragma once

#include <wx/dataview.h>

class PairRows;

class PairListModel : public wxDataViewVirtualListModel {
 public:
  explicit PairListModel(const PairRows& rows);

  unsigned int GetColumnCount() const override { return 2; }
  wxString GetColumnType(unsigned int) const override { return "string"; }
  void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override;
  bool SetValueByRow(const wxVariant&, unsigned int, unsigned int) override { return false; }

 private:
  const PairRows& rows_;
};
