// Starts wxWidgets once for the whole test program, on a display server of
// its own.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "WxTestStart.h"

namespace {

class WxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    UsePrivateDisplay(display_);
    ASSERT_TRUE(StartWxForTests("workbench_tests", new wxApp)) << "no display for the window tests";
  }
  void TearDown() override { wxEntryCleanup(); }

 private:
  PrivateDisplay display_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace
