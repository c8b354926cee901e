// The program's message boxes on the screen: a failure must look like one.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WxPrompter.h"

namespace {

// The message box on the screen, null when none is shown.
GtkWidget* ShownMessageBox() {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w; w = w->next)
    if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
      found = GTK_WIDGET(w->data);
  g_list_free(windows);
  return found;
}

// Photographs the screen area of `box`; an invalid image when that failed.
wxImage Photograph(GtkWidget* box) {
  GdkWindow* window = gtk_widget_get_window(box);
  int x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  const std::string shot =
      (std::filesystem::temp_directory_path() / ("norek_box_" + std::to_string(getpid()) + ".png"))
          .string();
  const std::string command = std::string("import -display ") + std::getenv("DISPLAY") +
                              " -window root -crop " +
                              std::to_string(gdk_window_get_width(window)) + "x" +
                              std::to_string(gdk_window_get_height(window)) + "+" +
                              std::to_string(x) + "+" + std::to_string(y) + " '" + shot + "'";
  wxImage image;
  if (std::system(command.c_str()) == 0) {
    wxLogNull noComplaints;
    image.LoadFile(shot, wxBITMAP_TYPE_PNG);
  }
  std::filesystem::remove(shot);
  return image;
}

// Pixels of a strong red, the colour of the theme's error sign.
int RedPixels(const wxImage& image) {
  int red = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80) ++red;
  return red;
}

TEST(MessageBoxIconTest, AnErrorBoxShowsTheErrorSign) {
  ASSERT_TRUE(gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), "dialog-error"))
      << "no icon theme with a 'dialog-error' icon is installed";
  wxImage seen;
  bool boxShown = false;
  // Once the box is on the screen and drawn, photograph and close it.
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    GtkWidget* box = ShownMessageBox();
    if (!box) return;
    boxShown = true;
    look.Stop();
    seen = Photograph(box);
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  });
  look.Start(300);
  WxPrompter wx;
  wx.Message("The file 'a.ndb' cannot be read.", Prompter::Icon::Error, Prompter::Buttons::Ok);
  ASSERT_TRUE(boxShown);
  ASSERT_TRUE(seen.IsOk()) << "no photograph of the box";
  EXPECT_GT(RedPixels(seen), 200) << "no red error sign beside the text";
}

}  // namespace
