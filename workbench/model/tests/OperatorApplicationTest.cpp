/*
 * Applies each operator to stored and temporary relations through ApplyOperator, then checks what
 * the recording presenter is asked: one result in a new active dialog, a message, or nothing. The
 * fixture stores four small relations. StoppingReporter is installed as the progress reporter with
 * a zero interval; it answers the first report by cancelling or by throwing bad_alloc, so stopped
 * work can be checked.
 */
#include <chrono>
#include <new>
#include <string>

#include "BuiltinRelation.h"
#include "OperatorApplication.h"
#include "Progress.h"
#include "TemporaryRelation.h"
#include "WorkbenchModelTestSupport.h"

namespace {

using namespace wbtest;

// Names the work it is told of; answers the first report with Cancel or
// a shortage of memory.
class StoppingReporter : public ProgressReporter {
 public:
  enum class Stop { Cancel, Memory };
  Stop stop = Stop::Cancel;
  std::vector<std::string> begun;

  void Begin(const String& what) override { begun.emplace_back(what); }
  // Returning false makes the work end as cancelled. Memory throws bad_alloc instead, which the
  // work reports as a shortage of memory.
  bool Update(double, double) override {
    if (stop == Stop::Memory) throw std::bad_alloc();
    return false;
  }
  void End() override {}
};

class OperatorApplicationTest : public WorkbenchModelTest {
 protected:
  void SetUp() override {
    WorkbenchModelTest::SetUp();
    Store("kin", {{"ann", "bob"}, {"bob", "cy"}});
    Store("more", {{"bob", "cy"}, {"cy", "dan"}});
    Store("one", {{"a", "1"}});
    Store("two", {{"2", "b"}});
  }

  void Apply(Operator op, const BinaryRelation& left, const BinaryRelation& right,
             const char* filter = "", bool invert = false) {
    // The operator and its inversion flag travel together. Results and messages are recorded in
    // shown.
    ApplyOperator({op, invert}, left, right, filter, shown);
  }
  // Checks for exactly one result and returns its rows. With no result it returns no rows, so an
  // empty list is never read.
  Pairs OnlyResult() {
    EXPECT_EQ(shown.results.size(), 1u);
    return shown.results.empty() ? Pairs{} : RowsOf(*shown.results.back().model);
  }

