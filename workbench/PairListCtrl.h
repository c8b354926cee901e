// PairListCtrl: an operand dialog's pair list, a self-drawn virtual list of
// two columns over the dialog's PairRows.
//
// The list is the GTK pair table (PairTableWidget.h) hosted in a wx window:
// it draws only the rows on the screen, reading their texts through a
// PairListModel, and keeps its selection, cursor and top row in a
// PairListState, so its cost does not grow with the rows. Over the
// accessibility bus it is a table whose row count is the rows' count and
// whose cells are read on demand.
//
// The rows must outlive the list. After they change, RowsChanged() resets
// the list: no row selected, the first row at the top. The callbacks report
// a person's actions; they are not called for changes the program makes.
#pragma once

#include <wx/nativewin.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "PairListModel.h"
#include "PairListState.h"
#include "PairTableWidget.h"

class PairRows;

class PairListCtrl : public wxNativeWindow, private PairTableHost {
 public:
  // A list in `parent` (whose font it takes) of at least `minSize`.
  PairListCtrl(wxWindow* parent, wxWindowID id, const PairRows& rows, wxSize minSize,
               const wxColour& background, const wxColour& text);
  ~PairListCtrl() override;

  std::function<void()> onSelectionChanged;
  std::function<void(std::size_t row)> onActivated;
  std::function<void(unsigned column)> onHeaderClicked;
  std::function<void()> onCopy;

  // The rows were replaced.
  void RowsChanged();
  const PairListState& State() const { return state_; }
  std::size_t RowCount() const { return state_.Count(); }
  wxString CellText(std::size_t row, unsigned column) const { return texts_.Cell(row, column); }

  void SelectAll();
  void UnselectAll();
  // Selects `rows` (the first of them when the list takes one selection).
  void Select(const std::vector<std::size_t>& rows);
  // Scrolls as little as needed to show `row`.
  void EnsureVisible(std::size_t row);

  // The top of `row` in this window's client coordinates; rows above the
  // top row have negative tops.
  int RowTop(std::size_t row) const;
  int RowHeight() const;
  // The width of `column` (0 or 1); they share the list's width.
  int ColumnWidth(unsigned column) const;
  // The drawing widget inside this window, which takes the keyboard.
  GtkWidget* Table() const { return table_; }

 private:
  PairListState& ListState() override { return state_; }
  std::string CellUtf8(std::size_t row, unsigned column) const override {
    return texts_.CellUtf8(row, column);
  }
  void SelectionChanged() override;
  void RowActivated(std::size_t row) override;
  void HeaderClicked(unsigned column) override;
  void CopyAsked() override;
  // The program changed the state: the table shows it.
  void Changed();

  PairListModel texts_;
  PairListState state_;
  GtkWidget* table_ = nullptr;  // inside m_widget; lives as long as this window
};
