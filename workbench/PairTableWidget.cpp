/*
 * Paints a two-column table from rows a host supplies on demand, on a GTK drawing area subclass,
 * and turns clicks, wheel and keys into calls on the host's PairListState. Each instance carries a
 * TableData: InstanceInit creates it, NewPairTable fills it and Finalize frees it. The scroll
 * position flows both ways. SyncAdjustment writes the state's Top, Page and Count into the scroll
 * bar's adjustment, and OnScrolled writes the adjustment's value back with ScrollTo; the syncing
 * flag stops the one from re-entering the other. A change a person makes redraws the table, then
 * notifies the accessible table, and only then the host.
 */
#include "PairTableWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "PairListState.h"
#include "PairTableAccessible.h"

namespace {

// Room around a cell's text.
constexpr int kCellPadX = 4;
constexpr int kCellPadY = 2;
// Rows a notch of the mouse wheel scrolls.
constexpr double kWheelRows = 3;

// What a table keeps beside its GTK instance.
struct TableData {
  // Null after DetachPairTable; every handler and drawing step checks it before reaching the host.
  PairTableHost* host = nullptr;
  GtkAdjustment* adjustment = nullptr;  // the scroll bar's, in rows
  PangoFontDescription* font = nullptr;
  PairTableLook look;
  std::string titles[2];
  // Once set, MeasureRowHeight returns it without measuring again.
  int rowHeight = 0;     // 0 until measured with the widget's font
  // gtk_adjustment_configure can emit value-changed, and without this flag OnScrolled would call
  // ScrollTo on the state it was just read from.
  bool syncing = false;  // the adjustment is being set from the state
  double wheel = 0;      // smooth scrolling not yet a whole row
};

// The GTK instance must come first so the GObject casts and AsTable hold. TableData lives behind a
// pointer because GObject zero-fills instance memory and runs no C++ constructors, and TableData
// holds std::string members.
struct PairTable {
  GtkDrawingArea parent;
  TableData* data;
};

// Set in ClassInit. It is the chain-up target for size_allocate, key_press_event, dispose and
// finalize.
GtkWidgetClass* parentClass = nullptr;

// An unchecked cast; it is only valid on widgets of PairTableType.
PairTable* AsTable(GtkWidget* w) { return reinterpret_cast<PairTable*>(w); }
TableData& Data(GtkWidget* w) { return *AsTable(w)->data; }

// Takes ascent plus descent, rounds it up to whole pixels, keeps it at least 1 and adds the
// padding above and below. For example, 13.2 px of text becomes 14, and 14 + 2·2 gives 18.
int MeasureRowHeight(GtkWidget* w) {
  TableData& d = Data(w);
  if (d.rowHeight > 0) return d.rowHeight;
  PangoContext* context = gtk_widget_get_pango_context(w);
  PangoFontMetrics* metrics =
      pango_context_get_metrics(context, d.font, pango_context_get_language(context));
  const int text = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) +
                                     pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  d.rowHeight = std::max(1, text) + 2 * kCellPadY;
  return d.rowHeight;
}

// The header is one row's height plus 4 px, so it follows the same font.
int HeaderHeight(GtkWidget* w) { return MeasureRowHeight(w) + 4; }

// How many whole rows the window shows below its header.
std::size_t PageRows(GtkWidget* w) {
  // Integer division drops a partly shown row, and the result is at least 1 even when the window
  // is shorter than its header. For example, height 200, header 22 and row 18 give 178 / 18 = 9.
  const int room = gtk_widget_get_allocated_height(w) - HeaderHeight(w);
  return static_cast<std::size_t>(std::max(1, room / MeasureRowHeight(w)));
}

// The scroll bar after the state: its range the rows, its page the window.
void SyncAdjustment(GtkWidget* w) {
  TableData& d = Data(w);
  if (!d.host || !d.adjustment) return;
  const PairListState& s = d.host->ListState();
  d.syncing = true;
  const double page = static_cast<double>(s.Page());
  // The upper bound is max(count, page), so a list shorter than a page fills the bar instead of
  // giving a range smaller than its page. With 5 rows and a page of 9 the upper bound is 9. The
  // value is the top row, the step is 1 row and a page step is one page.
  gtk_adjustment_configure(d.adjustment, static_cast<double>(s.Top()), 0,
                           std::max(static_cast<double>(s.Count()), page), 1, page, page);
  d.syncing = false;
}

