#include "Canvas.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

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

// The smallest rectangle holding both points.
wxRect Span(wxPoint a, wxPoint b) {
  return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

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

void Canvas::DrawShape(const Shape& shape, const wxRect& bounds) {
  auto* memory = dynamic_cast<wxMemoryDC*>(&dc_);
  if (dc_.GetLogicalFunction() != wxOR || !memory || !memory->GetSelectedBitmap().IsOk()) {
    shape(dc_);
    return;
  }
  // The platform's drawing layer has no OR of colours, but a memory bitmap
  // can be combined by hand: draw the shape as a mask (red where the fill
  // goes, green where the pen goes), then OR the pen or fill colour into
  // every pixel the mask covers.
  const wxRect area =
      bounds.Intersect(wxRect(wxPoint(0, 0), memory->GetSelectedBitmap().GetSize()));
  if (area.IsEmpty()) return;
  wxBitmap maskBitmap(area.GetSize(), 24);
  {
    wxMemoryDC mask(maskBitmap);
    if (wxGraphicsContext* gc = mask.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
    mask.SetBackground(*wxBLACK_BRUSH);
    mask.Clear();
    mask.SetDeviceOrigin(-area.x, -area.y);
    wxPen pen = dc_.GetPen();
    if (pen.IsOk()) pen.SetColour(*wxGREEN);
    mask.SetPen(pen);
    mask.SetBrush(*wxRED_BRUSH);
    shape(mask);
  }
  const wxImage maskImage = maskBitmap.ConvertToImage();
  wxImage image = memory->GetAsBitmap(&area).ConvertToImage();
  const wxColour fill = dc_.GetBrush().GetColour();
  const wxColour penColour = dc_.GetPen().IsOk() ? dc_.GetPen().GetColour() : *wxBLACK;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const bool byPen = maskImage.GetGreen(x, y) != 0;
      if (!byPen && maskImage.GetRed(x, y) == 0) continue;
      const wxColour& c = byPen ? penColour : fill;
      image.SetRGB(x, y, image.GetRed(x, y) | c.Red(), image.GetGreen(x, y) | c.Green(),
                   image.GetBlue(x, y) | c.Blue());
    }
  }
  dc_.SetLogicalFunction(wxCOPY);
  dc_.DrawBitmap(wxBitmap(image), area.GetPosition());
  dc_.SetLogicalFunction(wxOR);
}

void Canvas::Rectangle(const CanvasRect& rect, double roundness) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  const Shape draw = [&](wxDC& dc) {
    if (roundness == 0) {
      dc.DrawRectangle(rect.left, rect.top, w, h);
      return;
    }
    // The corner ellipse is roundness·|w| by roundness·|h|; a circular
    // corner of half the smaller of the two comes closest.
    const int ew = static_cast<int>(roundness * std::abs(w));
    const int eh = static_cast<int>(roundness * std::abs(h));
    dc.DrawRoundedRectangle(rect.left, rect.top, w, h, std::min(ew, eh) / 2.0);
  };
  const wxRect bounds(wxPoint(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)),
                      wxSize(std::abs(w) + 1, std::abs(h) + 1));
  if (!outlineOnly) SelectFill(true);
  DrawShape(draw, bounds);
  if (fillStyle_ < 0) {
    SelectFill(false);
    draw(dc_);
  }
}

void Canvas::Line(wxPoint a, wxPoint b) {
  const bool doubled = penStyle_ == 'b' || penStyle_ == 'B';
  const wxPoint shift = std::abs(b.y - a.y) >= std::abs(b.x - a.x) ? wxPoint(1, 0) : wxPoint(0, 1);
  wxRect bounds = Span(a, b);
  if (doubled) bounds.Union(Span(a + shift, b + shift));
  DrawShape(
      [&](wxDC& dc) {
        dc.DrawLine(a, b);
        if (doubled) dc.DrawLine(a + shift, b + shift);
      },
      bounds);
}

void Canvas::Polygon(int n, const wxPoint* points, bool filled) {
  if (!outlineOnly) SelectFill(true);
  if (filled) {
    wxRect bounds;
    for (int i = 0; i < n; ++i) bounds.Union(wxRect(points[i], wxSize(1, 1)));
    DrawShape([&](wxDC& dc) { dc.DrawPolygon(n, points); }, bounds);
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
