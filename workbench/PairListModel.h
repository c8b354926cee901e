// PairListModel: the texts of an operand dialog's pair list, read from its
// rows one cell at a time when the list draws or a client of the
// accessibility bus reads a cell, so that a relation of a million pairs
// costs only the rows looked at.
//
// Reads the PairRows it is given, which must outlive it. A row past their
// end (asked for between a change of the rows and the list's reset) reads
// as an empty cell.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

class PairRows;

class PairListModel {
 public:
  explicit PairListModel(const PairRows& rows) : rows_(rows) {}

  std::size_t size() const;
  // Cell (row, column): column 0 is the left word, 1 the right one.
  wxString Cell(std::size_t row, unsigned column) const;
  // The same text as UTF-8.
  std::string CellUtf8(std::size_t row, unsigned column) const;

 private:
  const PairRows& rows_;
};
