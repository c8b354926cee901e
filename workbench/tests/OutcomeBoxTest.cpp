// How the program presents a command's outcome: its message with the icon
// its kind calls for, nothing without a message.
#include <gtest/gtest.h>

#include "OutcomeBox.h"
#include "ScriptedPrompter.h"

namespace {

using Kind = Outcome::Kind;
using Icon = Prompter::Icon;

class OutcomeBoxTest : public ::testing::Test {
 protected:
  // Routes prompts to the scripted prompter, which records each message shown; TearDown sets it
  // back to nullptr.
  void SetUp() override { SetPrompter(&prompts); }
  void TearDown() override { SetPrompter(nullptr); }
  ScriptedPrompter prompts;
};

TEST_F(OutcomeBoxTest, MessageIsShownWithTheIconOfItsKind) {
  const struct {
    Kind kind;
    Icon icon;
  } cases[] = {{Kind::Ok, Icon::Information},
               {Kind::Refused, Icon::Information},
               {Kind::FileError, Icon::Information},
               {Kind::Capacity, Icon::Error},
               {Kind::OperatorRefusal, Icon::Error}};
  for (const auto& c : cases) {
    prompts.shown.clear();
    // Clearing the record before each case makes a size of 1 mean exactly one message per call;
    // the kind cast to int identifies the failing case.
    ShowOutcome({c.kind, "what happened"});
    ASSERT_EQ(prompts.shown.size(), 1u) << static_cast<int>(c.kind);
    EXPECT_EQ(prompts.shown[0].text, "what happened");
    EXPECT_EQ(prompts.shown[0].icon, c.icon) << static_cast<int>(c.kind);
  }
}

TEST_F(OutcomeBoxTest, NothingIsShownWithoutAMessage) {
  // Both a default outcome and an empty text show nothing, whatever the kind.
  ShowOutcome({});
  ShowOutcome({Kind::FileError, ""});
  EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
