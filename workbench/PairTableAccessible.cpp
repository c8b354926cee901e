/*
 * Gives the GTK pair table an ATK accessible that is a two-column table of cells made on demand.
 * Cell i is row i / 2, column i % 2, and cells are cached up to kCachedCells, the oldest dropped
 * first. Each cell holds a weak pointer to the table widget and asks the widget's host
 * (PairTableHostOf) for its text and state at every read, so it goes defunct once the widget is
 * gone or its row is past the count. Selection requests from the accessibility bus go through
 * ChangeSelection into the host's PairListState, then redraw the table and notify the host. After
 * the rows are replaced, PairTableAccessibleRowsReset detaches every cached cell and tells clients
 * the model changed.
 */
#include "PairTableAccessible.h"

#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "PairListState.h"
#include "PairTableWidget.h"

namespace {

// The most cells a table keeps made; the oldest go first. A client that
// still holds one of those reads it as defunct.
constexpr std::size_t kCachedCells = 4096;

// ---- cells ----------------------------------------------------------------

struct Cell {
  // The AtkObject comes first so a Cell pointer is also its AtkObject pointer; the type's instance
  // size is sizeof(Cell).
  AtkObject parent;
  // The weak pointer is added in RefCell and removed in CellFinalize or
  // PairTableAccessibleRowsReset, which also nulls it.
  GtkWidget* table;  // weak: null once the table is gone
  std::size_t row;
  unsigned column;
  // Freed and replaced at each read, so a returned name stays valid only until the next get_name
  // on the same cell or its finalization.
  char* name;  // the text last read, for get_name's lifetime
};
using CellClass = AtkObjectClass;

// Set in CellClassInit; CellFinalize chains to this class's finalize.
AtkObjectClass* cellParentClass = nullptr;

Cell* AsCell(gpointer p) { return reinterpret_cast<Cell*>(p); }

PairTableHost* CellHost(const Cell& c) { return c.table ? PairTableHostOf(c.table) : nullptr; }

// A cell is live only while its table exists and its row is below the current count; after the
// rows shrink, a row past the end reads as dead.
bool CellLive(const Cell& c) {
  PairTableHost* host = CellHost(c);
  return host && c.row < host->ListState().Count();
}

const gchar* CellName(AtkObject* object) {
  Cell* c = AsCell(object);
  // A dead cell names itself with a static empty string, which needs no freeing.
  if (!CellLive(*c)) return "";
  const std::string text = CellHost(*c)->CellUtf8(c->row, c->column);
  g_free(c->name);
  c->name = g_strndup(text.data(), text.size());
  return c->name;
}

gint CellIndex(AtkObject* object) {
  const Cell* c = AsCell(object);
  // Matches the table's child order, row * 2 + column; e.g. row 3, column 1 gives 7. Clamped to
  // INT_MAX because gint cannot hold larger indices.
  return static_cast<gint>(std::min<std::size_t>(c->row * 2 + c->column, INT_MAX));
}

AtkStateSet* CellStates(AtkObject* object) {
  AtkStateSet* states = atk_state_set_new();
  Cell* c = AsCell(object);
  // A dead cell reports DEFUNCT and none of the other states.
  if (!CellLive(*c)) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  for (AtkStateType s : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE,
                         ATK_STATE_SELECTABLE, ATK_STATE_TRANSIENT, ATK_STATE_FOCUSABLE})
    atk_state_set_add_state(states, s);
  const PairListState& s = CellHost(*c)->ListState();
  if (s.IsSelected(c->row)) atk_state_set_add_state(states, ATK_STATE_SELECTED);
  // SHOWING only when the row lies in the page [Top, Top + Page) and the table is mapped; e.g. Top
  // 10 and Page 20 show rows 10 to 29.
  if (c->row >= s.Top() && c->row < s.Top() + s.Page() && gtk_widget_get_mapped(c->table))
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
  // Both cells of the cursor row report FOCUSED while the table has keyboard focus; a negative
  // cursor matches no row.
  if (s.Cursor() == static_cast<long long>(c->row) && gtk_widget_has_focus(c->table))
    atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  return states;
}

