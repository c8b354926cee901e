#include "Canvas.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSolidFill = -100;

wxPenStyle PenStyleOf(char style) {
  switch (style) {
    case ' ':
    case '0':
      return wxPENSTYLE_TRANSPARENT;
    case '!':
      return wxPENSTYLE_DOT_DASH;
    case '-':
    case '_':
      return wxPENSTYLE_LONG_DASH;
    case '.':
    case ':':
      return wxPENSTYLE_DOT;
    default:
      return wxPENSTYLE_SOLID;
  }
}

// The brush style of a fill style, or wxBRUSHSTYLE_TRANSPARENT for no fill.
// Scaled fills (other negative values) are solid.
wxBrushStyle BrushStyleOf(int style) {
  if (style < 0) return wxBRUSHSTYLE_SOLID;
  switch (style) {
    case '-':
    case '_':
      return wxBRUSHSTYLE_HORIZONTAL_HATCH;
    case 'S':
    case 's':
      return wxBRUSHSTYLE_SOLID;
    case 'X':
    case 'x':
      return wxBRUSHSTYLE_CROSSDIAG_HATCH;
    case '|':
      return wxBRUSHSTYLE_VERTICAL_HATCH;
    default:
      return wxBRUSHSTYLE_TRANSPARENT;
  }
}

bool IsScaled(int style) { return style < 0 && style != kSolidFill; }

}  // namespace

wxColour ToWxColour(Colour c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Colour ScaledColour(Colour c, int percent) {
  Colour out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const Colour part = (c >> shift) & 0xFF;
    out |= ((part * static_cast<Colour>(percent) / 100) & 0xFF) << shift;
  }
  return out;
}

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
  const CanvasRect area = rect.Empty() ? CanvasRect{0, 0, width_, height_} : rect;
  const wxPen pen = dc_.GetPen();
  const wxBrush brush = dc_.GetBrush();
  const wxRasterOperationMode function = dc_.GetLogicalFunction();
  dc_.SetLogicalFunction(wxCOPY);
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(ToWxColour(colour)));
  dc_.DrawRectangle(area.left, area.top, area.right - area.left, area.bottom - area.top);
  dc_.SetPen(pen);
  dc_.SetBrush(brush);
  dc_.SetLogicalFunction(function);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void Canvas::SetPen(Colour colour, char style) {
  if (colour == CanvasColour::none) return;
  penColour_ = colour;
  penStyle_ = style;
  dc_.SetPen(wxPen(ToWxColour(colour), 1, PenStyleOf(style)));
}

void Canvas::SetFill(Colour colour, int style) {
  fillColour_ = colour;
  fillStyle_ = style;
}

void Canvas::SelectFill(bool use) {
  const wxBrushStyle style = BrushStyleOf(fillStyle_);
  if (!use || fillColour_ == CanvasColour::none || style == wxBRUSHSTYLE_TRANSPARENT) {
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.SetLogicalFunction(wxCOPY);
    return;
  }
  if (IsScaled(fillStyle_)) {
    dc_.SetBrush(wxBrush(ToWxColour(ScaledColour(fillColour_, -fillStyle_))));
    dc_.SetLogicalFunction(wxOR);
    return;
  }
  dc_.SetBrush(wxBrush(ToWxColour(fillColour_), style));
}

void Canvas::Rectangle(const CanvasRect& rect, double roundness) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  const auto draw = [&] {
    if (roundness == 0) {
      dc_.DrawRectangle(rect.left, rect.top, w, h);
      return;
    }
    // The corner ellipse is roundness·|w| by roundness·|h|; a circular
    // corner of half the smaller of the two comes closest.
    const int ew = static_cast<int>(roundness * std::abs(w));
    const int eh = static_cast<int>(roundness * std::abs(h));
    dc_.DrawRoundedRectangle(rect.left, rect.top, w, h, std::min(ew, eh) / 2.0);
  };
  if (!outlineOnly) SelectFill(true);
  draw();
  if (fillStyle_ < 0) {
    SelectFill(false);
    draw();
  }
}

void Canvas::Line(wxPoint a, wxPoint b) {
  dc_.DrawLine(a, b);
  if (penStyle_ != 'b' && penStyle_ != 'B') return;
  const wxPoint shift = std::abs(b.y - a.y) >= std::abs(b.x - a.x) ? wxPoint(1, 0) : wxPoint(0, 1);
  dc_.DrawLine(a + shift, b + shift);
}

void Canvas::Polygon(int n, const wxPoint* points, bool filled) {
  if (!outlineOnly) SelectFill(true);
  if (filled) {
    dc_.DrawPolygon(n, points);
    return;
  }
  const auto lines = [&] {
    for (int i = 0; i + 1 < n; ++i) dc_.DrawLine(points[i], points[i + 1]);
  };
  lines();
  if (fillStyle_ < 0) {
    SelectFill(false);
    lines();
  }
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
  dc_.DrawText(text, at.x, at.y - size.y);
}

wxSize Canvas::TextSize(const wxString& text) const { return dc_.GetTextExtent(text); }
