// ColumnNaming: the naming of a table's columns before it is converted,
// the state behind the conversion dialog.
//
// Works in place on the caller's names list (one element per header cell,
// in column order; the list outlives this object). Element 0 is the key
// column: it gets the empty name at once and is never offered. The columns
// 1, 2, 3... are then offered in order; each gets the name typed for it
// (Add), the empty name (Skip), or keeps its header cell (Add all, which
// decides every remaining column). Finish gives every column not yet
// decided the empty name.
//
// Invariant: `cursor` is at the column being offered, or at the end when
// every column is decided; `column` is its number (0 before the first).
#pragma once

#include "List.h"
#include "String.h"

class ColumnNaming {
 public:
  // `names`: the header cells. Offers column 1, when there is one.
  explicit ColumnNaming(List<String>& names);
  ColumnNaming(const ColumnNaming&) = delete;
  ColumnNaming& operator=(const ColumnNaming&) = delete;

  // Every header cell followed by "|" ("a|b|c|"), as read before naming.
  const String& FirstRow() const { return firstRow_; }
  // Whether the header line is proposed for conversion as a row too: its
  // corner cell is not blank.
  bool IncludeFirstRowProposed() const { return includeFirstRow_; }

  // A column is being offered; false once every column is decided.
  bool Offering() const { return !cursor_.AtEnd(); }
  // The number of the column being offered (the last one offered, once
  // every column is decided), and the name proposed for it: its header cell.
  int Column() const { return column_; }
  const String& ProposedName() const { return proposed_; }

  // Names the offered column `typed` and offers the next one.
  void Add(const String& typed);
  // Gives the offered column no relation and offers the next one.
  void Skip();
  // Keeps the header names of the offered and every later column.
  void AddAll();
  // Ends the naming: the offered column and every later one get no
  // relation.
  void Finish();

 private:
  void Advance();

  List<String>& names_;
  List<String>::Iter cursor_;
  String firstRow_;
  bool includeFirstRow_ = false;
  int column_ = 0;
  String proposed_;
};
