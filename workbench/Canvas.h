// Canvas: the drawing surface of the main view, on which it draws its
// background and the group callouts.
//
// Wraps a wxDC (not owned: the caller's paint or memory context outlives the
// canvas) and keeps the current pen, fill and text settings as colour
// values and styles. Colours are 0x00BBGGRR values; `none` (0x01000000)
// means "leave unchanged" or, for a text background, "transparent". The canvas owns the pen and
// brush it selects; both are deselected when it ends, so the context never refers to them
// afterwards.
#pragma once

#include <wx/dc.h>
#include <wx/window.h>

#include <cstdint>

using Colour = std::uint32_t;

namespace CanvasColour {
constexpr Colour white = 0xFFFFFF;
constexpr Colour darkgreen = 0x005500;
constexpr Colour paleblue = 0xFFAAAA;
constexpr Colour none = 0x01000000;
}  // namespace CanvasColour

// How a pen draws: solid, dotted, long dashes, dots and dashes, or not at
// all.
enum class PenStyle { Solid, Dot, LongDash, DotDash, None };
// How a shape is filled: not at all, solid, or hatched with horizontal,
// vertical or crossed diagonal lines.
enum class FillStyle { None, Solid, HorizontalHatch, VerticalHatch, CrossHatch };

// The platform colour of a colour value; `none` must not be passed.
wxColour ToWxColour(Colour c);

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
  void SetPen(Colour colour, PenStyle style);
  // Remembers the fill used by the next shape; `none` fills nothing.
  void SetFill(Colour colour, FillStyle style);
  // Draws a rectangle; `roundness` > 0 rounds its corners with an ellipse of
  // roundness times its width and height.
  void Rectangle(const CanvasRect& rect, double roundness);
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

 private:
  // Selects the current fill.
  void SelectFill();

  wxDC& dc_;
  int width_ = 0;
  int height_ = 0;
  Colour fillColour_ = CanvasColour::none;
  FillStyle fillStyle_ = FillStyle::None;
  wxPen oldPen_;
  wxBrush oldBrush_;
};
