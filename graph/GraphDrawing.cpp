#include "GraphDrawing.h"

#include <gvc.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>

#include "ChildProcess.h"
#include "GraphLabel.h"
#include "Log.h"

namespace {

// From this many arrows on, a graph is laid out by sfdp, unless it is a
// forest, which dot ranks quickly up to forestDotBelow arrows: on a tangled
// graph of 500 arrows dot takes seconds, sfdp a tenth, with or without
// groups (dot's clusters are not what costs: the tangle is).
constexpr std::size_t sfdpFrom = 250;
constexpr std::size_t forestDotBelow = 2000;
// From this many arrows on, dot's crossing reduction and ranking are cut
// short: a tangled graph of 500 arrows takes seconds otherwise.
constexpr std::size_t hastyDotFrom = 200;
// The margin around the drawing, in inches.
constexpr double padInches = 0.1;

// The workbench's colours: the pair list's background and text, the group
// callouts' green.
const char* const wordFill = "#dcdcff";
const char* const wordInk = "#0a2a78";
const char* const groupFill = "#006400";

// No word has more than one arrow in, or none more than one arrow out.
bool IsForest(const RelationGraph& graph) {
  std::vector<int> in(graph.words.size()), out(graph.words.size());
  bool oneIn = true, oneOut = true;
  for (const RelationGraph::Arrow& a : graph.arrows) {
    if (!a.to.group && ++in[a.to.index] > 1) oneIn = false;
    if (!a.from.group && ++out[a.from.index] > 1) oneOut = false;
  }
  return oneIn || oneOut;
}

// "dot", which ranks the words from left to right and draws group boxes,
// or "sfdp" for large tangled graphs, groups or not.
const char* EngineFor(const RelationGraph& graph) {
  if (graph.arrows.size() < sfdpFrom) return "dot";
  return graph.arrows.size() < forestDotBelow && IsForest(graph) ? "dot" : "sfdp";
}

// Graphviz's messages join the log, one line each.
int LogGraphvizMessage(char* message) {
  std::string line = message;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  logStream() << "Graphviz: " << line << '\n';
  return 0;
}

// In a layout's child process, Graphviz's messages are collected here and
// sent back with the layout; the parent logs them.
std::string* childMessages = nullptr;

int CollectGraphvizMessage(char* message) {
  std::string line = message;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  *childMessages += line + '\n';
  return 0;
}

// The one Graphviz context of the process, with the plugins Graphviz's
// installation registers (layouts, SVG, PNG).
GVC_t* Context() {
  static const std::unique_ptr<GVC_t, int (*)(GVC_t*)> context = [] {
    agseterrf(LogGraphvizMessage);
    return std::unique_ptr<GVC_t, int (*)(GVC_t*)>(gvContext(), gvFreeContext);
  }();
  return context.get();
}

char* Text(const char* s) { return const_cast<char*>(s); }

// Loads the plugins of layout `engine` and of measuring text in this
// process, once, by laying out a graph of one node: a child process then
// finds them loaded instead of loading libraries itself, which a child of a
// process with other threads had better not do.
void LoadLayoutPlugins(const char* engine) {
  static std::set<std::string> loaded;
  if (!loaded.insert(engine).second) return;
  Agraph_t* g = agopen(Text("plugins"), Agdirected, nullptr);
  agnode(g, Text("node"), 1);
  if (gvLayout(Context(), g, engine) == 0) gvFreeLayout(Context(), g);
  agclose(g);
}

// In the child: `graph` laid out with `engine`, as Graphviz's messages, a
// NUL character and the laid-out graph in DOT (positions, sizes, splines).
std::string LayOutHere(Agraph_t* graph, const char* engine) {
  std::string messages;
  childMessages = &messages;
  agseterrf(CollectGraphvizMessage);
  if (gvLayout(Context(), graph, engine) != 0)
    throw GraphvizError(messages.empty() ? "no layout" : messages);
  char* data = nullptr;
  unsigned int size = 0;
  if (gvRenderData(Context(), graph, "dot", &data, &size) != 0 || data == nullptr)
    throw GraphvizError("the layout could not be written");
  return messages + '\0' + std::string(data, size);
}

void SetDefault(Agraph_t* g, int kind, const char* name, const char* value) {
  agattr(g, kind, Text(name), Text(value));
}

// Sets the HTML-like label showing `word` on an object with label symbol
// `sym`.
void SetWordLabel(Agraph_t* g, void* object, Agsym_t* sym, const char* word) {
  // The FONT element keeps the label distinct from every plain string of
  // the graph: Graphviz shares equal strings, markup or not.
  const std::string html = "<FONT>" + WordLabel(word) + "</FONT>";
  char* label = agstrdup_html(g, Text(html.c_str()));
  agxset(object, sym, label);
  agstrfree(g, label);
}

// Runs `write` with a FILE that collects into a string.
template <class Write>
std::string Collect(Write write) {
  char* data = nullptr;
  std::size_t size = 0;
  FILE* f = open_memstream(&data, &size);
  if (f == nullptr) throw GraphvizError("not enough memory for the picture");
  write(f);
  std::fclose(f);
  std::string out(data, size);
  std::free(data);
  return out;
}

}  // namespace