void CellFinalize(GObject* object) {
  Cell* c = AsCell(object);
  // Only a table still alive has a weak pointer to remove; if it died first, GLib has already
  // nulled c->table.
  if (c->table)
    g_object_remove_weak_pointer(G_OBJECT(c->table), reinterpret_cast<gpointer*>(&c->table));
  g_free(c->name);
  G_OBJECT_CLASS(cellParentClass)->finalize(object);
}

// The cell's rectangle on the screen (or in its window), clipped to nothing
// when it is scrolled out of the table.
void CellExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                 AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  Cell* c = AsCell(component);
  // An unrealized table has no GdkWindow to measure against, so the extents stay all zero.
  if (!CellLive(*c) || !gtk_widget_get_realized(c->table)) return;
  GtkWidget* w = c->table;
  const int top = PairTableRowTop(w, c->row);
  // A top above the header's bottom or past the allocated height means the row is not on screen,
  // so the extents stay zero.
  if (top < PairTableHeaderHeight(w) || top >= gtk_widget_get_allocated_height(w)) return;
  int originX = 0;
  int originY = 0;
  gdk_window_get_origin(gtk_widget_get_window(w), &originX, &originY);
  // For window coordinates the toplevel's screen origin is taken off; e.g. a table at 300,200 in a
  // toplevel at 100,50 gives 200,150.
  if (coords == ATK_XY_WINDOW) {
    int windowX = 0;
    int windowY = 0;
    gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(w)), &windowX, &windowY);
    originX -= windowX;
    originY -= windowY;
  }
  *x = originX + (c->column == 0 ? 0 : PairTableColumnWidth(w, 0));
  *y = originY + top;
  *width = PairTableColumnWidth(w, c->column);
  *height = PairTableRowHeight(w);
}

gboolean CellGrabFocus(AtkComponent* component) {
  Cell* c = AsCell(component);
  if (!CellLive(*c)) return FALSE;
  PairListState& s = CellHost(*c)->ListState();
  // Focusing a cell selects its row alone, scrolls it into view and focuses the table, then
  // redraws and tells the host, as a person's click would.
  s.Select({c->row});
  s.EnsureVisible(c->row);
  gtk_widget_grab_focus(c->table);
  PairTableChanged(c->table);
  CellHost(*c)->SelectionChanged();
  return TRUE;
}

void CellComponentInit(gpointer iface, gpointer) {
  auto* component = static_cast<AtkComponentIface*>(iface);
  component->get_extents = CellExtents;
  component->grab_focus = CellGrabFocus;
}

void CellClassInit(gpointer klass, gpointer) {
  cellParentClass = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
  G_OBJECT_CLASS(klass)->finalize = CellFinalize;
  auto* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = CellName;
  atk->get_index_in_parent = CellIndex;
  atk->ref_state_set = CellStates;
}

