/*
 * Models a virtual list's scroll position, cursor, anchor and selection. Reset sets the row count
 * and clears the rest. Click and Press turn input into MoveTo, SelectRange and UnselectRange calls
 * on the sorted range vector. ScrollTo is the one place that clamps the top row.
 */
#include "PairListState.h"

#include <algorithm>

void PairListState::Reset(std::size_t count) {
  count_ = count;
  top_ = 0;
  cursor_ = -1;
  anchor_ = 0;
  selected_.clear();
}

// The top is clamped again because a larger page lowers the highest allowed top: with 10 rows, top
// 7 and the page growing from 3 to 5, the top becomes 5.
void PairListState::SetPage(std::size_t rows) {
  page_ = std::max<std::size_t>(1, rows);
  ScrollTo(static_cast<long long>(top_));
}

void PairListState::ScrollTo(long long row) {
  // With 10 rows and a page of 4, last is 6, so ScrollTo(-3) gives 0 and ScrollTo(9) gives 6. The
  // signed argument lets ScrollBy pass negative targets.
  const long long last = static_cast<long long>(count_ > page_ ? count_ - page_ : 0);
  top_ = static_cast<std::size_t>(std::clamp(row, 0LL, last));
}

void PairListState::EnsureVisible(std::size_t row) {
  if (row < top_) {
    ScrollTo(static_cast<long long>(row));
  } else if (row >= top_ + page_) {
    // The row becomes the bottom line: row 12 with a page of 5 puts the top at 8, showing rows 8
    // to 12.
    ScrollTo(static_cast<long long>(row + 1) - static_cast<long long>(page_));
  }
}

void PairListState::Click(std::size_t row, bool ctrl, bool shift) {
  if (row >= count_) return;
  // Dropping both modifiers makes a one-selection list behave as if every click were plain.
  if (!multiple_) ctrl = shift = false;
  if (shift) {
    MoveTo(row, true);
    return;
  }
  if (ctrl) {
    if (IsSelected(row)) {
      UnselectRange(row, row + 1);
    } else {
      SelectRange(row, row + 1);
    }
    // Ctrl keeps the other selected rows. The clicked row still becomes the cursor and anchor, so
    // a later Shift click extends from it.
    cursor_ = static_cast<long long>(row);
    anchor_ = row;
    return;
  }
  MoveTo(row, false);
}

void PairListState::Press(Key key, bool shift) {
  if (count_ == 0) return;
  const long long last = static_cast<long long>(count_) - 1;
  const long long page = static_cast<long long>(page_);
  long long at = cursor_;
  switch (key) {
    case Key::Up:
      // With no cursor (-1), Up and PageUp land on row 0 and Down on row 0 too (-1 + 1). PageDown
      // lands on the last row of the first page.
      at = at < 0 ? 0 : at - 1;
      break;
    case Key::Down:
      at = at + 1;
      break;
    case Key::PageUp:
      at = at < 0 ? 0 : at - page;
      break;
    case Key::PageDown:
      at = at < 0 ? page - 1 : at + page;
      break;
    case Key::Home:
      at = 0;
      break;
    case Key::End:
      at = last;
      break;
  }
  // Every target is clamped into the rows: with 10 rows, a page of 4 and the cursor at 8, PageDown
  // gives 12, then 9.
  MoveTo(static_cast<std::size_t>(std::clamp(at, 0LL, last)), shift && multiple_);
  EnsureVisible(static_cast<std::size_t>(cursor_));
}

void PairListState::MoveTo(std::size_t row, bool shift) {
  selected_.clear();
  if (shift) {
    // With Shift the anchor stays where it was, so successive Shift moves always span from the
    // same row.
    SelectRange(std::min(anchor_, row), std::max(anchor_, row) + 1);
  } else {
    SelectRange(row, row + 1);
    anchor_ = row;
  }
  cursor_ = static_cast<long long>(row);
}

void PairListState::SelectAll() {
  if (!multiple_) return;
  selected_.clear();
  // One range covers every row; the cursor and anchor stay where they were.
  SelectRange(0, count_);
}

void PairListState::UnselectAll() { selected_.clear(); }

void PairListState::Select(const std::vector<std::size_t>& rows) {
  selected_.clear();
  for (const std::size_t row : rows) {
    // Rows at or past Count() are skipped, and only the first row kept sets the cursor and anchor.
    if (row >= count_) continue;
    if (selected_.empty()) {
      cursor_ = static_cast<long long>(row);
      anchor_ = row;
    }
    SelectRange(row, row + 1);
    if (!multiple_) break;
  }
}

bool PairListState::IsSelected(std::size_t row) const {
  // The first range ending after `row` holds it, if any does.
  const auto it =
      std::upper_bound(selected_.begin(), selected_.end(), row,
                       [](std::size_t r, const Range& range) { return r < range.second; });
  // For ranges [2,5) and [8,9), row 5 finds [8,9), whose start 8 is above 5, so the row is not
  // selected.
  return it != selected_.end() && it->first <= row;
}

std::size_t PairListState::SelectedCount() const {
  std::size_t n = 0;
  for (const Range& r : selected_) n += r.second - r.first;
  return n;
}

std::vector<std::size_t> PairListState::SelectedRows() const {
  std::vector<std::size_t> rows;
  rows.reserve(SelectedCount());
  for (const Range& r : selected_)
    for (std::size_t row = r.first; row < r.second; ++row) rows.push_back(row);
  return rows;
}

std::size_t PairListState::NthSelected(std::size_t n) const {
  for (const Range& r : selected_) {
    // Each range's size is subtracted until n falls inside one. For ranges [2,5) and [8,10), n = 3
    // gives 8. An n past the last row returns count_.
    if (n < r.second - r.first) return r.first + n;
    n -= r.second - r.first;
  }
  return count_;
}

long long PairListState::FirstSelected() const {
  return selected_.empty() ? -1 : static_cast<long long>(selected_.front().first);
}

void PairListState::SelectRange(std::size_t first, std::size_t end) {
  end = std::min(end, count_);
  if (first >= end) return;
  // The ranges touching [first, end) merge with it.
  auto from = std::lower_bound(selected_.begin(), selected_.end(), first,
                               [](const Range& r, std::size_t at) { return r.second < at; });
  auto to = from;
  while (to != selected_.end() && to->first <= end) {
    first = std::min(first, to->first);
    end = std::max(end, to->second);
    ++to;
  }
  from = selected_.erase(from, to);
  selected_.insert(from, Range{first, end});
}

void PairListState::UnselectRange(std::size_t first, std::size_t end) {
  std::vector<Range> kept;
  // One range can split in two, so the result may hold one more range than before: [0,10) less
  // [4,5) becomes [0,4) and [5,10).
  kept.reserve(selected_.size() + 1);
  for (const Range& r : selected_) {
    if (r.second <= first || r.first >= end) {
      kept.push_back(r);
      continue;
    }
    if (r.first < first) kept.push_back({r.first, first});
    if (r.second > end) kept.push_back({end, r.second});
  }
  selected_ = std::move(kept);
}
