// Starts wxWidgets once for the whole test program with the program's own
// application object, on a display server of its own, and turns wxWidgets
// assertion failures into test failures.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "NorekApp.h"
#include "PrivateDisplay.h"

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
    // Windows of tests running beside this program could cover its windows
    // and keep them from being painted: it gets a display of its own when
    // it can, else it uses the one it was given.
    if (!display_.Start().empty()) setenv("DISPLAY", display_.Name().c_str(), 1);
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

 private:
  PrivateDisplay display_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