bool PictureFormatOf(const std::string& path, PictureFormat& format) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "svg")
    format = PictureFormat::Svg;
  else if (ext == "png")
    format = PictureFormat::Png;
  else if (ext == "dot" || ext == "gv")
    format = PictureFormat::Dot;
  else
    return false;
  return true;
}

GraphDrawing::GraphDrawing(const RelationGraph& graph) {
  Context();  // Graphviz's error handler is in place before the graph is made
  graph_ = agopen(Text("relation"), Agdirected, nullptr);
  engine_ = EngineFor(graph);
  SetDefault(graph_, AGRAPH, "layout", engine_);
  SetDefault(graph_, AGRAPH, "rankdir", "LR");
  SetDefault(graph_, AGRAPH, "pad", std::to_string(padInches).c_str());
  if (std::string(engine_) == "sfdp") {
    SetDefault(graph_, AGRAPH, "overlap", "prism");
  } else if (graph.arrows.size() >= hastyDotFrom) {
    SetDefault(graph_, AGRAPH, "nslimit", "2");
    SetDefault(graph_, AGRAPH, "mclimit", "0.5");
  }
  const String note = graph.Note();
  SetDefault(graph_, AGRAPH, "fontname", "Helvetica");
  SetDefault(graph_, AGRAPH, "fontsize", "10");
  // The label's default stays empty for the group boxes; the graph's own
  // label is the note.
  agattr(graph_, AGRAPH, Text("label"), Text(""));
  if (note.Length() != 0) {
    agsafeset(graph_, Text("label"), Text(note), Text(""));
    agsafeset(graph_, Text("labelloc"), Text("b"), Text(""));
  }
  SetDefault(graph_, AGNODE, "shape", "box");
  SetDefault(graph_, AGNODE, "style", "rounded,filled");
  SetDefault(graph_, AGNODE, "fillcolor", wordFill);
  SetDefault(graph_, AGNODE, "color", wordInk);
  SetDefault(graph_, AGNODE, "fontcolor", wordInk);
  SetDefault(graph_, AGNODE, "fontname", "Helvetica");
  SetDefault(graph_, AGNODE, "fontsize", "11");
  SetDefault(graph_, AGNODE, "height", "0.3");
  SetDefault(graph_, AGNODE, "margin", "0.08,0.04");
  SetDefault(graph_, AGEDGE, "color", wordInk);
  SetDefault(graph_, AGEDGE, "arrowsize", "0.7");
  Build(graph);
}

GraphDrawing::~GraphDrawing() {
  if (laid_ != nullptr) {
    gvFreeLayout(Context(), laid_);
    agclose(laid_);
  }
  agclose(graph_);
}

