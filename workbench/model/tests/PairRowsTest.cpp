/*
 * Tests PairRows, the decoded rows an operand dialog shows. Its rows must follow the iteration
 * order of stored and temporary relations, plain or inverted, and Lines joins chosen rows as left,
 * tab, right, newline, in the order asked. Loading a temporary relation shares its pair list until
 * the relation changes, and stamps match for equal rows whatever their source and differ on order,
 * a word or the number of rows.
 */
#include <memory>
#include <sstream>

#include "List.h"
#include "PairRows.h"
#include "TemporaryRelation.h"
#include "WorkbenchModelTestSupport.h"

namespace {

using namespace wbtest;

class PairRowsTest : public WorkbenchModelTest {
 protected:
  // A temporary relation holding `pairs` in that order.
  static std::unique_ptr<TemporaryRelation> Temporary(const Pairs& pairs) {
    auto t = std::make_unique<TemporaryRelation>();
    // Added from the last pair back to the first, so that the relation iterates them in the order
    // given.
    for (auto p = pairs.rbegin(); p != pairs.rend(); ++p)
      t->AddPair(tpair{W(p->first.c_str()), W(p->second.c_str())});
    return t;
  }

  static Pairs Decoded(const PairRows& rows) {
    Pairs out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto [l, r] = rows[i];
      out.emplace_back(std::string(l), std::string(r));
    }
    return out;
  }
};

TEST_F(PairRowsTest, RowsAreThePairsOfStoredAndTemporaryRelationsEitherWayRound) {
  const Pairs pairs = {{"anna", "rome"}, {"bert", "oslo"}, {"anna", "oslo"}};
  Store("trips", pairs);
  Concrete stored("trips");
  Concrete storedInverted("trips");
  storedInverted.inverted = true;
  const std::unique_ptr<TemporaryRelation> temporary = Temporary(pairs);
  const std::unique_ptr<TemporaryRelation> temporaryInverted = Temporary(pairs);
  temporaryInverted->inverted = true;
  for (const BinaryRelation* relation :
       {static_cast<const BinaryRelation*>(&stored),
        static_cast<const BinaryRelation*>(&storedInverted),
        static_cast<const BinaryRelation*>(temporary.get()),
        static_cast<const BinaryRelation*>(temporaryInverted.get())}) {
    PairRows rows;
    rows.Load(*relation, env);
    // The expectation comes from the relation's own iteration, so an inverted relation's swapped
    // sides are checked too.
    EXPECT_EQ(Decoded(rows), PairsOf(*relation))
        << relation->Kind() << (relation->inverted ? " inverted" : "");
    // Rows come out in the order the indexes are given, 2 then 0.
    const std::optional<std::string> lines = rows.Lines({2, 0}, 100);
    ASSERT_TRUE(lines);
    const Pairs expected = PairsOf(*relation);
    EXPECT_EQ(*lines, expected[2].first + "\t" + expected[2].second + "\n" + expected[0].first +
                          "\t" + expected[0].second + "\n");
  }
}

// The rows of an operator's result cost no copy of its pairs, and a later
// change of the relation leaves the rows as they were loaded.
TEST_F(PairRowsTest, RowsShareTheirTemporaryRelationsPairsUntilItChanges) {
  const std::unique_ptr<TemporaryRelation> t = Temporary({{"a", "1"}, {"b", "2"}});
  std::ostringstream copies;
  // listCopyNotice is a global stream that list copies write to; the old one is put back before
  // any assertion so later tests keep it even when one fails.
  std::ostream* const before = listCopyNotice();
  listCopyNotice() = &copies;
  PairRows rows;
  rows.Load(*t, env);
  EXPECT_EQ(copies.str(), "") << "loading copies nothing";
  t->AddPair(tpair{W("c"), W("3")});
  listCopyNotice() = before;
  // Adding to the shared list forces a copy, while the loaded rows keep the two pairs they had.
  EXPECT_NE(copies.str(), "") << "the relation's change copies the shared pairs";
  EXPECT_EQ(Decoded(rows), (Pairs{{"a", "1"}, {"b", "2"}}));
}

TEST_F(PairRowsTest, StampsTellWhetherTheRowsChanged) {
  Store("ab", {{"a", "1"}, {"b", "2"}});
  const auto stampOf = [](const BinaryRelation& relation) {
    PairRows rows;
    rows.Load(relation, env);
    return rows.GetStamp();
  };
  const PairRows::Stamp stored = stampOf(Concrete("ab"));
  // The stamp depends only on the rows, so a stored and a temporary relation with equal pairs give
  // equal stamps.
  EXPECT_EQ(stored, stampOf(*Temporary({{"a", "1"}, {"b", "2"}})))
      << "the same rows from another relation";
  EXPECT_NE(stored, stampOf(*Temporary({{"b", "2"}, {"a", "1"}}))) << "another order";
  EXPECT_NE(stored, stampOf(*Temporary({{"a", "1"}, {"b", "3"}}))) << "another word";
  EXPECT_NE(stored, stampOf(*Temporary({{"a", "1"}}))) << "fewer rows";
  PairRows rows;
  rows.Load(Concrete("ab"), env);
  rows.Clear();
  // After Clear the stamp equals that of a freshly built PairRows.
  EXPECT_EQ(rows.GetStamp(), PairRows().GetStamp());
  EXPECT_TRUE(rows.empty());
}

}  // namespace
