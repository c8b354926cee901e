/*
 * Builds GDK button and key events and delivers them straight to the pair list's GTK table with
 * gtk_widget_event, so no real pointer or keyboard is needed. Row positions come from the list's
 * RowTop and RowHeight, shifted into the table's coordinates; header clicks use ColumnWidth.
 */
#include "PairListDriver.h"

#include "PairListCtrl.h"

namespace {

GdkDevice* Pointer() {
  return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}

void Button(GtkWidget* table, GdkEventType type, double x, double y, guint mods) {
  GdkEvent* e = gdk_event_new(type);
  // The window is referenced because gdk_event_free releases it.
  e->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(table)));
  e->button.x = x;
  e->button.y = y;
  e->button.button = GDK_BUTTON_PRIMARY;
  e->button.state = mods;
  e->button.time = GDK_CURRENT_TIME;
  gdk_event_set_device(e, Pointer());
  gtk_widget_event(table, e);
  gdk_event_free(e);
}

double RowMiddle(const PairListCtrl& list, std::size_t row) {
  int x = 0;
  int y = 0;
  // Finds where the table sits inside the list's widget; RowTop counts from the list, so the
  // table's offset is subtracted. Example: RowTop 40, offset 20, row height 18 gives 40 − 20 + 9 =
  // 29.
  gtk_widget_translate_coordinates(list.Table(), static_cast<GtkWidget*>(list.GetHandle()), 0, 0,
                                   &x, &y);
  return list.RowTop(row) - y + list.RowHeight() / 2.0;
}

}  // namespace

void ClickPairRow(const PairListCtrl& list, std::size_t row, guint mods) {
  Button(list.Table(), GDK_BUTTON_PRESS, 10, RowMiddle(list, row), mods);
}

void DoubleClickPairRow(const PairListCtrl& list, std::size_t row) {
  const double y = RowMiddle(list, row);
  // Two presses followed by a double press, the sequence a real double click produces.
  Button(list.Table(), GDK_BUTTON_PRESS, 10, y, 0);
  Button(list.Table(), GDK_BUTTON_PRESS, 10, y, 0);
  Button(list.Table(), GDK_2BUTTON_PRESS, 10, y, 0);
}

void ClickPairHeader(const PairListCtrl& list, unsigned column) {
  // The header is clicked at y = 3; column 1 is hit 5 px past the width of column 0.
  const double x = column == 0 ? 5 : list.ColumnWidth(0) + 5;
  Button(list.Table(), GDK_BUTTON_PRESS, x, 3, 0);
}

void PressPairKey(const PairListCtrl& list, guint keyval, guint mods) {
  GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
  e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(list.Table())));
  e->key.keyval = keyval;
  e->key.state = mods;
  e->key.time = GDK_CURRENT_TIME;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  gdk_event_set_device(e, gdk_seat_get_keyboard(seat));
  gtk_widget_event(list.Table(), e);
  gdk_event_free(e);
}
