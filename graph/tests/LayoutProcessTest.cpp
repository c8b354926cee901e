// Layouts in a child process: the answer comes back whole, a failing or
// dying child is a failure and not a crash, the work meter's stop kills
// the child at once (no process left behind, the next layout sound), and
// large tangled graphs with groups go to sfdp with each group one box.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "ChildProcess.h"
#include "GraphDrawing.h"
#include "GraphFile.h"
#include "RelationTestSupport.h"

using namespace model_test;

namespace {

// Answers the work meter's questions: go on until `stopAfter` questions
// were asked (negative: always go on).
class StoppingWatcher : public WorkWatcher {
 public:
  explicit StoppingWatcher(int stopAfter) : stopAfter_(stopAfter) {
    previous_ = workMeter::Install(this);
  }
  ~StoppingWatcher() { workMeter::Install(previous_); }
  bool GoOn(std::int64_t) override { return stopAfter_ < 0 || ++asked <= stopAfter_; }
  int asked = 0;

 private:
  int stopAfter_;
  WorkWatcher* previous_;
};

// No child of this process is left, running or unreaped.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(ChildProcess, AnswersAndFailuresComeBackFromTheChild) {
  const std::string big(3 << 20, 'x');  // more than a pipe holds at once
  EXPECT_EQ(RunInChildProcess([&] { return big; }), big);
  EXPECT_EQ(RunInChildProcess([] { return std::string(); }), "");

  const struct {
    std::function<std::string()> work;
    const char* message;
  } failures[] = {
      {[]() -> std::string { throw std::runtime_error("no room"); }, "no room"},
      {[]() -> std::string { std::abort(); }, "the work's process stopped before it ended"},
      {[]() -> std::string { _exit(0); }, "the work's process stopped before it ended"},
  };
  for (const auto& f : failures) {
    try {
      RunInChildProcess(f.work);
      ADD_FAILURE() << "no failure: " << f.message;
    } catch (const ChildWorkFailed& e) {
      EXPECT_STREQ(e.what(), f.message);
    }
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST(ChildProcess, StoppingTheWorkKillsTheChildAtOnce) {
  StoppingWatcher watcher(2);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(RunInChildProcess([]() -> std::string {
                 std::this_thread::sleep_for(std::chrono::minutes(5));
                 return "late";
               }),
               WorkCancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
  EXPECT_EQ(watcher.asked, 3);
  EXPECT_TRUE(NoChildLeft());
}

using LayoutProcessTest = ModelTest;

// A tangle of `arrows` arrows among words, every fifth one to a group.
std::unique_ptr<TemporaryRelation> TangleWithGroups(int arrows) {
  auto r = std::make_unique<TemporaryRelation>();
  const auto word = [](int i) { return Tok(("n" + std::to_string(i)).c_str()); };
  for (int i = 0; i < arrows; ++i)
    r->AddPair({word(i % 150), i % 5 == 0 ? Tok("_G1") : word(i * 7 % 149)});
  AddGroup(*r, GroupOf("_G1", {"m<1>", "a&b", "q\"uote", "two\nlines"}));
  AddGroup(*r, GroupOf("_G2", {}));
  r->AddPair({Tok("_G2"), Tok("n1")});
  return r;
}

TEST_F(LayoutProcessTest, ACancelledLayoutLeavesNothingAndTheNextOneIsSound) {
  const auto r = TangleWithGroups(400);
  const RelationGraph graph(*r, 1000);
  GraphDrawing drawing(graph);
  {
    StoppingWatcher watcher(0);
    EXPECT_THROW(drawing.Layout(), WorkCancelled);
    EXPECT_EQ(watcher.asked, 1);
  }
  EXPECT_TRUE(drawing.Boxes().empty());
  EXPECT_TRUE(NoChildLeft());
  // A file whose picture is cancelled is not written.
  const std::string file = ::testing::TempDir() + "/cancelled.svg";
  {
    StoppingWatcher watcher(0);
    EXPECT_THROW(WriteGraphFile(file.c_str(), graph), WorkCancelled);
  }
  EXPECT_FALSE(std::ifstream(file).good());

  StoppingWatcher goOn(-1);
  drawing.Layout();
  EXPECT_EQ(drawing.Boxes().size(), graph.words.size() + graph.groups.size());
  EXPECT_GT(drawing.Width(), 100);
}

TEST_F(LayoutProcessTest, ALargeTangleWithGroupsGoesToSfdpEachGroupOneBoxOfItsMembers) {
  const auto r = TangleWithGroups(400);
  const RelationGraph graph(*r, 1000);
  GraphDrawing drawing(graph);
  EXPECT_STREQ(drawing.Engine(), "sfdp");
  const std::string svg = drawing.Render(PictureFormat::Svg);
  EXPECT_EQ(svg.find("class=\"cluster\""), std::string::npos);
  for (const char* shown :
       {">_G1<", ">m&lt;1&gt;<", ">a&amp;b<", ">q&quot;uote<", ">two<", ">lines<", ">_G2<"})
    EXPECT_NE(svg.find(shown), std::string::npos) << shown;
  // Each box lies on the picture, and the picture is the layout's size.
  drawing.Layout();
  for (const GraphDrawing::NodeBox& b : drawing.Boxes()) {
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    EXPECT_LE(b.right, drawing.Width());
    EXPECT_LE(b.bottom, drawing.Height());
  }
  const std::string width = "width=\"" + std::to_string(static_cast<int>(drawing.Width() + 0.5));
  EXPECT_NE(svg.find(width), std::string::npos) << width;
}

}  // namespace
