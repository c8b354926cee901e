// Where the workbench puts a new dialog and which operand dialogs the
// operator dialog works on: plain functions over the dialogs' left edges.
//
// Every left edge is given in one coordinate system (the program uses
// screen positions, as the windows report them); a list of edges is in the
// order of the view's dialog list, the newest dialog first.
#pragma once

#include <optional>
#include <vector>

// Horizontal distance between neighbouring dialog slots.
constexpr int kSlotStep = 200;
// A dialog with no other dialog closer than this on its right has room for
// a new one there.
constexpr double kSlotRoom = 240.0;

// The slot offset (from `originX`) for a new dialog: 200 to the right of the
// newest dialog that has another dialog more than 240 to its right and none
// within (0, 240]; otherwise 200 to the right of the rightmost dialog (an
// edge left of 0 counts as 0).
int FreeSlotOffset(const std::vector<int>& lefts, int originX);

// FreeSlotOffset when it is at most `viewWidth`; none when the new dialog
// would lie beyond the view.
std::optional<int> FreeSlot(const std::vector<int>& lefts, int originX, int viewWidth);

// The dialogs chosen as the operands of the operator dialog at
// `operatorLeft`: indexes into `operandLefts`, -1 for none. The left operand
// is the dialog nearest on the left (left edge below `operatorLeft`), the
// right one the nearest on the right (above it); a dialog exactly at
// `operatorLeft` is neither, and of two at the same edge the earlier in the
// list wins. No outer bound: a dialog left of the screen's 0 still counts.
struct OperandChoice {
  int left = -1;
  int right = -1;
};
OperandChoice ChooseOperands(const std::vector<int>& operandLefts, int operatorLeft);
