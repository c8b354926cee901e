/*
 * Chooses screen slots and operands from dialogs' left edges. FreeSlotOffset scans edges in list
 * order with HasRoomOnRight. If no dialog qualifies, it falls back to the rightmost edge. FreeSlot
 * adds the view-width limit. ChooseOperands keeps the nearest edge on each side of the operator.
 */
#include "SlotSearch.h"

#include <algorithm>

namespace {

// Whether the dialog at `d` has no neighbour within (0, 240] on its right
// and at least one beyond.
bool HasRoomOnRight(const std::vector<int>& lefts, int d) {
  bool fartherNeighbour = false;
  for (int e : lefts) {
    const double gap = static_cast<double>(e) - d;
    // One neighbour within the room is enough to refuse; farther ones only matter when none is
    // that close.
    if (gap > 0 && gap <= kSlotRoom) return false;
    if (gap > kSlotRoom) fartherNeighbour = true;
  }
  return fartherNeighbour;
}

}  // namespace

int FreeSlotOffset(const std::vector<int>& lefts, int originX) {
  int s = 0;
  // For edges {100, 500, 300} at origin 0, no dialog qualifies: 100 has 300 at 200, and 500 has
  // nothing farther. The result is then 500 + 200 = 700.
  for (int d : lefts) {
    if (HasRoomOnRight(lefts, d)) {
      s = d - originX + kSlotStep;
      break;
    }
  }
  if (s == 0) {
    // Starting at 0 counts edges left of 0 as 0; an empty list gives 200 - originX.
    int rightmost = 0;
    for (int d : lefts) rightmost = std::max(rightmost, d);
    s = rightmost + kSlotStep - originX;
  }
  return s;
}

std::optional<int> FreeSlot(const std::vector<int>& lefts, int originX, int viewWidth) {
  const int s = FreeSlotOffset(lefts, originX);
  if (s > viewWidth) return std::nullopt;
  return s;
}

OperandChoice ChooseOperands(const std::vector<int>& operandLefts, int operatorLeft) {
  OperandChoice choice;
  for (int i = 0; i < static_cast<int>(operandLefts.size()); ++i) {
    const int a = operandLefts[i];
    // Strict comparisons keep the earlier of two dialogs at the same edge.
    if (a < operatorLeft && (choice.left < 0 || a > operandLefts[choice.left])) choice.left = i;
    if (a > operatorLeft && (choice.right < 0 || a < operandLefts[choice.right])) choice.right = i;
  }
  return choice;
}
