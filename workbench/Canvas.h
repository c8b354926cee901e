// Canvas: the drawing surface of the main view.
//
// Wraps a wxDC (not owned: the caller's paint or memory context outlives the
// canvas) and keeps the current pen, fill and text settings as colour
// values and style characters. Colours are 0x00BBGGRR values; `none`
// (0x01000000) means "leave unchanged" or, for a text background,
// "transparent". The canvas owns the pen and brush it selects; both are
// deselected when it ends, so the context never refers to them afterwards.
#pragma once

#include <wx/dc.h>
#include <wx/window.h>

#include <array>
#include <cstdint>
#include <functional>

using Colour = std::uint32_t;

namespace CanvasColour {
constexpr Colour black = 0x000000;
constexpr Colour red = 0x0000FF;
constexpr Colour green = 0x00FF00;
constexpr Colour blue = 0xFF0000;
constexpr Colour pink = 0xFF00FF;
constexpr Colour cyan = 0xFFFF00;
constexpr Colour yellow = 0x00FFFF;
constexpr Colour white = 0xFFFFFF;
constexpr Colour darkred = 0x000055;
constexpr Colour darkgreen = 0x005500;
constexpr Colour darkblue = 0x550000;
constexpr Colour darkpink = 0x550055;
constexpr Colour darkcyan = 0x555500;
constexpr Colour darkyellow = 0x005555;
constexpr Colour darkgrey = 0x555555;
constexpr Colour palegrey = 0xAAAAAA;
constexpr Colour palered = 0xAAAAFF;
constexpr Colour palegreen = 0xAAFFAA;
constexpr Colour paleblue = 0xFFAAAA;
constexpr Colour palepink = 0xFFAAFF;
constexpr Colour palecyan = 0xFFFFAA;
constexpr Colour paleyellow = 0xAAFFFF;
constexpr Colour none = 0x01000000;

// The named colours in their fixed order 0 to 22.
constexpr std::array<Colour, 23> all = {
    black,   red,       green,    blue,     pink,     cyan,       yellow,   white,
    darkred, darkgreen, darkblue, darkpink, darkcyan, darkyellow, darkgrey, palegrey,
    palered, palegreen, paleblue, palepink, palecyan, paleyellow, none};
}  // namespace CanvasColour

// The platform colour of a colour value; `none` must not be passed.
wxColour ToWxColour(Colour c);

// `c` with each of its three components multiplied by `percent`, divided by
// 100 (truncating) and cut to its low eight bits.
Colour ScaledColour(Colour c, int percent);

// A rectangle by its edges; right and bottom lie just outside it.
struct CanvasRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right == left || bottom == top; }
};

class Canvas {
 public:
  // Draws on `dc`; width and height come from the client area of `window`
  // (0 and 0 when `window` is null).
  Canvas(wxDC& dc, const wxWindow* window);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills `rect` (the whole client area when it is empty) with `colour`,
  // then switches the text background to transparent.
  void FillRect(const CanvasRect& rect, Colour colour);
  // Selects a one-pixel pen of `colour` and `style`; `none` changes nothing.
  void SetPen(Colour colour, char style);
  // Remembers the fill used by the next shape. `style` is a style character
  // or a negative percentage (-100 solid, -1..-128 scaled and merged).
  void SetFill(Colour colour, int style);
  // Draws a rectangle; `roundness` > 0 rounds its corners with an ellipse of
  // roundness times its width and height.
  void Rectangle(const CanvasRect& rect, double roundness);
  // Draws a line from `a` to `b`, doubled for the pen styles 'b' and 'B'.
  void Line(wxPoint a, wxPoint b);
  // Draws the `n` points as a filled polygon or as an open polyline.
  void Polygon(int n, const wxPoint* points, bool filled);
  // Text colour `fg` and background `bg`; `none` keeps `fg` and makes the
  // background transparent.
  void TextColours(Colour fg, Colour bg);
  // Draws `text` with its lower-left corner at `at`.
  void Text(wxPoint at, const wxString& text);
  // The width and height `text` takes.
  wxSize TextSize(const wxString& text) const;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // When set, shapes are drawn without selecting the fill.
  bool outlineOnly = false;

 private:
  using Shape = std::function<void(wxDC&)>;

  // Selects the current fill (`use`) or no fill at all.
  void SelectFill(bool use);
  // Draws `shape`, which lies within `bounds`, with the selected pen and
  // brush; under the merge raster operation on a memory bitmap the colours
  // are OR-ed into the pixels exactly.
  void DrawShape(const Shape& shape, const wxRect& bounds);

  wxDC& dc_;
  int width_ = 0;
  int height_ = 0;
  Colour penColour_ = CanvasColour::none;
  char penStyle_ = 'S';
  Colour fillColour_ = CanvasColour::none;
  int fillStyle_ = 0;
  wxPen oldPen_;
  wxBrush oldBrush_;
};
