/*
 * Tests PairListState, the selection, cursor and scroll state of a list of rows: clicks with Ctrl
 * and Shift, navigation keys, scrolling limits and selecting given rows. A selection of a million
 * rows is counted and indexed as a whole, and Ctrl clicks punch holes that SelectedCount and
 * NthSelected step around. The List helper sets the row count and then the page height, and each
 * case builds a fresh list so no anchor or cursor carries over. A single-selection list treats
 * Ctrl and Shift clicks as plain clicks and ignores Select All.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "PairListState.h"

namespace {

using Rows = std::vector<std::size_t>;
using Key = PairListState::Key;

// A list of `count` rows showing `page` of them.
PairListState List(std::size_t count, std::size_t page = 10, bool multiple = true) {
  PairListState s(multiple);
  // Reset sets the row count and, as the end of the first test shows, clears the selection, the
  // cursor and the scroll position.
  s.Reset(count);
  s.SetPage(page);
  return s;
}

TEST(PairListStateTest, AMillionRowsSelectedAreOneRangeNotAMillionEntries) {
  PairListState s = List(1000000);
  s.SelectAll();
  EXPECT_EQ(s.SelectedCount(), 1000000u);
  EXPECT_TRUE(s.IsSelected(0));
  EXPECT_TRUE(s.IsSelected(999999));
  // With every row selected, the nth selected row is row n itself.
  EXPECT_EQ(s.NthSelected(654321), 654321u);

  // Ctrl-clicks punch holes; the counts and the nth selected row follow.
  s.Click(10, true, false);
  s.Click(500000, true, false);
  EXPECT_FALSE(s.IsSelected(10));
  EXPECT_FALSE(s.IsSelected(500000));
  EXPECT_TRUE(s.IsSelected(500001));
  EXPECT_EQ(s.SelectedCount(), 999998u);
  // Row 10 is missing, so selected rows 0 to 9 are indexes 0 to 9 and index 10 is row 11.
  EXPECT_EQ(s.NthSelected(10), 11u);
  // Two rows are missing below 500001: index 499998 is row 499999, and index 499999 skips row
  // 500000 to land on 500001.
  EXPECT_EQ(s.NthSelected(499999), 500001u);
  s.Click(10, true, false);
  EXPECT_EQ(s.SelectedCount(), 999999u) << "toggled back, the ranges merge";
  // FirstSelected is signed; it returns -1 when nothing is selected, as the last test shows.
  EXPECT_EQ(s.FirstSelected(), 0);

  s.Reset(3);
  EXPECT_EQ(s.SelectedCount(), 0u) << "new rows start unselected";
  // -1 is the cursor of a list with no cursor.
  EXPECT_EQ(s.Cursor(), -1);
  EXPECT_EQ(s.Top(), 0u);
}

TEST(PairListStateTest, ClicksSelectAsAListDoes) {
  const struct {
    const char* what;
    bool multiple;
    // Each click is three ints turned into a row and two flags in the loop below.
    std::vector<std::vector<int>> clicks;  // {row, ctrl, shift}
    Rows selected;
  } cases[] = {
      {"a click selects its row alone", true, {{2, 0, 0}, {5, 0, 0}}, {5}},
      {"Ctrl adds", true, {{2, 0, 0}, {5, 1, 0}}, {2, 5}},
      {"Ctrl twice removes", true, {{2, 0, 0}, {5, 1, 0}, {2, 1, 0}}, {5}},
      {"Shift selects from the anchor", true, {{6, 0, 0}, {3, 0, 1}}, {3, 4, 5, 6}},
      {"Shift again keeps the anchor", true, {{6, 0, 0}, {3, 0, 1}, {8, 0, 1}}, {6, 7, 8}},
      {"a Ctrl click moves the anchor", true, {{1, 0, 0}, {4, 1, 0}, {6, 0, 1}}, {4, 5, 6}},
      {"past the last row: nothing", true, {{2, 0, 0}, {40, 0, 0}}, {2}},
      {"one selection: Ctrl is a plain click", false, {{2, 0, 0}, {5, 1, 0}}, {5}},
      {"one selection: Shift is a plain click", false, {{2, 0, 0}, {5, 0, 1}}, {5}},
  };
  for (const auto& c : cases) {
    PairListState s = List(20, 10, c.multiple);
    // Only the row and flags of each click are given; the 20-row list with a 10-row page stays the
    // same for every case.
    for (const auto& k : c.clicks) s.Click(k[0], k[1] != 0, k[2] != 0);
    EXPECT_EQ(s.SelectedRows(), c.selected) << c.what;
    EXPECT_EQ(s.SelectedCount(), c.selected.size()) << c.what;
  }
}

TEST(PairListStateTest, KeysMoveTheCursorAndKeepItOnTheScreen) {
  const struct {
    const char* what;
    std::vector<Key> keys;
    bool shift;  // on the last key
    // Signed, because a list with no cursor reports -1.
    long long cursor;
    std::size_t top;
    Rows selected;
  } cases[] = {
      {"Down with no cursor: the first row", {Key::Down}, false, 0, 0, {0}},
      {"Up with no cursor: the first row", {Key::Up}, false, 0, 0, {0}},
      {"Up at the top stays", {Key::Home, Key::Up}, false, 0, 0, {0}},
      {"End: the last row, scrolled to", {Key::End}, false, 99, 90, {99}},
      {"Down at the end stays", {Key::End, Key::Down}, false, 99, 90, {99}},
      {"Page Down a page on", {Key::Home, Key::PageDown}, false, 10, 1, {10}},
      {"Page Up back to the top", {Key::End, Key::PageUp, Key::PageUp}, false, 79, 79, {79}},
      {"Shift+Down extends from the anchor", {Key::Home, Key::Down, Key::Down}, true, 2, 0, {1, 2}},
      {"Shift+Home selects up to the top", {Key::End, Key::Home}, true, 0, 0, {}},
  };
  for (const auto& c : cases) {
    PairListState s = List(100);
    for (std::size_t i = 0; i < c.keys.size(); ++i)
      s.Press(c.keys[i], c.shift && i + 1 == c.keys.size());
    EXPECT_EQ(s.Cursor(), c.cursor) << c.what;
    EXPECT_EQ(s.Top(), c.top) << c.what;
    // An empty expectation marks the Shift+Home case from row 99, where every one of the 100 rows
    // is selected and only the count is checked.
    if (c.selected.empty()) {
      EXPECT_EQ(s.SelectedCount(), 100u) << c.what;  // every row from 99 to 0
    } else {
      EXPECT_EQ(s.SelectedRows(), c.selected) << c.what;
    }
  }
  PairListState none = List(0);
  none.Press(Key::Down, false);
  // Down on a list with no rows must not make a cursor.
  EXPECT_EQ(none.Cursor(), -1) << "an empty list has no cursor";
}

TEST(PairListStateTest, ScrollingStaysWithinTheRows) {
  PairListState s = List(1000000, 25);
  s.ScrollTo(-5);
  EXPECT_EQ(s.Top(), 0u);
  s.ScrollTo(5000000);
  // The top stops at 1000000 - 25 = 999975 so the last page is full.
  EXPECT_EQ(s.Top(), 1000000u - 25) << "the last page stays full";
  s.EnsureVisible(10);
  EXPECT_EQ(s.Top(), 10u) << "a row above comes to the top";
  s.EnsureVisible(100);
  // From top 10, row 100 becomes the bottom row: 100 - 25 + 1 = 76.
  EXPECT_EQ(s.Top(), 76u) << "a row below comes to the bottom";
  s.EnsureVisible(90);
  EXPECT_EQ(s.Top(), 76u) << "a row on the screen stays put";
  s.SetPage(2000000);
  // The page is taller than the list, so the only valid top is 0.
  EXPECT_EQ(s.Top(), 0u) << "a window taller than the list shows it from the top";

  PairListState few = List(3, 25);
  few.ScrollBy(2);
  // Three rows fit in a page of 25, so the top cannot leave 0.
  EXPECT_EQ(few.Top(), 0u);
}

TEST(PairListStateTest, SelectTakesTheGivenRows) {
  PairListState s = List(50);
  s.Select({30, 4, 5, 6, 99});
  EXPECT_EQ(s.SelectedRows(), (Rows{4, 5, 6, 30})) << "rows past the end are left out";
  // The cursor takes the first row given, 30, not the lowest.
  EXPECT_EQ(s.Cursor(), 30);
  s.Click(8, false, true);
  // Row 30, the first given, is the anchor, so Shift on 8 selects 8 to 30 and drops 4 to 6.
  EXPECT_EQ(s.SelectedRows(), (Rows{8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}))
      << "Shift starts from the first row given";

  PairListState one = List(50, 10, false);
  one.Select({7, 9});
  // A single-selection list keeps only the first row given.
  EXPECT_EQ(one.SelectedRows(), (Rows{7}));
  one.SelectAll();
  EXPECT_EQ(one.SelectedRows(), (Rows{7})) << "one selection takes no Select All";
  one.UnselectAll();
  EXPECT_EQ(one.FirstSelected(), -1);
}

}  // namespace
