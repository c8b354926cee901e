// The pair table: a GTK widget that draws a two-column list of rows read on
// demand, with a header row, and a vertical scroll bar beside it.
//
// It holds no row of its own: every row it draws, and every cell the
// accessibility bus reads, comes from its PairTableHost when asked for, and
// which rows are selected, at the top and under the cursor is the host's
// PairListState. A million rows cost what the few on the screen cost.
//
// The widget's accessible object is a table (PairTableAccessible.h) whose
// row count is the host's row count and whose cells are made when a client
// asks for them.
//
// Ownership: NewPairTable returns a floating widget (the frame around the
// table and its scroll bar); the host must outlive it, or call
// DetachPairTable before it goes, after which the widget draws no rows and
// its accessible reports none.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <string>

class PairListState;

// What the pair table asks of its owner.
class PairTableHost {
 public:
  virtual PairListState& ListState() = 0;
  // The text of cell (row, column), row below ListState().Count(), as UTF-8.
  virtual std::string CellUtf8(std::size_t row, unsigned column) const = 0;
  // A person changed the selection (click, key, Select All).
  virtual void SelectionChanged() = 0;
  // A person activated `row` (double click, Return).
  virtual void RowActivated(std::size_t row) = 0;
  // A person clicked the header of `column`.
  virtual void HeaderClicked(unsigned column) = 0;
  // A person pressed Ctrl+C in the table.
  virtual void CopyAsked() = 0;

 protected:
  ~PairTableHost() = default;
};

// How the table looks.
struct PairTableLook {
  const PangoFontDescription* font = nullptr;  // copied; null: the widget's font
  GdkRGBA background{1, 1, 1, 1};
  GdkRGBA text{0, 0, 0, 1};
  GdkRGBA selection{0.2, 0.4, 0.8, 1};
  GdkRGBA selectionText{1, 1, 1, 1};
  const char* columnTitles[2] = {"", ""};
};

// A new table over `host`; `*table` is set to the drawing widget inside the
// returned frame.
GtkWidget* NewPairTable(PairTableHost& host, const PairTableLook& look, GtkWidget** table);

// The host of `table` (the drawing widget), or null once detached.
PairTableHost* PairTableHostOf(GtkWidget* table);
void DetachPairTable(GtkWidget* table);

// Tells the table that the host's rows were replaced (ListState().Reset)
// or their selection or top row changed from the program.
void PairTableRowsReset(GtkWidget* table);
void PairTableChanged(GtkWidget* table);

// Geometry in the table widget's coordinates.
int PairTableRowHeight(GtkWidget* table);
int PairTableHeaderHeight(GtkWidget* table);
// The top of `row` (which may be off the screen).
int PairTableRowTop(GtkWidget* table, std::size_t row);
// The width of `column` (0 or 1).
int PairTableColumnWidth(GtkWidget* table, unsigned column);
