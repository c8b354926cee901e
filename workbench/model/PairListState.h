// PairListState: what a self-drawn pair list shows, without drawing it:
// how many rows there are, which of them are selected, where the keyboard
// cursor is and which row is at the top of the window.
//
// Every operation costs a time and memory independent of the number of
// rows, except listing selections a person made one row at a time: the
// selection is held as ascending, disjoint, non-adjacent ranges of rows, so
// selecting all of a million rows, or a run of them with Shift, is one
// range.
//
// Invariants: every selected row is below Count(); Cursor() is -1 or below
// Count(); Top() keeps the last page full when there are rows enough
// (0 <= Top() <= max(0, Count() - Page())). A list taking one selection
// only holds at most one selected row.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class PairListState {
 public:
  // The keys that move the cursor.
  enum class Key { Up, Down, PageUp, PageDown, Home, End };

  explicit PairListState(bool multiple = true) : multiple_(multiple) {}

  // New rows: none selected, no cursor, the first row at the top.
  void Reset(std::size_t count);
  std::size_t Count() const { return count_; }
  bool Multiple() const { return multiple_; }

  // How many whole rows the window shows (at least 1).
  void SetPage(std::size_t rows);
  std::size_t Page() const { return page_; }

  std::size_t Top() const { return top_; }
  // Puts `row` at the top, as far as the last page allows.
  void ScrollTo(long long row);
  void ScrollBy(long long rows) { ScrollTo(static_cast<long long>(top_) + rows); }
  // Scrolls as little as needed for `row` to be seen whole.
  void EnsureVisible(std::size_t row);

  // A click on `row`: alone selects it; with Ctrl toggles it; with Shift
  // selects from the anchor (the row clicked last without Shift) to it.
  // A list taking one selection treats every click as a plain one.
  void Click(std::size_t row, bool ctrl, bool shift);
  // Moves the cursor with `key` and selects the row it reaches (with Shift:
  // the rows from the anchor to it). No rows: nothing happens.
  void Press(Key key, bool shift);

  void SelectAll();
  void UnselectAll();
  // Selects `rows` (any order, each below Count()) instead of the rows
  // selected now; a list taking one selection takes the first of them. The
  // cursor and anchor go to the first one given.
  void Select(const std::vector<std::size_t>& rows);

  bool IsSelected(std::size_t row) const;
  std::size_t SelectedCount() const;
  // The selected rows, ascending.
  std::vector<std::size_t> SelectedRows() const;
  // The `n`th selected row (ascending, n below SelectedCount()).
  std::size_t NthSelected(std::size_t n) const;
  // The first selected row, or -1 when none is.
  long long FirstSelected() const;
  long long Cursor() const { return cursor_; }

 private:
  using Range = std::pair<std::size_t, std::size_t>;  // [first, end)
  void SelectRange(std::size_t first, std::size_t end);
  void UnselectRange(std::size_t first, std::size_t end);
  // The cursor at `row`: selected alone, or the anchor's range with `shift`.
  void MoveTo(std::size_t row, bool shift);

  bool multiple_;
  std::size_t count_ = 0;
  std::size_t page_ = 1;
  std::size_t top_ = 0;
  long long cursor_ = -1;
  std::size_t anchor_ = 0;
  std::vector<Range> selected_;  // ascending, disjoint, not touching
};
