// The prefix section of the database file: written first and only when the
// database keeps prefixes, read back with them, refused where unsound.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "StoreFixture.h"

namespace {

void AddFacts() {
  Vocab& v = *env.vocab;
  env.ternary->Append(tuple{v.Encode("foaf:knows"), v.Encode("ex:tom"), v.Encode("ex:ann")});
}

}  // namespace

TEST_F(StoreTest, PrefixesAreSavedBeforeTheVocabularyAndReadBack) {
  AddFacts();
  const std::string plain = Saved();
  EXPECT_EQ(plain.rfind("Vocabulary\n", 0), 0u) << plain;

  ASSERT_TRUE(env.prefixes.Add("foaf", "http://xmlns.com/foaf/0.1/"));
  ASSERT_TRUE(env.prefixes.Add("", "http://example.org/#"));
  const std::string withPrefixes = Saved();
  EXPECT_EQ(withPrefixes,
            "Prefixes\nfoaf: <http://xmlns.com/foaf/0.1/>\n: <http://example.org/#>\n\n" + plain);

  env.Empty();
  EXPECT_TRUE(env.prefixes.Empty());
  ASSERT_TRUE(OpenText(withPrefixes)) << TakeLog();
  EXPECT_EQ(Saved(), withPrefixes);
  // Opening a file without prefixes drops those of the database before.
  ASSERT_TRUE(OpenText(plain));
  EXPECT_TRUE(env.prefixes.Empty());
  EXPECT_EQ(Saved(), plain);
}

TEST_F(StoreTest, UnsoundPrefixSectionsAreRefused) {
  AddFacts();
  const std::string rest = Saved();
  const struct {
    const char* section;
    int entry;
  } cases[] = {
      {"Prefixes\nfoaf <http://f/>\n\n", 0},                // no colon
      {"Prefixes\nf: <http://f/>\ng: http://g/\n\n", 1},    // no brackets
      {"Prefixes\nf: <http://f/>\nf: <http://g/>\n\n", 1},  // a name twice
      {"Prefixes\nf: <http://f/>\ng: <http://f/>\n\n", 1},  // an IRI twice
      {"Prefixes\n1f: <http://f/>\n\n", 0},                 // not a prefix name
      {"Prefixes\nf: <http://f/ x>\n\n", 0},                // white space in the IRI
      {"Prefixes\nf: <http://f/>\nVocabulary\n", 1},        // no empty line ends it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    env.Empty();
    EXPECT_FALSE(OpenText(c.section + rest));
    EXPECT_EQ(std::string(static_cast<const char*>(env.openFault)),
              "Database file unsound at Prefixes entry " + std::to_string(c.entry));
    EXPECT_NE(TakeLog().find("Error opening prefixes"), std::string::npos);
  }
}
