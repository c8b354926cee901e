#include "MessageBoxIcons.h"

#include <gtk/gtk.h>

namespace {

const char* IconName(GtkMessageType type) {
  switch (type) {
    case GTK_MESSAGE_WARNING:
      return "dialog-warning";
    case GTK_MESSAGE_QUESTION:
      return "dialog-question";
    case GTK_MESSAGE_ERROR:
      return "dialog-error";
    default:
      return "dialog-information";
  }
}

// Gives a message box that is about to be shown the icon of its kind.
gboolean AddIcon(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
  GObject* shown = static_cast<GObject*>(g_value_get_object(&params[0]));
  if (!GTK_IS_MESSAGE_DIALOG(shown)) return TRUE;
  GtkMessageType type = GTK_MESSAGE_OTHER;
  g_object_get(shown, "message-type", &type, nullptr);
  GtkWidget* icon = gtk_image_new_from_icon_name(IconName(type), GTK_ICON_SIZE_DIALOG);
  gtk_widget_show(icon);
  // The message box's own image slot is the only way to put an icon beside
  // its text; GTK keeps it although it no longer fills it by itself.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(shown), icon);
  G_GNUC_END_IGNORE_DEPRECATIONS
  return TRUE;  // stay installed
}

}  // namespace

MessageBoxIcons::MessageBoxIcons()
    : signal_(g_signal_lookup("show", GTK_TYPE_WIDGET)),
      hook_(g_signal_add_emission_hook(signal_, 0, AddIcon, nullptr, nullptr)) {}

MessageBoxIcons::~MessageBoxIcons() { g_signal_remove_emission_hook(signal_, hook_); }
