#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>

#include "Canvas.h"

namespace {

using namespace CanvasColour;

// A memory bitmap to draw on and a window whose client area the canvas
// takes as its size.
class CanvasTest : public ::testing::Test {
 protected:
  static constexpr int kBitmapW = 120;
  static constexpr int kBitmapH = 90;

  CanvasTest() : bitmap_(kBitmapW, kBitmapH, 24) {
    frame_ = new wxFrame(nullptr, wxID_ANY, "canvas");
    frame_->SetClientSize(80, 60);
    dc_.SelectObject(bitmap_);
    dc_.SetBackground(*wxBLACK_BRUSH);
    dc_.Clear();
  }
  ~CanvasTest() override {
    dc_.SelectObject(wxNullBitmap);
    frame_->Destroy();
  }

  // The image drawn so far (ends drawing on the bitmap).
  const wxImage& Image() {
    if (!image_.IsOk()) {
      dc_.SelectObject(wxNullBitmap);
      image_ = bitmap_.ConvertToImage();
    }
    return image_;
  }
  Colour Pixel(int x, int y) {
    const wxImage& img = Image();
    return img.GetRed(x, y) | img.GetGreen(x, y) << 8 | img.GetBlue(x, y) << 16;
  }

  wxBitmap bitmap_;
  wxMemoryDC dc_;
  wxFrame* frame_;
  wxImage image_;
};

struct NamedColour {
  const char* name;
  Colour value;
  unsigned char r, g, b;
};

const NamedColour kNamed[] = {{"black", black, 0, 0, 0},
                              {"red", red, 255, 0, 0},
                              {"green", green, 0, 255, 0},
                              {"blue", blue, 0, 0, 255},
                              {"pink", pink, 255, 0, 255},
                              {"cyan", cyan, 0, 255, 255},
                              {"yellow", yellow, 255, 255, 0},
                              {"white", white, 255, 255, 255},
                              {"darkred", darkred, 85, 0, 0},
                              {"darkgreen", darkgreen, 0, 85, 0},
                              {"darkblue", darkblue, 0, 0, 85},
                              {"darkpink", darkpink, 85, 0, 85},
                              {"darkcyan", darkcyan, 0, 85, 85},
                              {"darkyellow", darkyellow, 85, 85, 0},
                              {"darkgrey", darkgrey, 85, 85, 85},
                              {"palegrey", palegrey, 170, 170, 170},
                              {"palered", palered, 255, 170, 170},
                              {"palegreen", palegreen, 170, 255, 170},
                              {"paleblue", paleblue, 170, 170, 255},
                              {"palepink", palepink, 255, 170, 255},
                              {"palecyan", palecyan, 170, 255, 255},
                              {"paleyellow", paleyellow, 255, 255, 170}};

TEST(CanvasColours, TwentyThreeInOrderEndingWithNone) {
  ASSERT_EQ(all.size(), 23u);
  for (size_t i = 0; i < std::size(kNamed); ++i) EXPECT_EQ(all[i], kNamed[i].value) << i;
  EXPECT_EQ(all[22], 0x01000000u);
}

TEST_F(CanvasTest, SolidFillsShowTheNamedComponents) {
  Canvas canvas(dc_, frame_);
  int x = 0;
  for (const NamedColour& c : kNamed) {
    canvas.SetPen(c.value, 'S');
    canvas.SetFill(c.value, 'S');
    canvas.Rectangle({x, 0, x + 5, 10}, 0);
    x += 5;
  }
  x = 2;
  for (const NamedColour& c : kNamed) {
    EXPECT_EQ(Image().GetRed(x, 5), c.r) << c.name;
    EXPECT_EQ(Image().GetGreen(x, 5), c.g) << c.name;
    EXPECT_EQ(Image().GetBlue(x, 5), c.b) << c.name;
    x += 5;
  }
}

TEST(CanvasScaling, ComponentsAreScaledTruncatedAndCutToEightBits) {
  struct Case {
    Colour colour;
    int percent;
    Colour expected;
  } const cases[] = {
      {white, 50, 0x7F7F7F},    {paleblue, 100, paleblue},
      {0x0A141E, 10, 0x010203}, {white, 128, 0x464646},  // 255 * 128 / 100 = 326, low eight bits 70
      {darkgrey, 1, 0x000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaledColour(c.colour, c.percent), c.expected) << std::hex << c.colour;
}

TEST_F(CanvasTest, ScaledFillIsMergedWithItsScaledColour) {
  Canvas canvas(dc_, frame_);
  canvas.FillRect({0, 0, 40, 40}, 0x402010);
  canvas.SetPen(white, ' ');
  canvas.SetFill(white, -50);
  const wxPoint square[] = {{50, 0}, {90, 0}, {90, 40}, {50, 40}};
  canvas.Polygon(4, square, true);  // over black
  EXPECT_EQ(dc_.GetLogicalFunction(), wxOR);
  canvas.Rectangle({0, 0, 40, 40}, 0);
  EXPECT_EQ(dc_.GetLogicalFunction(), wxCOPY);  // the outline is drawn again as copy
  EXPECT_EQ(Pixel(70, 20), 0x7F7F7Fu);
  EXPECT_EQ(Pixel(20, 20), 0x7F7F7Fu);  // 0x10 | 0x7F, 0x20 | 0x7F, 0x40 | 0x7F
  EXPECT_EQ(Pixel(45, 20), black);      // between the shapes nothing changed
}

TEST_F(CanvasTest, LinesAfterAScaledFillAreMergedToo) {
  Canvas canvas(dc_, frame_);
  canvas.FillRect({0, 0, 80, 60}, 0x000080);
  canvas.SetPen(0x0000FF, ' ');
  canvas.SetFill(white, -10);
  const wxPoint dot[] = {{70, 50}, {72, 50}, {72, 52}};
  canvas.Polygon(3, dot, true);  // leaves the merge operation selected
  canvas.SetPen(0x000011, 'S');
  canvas.Line({60, 10}, {0, 10});
  EXPECT_EQ(Pixel(30, 10), 0x000091u);  // 0x80 | 0x11
}

TEST_F(CanvasTest, ScaledFillKeepsTheBitsAlreadySet) {
  Canvas canvas(dc_, frame_);
  canvas.FillRect({0, 0, 40, 40}, 0x8040C0);
  canvas.SetPen(white, ' ');
  canvas.SetFill(red, -25);  // 255 * 25 / 100 = 63 = 0x3F
  canvas.Rectangle({0, 0, 40, 40}, 0);
  EXPECT_EQ(Pixel(20, 20), 0x8040FFu);  // 0xC0 | 0x3F; green and blue unchanged
}

TEST_F(CanvasTest, EmptyRectangleFillsTheClientArea) {
  Canvas canvas(dc_, frame_);
  EXPECT_EQ(canvas.Width(), 80);
  EXPECT_EQ(canvas.Height(), 60);
  canvas.FillRect({}, paleblue);
  EXPECT_EQ(Pixel(0, 0), paleblue);
  EXPECT_EQ(Pixel(79, 59), paleblue);
  EXPECT_EQ(Pixel(80, 30), black);
  EXPECT_EQ(Pixel(30, 60), black);
  EXPECT_EQ(dc_.GetBackgroundMode(), wxBRUSHSTYLE_TRANSPARENT);
}

TEST_F(CanvasTest, CanvasWithoutWindowHasNoArea) {
  Canvas canvas(dc_, nullptr);
  EXPECT_EQ(canvas.Width(), 0);
  EXPECT_EQ(canvas.Height(), 0);
}

TEST_F(CanvasTest, TextStandsOnItsLowerLeftCorner) {
  Canvas canvas(dc_, frame_);
  canvas.TextColours(white, none);
  const wxSize size = canvas.TextSize("Hg");
  ASSERT_GT(size.y, 0);
  canvas.Text({10, 50}, "Hg");
  int top = kBitmapH, bottom = -1, left = kBitmapW;
  for (int y = 0; y < kBitmapH; ++y)
    for (int x = 0; x < kBitmapW; ++x)
      if (Pixel(x, y) != black) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
      }
  ASSERT_GE(bottom, 0) << "no text drawn";
  EXPECT_GE(left, 10);
  EXPECT_LT(bottom, 50);
  EXPECT_GE(top, 50 - size.y);
}

TEST_F(CanvasTest, PenNoneKeepsThePreviousPen) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(red, 'S');
  canvas.SetPen(none, 'S');
  canvas.Line({0, 10}, {60, 10});
  EXPECT_EQ(Pixel(30, 10), red);
}

