/*
 * Tests the layout helpers for dialogs. FreeSlot takes the left edges of open dialogs, newest
 * first, with the view's origin and width, and returns where a new dialog fits, or nothing.
 * ChooseOperands takes the operand dialogs' left edges and an operator dialog's edge and returns,
 * for each side, the index of the nearest dialog or -1.
 */
#include <gtest/gtest.h>

#include "SlotSearch.h"

namespace {

struct SlotCase {
  const char* what;
  std::vector<int> lefts;  // newest first
  int originX;
  int viewWidth;
  std::optional<int> expected;  // none: no room
};

// In these numbers a slot starts 200 past a dialog's edge: the start-up case puts it at 400 + 200
// = 600. A gap between edges must exceed 240, so 241 fits at 0 + 200, while 240 falls back to
// right of the rightmost, 240 + 200 = 440.
const SlotCase kSlotCases[] = {
    {"start-up layout: right of the rightmost", {400, 0, 200}, 0, 900, 600},
    {"start-up layout shifted by the window's origin", {450, 50, 250}, 50, 900, 600},
    {"no room: the slot is wider than the view", {400, 0, 200}, 0, 599, std::nullopt},
    {"a slot exactly at the view's width fits", {400, 0, 200}, 0, 600, 600},
    {"a gap of 241 right of the newest dialog", {0, 241}, 0, 900, 200},
    {"a gap of exactly 240 is no room", {0, 240}, 0, 900, 440},
    {"the newest dialog with room wins", {0, 600, 300}, 0, 900, 200},
    {"an older dialog with room when the newest has none", {600, 0, 300}, 0, 900, 200},
    {"one dialog: right of it", {0}, 0, 900, 200},
    {"no dialog at all", {}, 0, 900, 200},
    {"every edge left of 0 counts as 0", {-300, -100}, -300, 900, 500},
};

TEST(SlotSearchTest, FreeSlotFollowsTheRoomRules) {
  for (const SlotCase& c : kSlotCases)
    EXPECT_EQ(FreeSlot(c.lefts, c.originX, c.viewWidth), c.expected) << c.what;
}

struct OperandCase {
  const char* what;
  std::vector<int> lefts;  // operand dialogs, newest first
  int operatorLeft;
  int left;
  int right;
};

// An edge equal to the operator's is on neither side, strictly smaller is left, larger is right;
// among equal edges the earlier index wins.
const OperandCase kOperandCases[] = {
    {"start-up layout", {400, 0}, 200, 1, 0},
    {"the nearer of two on the left", {0, 100}, 200, 1, -1},
    {"the nearer of two on the right", {600, 400}, 200, -1, 1},
    {"exactly at the operator's edge: neither", {200, 0}, 200, 1, -1},
    {"same edge: the earlier in the list", {400, 400}, 200, -1, 0},
    {"same edge on the left: the earlier", {0, 0, 400}, 200, 0, 2},
    {"left of the screen's 0 still an operand", {-150, 400}, 50, 0, 1},
    {"far right beyond any window width", {5000}, 200, -1, 0},
    {"no operand dialogs", {}, 200, -1, -1},
};

TEST(SlotSearchTest, OperandsAreTheNearestOnEachSide) {
  for (const OperandCase& c : kOperandCases) {
    const OperandChoice choice = ChooseOperands(c.lefts, c.operatorLeft);
    EXPECT_EQ(choice.left, c.left) << c.what;
    EXPECT_EQ(choice.right, c.right) << c.what;
  }
}

}  // namespace
