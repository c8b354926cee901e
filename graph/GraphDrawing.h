// GraphDrawing: a RelationGraph as a Graphviz graph, laid out and rendered.
//
// Words are boxes in the workbench's pair-list colours, groups dark green
// boxes holding their members in white, as the group callouts show them;
// an arrow to or from a group ends at its box. With dot a group's box is a
// Graphviz cluster of one node per member; with sfdp, which has no
// clusters, it is one node whose label is a table of the group's name and
// members. The picture's note (empty relation, arrows left out) is the
// graph's label.
//
// The layout runs in a child process (ChildProcess.h), which the running
// command's Cancel stops; its result comes back as DOT with positions and is
// read into a second graph, which is rendered. A layout that makes
// Graphviz fail or crash fails this drawing only.
//
// The layout is Graphviz's "dot" (ranks that read from left to right); a
// tangled graph of many arrows goes to "sfdp", which lays it out in a
// fraction of dot's time (a forest stays with dot, which ranks it quickly). The engine is written
// into the graph ("layout" attribute), so the DOT text lays out the same way with the Graphviz
// tools.
//
// Owns its Graphviz graph and its layout; not copyable. The Graphviz
// context is shared by every drawing of the process. Graphviz's own
// diagnostics go to the log. Failures of Graphviz throw GraphvizError.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "RelationGraph.h"

struct Agraph_s;
struct Agnode_s;
struct Agsym_s;

struct GraphvizError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class PictureFormat { Svg, Png, Dot };

// The format a file name asks for by its extension (".svg", ".png", ".dot"
// or ".gv", any case); false for any other name.
bool PictureFormatOf(const std::string& path, PictureFormat& format);

class GraphDrawing {
 public:
  // A node's box on the picture, in points from the picture's top left
  // corner (margins included), and the word or group it shows.
  struct NodeBox {
    double left, top, right, bottom;
    RelationGraph::End end;
  };

  explicit GraphDrawing(const RelationGraph& graph);
  ~GraphDrawing();
  GraphDrawing(const GraphDrawing&) = delete;
  GraphDrawing& operator=(const GraphDrawing&) = delete;

  // "dot" or "sfdp".
  const char* Engine() const { return engine_; }

  // The picture in `format`; DOT is the graph before layout, the others are
  // laid out first (once per drawing). `pngDpi` is the resolution of a PNG
  // picture (0: Graphviz's 96); the layout does not depend on it.
  std::string Render(PictureFormat format, double pngDpi = 0);

  // Lays the graph out (once); afterwards the picture's size in points and
  // the boxes of its nodes. Asks the work meter to go on while it waits
  // and throws WorkCancelled when told to stop; then nothing is laid out.
  void Layout();
  double Width() const { return width_; }
  double Height() const { return height_; }
  const std::vector<NodeBox>& Boxes() const { return boxes_; }

 private:
  struct Node {
    std::string name;  // the node's name in both graphs
    RelationGraph::End end;
  };

  // How arrows reach a group's box: through `anchor`, clipped at the
  // cluster named `cluster` (empty: the anchor is the box).
  struct GroupBox {
    Agnode_s* anchor;
    std::string cluster;
  };

  void Build(const RelationGraph& graph);
  std::vector<GroupBox> GroupsAsClusters(const RelationGraph& graph, Agsym_s* nodeLabel);
  std::vector<GroupBox> GroupsAsNodes(const RelationGraph& graph);

  Agraph_s* graph_ = nullptr;  // as built, never laid out: the DOT picture
  Agraph_s* laid_ = nullptr;   // the laid-out copy, once Layout succeeded
  const char* engine_ = "dot";
  std::vector<Node> nodes_;
  double width_ = 0, height_ = 0;
  std::vector<NodeBox> boxes_;
};
