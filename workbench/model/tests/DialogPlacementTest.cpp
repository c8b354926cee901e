/*
 * Checks, from tables of cases, where a new operand dialog goes and which dialogs the operator
 * dialog works on. Each case lists dialogs newest first as an identity and a position.
 * PlaceNewDialog returns a slot, or tells the person through the recording presenter that there is
 * no room. ChooseOperandDialogs picks the left and right operand by identity.
 */
#include <gtest/gtest.h>

#include "DialogPlacement.h"
#include "WorkbenchModelTestSupport.h"

namespace {

using wbtest::RecordingPresenter;

constexpr const char* kNoSpace =
    "There is no space to show the result.\nTry enlarging the main window.";

struct PlacementCase {
  const char* what;
  std::vector<PlacedDialog> dialogs;  // newest first
  int viewWidth;
  std::optional<int> slot;  // none: no room, the person told why
};

// With dialogs at 0, 200 and 400, the next slot is 600. A view only 599 wide leaves no room for
// it, and an empty workbench gets slot 200.
const PlacementCase kPlacementCases[] = {
    {"start-up layout: right of the rightmost, the operator dialog counted",
     {{2, 400}, {kOperatorDialogId, 200}, {1, 0}},
     900,
     600},
    {"room beside the operator dialog", {{kOperatorDialogId, 0}, {1, 400}}, 900, 200},
    {"no room in a narrow view", {{2, 400}, {kOperatorDialogId, 200}, {1, 0}}, 599, std::nullopt},
    {"an empty workbench", {}, 900, 200},
};

TEST(DialogPlacementTest, NewDialogGoesToTheFreeSlotOrThePersonIsTold) {
  for (const PlacementCase& c : kPlacementCases) {
    RecordingPresenter presenter;
    EXPECT_EQ(PlaceNewDialog(c.dialogs, 0, c.viewWidth, presenter), c.slot) << c.what;
    if (c.slot) {
      EXPECT_TRUE(presenter.messages.empty()) << c.what;
    } else {
      // ASSERT ends the case here when the count is wrong, so messages[0] is never read from an
      // empty list.
      ASSERT_EQ(presenter.messages.size(), 1u) << c.what;
      EXPECT_EQ(presenter.messages[0].first, kNoSpace);
      EXPECT_EQ(presenter.messages[0].second, Prompter::Icon::Error);
    }
  }
}

struct OperandsCase {
  const char* what;
  std::vector<PlacedDialog> dialogs;  // newest first
  std::optional<int> left;            // identities
  std::optional<int> right;
};

// In the second case the operator dialog sits at 200. On its left, 100 (identity 4) is nearer than
// 0 (identity 3); on its right, 400 (identity 2) is nearer than 600 (identity 5).
const OperandsCase kOperandsCases[] = {
    {"start-up layout", {{2, 400}, {kOperatorDialogId, 200}, {1, 0}}, 1, 2},
    {"the nearer dialog on each side",
     {{5, 600}, {4, 100}, {kOperatorDialogId, 200}, {3, 0}, {2, 400}},
     4,
     2},
    {"an operand dialog at the operator's edge is neither",
     {{kOperatorDialogId, 200}, {1, 200}, {2, 0}},
     2,
     std::nullopt},
    {"no operator dialog: no operands", {{2, 400}, {1, 0}}, std::nullopt, std::nullopt},
    {"the operator dialog alone", {{kOperatorDialogId, 200}}, std::nullopt, std::nullopt},
};

TEST(DialogPlacementTest, OperatorWorksOnTheNearestOperandDialogs) {
  for (const OperandsCase& c : kOperandsCases) {
    const ChosenOperands chosen = ChooseOperandDialogs(c.dialogs);
    EXPECT_EQ(chosen.left, c.left) << c.what;
    EXPECT_EQ(chosen.right, c.right) << c.what;
  }
}

}  // namespace
