// Starts wxWidgets once for the whole test program, on a display server of
// its own, and turns wxWidgets assertion failures into test failures instead
// of message boxes.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>

#include "PrivateDisplay.h"

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wxWidgets assertion " << cond.utf8_str().data() << " in " << func.utf8_str().data()
      << ": " << msg.utf8_str().data();
}

class WxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "workbench_tests";
    static char* argv[] = {name, nullptr};
    // Windows of tests running beside this program could disturb its own:
    // it gets a display of its own when it can, else it uses the one it was
    // given.
    if (!display_.Start().empty()) setenv("DISPLAY", display_.Name().c_str(), 1);
    wxApp::SetInstance(new wxApp);
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display for the window tests";
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
  }
  void TearDown() override { wxEntryCleanup(); }

 private:
  PrivateDisplay display_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace
