/*
 * Carries out the canvas's drawing on a borrowed wxDC, turning the 0x00BBGGRR colour values and
 * the pen and fill styles into wx pens, brushes and text settings. The constructor saves the
 * context's pen and brush, and the destructor selects them back. SetPen acts at once, while
 * SetFill only stores a fill that SelectFill applies as each Rectangle or Polygon is drawn.
 */
#include "Canvas.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cstdlib>

namespace {

wxPenStyle WxPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid:
      // Solid goes on to the return after the switch, which also catches any value outside the
      // enum.
      break;
    case PenStyle::Dot:
      return wxPENSTYLE_DOT;
    case PenStyle::LongDash:
      return wxPENSTYLE_LONG_DASH;
    case PenStyle::DotDash:
      return wxPENSTYLE_DOT_DASH;
    case PenStyle::None:
      return wxPENSTYLE_TRANSPARENT;
  }
  return wxPENSTYLE_SOLID;
}

wxBrushStyle WxBrushStyle(FillStyle style) {
  switch (style) {
    case FillStyle::None:
      break;
    case FillStyle::Solid:
      return wxBRUSHSTYLE_SOLID;
    case FillStyle::HorizontalHatch:
      return wxBRUSHSTYLE_HORIZONTAL_HATCH;
    case FillStyle::VerticalHatch:
      return wxBRUSHSTYLE_VERTICAL_HATCH;
    case FillStyle::CrossHatch:
      return wxBRUSHSTYLE_CROSSDIAG_HATCH;
  }
  return wxBRUSHSTYLE_TRANSPARENT;
}

}  // namespace

// Red is the low byte: darkgreen 0x005500 gives red 0, green 0x55, blue 0.
wxColour ToWxColour(Colour c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Canvas::Canvas(wxDC& dc, const wxWindow* window)
    : dc_(dc), oldPen_(dc.GetPen()), oldBrush_(dc.GetBrush()) {
  if (window) window->GetClientSize(&width_, &height_);
  // Shapes are drawn pixel-exact, as the callouts' geometry assumes.
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

Canvas::~Canvas() {
  dc_.SetPen(oldPen_);
  dc_.SetBrush(oldBrush_);
}

void Canvas::FillRect(const CanvasRect& rect, Colour colour) {
  // An empty rectangle, such as the default {0,0,0,0}, stands for the whole client area, which is
  // 0 by 0 when no window was given.
  const CanvasRect area = rect.Empty() ? CanvasRect{0, 0, width_, height_} : rect;
  // The current pen and brush are saved and put back, so the fill draws no outline and leaves
  // later shapes' settings unchanged.
  const wxPen pen = dc_.GetPen();
  const wxBrush brush = dc_.GetBrush();
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(ToWxColour(colour)));
  dc_.DrawRectangle(area.left, area.top, area.right - area.left, area.bottom - area.top);
  dc_.SetPen(pen);
  dc_.SetBrush(brush);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void Canvas::SetPen(Colour colour, PenStyle style) {
  if (colour == CanvasColour::none) return;
  dc_.SetPen(wxPen(ToWxColour(colour), 1, WxPenStyle(style)));
}

void Canvas::SetFill(Colour colour, FillStyle style) {
  fillColour_ = colour;
  fillStyle_ = style;
}

void Canvas::SelectFill() {
  if (fillColour_ == CanvasColour::none || fillStyle_ == FillStyle::None) {
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    return;
  }
  dc_.SetBrush(wxBrush(ToWxColour(fillColour_), WxBrushStyle(fillStyle_)));
}

void Canvas::Rectangle(const CanvasRect& rect, double roundness) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  SelectFill();
  if (roundness == 0) {
    dc_.DrawRectangle(rect.left, rect.top, w, h);
    return;
  }
  // The corner ellipse is roundness·|w| by roundness·|h|; a circular
  // corner of half the smaller of the two comes closest.
  const int ew = static_cast<int>(roundness * std::abs(w));
  const int eh = static_cast<int>(roundness * std::abs(h));
  // Example: roundness 0.2 on a 100 by 50 rectangle gives a 20 by 10 ellipse and a corner radius
  // of min(20, 10) / 2 = 5.
  dc_.DrawRoundedRectangle(rect.left, rect.top, w, h, std::min(ew, eh) / 2.0);
}

void Canvas::Polygon(int n, const wxPoint* points, bool filled) {
  SelectFill();
  if (filled) {
    dc_.DrawPolygon(n, points);
    return;
  }
  // Unfilled, the points are joined without closing back to the first one; fewer than two points
  // draw nothing.
  for (int i = 0; i + 1 < n; ++i) dc_.DrawLine(points[i], points[i + 1]);
}

void Canvas::TextColours(Colour fg, Colour bg) {
  if (fg != CanvasColour::none) dc_.SetTextForeground(ToWxColour(fg));
  if (bg == CanvasColour::none) {
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    return;
  }
  dc_.SetTextBackground(ToWxColour(bg));
  dc_.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
}

void Canvas::Text(wxPoint at, const wxString& text) {
  const wxSize size = TextSize(text);
  // DrawText places the top-left corner, so the text height is subtracted to put `at` at the lower
  // left.
  dc_.DrawText(text, at.x, at.y - size.y);
}

wxSize Canvas::TextSize(const wxString& text) const { return dc_.GetTextExtent(text); }
