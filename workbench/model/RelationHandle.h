// RelationHandle: a small heap cell holding the one relation an operand
// dialog shows.
//
// The operand dialog owns the cell and, through it, the relation. The main
// view keeps plain pointers to the cells of the two operand dialogs next to
// the operator dialog; a dialog that puts a new cell in place of its old one
// posts UM_OPERAND_CHANGED, so the view drops the old pointer before it uses
// it again.
#pragma once

#include <memory>

#include "BinaryRelation.h"

struct RelationHandle {
  std::unique_ptr<BinaryRelation> relation;  // never null while the cell is in use
};
