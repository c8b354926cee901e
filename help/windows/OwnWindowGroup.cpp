/*
 * Puts a GTK top-level window into a newly made group; handles that are not GTK windows are left
 * alone.
 */
#include "OwnWindowGroup.h"

#include <gtk/gtk.h>

void GiveOwnWindowGroup(wxTopLevelWindow& window) {
  GtkWidget* widget = window.GetHandle();
  if (!GTK_IS_WINDOW(widget)) return;
  GtkWindowGroup* group = gtk_window_group_new();
  gtk_window_group_add_window(group, GTK_WINDOW(widget));
  g_object_unref(group);  // the window keeps its group
}