void OnScrolled(GtkAdjustment* adjustment, gpointer table) {
  GtkWidget* w = GTK_WIDGET(table);
  TableData& d = Data(w);
  if (d.syncing || !d.host) return;
  // Rounds the adjustment's double value to a whole row; the state decides how far the table may
  // scroll.
  d.host->ListState().ScrollTo(std::llround(gtk_adjustment_get_value(adjustment)));
  gtk_widget_queue_draw(w);
}

void FillRect(cairo_t* cr, const GdkRGBA& c, double x, double y, double width, double height) {
  gdk_cairo_set_source_rgba(cr, &c);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
}

// A colour `amount` of the way from `a` to black.
GdkRGBA Darker(const GdkRGBA& a, double amount) {
  return GdkRGBA{a.red * (1 - amount), a.green * (1 - amount), a.blue * (1 - amount), a.alpha};
}

void DrawText(cairo_t* cr, PangoLayout* layout, const std::string& text, int x, int y, int width,
              int height) {
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  // The width excludes both side paddings and is kept at least 1, so the caller's end ellipsis
  // cuts the text at the cell's inner edge. The text is centred vertically and drawn in the
  // current cairo source colour.
  pango_layout_set_width(layout, std::max(1, width - 2 * kCellPadX) * PANGO_SCALE);
  int textHeight = 0;
  pango_layout_get_pixel_size(layout, nullptr, &textHeight);
  cairo_move_to(cr, x + kCellPadX, y + (height - textHeight) / 2);
  pango_cairo_show_layout(cr, layout);
}

// Paints the background, then the header, then the rows. Rows are clipped to the area below the
// header and run from Top for as many rows as fit, plus one for the partly shown last row.
gboolean Draw(GtkWidget* w, cairo_t* cr) {
  TableData& d = Data(w);
  const int width = gtk_widget_get_allocated_width(w);
  const int height = gtk_widget_get_allocated_height(w);
  const int rowHeight = MeasureRowHeight(w);
  const int header = HeaderHeight(w);
  const int split = PairTableColumnWidth(w, 0);
  FillRect(cr, d.look.background, 0, 0, width, height);

  PangoLayout* layout = gtk_widget_create_pango_layout(w, nullptr);
  pango_layout_set_font_description(layout, d.font);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_single_paragraph_mode(layout, TRUE);

  // The header: a raised strip with the column titles and a divider.
  const GdkRGBA headerFill{0.93, 0.93, 0.93, 1};
  const GdkRGBA line{0.6, 0.6, 0.6, 1};
  const GdkRGBA headerText{0, 0, 0, 1};
  FillRect(cr, headerFill, 0, 0, width, header);
  FillRect(cr, line, 0, header - 1, width, 1);
  // The vertical divider between the two titles sits one pixel left of the split and stops short
  // of the header's edges.
  FillRect(cr, line, split - 1, 2, 1, header - 5);
  // Both titles use this colour, because DrawText paints in whatever source is set.
  gdk_cairo_set_source_rgba(cr, &headerText);
  for (unsigned column = 0; column < 2; ++column) {
    const int x = column == 0 ? 0 : split;
    DrawText(cr, layout, d.titles[column], x, 0, PairTableColumnWidth(w, column), header);
  }

  if (d.host) {
    const PairListState& s = d.host->ListState();
    const bool focused = gtk_widget_has_focus(w);
    cairo_save(cr);
    cairo_rectangle(cr, 0, header, width, height - header);
    cairo_clip(cr);
    // For example, height 200, header 22 and row 18 give 178 / 18 + 1 = 10 rows, which the row
    // count may cut shorter.
    const std::size_t shown = static_cast<std::size_t>((height - header) / rowHeight + 1);
    const std::size_t end = std::min(s.Count(), s.Top() + shown);
    for (std::size_t row = s.Top(); row < end; ++row) {
      const int y = PairTableRowTop(w, row);
      const bool selected = s.IsSelected(row);
      // Rows alternate in shade, as a list with row lines does.
      if (selected) {
        FillRect(cr, d.look.selection, 0, y, width, rowHeight);
      } else if (row % 2 == 1) {
        FillRect(cr, Darker(d.look.background, 0.05), 0, y, width, rowHeight);
      }
      gdk_cairo_set_source_rgba(cr, selected ? &d.look.selectionText : &d.look.text);
      DrawText(cr, layout, d.host->CellUtf8(row, 0), 0, y, split, rowHeight);
      gdk_cairo_set_source_rgba(cr, selected ? &d.look.selectionText : &d.look.text);
      DrawText(cr, layout, d.host->CellUtf8(row, 1), split, y, width - split, rowHeight);
      // The focus rectangle is a 1 px dashed outline. The 0.5 offsets put the line on pixel
      // centres, and the dash is cleared afterwards so later strokes are solid.
      if (focused && s.Cursor() == static_cast<long long>(row)) {
        const GdkRGBA& c = selected ? d.look.selectionText : d.look.text;
        gdk_cairo_set_source_rgba(cr, &c);
        const double dash = 1;
        cairo_set_dash(cr, &dash, 1, 0);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 0.5, y + 0.5, width - 1, rowHeight - 1);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
      }
    }
    cairo_restore(cr);
  }
  g_object_unref(layout);
  return FALSE;
}