GType CellType() {
  // Registered once, on the first call, by a static local initializer.
  static const GType type = [] {
    const GType t =
        g_type_register_static_simple(ATK_TYPE_OBJECT, "NorekPairCell", sizeof(CellClass),
                                      CellClassInit, sizeof(Cell), nullptr, GTypeFlags(0));
    const GInterfaceInfo component{CellComponentInit, nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
    return t;
  }();
  return type;
}

// ---- the table -------------------------------------------------------------

// The cells made so far, by index (row * 2 + column), oldest first.
struct CellCache {
  // Each entry owns one reference to its cell; eviction and Clear release it.
  std::unordered_map<std::size_t, AtkObject*> cells;
  // Indices in creation order; eviction pops the front, so the oldest made goes first, however
  // recently it was read.
  std::deque<std::size_t> order;

  void Clear() {
    for (auto& [index, cell] : cells) g_object_unref(cell);
    cells.clear();
    order.clear();
  }
};

struct Table {
  GtkWidgetAccessible parent;
  // A pointer because GType allocates the instance without running C++ constructors; made in
  // TableInit, deleted in TableFinalize.
  CellCache* cache;
};

AtkObjectClass* tableParentClass = nullptr;

Table* AsTable(gpointer p) { return reinterpret_cast<Table*>(p); }

GtkWidget* WidgetOf(gpointer object) { return gtk_accessible_get_widget(GTK_ACCESSIBLE(object)); }

// Null when the widget is gone or has no host; every reader then acts as for zero rows.
PairTableHost* HostOf(gpointer object) {
  GtkWidget* w = WidgetOf(object);
  return w ? PairTableHostOf(w) : nullptr;
}

std::size_t RowCount(gpointer object) {
  PairTableHost* host = HostOf(object);
  return host ? host->ListState().Count() : 0;
}

// Counts beyond INT_MAX report as INT_MAX.
gint Clamped(std::size_t n) { return static_cast<gint>(std::min<std::size_t>(n, INT_MAX)); }

// A new reference to the cell (row, column), made if needed; null past the
// rows.
AtkObject* RefCell(gpointer object, std::size_t row, unsigned column) {
  // Columns past 1 and rows at or past the current count give null.
  if (column > 1 || row >= RowCount(object)) return nullptr;
  CellCache& cache = *AsTable(object)->cache;
  const std::size_t index = row * 2 + column;
  // A cached cell is returned with a new reference; the cache keeps its own.
  if (const auto found = cache.cells.find(index); found != cache.cells.end())
    return ATK_OBJECT(g_object_ref(found->second));
  // At the limit the oldest entry and its reference go before the new cell is added, so the cache
  // never holds more than kCachedCells.
  if (cache.order.size() >= kCachedCells) {
    const auto oldest = cache.cells.find(cache.order.front());
    g_object_unref(oldest->second);
    cache.cells.erase(oldest);
    cache.order.pop_front();
  }
  // The reference from g_object_new is the cache's; the caller gets a second one at the end.
  Cell* c = AsCell(g_object_new(CellType(), nullptr));
  c->table = WidgetOf(object);
  g_object_add_weak_pointer(G_OBJECT(c->table), reinterpret_cast<gpointer*>(&c->table));
  c->row = row;
  c->column = column;
  AtkObject* cell = ATK_OBJECT(c);
  cell->role = ATK_ROLE_TABLE_CELL;
  // Parenting the cell to the table lets clients walk up from it.
  atk_object_set_parent(cell, ATK_OBJECT(object));
  cache.cells.emplace(index, cell);
  cache.order.push_back(index);
  return ATK_OBJECT(g_object_ref(cell));
}

void TableInitialize(AtkObject* object, gpointer data) {
  tableParentClass->initialize(object, data);
  // Set after chaining up, so the parent's initialize does not have the last word on the role.
  object->role = ATK_ROLE_TABLE;
}

// Two children per row; e.g. 5 rows give 10 children.
gint TableChildCount(AtkObject* object) { return Clamped(RowCount(object) * 2); }

AtkObject* TableRefChild(AtkObject* object, gint i) {
  if (i < 0) return nullptr;
  const auto index = static_cast<std::size_t>(i);
  // Child i is row i / 2, column i % 2; e.g. child 7 is row 3, column 1.
  return RefCell(object, index / 2, static_cast<unsigned>(index % 2));
}

AtkStateSet* TableStates(AtkObject* object) {
  AtkStateSet* states = tableParentClass->ref_state_set(object);
  // MANAGES_DESCENDANTS tells clients the cells are transient and made on demand, so they should
  // not walk them all.
  atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
  PairTableHost* host = HostOf(object);
  if (host && host->ListState().Multiple())
    atk_state_set_add_state(states, ATK_STATE_MULTISELECTABLE);
  return states;
}

void TableFinalize(GObject* object) {
  Table* t = AsTable(object);
  // The cache's cell references are released before the cache itself is deleted.
  t->cache->Clear();
  delete t->cache;
  G_OBJECT_CLASS(tableParentClass)->finalize(object);
}

void TableInit(GTypeInstance* instance, gpointer) { AsTable(instance)->cache = new CellCache; }

// AtkTable

AtkObject* RefAt(AtkTable* table, gint row, gint column) {
  // Negative indices give null; RefCell refuses columns past 1 and rows past the count.
  if (row < 0 || column < 0) return nullptr;
  return RefCell(table, static_cast<std::size_t>(row), static_cast<unsigned>(column));
}
// No range check here; e.g. row 4, column 1 maps to 9.
gint IndexAt(AtkTable*, gint row, gint column) { return row * 2 + column; }
gint ColumnAtIndex(AtkTable*, gint index) { return index % 2; }
gint RowAtIndex(AtkTable*, gint index) { return index / 2; }
gint ColumnCount(AtkTable*) { return 2; }
gint TableRowCount(AtkTable* table) { return Clamped(RowCount(table)); }
// Every cell spans one row and one column.
gint Extent(AtkTable*, gint, gint) { return 1; }
const gchar* ColumnDescription(AtkTable*, gint) { return ">>"; }

gboolean IsRowSelected(AtkTable* table, gint row) {
  PairTableHost* host = HostOf(table);
  return host && row >= 0 && host->ListState().IsSelected(static_cast<std::size_t>(row));
}
// Selection is by row, so a cell is selected exactly when its row is.
gboolean IsCellSelected(AtkTable* table, gint row, gint) { return IsRowSelected(table, row); }

// The array comes from g_new for the caller to free; with nothing selected none is made and *rows
// stays null.
gint SelectedRows(AtkTable* table, gint** rows) {
  *rows = nullptr;
  PairTableHost* host = HostOf(table);
  if (!host) return 0;
  const PairListState& s = host->ListState();
  const gint n = Clamped(s.SelectedCount());
  if (n == 0) return 0;
  *rows = g_new(gint, n);
  // NthSelected gives the selected rows one by one; indices beyond INT_MAX are cut to it.
  for (gint i = 0; i < n; ++i) (*rows)[i] = Clamped(s.NthSelected(static_cast<std::size_t>(i)));
  return n;
}

// Selects `rows` as a person's choice would, or clears the selection.
gboolean ChangeSelection(gpointer object, long long addRow, long long removeRow, bool all) {
  PairTableHost* host = HostOf(object);
  if (!host) return FALSE;
  PairListState& s = host->ListState();
  // A row at or past the count refuses the whole request and leaves the selection as it was; -1
  // means no row for either argument.
  if (addRow >= static_cast<long long>(s.Count()) || removeRow >= static_cast<long long>(s.Count()))
    return FALSE;
  if (all) {
    s.SelectAll();
  } else if (addRow >= 0) {
    // Adding and removing both go through Click, as a person's click would, so the list's own
    // selection rules apply; a row already in the wanted state is not clicked.
    if (!s.IsSelected(static_cast<std::size_t>(addRow)))
      s.Click(static_cast<std::size_t>(addRow), s.Multiple(), false);
  } else if (removeRow >= 0) {
    if (s.IsSelected(static_cast<std::size_t>(removeRow)))
      s.Click(static_cast<std::size_t>(removeRow), true, false);
  } else {
    // No row given and not all: the selection is cleared.
    s.UnselectAll();
  }
  // The table redraws and the host hears of the change, just as after a person's action.
  PairTableChanged(WidgetOf(object));
  host->SelectionChanged();
  return TRUE;
}

gboolean AddRowSelection(AtkTable* table, gint row) {
  // Negative rows are refused here because ChangeSelection reads -1 as no row.
  return row >= 0 && ChangeSelection(table, row, -1, false);
}
gboolean RemoveRowSelection(AtkTable* table, gint row) {
  return row >= 0 && ChangeSelection(table, -1, row, false);
}

void TableIfaceInit(gpointer iface, gpointer) {
  auto* t = static_cast<AtkTableIface*>(iface);
  t->ref_at = RefAt;
  t->get_index_at = IndexAt;
  t->get_column_at_index = ColumnAtIndex;
  t->get_row_at_index = RowAtIndex;
  t->get_n_columns = ColumnCount;
  t->get_n_rows = TableRowCount;
  t->get_column_extent_at = Extent;
  t->get_row_extent_at = Extent;
  t->get_column_description = ColumnDescription;
  t->get_selected_rows = SelectedRows;
  t->is_row_selected = IsRowSelected;
  t->is_selected = IsCellSelected;
  t->add_row_selection = AddRowSelection;
  t->remove_row_selection = RemoveRowSelection;
}

// AtkSelection, over the cells: a row's two cells are selected together.

gboolean AddSelection(AtkSelection* selection, gint i) {
  // Cell i belongs to row i / 2, so adding either cell of a row selects the whole row.
  return i >= 0 && ChangeSelection(selection, i / 2, -1, false);
}
gboolean RemoveSelection(AtkSelection* selection, gint i) {
  // `i` counts the selected cells.
  PairTableHost* host = HostOf(selection);
  // `i` counts selected cells, two per selected row; e.g. i 5 is the right cell of the third
  // selected row, NthSelected(2).
  if (!host || i < 0 || static_cast<std::size_t>(i) / 2 >= host->ListState().SelectedCount())
    return FALSE;
  const std::size_t row = host->ListState().NthSelected(static_cast<std::size_t>(i) / 2);
  return ChangeSelection(selection, -1, static_cast<long long>(row), false);
}
gboolean ClearSelection(AtkSelection* selection) {
  return ChangeSelection(selection, -1, -1, false);
}
gboolean SelectAll(AtkSelection* selection) { return ChangeSelection(selection, -1, -1, true); }
gint SelectionCount(AtkSelection* selection) {
  PairTableHost* host = HostOf(selection);
  // Two selected cells for each selected row.
  return host ? Clamped(host->ListState().SelectedCount() * 2) : 0;
}
gboolean IsChildSelected(AtkSelection* selection, gint i) {
  // The cell's row decides; ATK_TABLE works because the same object implements both interfaces.
  return i >= 0 && IsRowSelected(ATK_TABLE(selection), i / 2);
}
AtkObject* RefSelection(AtkSelection* selection, gint i) {
  PairTableHost* host = HostOf(selection);
  if (!host || i < 0 || static_cast<std::size_t>(i) / 2 >= host->ListState().SelectedCount())
    return nullptr;
  const std::size_t row = host->ListState().NthSelected(static_cast<std::size_t>(i) / 2);
  // An even `i` is the left cell of that row, an odd one the right.
  return RefCell(selection, row, static_cast<unsigned>(i % 2));
}

void SelectionIfaceInit(gpointer iface, gpointer) {
  auto* s = static_cast<AtkSelectionIface*>(iface);
  s->add_selection = AddSelection;
  s->remove_selection = RemoveSelection;
  s->clear_selection = ClearSelection;
  s->select_all_selection = SelectAll;
  s->get_selection_count = SelectionCount;
  s->is_child_selected = IsChildSelected;
  s->ref_selection = RefSelection;
}

void TableClassInit(gpointer klass, gpointer) {
  tableParentClass = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
  G_OBJECT_CLASS(klass)->finalize = TableFinalize;
  auto* atk = ATK_OBJECT_CLASS(klass);
  atk->initialize = TableInitialize;
  atk->get_n_children = TableChildCount;
  atk->ref_child = TableRefChild;
  atk->ref_state_set = TableStates;
}

}  // namespace