void GraphDrawing::Build(const RelationGraph& graph) {
  Agsym_t* nodeLabel = agattr(graph_, AGNODE, Text("label"), Text("\\N"));
  std::vector<Agnode_t*> wordNodes;
  wordNodes.reserve(graph.words.size());
  for (std::size_t i = 0; i < graph.words.size(); ++i) {
    const std::string id = "w" + std::to_string(i);
    Agnode_t* n = agnode(graph_, Text(id.c_str()), 1);
    SetWordLabel(graph_, n, nodeLabel, graph.words[i]);
    wordNodes.push_back(n);
    nodes_.push_back({id, {false, static_cast<int>(i)}});
  }
  const bool clusters = std::string(engine_) == "dot";
  std::vector<GroupBox> boxes =
      clusters ? GroupsAsClusters(graph, nodeLabel) : GroupsAsNodes(graph);

  // Arrows are told apart by their number: a relation may hold a pair twice.
  std::size_t k = 0;
  for (const RelationGraph::Arrow& a : graph.arrows) {
    Agnode_t* from = a.from.group ? boxes[a.from.index].anchor : wordNodes[a.from.index];
    Agnode_t* to = a.to.group ? boxes[a.to.index].anchor : wordNodes[a.to.index];
    const std::string id = "a" + std::to_string(k++);
    Agedge_t* e = agedge(graph_, from, to, Text(id.c_str()), 1);
    if (!clusters || (a.from.group && a.to.group && a.from.index == a.to.index)) continue;
    if (a.from.group)
      agsafeset(e, Text("ltail"), Text(boxes[a.from.index].cluster.c_str()), Text(""));
    if (a.to.group) agsafeset(e, Text("lhead"), Text(boxes[a.to.index].cluster.c_str()), Text(""));
  }
}

std::vector<GraphDrawing::GroupBox> GraphDrawing::GroupsAsClusters(const RelationGraph& graph,
                                                                   Agsym_s* nodeLabel) {
  // A group's box is a cluster; arrows reach it through its first member.
  std::vector<GroupBox> boxes;
  if (!graph.groups.empty()) SetDefault(graph_, AGRAPH, "compound", "true");
  Agsym_t* graphLabel = agattr(graph_, AGRAPH, Text("label"), nullptr);
  for (std::size_t g = 0; g < graph.groups.size(); ++g) {
    const RelationGraph::Group& group = graph.groups[g];
    const std::string name = "cluster_g" + std::to_string(g);
    Agraph_t* box = agsubg(graph_, Text(name.c_str()), 1);
    SetWordLabel(graph_, box, graphLabel, group.text);
    agsafeset(box, Text("style"), Text("filled"), Text(""));
    agsafeset(box, Text("fillcolor"), Text(groupFill), Text(""));
    agsafeset(box, Text("color"), Text(groupFill), Text(""));
    agsafeset(box, Text("fontcolor"), Text("white"), Text(""));
    agsafeset(box, Text("labelloc"), Text("t"), Text(""));
    Agnode_t* anchor = nullptr;
    const RelationGraph::End end{true, static_cast<int>(g)};
    for (std::size_t m = 0; m < group.members.size(); ++m) {
      const std::string id = "g" + std::to_string(g) + "m" + std::to_string(m);
      Agnode_t* n = agnode(box, Text(id.c_str()), 1);
      SetWordLabel(graph_, n, nodeLabel, group.members[m]);
      agsafeset(n, Text("shape"), Text("plaintext"), Text(""));
      agsafeset(n, Text("style"), Text(""), Text(""));
      agsafeset(n, Text("fontcolor"), Text("white"), Text(""));
      agsafeset(n, Text("height"), Text("0.2"), Text(""));
      nodes_.push_back({id, end});
      if (anchor == nullptr) anchor = n;
    }
    if (anchor == nullptr) {  // a group without members: an empty box
      const std::string id = "g" + std::to_string(g) + "empty";
      anchor = agnode(box, Text(id.c_str()), 1);
      agsafeset(anchor, Text("shape"), Text("plaintext"), Text(""));
      agsafeset(anchor, Text("style"), Text(""), Text(""));
      agsafeset(anchor, Text("label"), Text(""), Text(""));
      nodes_.push_back({id, end});
    }
    boxes.push_back({anchor, name});
  }
  return boxes;
}

