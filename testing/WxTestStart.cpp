#include "WxTestStart.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wxWidgets assertion " << cond.utf8_str().data() << " in " << func.utf8_str().data()
      << ": " << msg.utf8_str().data();
}

}  // namespace

void UsePrivateDisplay(PrivateDisplay& display) {
  if (display.Start().empty()) return;
  setenv("DISPLAY", display.Name().c_str(), 1);
  // Without a session bus, GLib would start one bound to this display (the
  // file dialogs and the accessibility bridge ask for it). The display ends
  // with the program, that bus with it, and GLib answers a lost session bus
  // by raising SIGTERM in the program that is still ending: a test that
  // passed would be reported as killed. The window tests need no bus.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  // As the program does: the windows draw without OpenGL, and GTK's first
  // look at a display's GL support would load the whole driver stack.
  setenv("GDK_GL", "disable", 0);
}

bool StartWxForTests(const char* name, wxApp* app) {
  // wxEntryStart keeps argc and argv for the whole session.
  static int argc = 1;
  static std::string program;
  static char* argv[] = {nullptr, nullptr};
  program = name;
  argv[0] = program.data();
  wxApp::SetInstance(app);
  if (!wxEntryStart(argc, argv)) return false;
  wxSetAssertHandler(FailOnAssert);
  delete wxLog::SetActiveTarget(new wxLogStderr);
  return true;
}