void SizeAllocate(GtkWidget* w, GtkAllocation* allocation) {
  // The parent runs first so the allocated height is the new one. The page then recomputed sets
  // the adjustment's page size.
  parentClass->size_allocate(w, allocation);
  TableData& d = Data(w);
  if (!d.host) return;
  d.host->ListState().SetPage(PageRows(w));
  SyncAdjustment(w);
}

// The row at `y` in the widget, or -1 (the header, or past the last row).
long long RowAt(GtkWidget* w, double y) {
  TableData& d = Data(w);
  const int header = HeaderHeight(w);
  if (!d.host || y < header) return -1;
  const PairListState& s = d.host->ListState();
  // For example, top 100, header 22 and row height 18 put y = 60 at 100 + 38 / 18 = row 102.
  const std::size_t row = s.Top() + static_cast<std::size_t>((y - header) / MeasureRowHeight(w));
  return row < s.Count() ? static_cast<long long>(row) : -1;
}

// Runs in this order: sync the bar (a key move may have changed Top), redraw, tell the accessible
// table, and call the host last. Callers must have checked that the host is non-null.
void SelectionChangedByPerson(GtkWidget* w) {
  TableData& d = Data(w);
  SyncAdjustment(w);
  gtk_widget_queue_draw(w);
  PairTableAccessibleSelectionChanged(gtk_widget_get_accessible(w));
  d.host->SelectionChanged();
}

