#include "TextCursor.h"

#include <gtk/gtk.h>

// A multi-line text control on GTK is a text view inside a scrolled window;
// the text view is the widget that takes the control's input.
void HideTextCursor(wxTextCtrl& text) {
  GtkWidget* view = text.GetConnectWidget();
  if (GTK_IS_TEXT_VIEW(view)) gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
}
