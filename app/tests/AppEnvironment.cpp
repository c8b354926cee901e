// Starts wxWidgets once for the whole test program with the program's own
// application object (a display is needed; the test script provides one
// with Xvfb), and turns wxWidgets assertion failures into test failures.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "NorekApp.h"

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wxWidgets assertion " << cond.utf8_str().data() << " in " << func.utf8_str().data()
      << ": " << msg.utf8_str().data();
}

class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(PrepareDisplay()) << "no display for the window tests";
    wxApp::SetInstance(new NorekApp);
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "wxWidgets did not start";
    wxSetAssertHandler(FailOnAssert);
    wxInitAllImageHandlers();
    // wxWidgets' own error messages go to standard error, never into a
    // modal log window that would wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
  }
  void TearDown() override { wxEntryCleanup(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