TEST_F(CanvasTest, PenStyleBDoublesLinesBesideThem) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(green, 'b');
  canvas.Line({10, 10}, {10, 50});  // steep: doubled in x
  canvas.Line({30, 70}, {90, 70});  // flat: doubled in y
  EXPECT_EQ(Pixel(10, 30), green);
  EXPECT_EQ(Pixel(11, 30), green);
  EXPECT_EQ(Pixel(12, 30), black);
  EXPECT_EQ(Pixel(30, 70), green);
  EXPECT_EQ(Pixel(30, 71), green);
}

TEST_F(CanvasTest, HatchedFillLeavesTheBackgroundBetweenItsLines) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(white, ' ');
  canvas.SetFill(yellow, '|');
  canvas.Rectangle({0, 0, 40, 40}, 0);
  int hatched = 0, clear = 0;
  // The hatch lines may be smoothed by the platform: count tinted pixels.
  for (int x = 2; x < 38; ++x) (Pixel(x, 20) == black ? clear : hatched)++;
  EXPECT_GT(hatched, 0);
  EXPECT_GT(clear, 0);
}

TEST_F(CanvasTest, NoFillStylesDrawOnlyTheOutline) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(white, 'S');
  for (int style : {int{' '}, int{'0'}, 0, int{'q'}}) {
    canvas.SetFill(red, style);
    canvas.Rectangle({0, 0, 40, 40}, 0);
    EXPECT_EQ(Pixel(20, 20), black) << style;
    image_ = wxImage();
    dc_.SelectObject(bitmap_);
  }
}

TEST_F(CanvasTest, OutlineOnlyKeepsTheBrushOfTheContext) {
  dc_.SetBrush(*wxBLUE_BRUSH);
  Canvas canvas(dc_, frame_);
  canvas.outlineOnly = true;
  canvas.SetPen(white, 'S');
  canvas.SetFill(red, 'S');
  canvas.Rectangle({0, 0, 40, 40}, 0);
  EXPECT_EQ(Pixel(20, 20), blue);
  EXPECT_EQ(Pixel(0, 20), white);
}

TEST_F(CanvasTest, FilledPolygonAndRoundedRectangle) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(white, 'S');
  canvas.SetFill(darkgreen, 'S');
  const wxPoint tip[] = {{10, 40}, {30, 30}, {30, 50}};
  canvas.Polygon(3, tip, true);
  canvas.Rectangle({50, 10, 110, 70}, 0.5);
  EXPECT_EQ(Pixel(25, 40), darkgreen);
  EXPECT_EQ(Pixel(80, 40), darkgreen);
  EXPECT_EQ(Pixel(51, 11), black);  // cut away by the rounded corner
}

}  // namespace
