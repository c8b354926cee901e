// GraphPicture: the state of a graph window without any window.
//
// Holds the graph of the relation shown, its drawing (laid out once per
// relation) and the PNG image the window paints, and maps between the
// window and the picture: zoom, pan, fit to the window and which word lies
// under a point. Screen coordinates are the window's pixels; the picture is
// drawn at `zoom` screen pixels per 1/96 inch (zoom 1 is the picture's
// natural size) with its top left corner at (-panX, -panY).
//
// Invariants: `drawing` and `png` belong to `graph`; 0 < zoom within
// [minZoom, maxZoom].
#pragma once

#include <memory>
#include <string>

#include "GraphDrawing.h"
#include "RelationGraph.h"

class BinaryRelation;

class GraphPicture {
 public:
  static constexpr double minZoom = 0.05;
  static constexpr double maxZoom = 8;

  explicit GraphPicture(long arrowLimit = RelationGraph::defaultArrowLimit)
      : arrowLimit_(arrowLimit) {}

  // Shows `relation` (null: nothing, as an empty relation). Lays out and
  // renders again only when its graph changed; true when it did.
  bool Follow(const BinaryRelation* relation);

  const RelationGraph& Graph() const { return graph_; }
  // The Graphviz layout of the picture shown ("dot", "sfdp").
  const char* Engine() const { return drawing_ ? drawing_->Engine() : "dot"; }
  // The rendered PNG and its resolution. A new picture is rendered sharp
  // enough for about 1600 by 1200 pixels of the screen and at most 192 dpi
  // (zoom 2); Sharpen renders it again when zoomed in further.
  const std::string& Png() const { return png_; }
  double PngDpi() const { return pngDpi_; }
  // Renders the PNG again at the present zoom's resolution when the one
  // held is coarser, within a bound on its pixels; true when it did.
  bool Sharpen();
  // The picture in `format` (SVG and PNG at Graphviz's own resolution),
  // from the layout shown.
  std::string Picture(PictureFormat format) const;

  // The picture's size on the screen at the present zoom.
  double ShownWidth() const { return width_ * Scale(); }
  double ShownHeight() const { return height_ * Scale(); }

  double zoom = 1;
  double panX = 0, panY = 0;

  // Zooms by `factor` keeping the picture point under (x, y) in place.
  void ZoomAt(double factor, double x, double y);
  // The whole picture in a window of `w` by `h` pixels, centred, never
  // larger than its natural size.
  void Fit(double w, double h);
  // Moves the picture by (dx, dy) pixels within a window of `w` by `h`.
  void Pan(double dx, double dy, double w, double h);
  // Keeps the picture from leaving a window of `w` by `h`: a picture
  // narrower than the window is centred, a wider one covers it.
  void Clamp(double w, double h);

  // The word or group whose node lies under the window point (x, y), and
  // true; false when no node is there.
  bool NodeAt(double x, double y, RelationGraph::End& end) const;
  // The window point of the centre of the node showing `end` (a group's
  // first member for a group), and true; false when no node shows it.
  bool CentreOf(const RelationGraph::End& end, double& x, double& y) const;
  // The text that node shows in the operand dialog's pair list: the word,
  // or the group's name for a group's box and its members.
  String TextOf(const RelationGraph::End& end) const;

 private:
  // Screen pixels per point.
  double Scale() const { return zoom * 96.0 / 72.0; }

  long arrowLimit_;
  bool shown_ = false;
  RelationGraph graph_;
  std::unique_ptr<GraphDrawing> drawing_;
  std::string png_;
  double pngDpi_ = 96;
  double width_ = 0, height_ = 0;  // in points
};
