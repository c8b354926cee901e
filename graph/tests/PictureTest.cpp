// The graph window's state without a window: following a relation, zoom,
// pan, fit and the node under a point.
#include <gtest/gtest.h>

#include "GraphPicture.h"
#include "RelationTestSupport.h"

using namespace model_test;

namespace {

using PictureTest = ModelTest;

TEST_F(PictureTest, FollowsARelationAndDrawsAgainOnlyWhenItsGraphChanged) {
  auto r = TemporaryOf({"a b", "b c"});
  GraphPicture p;
  // Follow returns true when the graph changed and was drawn again. The repeat call on the
  // unchanged relation returns false, while adding "c d" makes it true again.
  EXPECT_TRUE(p.Follow(r.get()));
  EXPECT_EQ(p.Png().substr(1, 3), "PNG");
  EXPECT_FALSE(p.Follow(r.get()));
  r->AddPair({Tok("c"), Tok("d")});
  EXPECT_TRUE(p.Follow(r.get()));
  EXPECT_EQ(p.Graph().words.size(), 4u);
  // Zoomed in past the PNG's resolution, it is rendered again, sharper.
  const double first = p.PngDpi();
  // At the default zoom the PNG is already sharp enough, so Sharpen does nothing. At maxZoom it
  // renders once at a higher dpi, and calling it again at the same zoom returns false.
  EXPECT_FALSE(p.Sharpen());
  p.zoom = GraphPicture::maxZoom;
  EXPECT_TRUE(p.Sharpen());
  EXPECT_GT(p.PngDpi(), first);
  EXPECT_FALSE(p.Sharpen());
  // Following null turns the graph empty, which counts as a change.
  EXPECT_TRUE(p.Follow(nullptr));
  EXPECT_EQ(std::string(p.Graph().Note()), "Empty relation");
}

TEST_F(PictureTest, FitShowsTheWholePictureCentredAndNeverLargerThanNatural) {
  const auto r = TemporaryOf({"a b", "b c", "c d", "d e", "e f"});
  GraphPicture p;
  p.Follow(r.get());
  p.Fit(100, 1000);
  EXPECT_LE(p.ShownWidth(), 100.001);
  // The 100-wide view limits the zoom, and the spare vertical room is split evenly, so panY is
  // minus half of 1000 minus the shown height.
  EXPECT_NEAR(p.panY, -(1000 - p.ShownHeight()) / 2, 1e-9);
  p.Fit(10000, 10000);
  // A view larger than the picture leaves zoom at 1: Fit never magnifies past natural size.
  EXPECT_DOUBLE_EQ(p.zoom, 1);
}

TEST_F(PictureTest, ZoomKeepsThePointUnderTheMouseAndPanStaysOnThePicture) {
  const auto r = TemporaryOf({"a b", "b c", "c d", "d e", "e f"});
  GraphPicture p;
  p.Follow(r.get());
  p.zoom = 2;
  p.Clamp(100, 50);
  double x, y;
  ASSERT_TRUE(p.CentreOf({false, 2}, x, y));
  // ZoomAt keeps the picture point under (x, y) fixed, so word 2's centre is in the same place on
  // screen after zooming by 1.5.
  p.ZoomAt(1.5, x, y);
  double x2, y2;
  ASSERT_TRUE(p.CentreOf({false, 2}, x2, y2));
  EXPECT_NEAR(x, x2, 1e-6);
  EXPECT_NEAR(y, y2, 1e-6);
  // Pan clamps the offset: a huge positive pan stops at 0, and a huge negative one stops where the
  // picture's right edge meets the 100-wide view.
  p.Pan(1e6, 1e6, 100, 50);
  EXPECT_DOUBLE_EQ(p.panX, 0);
  EXPECT_DOUBLE_EQ(p.panY, 0);
  p.Pan(-1e6, -1e6, 100, 50);
  EXPECT_NEAR(p.panX, p.ShownWidth() - 100, 1e-6);
  p.ZoomAt(1e9, 0, 0);
  EXPECT_DOUBLE_EQ(p.zoom, GraphPicture::maxZoom);
}

TEST_F(PictureTest, TheNodeUnderAPointIsFoundAtEveryZoomAndAGroupMemberNamesItsGroup) {
  auto r = TemporaryOf({"x _G1", "x y"});
  AddGroup(*r, GroupOf("_G1", {"m1", "m2"}));
  GraphPicture p;
  p.Follow(r.get());
  for (double zoom : {0.5, 1.0, 3.0}) {
    p.zoom = zoom;
    p.Clamp(200, 200);
    for (const RelationGraph::End want :
         {RelationGraph::End{false, 0}, RelationGraph::End{false, 1},
          RelationGraph::End{true, 0}}) {
      double x, y;
      ASSERT_TRUE(p.CentreOf(want, x, y));
      RelationGraph::End got;
      ASSERT_TRUE(p.NodeAt(x, y, got));
      EXPECT_TRUE(got == want);
    }
    RelationGraph::End none;
    // A point one pixel inside the picture's top-left corner hits no node at any of the zooms.
    EXPECT_FALSE(p.NodeAt(-p.panX + 1, -p.panY + 1, none));
  }
  // TextOf gives a group's name text and a word's decoded text.
  EXPECT_EQ(std::string(p.TextOf({true, 0})), "_G1");
  EXPECT_EQ(std::string(p.TextOf({false, 1})), "y");
}

}  // namespace
