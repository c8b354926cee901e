// Sorting drops every repeated pair, also when two different tokens stand
// for the same word (a vocabulary read from a file may hold one word in two
// entries), so that the word order cannot tell them apart, and announces
// the copy of a shared list like every change of one.
#include "RelationTestSupport.h"

namespace model_test {
namespace {

using ReviewSortTest = ModelTest;

TEST_F(ReviewSortTest, RepeatsOfAPairAreDroppedBetweenPairsOrderedAlike) {
  env.vocab->Append(tpair{token("abcd"), token("e")});
  env.vocab->Append(tpair{token("abcd"), token("e")});
  const token first = token::OfEntry(0);
  const token second = token::OfEntry(1);
  ASSERT_EQ(Str(first), Str(second));
  const token a = Tok("a");
  for (const bool descending : {false, true}) {
    SCOPED_TRACE(descending ? "descending" : "ascending");
    TemporaryRelation t;
    for (const tpair& p : {tpair{first, a}, tpair{second, a}, tpair{first, a}}) t.AddPair(p);
    t.Sort(1, descending);
    Texts raw;
    for (PairList::Iter it(t.pairs); !it.AtEnd(); it.Next()) {
      raw.push_back(std::to_string(it.Get().first.value));
    }
    // The pair met first in list order stays, the later repeat goes.
    EXPECT_EQ(raw, descending ? (Texts{"2", "1"}) : (Texts{"1", "2"}));
  }
}

// Sorting empties the list after making it unshared, so sorting a list
// shared with a copy announces the copy once; the copy keeps its pairs.
TEST_F(ReviewSortTest, SortingASharedListAnnouncesItsCopy) {
  std::ostringstream notices;
  std::ostream* const saved = listCopyNotice();
  listCopyNotice() = &notices;
  auto t = TemporaryOf({"b x", "a y"});
  const auto copy = t->Clone();
  t->Sort(1, false);
  const std::string shared = notices.str();
  notices.str("");
  t->Sort(1, false);
  const std::string unshared = notices.str();
  listCopyNotice() = saved;
  EXPECT_EQ(shared, "List will be copied on non-const operation\n");
  EXPECT_EQ(unshared, "");
  EXPECT_EQ(ListOf(*t), (Texts{"a y", "b x"}));
  EXPECT_EQ(PairsOf(*copy), (Texts{"b x", "a y"}));
}

}  // namespace
}  // namespace model_test