// Registers the table accessible once, on the first call, with the AtkTable and AtkSelection
// interfaces; TableInit gives each instance its cache.
GType PairTableAccessibleType() {
  static const GType type = [] {
    const GType t = g_type_register_static_simple(
        GTK_TYPE_WIDGET_ACCESSIBLE, "NorekPairTableAccessible", sizeof(GtkWidgetAccessibleClass),
        TableClassInit, sizeof(Table), TableInit, GTypeFlags(0));
    const GInterfaceInfo table{TableIfaceInit, nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_TABLE, &table);
    const GInterfaceInfo selection{SelectionIfaceInit, nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_SELECTION, &selection);
    return t;
  }();
  return type;
}

void PairTableAccessibleRowsReset(AtkObject* table) {
  // Any other accessible type is left alone.
  if (!G_TYPE_CHECK_INSTANCE_TYPE(table, PairTableAccessibleType())) return;
  // A cell a client still holds names a row of the old rows: it reads as
  // defunct, not as the new row at its place.
  for (auto& [index, cell] : AsTable(table)->cache->cells) {
    // Removing the weak pointer and nulling the table make CellLive false, so a held cell reads as
    // defunct even if its row index still exists.
    Cell* c = AsCell(cell);
    if (c->table)
      g_object_remove_weak_pointer(G_OBJECT(c->table), reinterpret_cast<gpointer*>(&c->table));
    c->table = nullptr;
    // Clients hear each cell go defunct before the cache releases its reference.
    atk_object_notify_state_change(cell, ATK_STATE_DEFUNCT, TRUE);
  }
  AsTable(table)->cache->Clear();
  // model-changed tells clients to read the table's rows and cells again.
  g_signal_emit_by_name(table, "model-changed");
}

void PairTableAccessibleSelectionChanged(AtkObject* table) {
  // Tells clients the selection changed, so they read it again.
  g_signal_emit_by_name(table, "selection-changed");
}
