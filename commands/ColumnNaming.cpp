/*
 * Naming state kept in place on the caller's list: the constructor blanks the key cell and offers
 * column 1. Add, Skip, AddAll and Finish then decide cells, while Advance keeps the cursor, the
 * column number and the proposal in step.
 */
#include "ColumnNaming.h"

ColumnNaming::ColumnNaming(List<String>& names) : names_(names.Detach()), cursor_(names_) {
  for (List<String>::Iter cell(names_); !cell.AtEnd(); cell.Next()) firstRow_ += cell.Get() + "|";
  if (Offering()) {
    includeFirstRow_ = !cursor_.Get().IsBlank();
    cursor_.Replace(String());
  }
  Advance();
}

void ColumnNaming::Advance() {
  cursor_.Next();
  if (!Offering()) return;
  proposed_ = cursor_.Get();
  ++column_;
}

void ColumnNaming::Add(const String& typed) {
  if (!Offering()) return;
  cursor_.Replace(typed);
  Advance();
}

void ColumnNaming::Skip() {
  if (!Offering()) return;
  cursor_.Replace(String());
  Advance();
}

// Moves to the end without touching a cell, so each keeps its header text; Column() and
// ProposedName() keep the last offered values.
void ColumnNaming::AddAll() {
  while (Offering()) cursor_.Next();
}

void ColumnNaming::Finish() {
  for (; Offering(); cursor_.Next()) cursor_.Replace(String());
}
