#include "WindowStacking.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void MarkAsBelongingTo(wxTopLevelWindow& dialog, wxTopLevelWindow& owner) {
  GtkWindow* window = GTK_WINDOW(dialog.GetHandle());
  // Cleared first: setting the owner it has already changes nothing that a
  // window manager would see.
  // A window manager may place a window anew when its owner changes
  // (openbox moves it by its title bar's height): it is asked back to where
  // it was.
  gint x = 0;
  gint y = 0;
  gtk_window_get_position(window, &x, &y);
  gtk_window_set_transient_for(window, nullptr);
  gtk_window_set_transient_for(window, GTK_WINDOW(owner.GetHandle()));
  gtk_window_move(window, x, y);
}
