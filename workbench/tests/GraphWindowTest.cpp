// The graph window of an operand dialog: opened by the Graph... button and
// the View menu, titled after its dialog, following and closing with it,
// drawing its picture on the screen, selecting a clicked word's pairs and
// saving the picture.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "Commands.h"
#include "Concrete.h"
#include "CpuClock.h"
#include "Environment.h"
#include "GraphWindow.h"
#include "Log.h"
#include "PairListCtrl.h"
#include "Progress.h"
#include "WorkbenchFixture.h"

namespace {

// The node fill of the pictures: the pair list's background.
const wxColour kNodeFill(0xdc, 0xdc, 0xff);

class GraphWindowTest : public WorkbenchFixture {
 protected:
  void SetUp() override {
    WorkbenchFixture::SetUp();
    Store("parent", {{"tom", "bob"}, {"tom", "liz"}, {"bob", "ann"}, {"liz", "pat"}});
    dialog_ = OperandAt(0);
    ChooseConcrete(*dialog_, "parent");
  }

  // The graph window of the dialog, after pressing Graph...
  GraphWindow* OpenByButton() {
    Press(*dialog_, OperandDlg::idGraph);
    Pump();
    return FindGraphWindow();
  }
  static GraphWindow* FindGraphWindow() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* g = dynamic_cast<GraphWindow*>(w); g != nullptr && g->IsShown()) return g;
    return nullptr;
  }
  static void Settle() {
    for (int i = 0; i < 30; ++i) {
      wxYield();
      wxMilliSleep(5);
    }
  }
  // Pixels of the canvas as the screen shows them.
  static wxImage Shot(wxWindow& canvas) {
    const wxSize size = canvas.GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC screen(&canvas);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  }
  static int CountColour(const wxImage& image, const wxColour& c) {
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (std::abs(image.GetRed(x, y) - c.Red()) <= 3 &&
            std::abs(image.GetGreen(x, y) - c.Green()) <= 3 &&
            std::abs(image.GetBlue(x, y) - c.Blue()) <= 3)
          ++n;
    return n;
  }

  OperandDlg* dialog_ = nullptr;
};

// Stores "many", a tangle of 200 arrows among 150 words.
void StoreMany() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (int i = 0; i < 200; ++i)
    texts.emplace_back("p" + std::to_string(i / 3), "p" + std::to_string(i * 7 % 150));
  std::vector<std::pair<const char*, const char*>> pairs;
  for (const auto& [l, r] : texts) pairs.emplace_back(l.c_str(), r.c_str());
  Store("many", pairs);
}

// The progress dialog of the program as far as the graph window sees it:
// names the work, and presses Cancel at the first report when told to.
class CancellingReporter : public ProgressReporter {
 public:
  CancellingReporter() : previous_(CurrentProgressReporter()) {
    SetProgressReporter(this);
    SetProgressInterval(std::chrono::milliseconds(0));
  }
  ~CancellingReporter() override {
    SetProgressReporter(previous_);
    SetProgressInterval(std::chrono::milliseconds(50));
  }
  void Begin(const String& what) override { begun.push_back(static_cast<const char*>(what)); }
  bool Update(double, double) override {
    ++updates;
    return !cancel;
  }
  void End() override { ++ended; }

  bool cancel = true;
  std::vector<std::string> begun;
  int updates = 0, ended = 0;

 private:
  ProgressReporter* previous_;
};

TEST_F(GraphWindowTest, GraphButtonOpensTheWindowTitledAfterItsDialog) {
  GraphWindow* g = OpenByButton();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetTitle(), "Graph: " + dialog_->GetTitle());
  EXPECT_EQ(g->GetTitle(), "Graph: Operand: Relation: parent");
  EXPECT_EQ(g->Picture().Graph().words.size(), 5u);
  EXPECT_EQ(g->Picture().Graph().arrows.size(), 4u);
  // A second press brings the same window forward.
  Press(*dialog_, OperandDlg::idGraph);
  Pump();
  int windows = 0;
  for (wxWindow* w : wxTopLevelWindows) windows += dynamic_cast<GraphWindow*>(w) != nullptr;
  EXPECT_EQ(windows, 1);
}

TEST_F(GraphWindowTest, TheViewMenuOpensTheGraphOfTheDialogUsedLast) {
  OperandDlg* other = OperandAt(400);
  ASSERT_NE(other, nullptr);
  OperandDlg::lastActiveId = dialog_->model.id;
  wxCommandEvent menu(wxEVT_MENU, Cmd::GraphOfRelation);
  view_->GetEventHandler()->ProcessEvent(menu);
  Pump();
  GraphWindow* g = FindGraphWindow();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetParent(), dialog_);
}

TEST_F(GraphWindowTest, TheWindowFollowsItsDialogAndClosesWithIt) {
  Store("likes", {{"ann", "tea"}});
  wxWeakRef<GraphWindow> g = OpenByButton();
  ASSERT_TRUE(g);
  ChooseConcrete(*dialog_, "likes");
  Pump();
  EXPECT_EQ(g->Picture().Graph().arrows.size(), 1u);
  EXPECT_EQ(g->GetTitle(), "Graph: Operand: Relation: likes");
  // A sort makes a temporary relation in another order: drawn again.
  ChooseConcrete(*dialog_, "parent");
  const RelationGraph before = g->Picture().Graph();
  dialog_->model.SortByColumn(1);
  Pump();
  EXPECT_NE(g->Picture().Graph(), before);
  dialog_->Close();
  PumpUntil([&] { return !g; });
  EXPECT_FALSE(g);
}