  RecordingPresenter shown;
};

TEST_F(OperatorApplicationTest, EachOperatorShowsItsResultInANewActiveDialog) {
  struct Case {
    Operator op;
    const char* left;
    const char* right;
    const char* filter;
    bool invert;
    Pairs result;
  } const cases[] = {
      {Operator::Composition, "kin", "more", "", false, {{"ann", "cy"}, {"bob", "dan"}}},
      {Operator::DoubleComposition,
       "kin",
       "more",
       "unequal",
       false,
       {{"ann", "dan"}, {"bob", "cy"}}},
      {Operator::DoubleComposition, "one", "two", "lessthan", false, {{"a", "b"}}},
      {Operator::DoubleComposition, "one", "two", "lessthan", true, {}},
      {Operator::Union, "kin", "more", "", false, {{"ann", "bob"}, {"bob", "cy"}, {"cy", "dan"}}},
      {Operator::Intersection, "kin", "more", "", false, {{"bob", "cy"}}},
      {Operator::Difference, "kin", "more", "", false, {{"ann", "bob"}}},
  };
  // Composition of kin then more: ann bob with bob cy gives ann cy, and bob cy with cy dan gives
  // bob dan. Intersection keeps bob cy, and difference keeps ann bob.
  for (const Case& c : cases) {
    shown.results.clear();
    Apply(c.op, Concrete(c.left), Concrete(c.right), c.filter, c.invert);
    // The operator title, filter and inversion name the case that failed.
    const std::string what =
        std::string(OperatorTitle(c.op)) + " " + c.filter + (c.invert ? " inverted" : "");
    EXPECT_EQ(OnlyResult(), c.result) << what;
    ASSERT_FALSE(shown.results.empty()) << what;
    EXPECT_TRUE(shown.results.back().activate) << what;
    EXPECT_STREQ(shown.results.back().model->title, "Temporary relation") << what;
  }
  EXPECT_TRUE(shown.messages.empty());
  EXPECT_TRUE(prompts.shown.empty()) << "plain messages go through the presenter";
}

TEST_F(OperatorApplicationTest, DoubleCompositionWithoutAFilterDoesNothing) {
  // An empty or unknown filter name gives neither a result nor a message.
  for (const char* filter : {"", "nosuchtest"}) {
    Apply(Operator::DoubleComposition, Concrete("kin"), Concrete("more"), filter);
    EXPECT_TRUE(shown.results.empty()) << filter;
    EXPECT_TRUE(shown.messages.empty()) << filter;
  }
}

TEST_F(OperatorApplicationTest, RefusedOperandsAreLoggedAndToldWithoutAResult) {
  // In each case one operand is the lessthan built-in. The refusal names the operand and what it
  // lacks, and goes to both the presenter and the log.
  BuiltinRelation test(FindAbstract("lessthan"));
  const Concrete stored("kin");
  struct Case {
    Operator op;
    const BinaryRelation& left;
    const BinaryRelation& right;
    const char* told;
  } const cases[] = {
      {Operator::Composition, stored, test, "Accessor missing for right operand in composition."},
      {Operator::Union, test, stored, "Generator missing for operand in union."},
      {Operator::Difference, test, stored, "Generator missing for left operand in difference."},
  };
  for (const Case& c : cases) {
    shown.messages.clear();
    // Emptying the log lets each case's search see only its own output.
    log.str("");
    Apply(c.op, c.left, c.right);
    EXPECT_TRUE(shown.results.empty()) << c.told;
    ASSERT_EQ(shown.messages.size(), 1u) << c.told;
    EXPECT_EQ(shown.messages[0].first, c.told);
    EXPECT_EQ(shown.messages[0].second, Prompter::Icon::Error) << c.told;
    EXPECT_NE(log.str().find(c.told), std::string::npos) << log.str();
  }
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(OperatorApplicationTest, StoppedWorkIsNamedAndShowsNoResult) {
  // Enough pairs for the work meter to ask the reporter.
  TemporaryRelation many;
  // 3 × 4096 = 12288 additions. From i = 9999 on, the left words repeat, and with x on every right
  // side those pairs repeat too.
  for (int i = 0; i < 3 * 4096; ++i)
    many.AddPair(tpair{W(std::to_string(i % 9999).c_str()), W("x")});
  StoppingReporter reporter;
  // A zero interval lets the first progress check reach the reporter at once.
  SetProgressInterval(std::chrono::milliseconds(0));
  SetProgressReporter(&reporter);
  struct Case {
    StoppingReporter::Stop stop;
    const char* logged;
    size_t messages;
  } const cases[] = {
      {StoppingReporter::Stop::Cancel, "'Union' cancelled\n", 0},
      {StoppingReporter::Stop::Memory, "Not enough memory: 'Union' interrupted.\n", 1}};
  for (const Case& c : cases) {
    reporter.stop = c.stop;
    reporter.begun.clear();
    shown.messages.clear();
    log.str("");
    Apply(Operator::Union, many, Concrete("kin"));
    ASSERT_EQ(reporter.begun.size(), 1u);
    // Begin is called once, naming the operator and both operands.
    EXPECT_EQ(reporter.begun[0], "Union of '" + std::string(many.Name()) + "' and 'kin'");
    EXPECT_TRUE(shown.results.empty()) << c.logged;
    // Cancel is only logged. A memory shortage is logged and also told, with the same text minus
    // its newline.
    EXPECT_EQ(log.str(), c.logged);
    ASSERT_EQ(shown.messages.size(), c.messages) << c.logged;
    if (c.messages) {
      EXPECT_EQ(shown.messages[0].first + "\n", c.logged);
    }
  }
  // The reporter is removed and the interval set to 50 ms before the local reporter goes out of
  // scope.
  SetProgressReporter(nullptr);
  SetProgressInterval(std::chrono::milliseconds(50));
}

}  // namespace
