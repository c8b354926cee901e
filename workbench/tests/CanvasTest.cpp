/*
 * Tests drawing through Canvas onto a 120 by 90 memory bitmap cleared to black, with a frame whose
 * 80 by 60 client area gives the canvas its size. Each test draws with Canvas calls and then reads
 * pixels back through Image(), which takes the bitmap out of the DC and converts it only once.
 * Tests that draw again in a loop therefore reset image_ and select the bitmap again. A Colour
 * packs red in the low byte, green in the next byte and blue in the third, which is the order
 * Pixel uses to build it.
 */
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
  // The bitmap is larger than the client area, so pixels just past 80 by 60 can be checked to stay
  // black.
  static constexpr int kBitmapW = 120;
  static constexpr int kBitmapH = 90;

  // The bitmap is selected into dc_ and cleared before any test draws, so every pixel a test has
  // not drawn reads as black.
  CanvasTest() : bitmap_(kBitmapW, kBitmapH, 24) {
    frame_ = new wxFrame(nullptr, wxID_ANY, "canvas");
    frame_->SetClientSize(80, 60);
    dc_.SelectObject(bitmap_);
    dc_.SetBackground(*wxBLACK_BRUSH);
    dc_.Clear();
  }
  ~CanvasTest() override {
    // This releases the bitmap from the DC, which Image() may already have done.
    dc_.SelectObject(wxNullBitmap);
    // A top-level window is destroyed with Destroy(), which defers its deletion, rather than with
    // delete.
    frame_->Destroy();
  }

  // The image drawn so far (ends drawing on the bitmap).
  const wxImage& Image() {
    // Once image_ is set, later drawing stays invisible to Pixel until image_ is reset and bitmap_
    // is selected again.
    if (!image_.IsOk()) {
      dc_.SelectObject(wxNullBitmap);
      image_ = bitmap_.ConvertToImage();
    }
    return image_;
  }
  Colour Pixel(int x, int y) {
    const wxImage& img = Image();
    // For example, paleblue (170, 170, 255) gives 0xAA | 0xAA << 8 | 0xFF << 16 = 0xFFAAAA.
    return img.GetRed(x, y) | img.GetGreen(x, y) << 8 | img.GetBlue(x, y) << 16;
  }

  wxBitmap bitmap_;
  wxMemoryDC dc_;
  wxFrame* frame_;
  wxImage image_;
};

// Colours the tests draw with besides the named ones.
constexpr Colour black = 0x000000;
// Red sits in the low byte, so pure red is 0x0000FF and pure blue is 0xFF0000.
constexpr Colour red = 0x0000FF;
constexpr Colour blue = 0xFF0000;
constexpr Colour yellow = 0x00FFFF;

// These are the expected bytes per channel, checked without relying on Pixel's packing.
struct NamedColour {
  const char* name;
  Colour value;
  unsigned char r, g, b;
};

// The named colours and two more that show the order of the components.
const NamedColour kNamed[] = {{"white", white, 255, 255, 255},
                              {"darkgreen", darkgreen, 0, 85, 0},
                              {"paleblue", paleblue, 170, 170, 255},
                              {"red", red, 255, 0, 0},
                              {"blue", blue, 0, 0, 255}};

TEST_F(CanvasTest, SolidFillsShowTheNamedComponents) {
  Canvas canvas(dc_, frame_);
  int x = 0;
  for (const NamedColour& c : kNamed) {
    canvas.SetPen(c.value, PenStyle::Solid);
    canvas.SetFill(c.value, FillStyle::Solid);
    // Each strip is 5 pixels wide, and the pen and the fill share its colour.
    canvas.Rectangle({x, 0, x + 5, 10}, 0);
    x += 5;
  }
  // Column 2 is the middle of the first strip; each later strip is sampled 5 pixels on, at 7, 12,
  // 17 and 22.
  x = 2;
  for (const NamedColour& c : kNamed) {
    EXPECT_EQ(Image().GetRed(x, 5), c.r) << c.name;
    EXPECT_EQ(Image().GetGreen(x, 5), c.g) << c.name;
    EXPECT_EQ(Image().GetBlue(x, 5), c.b) << c.name;
    x += 5;
  }
}

