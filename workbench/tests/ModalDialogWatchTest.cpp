#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "ModalDialogWatch.h"

namespace {

// The watch counts a modal dialog from its showing to its end, so the view
// leaves a box that waits for an answer on top of the workbench dialogs.
TEST(ModalDialogWatchTest, TellsAModalDialogFromItsShowingToItsEnd) {
  ModalDialogWatch watch;
  EXPECT_FALSE(watch.AnyOpen());
  wxDialog box(nullptr, wxID_ANY, "box");
  bool openWhileShown = false;
  box.CallAfter([&] {
    openWhileShown = watch.AnyOpen();
    box.EndModal(wxID_OK);
  });
  EXPECT_EQ(box.ShowModal(), wxID_OK);
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(watch.AnyOpen());
}

}  // namespace