gboolean ButtonPress(GtkWidget* w, GdkEventButton* event) {
  TableData& d = Data(w);
  // Focus is taken on any button, even with no host, so keys reach the table after a click.
  if (!gtk_widget_has_focus(w)) gtk_widget_grab_focus(w);
  if (!d.host || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  if (event->y < HeaderHeight(w)) {
    // Only a single press counts on the header, so the two presses of a double click on it give
    // two HeaderClicked calls, and the GDK_2BUTTON_PRESS is swallowed.
    if (event->type == GDK_BUTTON_PRESS)
      d.host->HeaderClicked(event->x < PairTableColumnWidth(w, 0) ? 0 : 1);
    return TRUE;
  }
  const long long row = RowAt(w, event->y);
  if (row < 0) return TRUE;
  // GTK sends the double click's two single presses first, so the row is clicked and selected
  // before it is activated.
  if (event->type == GDK_2BUTTON_PRESS) {
    d.host->RowActivated(static_cast<std::size_t>(row));
    return TRUE;
  }
  // Triple clicks are swallowed without changing anything.
  if (event->type != GDK_BUTTON_PRESS) return TRUE;
  const bool ctrl = (event->state & GDK_CONTROL_MASK) != 0;
  const bool shift = (event->state & GDK_SHIFT_MASK) != 0;
  d.host->ListState().Click(static_cast<std::size_t>(row), ctrl, shift);
  SelectionChangedByPerson(w);
  return TRUE;
}

gboolean Scroll(GtkWidget* w, GdkEventScroll* event) {
  TableData& d = Data(w);
  if (!d.host) return FALSE;
  double rows = 0;
  switch (event->direction) {
    case GDK_SCROLL_UP:
      rows = -kWheelRows;
      break;
    case GDK_SCROLL_DOWN:
      rows = kWheelRows;
      break;
    case GDK_SCROLL_SMOOTH:
      // Smooth deltas build up in `wheel`, and only whole rows are scrolled. For example, 0.4 · 3
      // = 1.2 scrolls 1 row and keeps 0.2. trunc goes toward zero, so −1.2 scrolls −1 and keeps
      // −0.2.
      d.wheel += event->delta_y * kWheelRows;
      rows = std::trunc(d.wheel);
      d.wheel -= rows;
      break;
    // Sideways scrolling is left unhandled.
    default:
      return FALSE;
  }
  d.host->ListState().ScrollBy(static_cast<long long>(rows));
  SyncAdjustment(w);
  gtk_widget_queue_draw(w);
  return TRUE;
}

gboolean KeyPress(GtkWidget* w, GdkEventKey* event) {
  TableData& d = Data(w);
  if (!d.host) return parentClass->key_press_event(w, event);
  // Masking with the default modifier mask drops Num Lock and similar bits, so they do not stop
  // the keys below from matching.
  const GdkModifierType mods =
      static_cast<GdkModifierType>(event->state & gtk_accelerator_get_default_mod_mask());
  const bool shift = (mods & GDK_SHIFT_MASK) != 0;
  PairListState& s = d.host->ListState();
  using Key = PairListState::Key;
  const struct {
    guint keyval;
    Key key;
  } moves[] = {{GDK_KEY_Up, Key::Up},
               {GDK_KEY_KP_Up, Key::Up},
               {GDK_KEY_Down, Key::Down},
               {GDK_KEY_KP_Down, Key::Down},
               {GDK_KEY_Page_Up, Key::PageUp},
               {GDK_KEY_KP_Page_Up, Key::PageUp},
               {GDK_KEY_Page_Down, Key::PageDown},
               {GDK_KEY_KP_Page_Down, Key::PageDown},
               {GDK_KEY_Home, Key::Home},
               {GDK_KEY_KP_Home, Key::Home},
               {GDK_KEY_End, Key::End},
               {GDK_KEY_KP_End, Key::End}};
  // Moves fire with no modifier or with Shift alone. Shift is passed on to the state so the move
  // can extend the selection.
  if ((mods & ~GDK_SHIFT_MASK) == 0) {
    for (const auto& m : moves) {
      if (event->keyval != m.keyval) continue;
      s.Press(m.key, shift);
      SelectionChangedByPerson(w);
      return TRUE;
    }
  }
  const bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter;
  if (mods == 0 && enter) {
    // Activates the cursor row when it is selected, otherwise the first selected row. With nothing
    // selected, Return falls through to the parent.
    const long long row = s.Cursor() >= 0 && s.IsSelected(static_cast<std::size_t>(s.Cursor()))
                              ? s.Cursor()
                              : s.FirstSelected();
    if (row >= 0) {
      d.host->RowActivated(static_cast<std::size_t>(row));
      return TRUE;
    }
  }
  if (mods == GDK_CONTROL_MASK) {
    // Lowering lets Caps Lock, which gives an upper-case keyval, still match Ctrl+A and Ctrl+C.
    const guint key = gdk_keyval_to_lower(event->keyval);
    if (key == GDK_KEY_a) {
      s.SelectAll();
      SelectionChangedByPerson(w);
      return TRUE;
    }
    if (key == GDK_KEY_c) {
      d.host->CopyAsked();
      return TRUE;
    }
  }
  return parentClass->key_press_event(w, event);
}

gboolean FocusChange(GtkWidget* w, GdkEventFocus*) {
  // The focus rectangle depends on focus, so the table redraws when focus changes. FALSE lets
  // default focus handling continue.
  gtk_widget_queue_draw(w);
  return FALSE;
}

void Finalize(GObject* object) {
  TableData* d = AsTable(GTK_WIDGET(object))->data;
  // The font was copied in NewPairTable, so the table frees it here. TableData is deleted before
  // the parent's finalize.
  if (d->font) pango_font_description_free(d->font);
  delete d;
  G_OBJECT_CLASS(parentClass)->finalize(object);
}

void Dispose(GObject* object) {
  TableData& d = Data(GTK_WIDGET(object));
  // Dispose can run more than once, so clearing the pointer makes a later run do nothing.
  // Disconnecting first keeps the scroll bar, which may still hold the adjustment, from reaching
  // this widget through OnScrolled.
  if (d.adjustment) {
    g_signal_handlers_disconnect_by_data(d.adjustment, object);
    g_object_unref(d.adjustment);
    d.adjustment = nullptr;
  }
  G_OBJECT_CLASS(parentClass)->dispose(object);
}

void ClassInit(gpointer klass, gpointer) {
  parentClass = GTK_WIDGET_CLASS(g_type_class_peek_parent(klass));
  auto* objectClass = G_OBJECT_CLASS(klass);
  objectClass->finalize = Finalize;
  objectClass->dispose = Dispose;
  auto* widgetClass = GTK_WIDGET_CLASS(klass);
  widgetClass->draw = Draw;
  widgetClass->size_allocate = SizeAllocate;
  widgetClass->button_press_event = ButtonPress;
  widgetClass->scroll_event = Scroll;
  widgetClass->key_press_event = KeyPress;
  widgetClass->focus_in_event = FocusChange;
  widgetClass->focus_out_event = FocusChange;
  // gtk_widget_get_accessible then makes a PairTableAccessible for this widget.
  gtk_widget_class_set_accessible_type(widgetClass, PairTableAccessibleType());
}

void InstanceInit(GTypeInstance* instance, gpointer) {
  auto* table = reinterpret_cast<PairTable*>(instance);
  table->data = new TableData;
  GtkWidget* w = GTK_WIDGET(instance);
  // A drawing area takes no focus and gets none of these events unless asked, so the keys, clicks,
  // wheel and focus handlers need both lines.
  gtk_widget_set_can_focus(w, TRUE);
  gtk_widget_add_events(w, GDK_BUTTON_PRESS_MASK | GDK_KEY_PRESS_MASK | GDK_SCROLL_MASK |
                               GDK_SMOOTH_SCROLL_MASK | GDK_FOCUS_CHANGE_MASK);
}

GType PairTableType() {
  // The function-local static registers the type once, on first use.
  static const GType type = g_type_register_static_simple(
      GTK_TYPE_DRAWING_AREA, "NorekPairTable", sizeof(GtkDrawingAreaClass), ClassInit,
      sizeof(PairTable), InstanceInit, GTypeFlags(0));
  return type;
}

}  // namespace

// Copies the look's font, or the widget context's font when it is null, so the caller keeps
// ownership of its own. Null titles become empty strings. The adjustment starts as a placeholder
// until SizeAllocate syncs it.
GtkWidget* NewPairTable(PairTableHost& host, const PairTableLook& look, GtkWidget** table) {
  GtkWidget* w = GTK_WIDGET(g_object_new(PairTableType(), nullptr));
  TableData& d = Data(w);
  d.host = &host;
  d.look = look;
  for (unsigned column = 0; column < 2; ++column)
    d.titles[column] = look.columnTitles[column] ? look.columnTitles[column] : "";
  d.font = look.font ? pango_font_description_copy(look.font)
                     : pango_font_description_copy(
                           pango_context_get_font_description(gtk_widget_get_pango_context(w)));
  // The table holds its own reference to the adjustment beside the scroll bar's, and Dispose
  // releases it.
  d.adjustment = GTK_ADJUSTMENT(g_object_ref_sink(gtk_adjustment_new(0, 0, 1, 1, 1, 1)));
  g_signal_connect(d.adjustment, "value-changed", G_CALLBACK(OnScrolled), w);
  gtk_widget_set_hexpand(w, TRUE);
  gtk_widget_set_vexpand(w, TRUE);

  GtkWidget* bar = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, d.adjustment);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_box_pack_start(GTK_BOX(box), w, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(frame), box);
  gtk_widget_show_all(frame);
  *table = w;
  return frame;
}

PairTableHost* PairTableHostOf(GtkWidget* table) { return Data(table).host; }

void DetachPairTable(GtkWidget* table) {
  // With no host, Draw paints only the header and every input handler returns early.
  Data(table).host = nullptr;
  PairTableAccessibleRowsReset(gtk_widget_get_accessible(table));
  gtk_widget_queue_draw(table);
}

void PairTableRowsReset(GtkWidget* table) {
  TableData& d = Data(table);
  // The height check keeps the page from being set from a height of 1 or less, as a widget not yet
  // allocated has.
  if (d.host && gtk_widget_get_allocated_height(table) > 1)
    d.host->ListState().SetPage(PageRows(table));
  SyncAdjustment(table);
  gtk_widget_queue_draw(table);
  PairTableAccessibleRowsReset(gtk_widget_get_accessible(table));
}

// The host is not called back here, because the program made the change itself.
void PairTableChanged(GtkWidget* table) {
  SyncAdjustment(table);
  gtk_widget_queue_draw(table);
  PairTableAccessibleSelectionChanged(gtk_widget_get_accessible(table));
}

int PairTableRowHeight(GtkWidget* table) { return MeasureRowHeight(table); }

int PairTableHeaderHeight(GtkWidget* table) { return HeaderHeight(table); }

int PairTableRowTop(GtkWidget* table, std::size_t row) {
  const TableData& d = Data(table);
  const long long top = d.host ? static_cast<long long>(d.host->ListState().Top()) : 0;
  // The result is negative for rows above Top. With no host, Top counts as 0. For example, row 102
  // with top 100, header 22 and row height 18 gives 22 + 2 · 18 = 58.
  return HeaderHeight(table) +
         static_cast<int>((static_cast<long long>(row) - top) * MeasureRowHeight(table));
}

int PairTableColumnWidth(GtkWidget* table, unsigned column) {
  const int width = gtk_widget_get_allocated_width(table);
  // An odd width gives column 1 the extra pixel: 201 becomes 100 and 101.
  return column == 0 ? width / 2 : width - width / 2;
}
