#include "GraphPicture.h"

#include <algorithm>

namespace {

// Up to this many nodes the PNG is rendered at twice the screen's
// resolution, so that zooming in stays sharp; larger pictures would take
// too much memory.
constexpr std::size_t sharpUpTo = 80;

}  // namespace

bool GraphPicture::Follow(const Exec* relation) {
  RelationGraph graph = relation ? RelationGraph(*relation, arrowLimit_) : RelationGraph();
  if (shown_ && graph == graph_) return false;
  const std::size_t nodes = graph.words.size() + graph.groups.size();
  const double dpi = nodes <= sharpUpTo ? 192 : 96;
  auto drawing = std::make_unique<GraphDrawing>(graph, dpi);
  std::string png = drawing->Render(PictureFormat::Png);
  graph_ = std::move(graph);
  drawing_ = std::move(drawing);
  png_ = std::move(png);
  pngScale_ = dpi / 72;
  width_ = drawing_->Width();
  height_ = drawing_->Height();
  shown_ = true;
  return true;
}

std::string GraphPicture::Picture(PictureFormat format) const {
  GraphDrawing drawing(graph_);
  return drawing.Render(format);
}

void GraphPicture::ZoomAt(double factor, double x, double y) {
  const double next = std::clamp(zoom * factor, minZoom, maxZoom);
  const double applied = next / zoom;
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
  return end.group ? graph_.groups.at(end.index).text : graph_.words.at(end.index);
}
