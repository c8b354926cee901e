// norek's progress line: nothing for work under a second, then one line
// rewritten in place, erased when the work ends.
#include <gtest/gtest.h>

#include <sstream>

#include "TerminalProgress.h"

namespace {

TEST(TerminalProgressTest, ShowsOneLineOnlyForWorkOverASecond) {
  std::ostringstream err;
  TerminalProgress progress(err);
  progress.Begin("Opening 'big.ndb'");
  EXPECT_TRUE(progress.Update(0.6, 0.2));
  progress.End();
  EXPECT_EQ(err.str(), "") << "quick work shows nothing";

  progress.Begin("Opening 'big.ndb'");
  EXPECT_TRUE(progress.Update(0.9, 0.3));
  EXPECT_TRUE(progress.Update(1.2, 0.42));
  EXPECT_TRUE(progress.Update(2.5, 1.0));
  progress.End();
  EXPECT_EQ(err.str(),
            "\rOpening 'big.ndb' ...  42%\x1b[K"
            "\rOpening 'big.ndb' ... 100%\x1b[K"
            "\r\x1b[K");
}

TEST(TerminalProgressTest, WorkOfUnknownLengthShowsItsSeconds) {
  EXPECT_EQ(TerminalProgress::Line("Evaluating 'a * b'", 3.7, -1), "Evaluating 'a * b' ... 3 s");
}

}  // namespace
