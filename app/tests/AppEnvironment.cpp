// Starts wxWidgets once for the whole test program with the program's own
// application object, on a display server of its own.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include "NorekApp.h"
#include "WxTestStart.h"

namespace {

class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    UsePrivateDisplay(display_);
    std::string why;
    ASSERT_TRUE(PrepareDisplay(why)) << "no display for the window tests: " << why;
    ASSERT_TRUE(StartWxForTests("app_tests", new NorekApp)) << "wxWidgets did not start";
    wxInitAllImageHandlers();
  }
  void TearDown() override { wxEntryCleanup(); }

 private:
  PrivateDisplay display_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
