/*
 * Checks ManualCheck, which asks a person about a pair only while checking is on. The fixture's
 * callback records each pair as "left right" and answers from a queue, so each test queues the
 * answers for the questions it expects.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Environment.h"
#include "ManualCheck.h"
#include "Vocab.h"

namespace {

// Answers from a queue and records the texts it was asked about.
class ManualCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { env.Empty(); }
  void TearDown() override { env.Empty(); }

  tpair Pair(const char* left, const char* right) {
    return tpair{env.vocab->Encode(left), env.vocab->Encode(right)};
  }

  std::deque<ManualCheck::Answer> answers;
  std::vector<std::string> asked;
  // Each call pops the front answer, so a test must queue at least one answer for every pair it
  // expects to be asked about.
  ManualCheck check{[this](const String& l, const String& r) {
                      asked.push_back(std::string(l) + " " + std::string(r));
                      const ManualCheck::Answer a = answers.front();
                      answers.pop_front();
                      return a;
                    },
                    env};
};

TEST_F(ManualCheckTest, OffRejectsWithoutAsking) {
  EXPECT_FALSE(check.AskPair(Pair("a", "b")));
  EXPECT_TRUE(asked.empty());
}

TEST_F(ManualCheckTest, YesAndNoAreThePersonsAnswer) {
  check.checking = true;
  answers = {ManualCheck::Answer::Yes, ManualCheck::Answer::No};
  EXPECT_TRUE(check.AskPair(Pair("Monday", "fish")));
  EXPECT_FALSE(check.AskPair(Pair("2", "10")));
  EXPECT_EQ(asked, (std::vector<std::string>{"Monday fish", "2 10"}));
  EXPECT_TRUE(check.checking);
}

TEST_F(ManualCheckTest, StopRejectsAndSwitchesCheckingOff) {
  check.checking = true;
  answers = {ManualCheck::Answer::Stop};
  EXPECT_FALSE(check.AskPair(Pair("a", "b")));
  EXPECT_FALSE(check.checking);
  // Stop has switched checking off, so this pair is rejected without a question and only one
  // question was ever asked.
  EXPECT_FALSE(check.AskPair(Pair("c", "d")));
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
