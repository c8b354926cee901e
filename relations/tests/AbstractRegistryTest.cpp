// The registry of built-in relations: its order, its listing and lookup.
#include <sstream>

#include "OperatorTestSupport.h"

namespace {

// The expected listing is a header line, then one line per built-in giving name, eval and
// cardinality.
const char* const kListing =
    "\nAbstract registry (name, eval, cardinality):\n"
    "card 3 1\n"
    "empty 2 0\n"
    "equal 3 1\n"
    "expand 3 1\n"
    "subset 4 1\n"
    "unequal 4 1\n"
    "universe 4 1\n"
    "vocab 3 1\n"
    "beginwith 4 1\n"
    "check 4 1\n"
    "entry 2 1\n"
    "lessthan 4 1\n"
    "sqrt 3 2\n"
    "sum 3 1\n"
    "weekdays 2 7\n";

using RegistryTest = RelationsTest;

// ListRegistry writes the built-ins from the last registered to the first, so the listing's order
// is the reverse of registration.
TEST_F(RegistryTest, ListingRunsFromLastRegisteredToFirst) {
  std::ostringstream out;
  ListRegistry(out);
  EXPECT_EQ(out.str(), kListing);
}

TEST_F(RegistryTest, RegisteringAgainKeepsOneSetAndLogsTheListing) {
  // Registering again must still leave one entry per name, and it must write the same listing to
  // the log.
  RegisterAbstracts();
  EXPECT_EQ(log.str(), kListing);
  std::ostringstream out;
  ListRegistry(out);
  EXPECT_EQ(out.str(), kListing);
}

TEST_F(RegistryTest, FindAbstractMatchesExactNamesOnly) {
  Abstract* sum = FindAbstract("sum");
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(String(sum->name), "sum");
  EXPECT_EQ(sum->eval, Abstract::kFunction);
  // Lookup is exact and case-sensitive, so a different case, a prefix or an empty name gives
  // nullptr.
  EXPECT_EQ(FindAbstract("Sum"), nullptr);
  EXPECT_EQ(FindAbstract("su"), nullptr);
  EXPECT_EQ(FindAbstract(""), nullptr);
}

TEST_F(RegistryTest, ListElementsPrintAsNameEvalAndCardinality) {
  std::ostringstream out;
  out << *FindAbstract("weekdays");
  EXPECT_EQ(out.str(), "weekdays 2 7");
}

TEST_F(RegistryTest, AggregatesAreSumCardExpandAndSubset) {
  for (List<Abstract>::Iter it(registry); !it.AtEnd(); it.Next()) {
    const std::string name(it.Get().name);
    // Only these four built-ins report Aggregate() as true; every other registry entry must report
    // false.
    const bool aggregate = name == "sum" || name == "card" || name == "expand" || name == "subset";
    EXPECT_EQ(it.Get().Aggregate(), aggregate) << name;
  }
}

}  // namespace
