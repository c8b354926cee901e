/*
 * Starts wxWidgets for a test program. UsePrivateDisplay points DISPLAY at a private display once
 * it has started. StartWxForTests starts wx with a one-word command line, turns wx assertions into
 * gtest failures and sends wx logging to stderr.
 */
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
  // An empty name from Start leaves DISPLAY as it was.
  if (!display.Start().empty()) setenv("DISPLAY", display.Name().c_str(), 1);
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
