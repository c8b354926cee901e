
/*
 * Tests the operator chooser model: it starts on composition with the filter off, lists its
 * operators and the test relations as filters, clears the inversion on every operator or filter
 * change, and builds the request that Apply takes from the chosen operator and the inversion. It
 * also checks that the built-in check relation stays linked to a manual questioner only while that
 * questioner lives. Finally it checks that the error reporters send each code's text both to the
 * presenter, with the error icon, and to the captured log, without using the scripted prompter.
 */
#include "BuiltinLinks.h"
#include "BuiltinRelation.h"
#include "BuiltinsInteractive.h"
#include "ErrorReport.h"
#include "ManualCheck.h"
#include "OperatorModel.h"
#include "WorkbenchModelTestSupport.h"
#include "WorkbenchPresenter.h"

namespace {

using namespace wbtest;

using OperatorModelTest = WorkbenchModelTest;

TEST_F(OperatorModelTest, StartsWithCompositionAndTheFilterOff) {
  OperatorModel m;
  EXPECT_EQ(m.op, Operator::Composition);
  EXPECT_FALSE(m.FilterEnabled());
  EXPECT_STREQ(m.InvertLabel(), "");
  EXPECT_EQ(Texts(OperatorModel::OperatorNames()),
            (std::vector<std::string>{"composition", "double composition", "union", "intersection",
                                      "difference"}));
}

TEST_F(OperatorModelTest, FiltersAreTheTestRelationsInRegistryOrder) {
  EXPECT_EQ(Texts(OperatorModel::FilterNames()),
            (std::vector<std::string>{"subset", "unequal", "universe", "beginwith", "check",
                                      "lessthan"}));
}

TEST_F(OperatorModelTest, EveryOperatorOrFilterChangeClearsTheInversion) {
  OperatorModel m;
  m.SelectOperator(Operator::DoubleComposition);
  // Of the operators this test selects, double composition is the one that enables the filter;
  // composition, the default, and union leave it off.
  EXPECT_TRUE(m.FilterEnabled());
  m.SelectFilter("lessthan");
  m.ToggleInvert();
  EXPECT_STREQ(m.InvertLabel(), "~");
  // Choosing another filter drops the inversion set on the previous one.
  m.SelectFilter("unequal");
  EXPECT_STREQ(m.InvertLabel(), "");
  m.ToggleInvert();
  // Changing the operator clears the inversion even when the new operator disables the filter.
  m.SelectOperator(Operator::Union);
  EXPECT_FALSE(m.invertFilter);
  EXPECT_FALSE(m.FilterEnabled());
  // Two toggles must leave the flag off, here with the filter disabled.
  m.ToggleInvert();
  m.ToggleInvert();
  EXPECT_FALSE(m.invertFilter) << "twice is off again";
}

TEST_F(OperatorModelTest, ApplyAsksForTheChosenOperatorAndTheInversion) {
  OperatorModel m;
  EXPECT_EQ(m.Request().op, Operator::Composition);
  EXPECT_FALSE(m.Request().invertFilter);
  // Index 1 is the second name listed, "double composition", so OperatorAt follows the order of
  // OperatorNames.
  m.SelectOperator(OperatorModel::OperatorAt(1));
  m.ToggleInvert();
  EXPECT_EQ(m.Request().op, Operator::DoubleComposition);
  EXPECT_TRUE(m.Request().invertFilter);
  const std::vector<String> names = OperatorModel::OperatorNames();
  // Round trip over every listed index: IndexOf must invert OperatorAt, or a chosen list entry and
  // the operator it maps back to would drift apart.
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    EXPECT_EQ(OperatorModel::IndexOf(OperatorModel::OperatorAt(i)), i) << names[i];
}

TEST_F(OperatorModelTest, CheckIsLinkedUntilItsQuestionerEnds) {
  // dynamic_cast gives null if the registered "check" is not of type check; the ASSERT then stops
  // the test before any dereference.
  auto* builtIn = dynamic_cast<check*>(FindAbstract("check"));
  ASSERT_NE(builtIn, nullptr);
  const tpair p{W("a"), W("b")};
  const auto yes = [](const String&, const String&) { return ManualCheck::Answer::Yes; };
  {
    ManualCheck questioner(yes, env);
    LinkCheckDialog(questioner);
    // With checking set on the linked questioner, whose callback answers Yes, the pair (a, b) is
    // expected to pass.
    questioner.checking = true;
    EXPECT_TRUE(builtIn->Test(&p, 0));
    { const ManualCheck other(yes, env); }
    // The inner questioner just built and destroyed was never linked, so its end must not clear
    // the link to `questioner`.
    EXPECT_EQ(builtIn->dialog, &questioner) << "another questioner's end leaves the link";
  }
  // Leaving the block destroys the linked questioner, which must clear the built-in's pointer to
  // it.
  EXPECT_EQ(builtIn->dialog, nullptr);
  EXPECT_FALSE(builtIn->Test(&p, 0)) << "no dialog: every pair rejected";
}

// One row of the table: a reporter, the raw error code and the text it must show; an empty text
// still yields one message and one log line.
struct ReportCase {
  void (*report)(const DBError&, MessagePresenter&);
  int code;
  const char* shown;
};

TEST_F(OperatorModelTest, OperatorAndSaveErrorsLogAndShowTheirCodesText) {
  // Operator codes 1 and 6 and save code 2 expect an empty text, yet each is still shown once and
  // logged.
  const ReportCase cases[] = {
      {ReportOperatorError, 0, "Internal error in vocabulary engine."},
      {ReportOperatorError, 1, ""},
      {ReportOperatorError, 2, "Generator missing for left operand in composition."},
      {ReportOperatorError, 3, "Generator missing for operand in union."},
      {ReportOperatorError, 4, "Generator missing for both operands in intersection."},
      {ReportOperatorError, 5, "Generator missing for left operand in difference."},
      {ReportOperatorError, 6, ""},
      {ReportOperatorError, 7, "Accessor missing for right operand in composition."},
      {ReportSaveError, 0, "Internal error in vocabulary engine."},
      {ReportSaveError, 1, "Ternary base capacity has been reached. Saving interrupted."},
      {ReportSaveError, 2, ""},
  };
  for (const ReportCase& c : cases) {
    wbtest::RecordingPresenter presenter;
    // The log is cleared per case so the exact comparison below covers only this report.
    log.str("");
    c.report(DBError{static_cast<DBErrorCode>(c.code)}, presenter);
    ASSERT_EQ(presenter.messages.size(), 1u) << c.code;
    EXPECT_EQ(presenter.messages[0].first, c.shown) << c.code;
    EXPECT_EQ(presenter.messages[0].second, Prompter::Icon::Error) << c.code;
    // The log line is the shown text plus a newline, so an empty text logs just "\n".
    EXPECT_EQ(log.str(), std::string(c.shown) + "\n") << c.code;
    // The reporters must speak only through the given presenter, never through the global scripted
    // prompter.
    EXPECT_TRUE(prompts.shown.empty()) << c.code;
  }
}

TEST_F(OperatorModelTest, ActionErrorsReportVocabularyAndCapacity) {
  // The action's name, "Enter pair", is put into the text for the capacity code 1.
  const struct {
    int code;
    const char* shown;
  } cases[] = {
      {0, "Internal error in vocabulary engine."},
      {1, "Database capacity has been reached. 'Enter pair' interrupted."},
  };
  for (const auto& c : cases) {
    wbtest::RecordingPresenter presenter;
    ReportActionError(DBError{static_cast<DBErrorCode>(c.code)}, "Enter pair", presenter);
    ASSERT_EQ(presenter.messages.size(), 1u) << c.code;
    EXPECT_EQ(presenter.messages[0].first, c.shown) << c.code;
    EXPECT_EQ(presenter.messages[0].second, Prompter::Icon::Error) << c.code;
    // The log is not cleared between these cases, so a search stands in for equality.
    EXPECT_NE(log.str().find(c.shown), std::string::npos) << c.code;
  }
}

}  // namespace
