// The group callout drawn for a real operand dialog over a view window,
// showing the pairs of a stored relation.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "Environment.h"
#include "GroupCallout.h"
#include "OperandDlg.h"
#include "PairListCtrl.h"
#include "WorkbenchFixture.h"

namespace {

using namespace CanvasColour;

// Lets the display server map and lay out the windows.
void Settle() {
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxMilliSleep(5);
  }
}

// A 600 by 400 view with a dialog at `dialogX` holding the visible pairs of
// the stored relation "member": (ann, _G1), (bob, plain); group _G1 has the
// members "first", "second".
class GroupCalloutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Empty();
    Store("member", {{"ann", "_G1"}, {"bob", "plain"}});
    Store("_G", {{"_G1", "first"}, {"_G1", "second"}});
    view_ = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0));
    view_->SetClientSize(600, 400);
    view_->Show();
  }
  void TearDown() override {
    view_->Destroy();
    env.Empty();
  }

  void OpenDialog(int dialogX) {
    dialog_ = new OperandDlg(view_, *view_, env, 1);
    dialog_->model.ChooseConcrete("member");
    dialog_->SetSize(200, 250);
    dialog_->Show();
    // The toolkit centres a new dialog on its parent; move it once it is up.
    Settle();
    dialog_->Move(dialogX, 50);
    Settle();
  }

  // Draws the callout of `row` on a paleblue bitmap of the view's size.
  wxImage Draw(int row) {
    wxBitmap bitmap(600, 400, 24);
    {
      wxMemoryDC dc(bitmap);
      Canvas canvas(dc, view_);
      canvas.FillRect({}, paleblue);
      dialog_->model.selectedRow = row;
      DrawGroupCallout(canvas, *view_, *dialog_);
    }
    return bitmap.ConvertToImage();
  }

  // The dialog's right edge in view coordinates, 7 pixels below the row top.
  wxPoint Anchor(int row) const {
    const wxPoint viewOrigin = view_->ClientToScreen(wxPoint(0, 0));
    const wxPoint listOrigin = dialog_->PairList().ClientToScreen(wxPoint(0, 0));
    const int top = dialog_->RowTop(row);
    return {dialog_->GetScreenPosition().x + dialog_->GetSize().x - viewOrigin.x,
            top + 7 + listOrigin.y - viewOrigin.y};
  }

  static Colour At(const wxImage& img, wxPoint p) {
    return img.GetRed(p.x, p.y) | img.GetGreen(p.x, p.y) << 8 | img.GetBlue(p.x, p.y) << 16;
  }

  wxFrame* view_ = nullptr;
  OperandDlg* dialog_ = nullptr;
};

TEST_F(GroupCalloutTest, PointsFromTheDialogsRightEdgeAtTheSelectedRow) {
  OpenDialog(50);
  const wxPoint a = Anchor(0);
  const wxImage img = Draw(0);
  EXPECT_EQ(At(img, a + wxPoint(7, 0)), darkgreen);   // inside the pointer
  EXPECT_EQ(At(img, a + wxPoint(10, 0)), white);      // the box's left outline
  EXPECT_EQ(At(img, a + wxPoint(13, 0)), darkgreen);  // inside the box
  EXPECT_EQ(At(img, a - wxPoint(2, 0)), paleblue);    // nothing left of the tip
}

TEST_F(GroupCalloutTest, APlainRightWordDrawsNothing) {
  OpenDialog(50);
  const wxImage img = Draw(1);
  for (int x = 0; x < 600; x += 3)
    for (int y = 0; y < 400; y += 3) ASSERT_EQ(At(img, {x, y}), paleblue) << x << "," << y;
}

TEST_F(GroupCalloutTest, AtTheViewsRightEdgeTheBoxIsPushedOverTheDialog) {
  OpenDialog(380);
  // The dialog may be wider than asked (its buttons' row): put its right
  // edge 20 pixels inside the view.
  dialog_->Move(580 - dialog_->GetSize().x, 50);
  Settle();
  const wxPoint a = Anchor(0);
  ASSERT_GE(a.x, 560);
  const wxImage img = Draw(0);
  EXPECT_EQ(At(img, {599, a.y}), white);  // the box's right outline on the edge
  EXPECT_EQ(At(img, a + wxPoint(7, 0)), darkgreen);
}

}  // namespace
