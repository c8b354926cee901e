#include "Concrete.h"
#include "PairRows.h"
#include "WordRows.h"
#include "WorkbenchModelTestSupport.h"

namespace {

using namespace wbtest;

class WordRowsTest : public WorkbenchModelTest {};

TEST_F(WordRowsTest, FindsTheRowsHoldingAWordOnEitherSide) {
  // Short words are packed tokens, long ones references to entries.
  Store("trips", {{"anna", "rome"},
                  {"bert", "annabella"},
                  {"annabella", "rome"},
                  {"carl", "oslo"},
                  {"rome", "rome"},
                  {"annabell", "oslo"}});
  PairRows rows;
  rows.Load(Concrete("trips"), env);
  const struct {
    const char* word;
    std::vector<std::size_t> rows;
  } cases[] = {
      {"rome", {0, 2, 4}},    // right, then both sides
      {"annabella", {1, 2}},  // a long word, first met on the right
      {"annabell", {5}},      // not a prefix match of "annabella"
      {"oslo", {3, 5}},
      {"anna", {0}},
      {"dora", {}},  // in no row
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RowsHolding(rows, c.word), c.rows) << c.word;
  EXPECT_TRUE(RowsHolding(PairRows(), "rome").empty());
}

}  // namespace