std::vector<GraphDrawing::GroupBox> GraphDrawing::GroupsAsNodes(const RelationGraph& graph) {
  // A group's box is one node whose label is a table: the group's name on
  // top, a member on each row below, white on the callouts' green.
  std::vector<GroupBox> boxes;
  for (std::size_t g = 0; g < graph.groups.size(); ++g) {
    const RelationGraph::Group& group = graph.groups[g];
    std::string table = std::string("<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"0\" ") +
                        "CELLPADDING=\"2\" BGCOLOR=\"" + groupFill +
                        "\"><TR><TD><FONT POINT-SIZE=\"10\">" + WordLabel(group.text) +
                        "</FONT></TD></TR>";
    for (const String& member : group.members)
      table += "<TR><TD>" + WordLabel(member) + "</TD></TR>";
    table += "</TABLE>";
    const std::string id = "g" + std::to_string(g);
    Agnode_t* n = agnode(graph_, Text(id.c_str()), 1);
    char* label = agstrdup_html(graph_, Text(table.c_str()));
    agsafeset(n, Text("label"), label, Text(""));
    agstrfree(graph_, label);
    agsafeset(n, Text("shape"), Text("plain"), Text(""));
    agsafeset(n, Text("style"), Text(""), Text(""));
    agsafeset(n, Text("fontcolor"), Text("white"), Text(""));
    nodes_.push_back({id, {true, static_cast<int>(g)}});
    boxes.push_back({n, std::string()});
  }
  return boxes;
}

void GraphDrawing::Layout() {
  if (laid_ != nullptr) return;
  const std::string failed =
      std::string("Graphviz could not lay out the graph with '") + engine_ + "'";
  LoadLayoutPlugins(engine_);
  std::string answer;
  try {
    answer = RunInChildProcess([this] { return LayOutHere(graph_, engine_); });
  } catch (const ChildWorkFailed& e) {
    throw GraphvizError(failed + ": " + e.what());
  } catch (const std::system_error& e) {
    throw GraphvizError(failed + ": " + e.what());
  }
  const std::size_t end = answer.find('\0');
  std::istringstream messages(answer.substr(0, end));
  for (std::string line; std::getline(messages, line);) logStream() << "Graphviz: " << line << '\n';
  if (end == std::string::npos) throw GraphvizError(failed);

  // The laid-out graph, read back and given its positions as they are
  // ("nop2"); the bounding box is the layout's own, which "nop2" would
  // recompute without the room dot left for the clusters and the note.
  std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> laid(agmemread(answer.c_str() + end + 1), agclose);
  if (!laid) throw GraphvizError(failed + ": its layout could not be read");
  boxf bb{};
  const char* box = agget(laid.get(), Text("bb"));
  if (box == nullptr ||
      std::sscanf(box, "%lf,%lf,%lf,%lf", &bb.LL.x, &bb.LL.y, &bb.UR.x, &bb.UR.y) != 4)
    throw GraphvizError(failed + ": its layout has no size");
  agsafeset(laid.get(), Text("layout"), Text("nop2"), Text(""));
  agsafeset(laid.get(), Text("notranslate"), Text("true"), Text(""));
  if (gvLayout(Context(), laid.get(), "nop2") != 0) throw GraphvizError(failed);
  laid_ = laid.release();
  GD_bb(laid_) = bb;

  const double pad = padInches * 72;
  width_ = bb.UR.x - bb.LL.x + 2 * pad;
  height_ = bb.UR.y - bb.LL.y + 2 * pad;
  boxes_.clear();
  boxes_.reserve(nodes_.size());
  for (const Node& n : nodes_) {
    Agnode_t* node = agnode(laid_, Text(n.name.c_str()), 0);
    if (node == nullptr) continue;
    const pointf c = ND_coord(node);
    const double halfW = ND_width(node) * 36;  // inches to points, halved
    const double halfH = ND_height(node) * 36;
    const double x = c.x - bb.LL.x + pad;
    const double y = bb.UR.y - c.y + pad;
    boxes_.push_back({x - halfW, y - halfH, x + halfW, y + halfH, n.end});
  }
}

std::string GraphDrawing::Render(PictureFormat format, double pngDpi) {
  if (format == PictureFormat::Dot) return Collect([this](FILE* f) { agwrite(graph_, f); });
  Layout();
  char* data = nullptr;
  unsigned int size = 0;
  const char* renderer = format == PictureFormat::Svg ? "svg" : "png";
  // The resolution is read at rendering from the laid-out graph; the
  // graph keeps Graphviz's default for every other picture.
  if (format == PictureFormat::Png) GD_drawing(laid_)->dpi = pngDpi;
  const int failed = gvRenderData(Context(), laid_, renderer, &data, &size);
  GD_drawing(laid_)->dpi = 0;
  if (failed != 0 || data == nullptr)
    throw GraphvizError(std::string("Graphviz could not render the graph as ") + renderer);
  std::string out(data, size);
  gvFreeRenderData(data);
  return out;
}
