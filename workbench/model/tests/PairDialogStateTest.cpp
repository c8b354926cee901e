/*
 * Tests the small state objects of the pair edit dialog and the save-name dialog: when showing or
 * typing texts marks a pair as changed, and when the save dialog's OK is enabled.
 */
#include <gtest/gtest.h>

#include "PairDialogState.h"

namespace {

TEST(EditPairStateTest, ShowingANonEmptyTextCountsAsAChange) {
  struct Case {
    const char* left;
    const char* right;
    bool changed;
  } const cases[] = {{"a", "b", true}, {"", "b", true}, {"a", "", true}, {"", "", false}};
  for (const Case& c : cases) {
    EditPairState s;
    s.leftText = c.left;
    s.rightText = c.right;
    // Only the case with both texts empty leaves `changed` false.
    s.TextsShown();
    EXPECT_EQ(s.changed, c.changed) << c.left << "|" << c.right;
  }
}

TEST(EditPairStateTest, TypingIntoAnEmptyPairIsAChange) {
  EditPairState s;
  s.TextsShown();
  ASSERT_FALSE(s.changed);
  s.TextEdited();
  EXPECT_TRUE(s.changed);
}

TEST(SaveNameStateTest, OkFollowsTheEditNotTheProposal) {
  SaveNameState s;
  s.name = "parent";
  EXPECT_FALSE(s.okEnabled);
  // Assigning `name` directly, as a proposal does, leaves OK off; only NameEdited with a non-empty
  // text turns it on.
  s.NameEdited("parents");
  EXPECT_TRUE(s.okEnabled);
  EXPECT_STREQ(s.name, "parents");
  s.NameEdited("");
  EXPECT_FALSE(s.okEnabled);
}

}  // namespace