TEST_F(GraphWindowTest, ClickingAWordSelectsItsPairsInTheDialog) {
  GraphWindow* g = OpenByButton();
  ASSERT_NE(g, nullptr);
  Settle();
  const RelationGraph& graph = g->Picture().Graph();
  int liz = -1;
  for (std::size_t i = 0; i < graph.words.size(); ++i)
    if (std::string(graph.words[i]) == "liz") liz = static_cast<int>(i);
  ASSERT_GE(liz, 0);
  double x, y;
  ASSERT_TRUE(g->Picture().CentreOf({false, liz}, x, y));
  g->ClickAt(wxPoint(static_cast<int>(x), static_cast<int>(y)));
  const int row = dialog_->model.selectedRow;
  ASSERT_GE(row, 0);
  const auto& [left, right] = dialog_->model.rows[row];
  EXPECT_TRUE(std::string(left) == "liz" || std::string(right) == "liz");
  // Every pair of the word is selected, and only those.
  std::size_t ofLiz = 0;
  for (std::size_t i = 0; i < dialog_->model.rows.size(); ++i) {
    const auto [l, r] = dialog_->model.rows[i];
    if (std::string(l) == "liz" || std::string(r) == "liz") ++ofLiz;
  }
  EXPECT_EQ(dialog_->PairList().State().SelectedCount(), ofLiz);
}

TEST_F(GraphWindowTest, TheDrawingIsOnTheScreenAndSavesAsSvg) {
  GraphWindow* g = OpenByButton();
  ASSERT_NE(g, nullptr);
  g->Raise();
  Settle();
  wxWindow* canvas = g->FindWindow(GraphWindow::idCanvas);
  ASSERT_NE(canvas, nullptr);
  const wxImage shot = Shot(*canvas);
  EXPECT_GT(CountColour(shot, kNodeFill), 5 * 100) << "no node drawn";
  const std::string file = "parent.svg";
  ASSERT_TRUE(g->SaveTo(file));
  std::ifstream in(file);
  std::stringstream svg;
  svg << in.rdbuf();
  int nodes = 0;
  for (std::size_t at = svg.str().find("class=\"node\""); at != std::string::npos;
       at = svg.str().find("class=\"node\"", at + 1))
    ++nodes;
  EXPECT_EQ(nodes, 5);
  EXPECT_FALSE(g->SaveTo("no-such-folder/parent.svg"));
  ASSERT_FALSE(prompts_.shown.empty());
}

// The layout runs under the progress report; Cancel there opens no window,
// and closes a window whose new relation it stops drawing.
TEST_F(GraphWindowTest, CancelledLayoutLeavesNoWindow) {
  StoreMany();
  ChooseConcrete(*dialog_, "many");
  {
    CancellingReporter progress;
    EXPECT_EQ(OpenByButton(), nullptr);
    Pump();
    EXPECT_EQ(progress.begun, std::vector<std::string>{"Drawing the graph of 'many'"});
    EXPECT_EQ(progress.updates, 1);
    EXPECT_EQ(progress.ended, 1);
  }
  for (wxWindow* w : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<GraphWindow*>(w), nullptr);
  EXPECT_NE(log_.str().find("'Graph' cancelled\n"), std::string::npos);
  EXPECT_TRUE(prompts_.shown.empty()) << "a cancelled drawing shows no message";

  // Drawn when not cancelled; then a new relation's drawing cancelled.
  ChooseConcrete(*dialog_, "parent");
  wxWeakRef<GraphWindow> g = OpenByButton();
  ASSERT_TRUE(g);
  {
    CancellingReporter progress;
    ChooseConcrete(*dialog_, "many");
    PumpUntil([&] { return !g; });
  }
  EXPECT_FALSE(g) << "the window's picture is no longer its dialog's relation";
  // The next drawing is sound.
  g = OpenByButton();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Picture().Graph().arrows.size(), 200u);
  EXPECT_EQ(g->Picture().Png().substr(1, 3), "PNG");
}

// Not a timed test: the CPU time of laying out and showing a graph of 200
// arrows goes to the log, for the performance notes.
TEST_F(GraphWindowTest, TwoHundredArrowsAreLaidOutAndShown) {
  StoreMany();
  ChooseConcrete(*dialog_, "many");
  // The CPU time of the layout's process counts too.
  const CpuClock opening;
  GraphWindow* g = OpenByButton();
  ASSERT_NE(g, nullptr);
  g->Update();
  const double first = opening.Seconds();
  EXPECT_EQ(g->Picture().Graph().arrows.size(), 200u);
  // Once the window is open: the relation sorted, laid out and drawn again.
  const CpuClock redrawing;
  dialog_->model.SortByColumn(1);
  g->Update();
  const double again = redrawing.Seconds();
  std::cout << "graph of 200 arrows: window opened, laid out and shown in " << first
            << " s CPU; drawn again after a sort in " << again << " s CPU\n";
}

}  // namespace
