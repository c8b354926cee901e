/*
 * Tests how a token packs up to four characters into a 32-bit value, how the values below the
 * first packed value read as references to vocabulary entries, and how tokens and pairs print and
 * compare. It also checks the ten-step cycle of temporary tokens and the texts given for error
 * codes. Tests built on StoreTest get a fresh global store and a captured log, which the refusal
 * test reads back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "DBErrorCodes.h"
#include "StoreFixture.h"
#include "Token.h"

namespace {

// Renders a token through its stream operator so the printed form can be compared as text.
std::string Printed(const token& t) {
  std::ostringstream os;
  os << t;
  return os.str();
}

// One word and the 32-bit value that packing it must give.
struct PackCase {
  const char* word;
  std::uint32_t value;
};

TEST(TokenPacking, PutsTheFirstCharacterInTheHighestByte) {
  // Each character fills one byte from the top down and missing characters leave zeros: "ab" gives
  // 0x61 then 0x62, then two zero bytes.
  const PackCase cases[] = {
      {"", 0u},
      {"a", 0x61000000u},
      {"ab", 0x61620000u},
      {"abcd", 0x61626364u},
      {"abcdefgh", 0x61626364u},  // only the first four count
      {"\xff", 0xFF000000u},      // characters are unsigned bytes
      {"\x01\x02", 0x01020000u},
      {"\x01\x01\x01\x01", 0x01010101u},  // the first packed value
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(token(c.word).value, c.value);
  }
}

// "\x01" packs to 0x01000000 = 16777216, below the first packed value 0x01010101 = 16843009, so it
// would read as a reference; the constructor throws Unpackable and logs the value.
TEST_F(StoreTest, PackingBelowThePackedRangeIsRefused) {
  const PackCase cases[] = {{"\x01", 16777216u}, {"\x01\x01\x01", 16843008u}};
  for (const PackCase& c : cases) {
    try {
      token t(c.word);
      ADD_FAILURE() << "packed " << t.value;
    } catch (const DBError& e) {
      EXPECT_EQ(e.code, DBErrorCode::Unpackable);
    }
    EXPECT_EQ(TakeLog(), "Error: too small c-token " + std::to_string(c.value) + "\n");
  }
}

// Zero is the empty word, 1 through 16843008 are references, and 16843009 upward are packed words;
// entry n has the value n + 1.
TEST(TokenPacking, ValueRangesSplitAtThePackedMinimum) {
  const struct {
    std::uint32_t value;
    bool isRef;
  } cases[] = {
      {0u, false}, {1u, true}, {16843008u, true}, {16843009u, false}, {0xFFFFFFFFu, false}};
  for (const auto& c : cases) EXPECT_EQ(token(c.value).IsRef(), c.isRef) << c.value;
  EXPECT_EQ(token::OfEntry(0).value, 1u);
  EXPECT_EQ(token::OfEntry(41).Entry(), 41);
}

// Zero padding puts a prefix before its extensions, e.g. "abc" 0x61626300 < "abcd" 0x61626364, and
// capitals come before small letters by byte value.
TEST(TokenPacking, PackedValuesOrderLikeTheirTexts) {
  const std::vector<std::string> words = {"", "A", "Z", "a", "ab", "abc", "abcd", "abd", "b", "zz"};
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    EXPECT_LT(token(words[i].c_str()).value, token(words[i + 1].c_str()).value) << words[i];
  }
}

TEST(TokenPrinter, ShowsReferencesAsIndexAndWordsQuoted) {
  EXPECT_EQ(Printed(token()), "''");
  EXPECT_EQ(Printed(token("ab")), "'ab'");
  EXPECT_EQ(Printed(token("abcd")), "'abcd'");
  EXPECT_EQ(Printed(token::OfEntry(0)), "0");
  // A reference prints its entry index, the value minus one.
  EXPECT_EQ(Printed(token(16843008u)), "16843007");
  std::ostringstream pair;
  pair << tpair{token("x"), token::OfEntry(4)};
  EXPECT_EQ(pair.str(), "'x' 4");
}

TEST(TempTokens, CycleThroughTheTenDigits) {
  std::string names;
  for (int i = 0; i < 11; ++i) {
    char text[5];
    NextTempToken().Unpack(text);
    names += text;
  }
  EXPECT_EQ(names, "01234567890");
}

TEST(DBErrorTexts, NameTheRefusedOperand) {
  EXPECT_STREQ(DBErrorText(DBErrorCode::Unpackable), "Internal error in vocabulary engine.");
  EXPECT_EQ(DBErrorText(DBErrorCode::Capacity), nullptr);
  EXPECT_STREQ(DBErrorText(DBErrorCode::NoGeneratorComposition),
               "Generator missing for left operand in composition.");
  EXPECT_STREQ(DBErrorText(DBErrorCode::NoGeneratorUnion),
               "Generator missing for operand in union.");
  EXPECT_STREQ(DBErrorText(DBErrorCode::NoGeneratorIntersection),
               "Generator missing for both operands in intersection.");
  EXPECT_STREQ(DBErrorText(DBErrorCode::NoGeneratorDifference),
               "Generator missing for left operand in difference.");
  // Like Capacity, code 6 has no text.
  EXPECT_EQ(DBErrorText(static_cast<DBErrorCode>(6)), nullptr);
  EXPECT_STREQ(DBErrorText(DBErrorCode::NoAccessorComposition),
               "Accessor missing for right operand in composition.");
}

// a1 < a2 holds under both orders although a2's second token is a reference with a far smaller raw
// value, so pairs compare by word, not by raw number.
TEST_F(StoreTest, PairOrderFollowsTheMajorSide) {
  Vocab& v = *env.vocab;
  const tpair a1{token("a"), token("b")};
  const tpair b0{token("b"), token("a")};
  const tpair a2{token("a"), v.Encode("bbbbb")};
  env.pairOrder = 1;  // first is the major key
  EXPECT_TRUE(a1 < b0);
  EXPECT_FALSE(b0 < a1);
  EXPECT_TRUE(a1 < a2);
  env.pairOrder = 2;  // second is the major key
  EXPECT_TRUE(b0 < a1);
  EXPECT_FALSE(a1 < b0);
  EXPECT_TRUE(a1 < a2);
  EXPECT_FALSE(a1 < a1);
}

// Equality compares raw values position by position, so swapping members breaks it.
TEST(TupleAndPair, CompareRawValues) {
  EXPECT_TRUE((tpair{token("a"), token("b")} == tpair{token("a"), token("b")}));
  EXPECT_FALSE((tpair{token("a"), token("b")} == tpair{token("b"), token("a")}));
  EXPECT_TRUE((tuple{token("r"), token("a"), token()} == tuple{token("r"), token("a"), token()}));
  EXPECT_FALSE((tuple{token("r"), token("a"), token()} == tuple{token("r"), token(), token("a")}));
}

}  // namespace
