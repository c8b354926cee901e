#include "WindowStacking.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void MarkAsBelongingTo(wxTopLevelWindow& dialog, wxTopLevelWindow& owner) {
  GtkWindow* window = GTK_WINDOW(dialog.GetHandle());
  // Cleared first: setting the owner it has already changes nothing that a
  // window manager would see.
  gtk_window_set_transient_for(window, nullptr);
  gtk_window_set_transient_for(window, GTK_WINDOW(owner.GetHandle()));
}
