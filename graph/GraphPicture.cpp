/*
 * Keeps one relation's drawing and PNG, laid out again only when its graph changes, and maps
 * between window pixels and picture points through zoom and pan. Follow builds and renders,
 * Sharpen re-renders finer when zoomed in, and ZoomAt, Fit and Pan move the view.
 */
#include "GraphPicture.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest PNG rendered, in pixels: encoding and decoding it takes
// about a tenth of a second.
constexpr double maxPixels = 8e6;
// A new picture is rendered for this many screen pixels at most ...
constexpr double firstWidth = 1600, firstHeight = 1200;
// ... and at most at this resolution (zoom 2 stays sharp).
constexpr double firstMaxDpi = 192;

}  // namespace

bool GraphPicture::Follow(const BinaryRelation* relation) {
  RelationGraph graph = relation ? RelationGraph(*relation, arrowLimit_) : RelationGraph();
  // shown_ makes the first call build even an empty graph.
  if (shown_ && graph == graph_) return false;
  auto drawing = std::make_unique<GraphDrawing>(graph);
  drawing->Layout();
  const double w = drawing->Width(), h = drawing->Height();
  const double fitting = 72 * std::min(firstWidth / w, firstHeight / h);
  // For a 720 by 540 point picture: fitting is 72 × min(2.22, 2.22) = 160, the pixel bound 72 ×
  // √(8e6 / 388800) ≈ 327, so 160 dpi.
  const double dpi = std::min({fitting, firstMaxDpi, 72 * std::sqrt(maxPixels / (w * h))});
  std::string png = drawing->Render(PictureFormat::Png, dpi);
  // Everything is built in locals first, so a cancelled or failed layout or render leaves the
  // shown picture as it was.
  graph_ = std::move(graph);
  drawing_ = std::move(drawing);
  png_ = std::move(png);
  pngDpi_ = dpi;
  width_ = w;
  height_ = h;
  shown_ = true;
  return true;
}

bool GraphPicture::Sharpen() {
  if (!drawing_) return false;
  // Zoom 3 asks for 288 dpi; the 5% margin spares a render for each small zoom step.
  const double wanted = std::min(zoom * 96, 72 * std::sqrt(maxPixels / (width_ * height_)));
  if (wanted <= pngDpi_ * 1.05) return false;
  png_ = drawing_->Render(PictureFormat::Png, wanted);
  pngDpi_ = wanted;
  return true;
}

std::string GraphPicture::Picture(PictureFormat format) const {
  if (drawing_) return drawing_->Render(format);
  GraphDrawing empty(graph_);
  return empty.Render(format);
}

void GraphPicture::ZoomAt(double factor, double x, double y) {
  const double next = std::clamp(zoom * factor, minZoom, maxZoom);
  // The factor left after clamping, so pan follows the zoom actually applied.
  const double applied = next / zoom;
  // Scaling the point's picture offset (pan + x) and subtracting x keeps that picture point under
  // x.
  panX = (panX + x) * applied - x;
  panY = (panY + y) * applied - y;
  zoom = next;
}

void GraphPicture::Fit(double w, double h) {
  if (width_ <= 0 || height_ <= 0 || w <= 0 || h <= 0) return;
  const double natural = 96.0 / 72.0;
  zoom = std::clamp(std::min({w / (width_ * natural), h / (height_ * natural), 1.0}), minZoom,
                    maxZoom);
  Clamp(w, h);
}

void GraphPicture::Pan(double dx, double dy, double w, double h) {
  panX -= dx;
  panY -= dy;
  Clamp(w, h);
}

void GraphPicture::Clamp(double w, double h) {
  const auto clampAxis = [](double& pan, double shown, double window) {
    if (shown <= window)
      pan = -(window - shown) / 2;
    else
      pan = std::clamp(pan, 0.0, shown - window);
  };
  clampAxis(panX, ShownWidth(), w);
  clampAxis(panY, ShownHeight(), h);
}

bool GraphPicture::NodeAt(double x, double y, RelationGraph::End& end) const {
  if (!drawing_) return false;
  // Window point back to picture points, the inverse of the mapping CentreOf uses.
  const double px = (x + panX) / Scale();
  const double py = (y + panY) / Scale();
  for (const GraphDrawing::NodeBox& b : drawing_->Boxes()) {
    if (px >= b.left && px <= b.right && py >= b.top && py <= b.bottom) {
      end = b.end;
      return true;
    }
  }
  return false;
}

bool GraphPicture::CentreOf(const RelationGraph::End& end, double& x, double& y) const {
  if (!drawing_) return false;
  for (const GraphDrawing::NodeBox& b : drawing_->Boxes()) {
    if (b.end == end) {
      x = (b.left + b.right) / 2 * Scale() - panX;
      y = (b.top + b.bottom) / 2 * Scale() - panY;
      return true;
    }
  }
  return false;
}

String GraphPicture::TextOf(const RelationGraph::End& end) const {
  // at() throws for an index outside the shown graph.
  return end.group ? graph_.groups.at(end.index).text : graph_.words.at(end.index);
}