// An empty rectangle covers the whole 80 by 60 client area. Column 80 and row 60 lie just outside
// it and must stay black.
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
  // The extremes start past any pixel, so the first lit pixel sets them; bottom = -1 means nothing
  // was drawn.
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

// A None pen with colour none keeps the earlier red pen: the outline at x = 0 is red, and the None
// fill leaves the inside black.
TEST_F(CanvasTest, PenNoneKeepsThePreviousPen) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(red, PenStyle::Solid);
  canvas.SetPen(none, PenStyle::None);
  canvas.SetFill(yellow, FillStyle::None);
  canvas.Rectangle({0, 0, 40, 40}, 0);
  EXPECT_EQ(Pixel(0, 20), red);
  EXPECT_EQ(Pixel(20, 20), black);
}

TEST_F(CanvasTest, PenStylesDrawTheOutlineSolidBrokenOrNotAtAll) {
  struct Case {
    PenStyle style;
    bool gaps;     // some outline pixels stay black
    bool outline;  // some outline pixels are drawn
  } const cases[] = {{PenStyle::Solid, false, true},
                     {PenStyle::Dot, true, true},
                     {PenStyle::LongDash, true, true},
                     {PenStyle::DotDash, true, true},
                     {PenStyle::None, true, false}};
  for (const Case& c : cases) {
    {
      dc_.SetBackground(*wxBLACK_BRUSH);
      dc_.Clear();
      Canvas canvas(dc_, frame_);
      canvas.SetPen(white, c.style);
      canvas.SetFill(none, FillStyle::None);
      canvas.Rectangle({0, 0, 100, 40}, 0);
    }
    int drawn = 0, clear = 0;
    // Only the top edge is scanned, from x = 1 to 98, which skips the corners.
    for (int x = 1; x < 99; ++x) (Pixel(x, 0) == black ? clear : drawn)++;
    EXPECT_EQ(drawn > 0, c.outline) << static_cast<int>(c.style);
    EXPECT_EQ(clear > 0, c.gaps) << static_cast<int>(c.style);
    // After the reset, Image() converts again once the next case has drawn.
    image_ = wxImage();
    dc_.SelectObject(bitmap_);
  }
}

TEST_F(CanvasTest, HatchedFillLeavesTheBackgroundBetweenItsLines) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(white, PenStyle::None);
  canvas.SetFill(yellow, FillStyle::VerticalHatch);
  canvas.Rectangle({0, 0, 40, 40}, 0);
  int hatched = 0, clear = 0;
  // The hatch lines may be smoothed by the platform: count tinted pixels.
  for (int x = 2; x < 38; ++x) (Pixel(x, 20) == black ? clear : hatched)++;
  EXPECT_GT(hatched, 0);
  EXPECT_GT(clear, 0);
}

// A None fill style and a fill colour of none each leave the inside unpainted. The second case
// draws over the first, so a black centre shows that neither case filled anything.
TEST_F(CanvasTest, NoFillDrawsOnlyTheOutline) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(white, PenStyle::Solid);
  const struct {
    Colour colour;
    FillStyle style;
  } cases[] = {{red, FillStyle::None}, {none, FillStyle::Solid}};
  for (const auto& c : cases) {
    canvas.SetFill(c.colour, c.style);
    canvas.Rectangle({0, 0, 40, 40}, 0);
    EXPECT_EQ(Pixel(20, 20), black) << c.colour;
    EXPECT_EQ(Pixel(0, 20), white) << c.colour;
    image_ = wxImage();
    dc_.SelectObject(bitmap_);
  }
}

TEST_F(CanvasTest, FilledPolygonAndRoundedRectangle) {
  Canvas canvas(dc_, frame_);
  canvas.SetPen(white, PenStyle::Solid);
  canvas.SetFill(darkgreen, FillStyle::Solid);
  const wxPoint tip[] = {{10, 40}, {30, 30}, {30, 50}};
  canvas.Polygon(3, tip, true);
  canvas.Rectangle({50, 10, 110, 70}, 0.5);
  // (25, 40) lies inside the triangle (10,40), (30,30), (30,50), and (80, 40) is the centre of the
  // rectangle.
  EXPECT_EQ(Pixel(25, 40), darkgreen);
  EXPECT_EQ(Pixel(80, 40), darkgreen);
  EXPECT_EQ(Pixel(51, 11), black);  // cut away by the rounded corner
}

}  // namespace
