/*
 * Tests of the literal text form of the store, run against the fixture's shared env. Import feeds
 * a string to env.ImportLiteral, Exported captures the ternary base's ExportLiteral, and Words
 * decodes one tuple through the vocabulary, so every case can be checked as plain words. Each
 * tab-separated line becomes one tuple of at most three words. The tests also cover capacity
 * errors thrown as DBError, the full flags, the line number kept in nulLine when a NUL stops the
 * import, and what Empty and the constructor keep.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DBErrorCodes.h"
#include "StoreFixture.h"

namespace {

// Answers whatever ImportLiteral answers; the tests expect true only when every line was stored.
bool Import(const std::string& text) {
  std::istringstream is(text);
  return env.ImportLiteral(is);
}

std::string Exported() {
  std::ostringstream os;
  env.ternary->ExportLiteral(os);
  return os.str();
}

// The tuple at `i` as its three decoded words joined by '|'.
std::string Words(int i) {
  const tuple& t = env.ternary->items[i];
  const Vocab& v = *env.vocab;
  // An empty slot decodes to an empty word, so the one-word line "a\n" gives "a||".
  return std::string(v.Decode(t.rel)) + "|" + std::string(v.Decode(t.left)) + "|" +
         std::string(v.Decode(t.right));
}

struct LiteralCase {
  const char* what;
  std::string text;
  // The expected Words of each stored tuple, in file order.
  std::vector<std::string> tuples;
};

TEST_F(StoreTest, LiteralLinesBecomeTuples) {
  const std::string long79(79, 'w');
  const std::string long300(300, 'x');
  // A line may have fewer or more than three fields: a fourth field is dropped, missing ones stay
  // empty, blanks stay inside words, and lines of 79 or 300 characters are kept whole.
  const std::vector<LiteralCase> cases = {
      {"three words", "a\tb\tc\n", {"a|b|c"}},
      {"one word", "a\n", {"a||"}},
      {"empty line", "\n", {"||"}},
      {"fourth word ignored", "a\tb\tc\td\n", {"a|b|c"}},
      {"empty first field", "\tb\n", {"|b|"}},
      {"trailing separator", "a\tb\t\n", {"a|b|"}},
      {"blanks belong to the word", " a \t b\n", {" a | b|"}},
      {"long words", "relation\tannabelle\tbartholomew\n", {"relation|annabelle|bartholomew"}},
      {"CR LF line ends", "a\tb\tc\r\n\r\nd\r\n", {"a|b|c", "||", "d||"}},
      {"last line without line end", "a\tb\nc\td", {"a|b|", "c|d|"}},
      {"79 characters", long79 + "\n", {long79 + "||"}},
      {"longer lines", long300 + "\tb\n" + "c\n", {long300 + "|b|", "c||"}},
      {"nothing", "", {}},
  };
  for (const LiteralCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying and clearing the log first means each case's count and log come from its own import
    // alone.
    env.Empty();
    TakeLog();
    EXPECT_TRUE(Import(c.text));
    EXPECT_EQ(TakeLog(), "Norek environment imported\n");
    ASSERT_EQ(env.ternary->count, static_cast<int>(c.tuples.size()));
    for (std::size_t i = 0; i < c.tuples.size(); ++i) EXPECT_EQ(Words(i), c.tuples[i]);
  }
}

TEST_F(StoreTest, ImportAddsToTheStoreAndReusesTokens) {
  ASSERT_TRUE(Import("likes\tannabelle\tbob\n"));
  const int entries = env.vocab->count;
  ASSERT_TRUE(Import("likes\tbob\tannabelle\n"));
  EXPECT_EQ(env.ternary->count, 2);
  EXPECT_EQ(env.vocab->count, entries);
  // The same word encodes to the same token, so "annabelle" is shared and the vocabulary does not
  // grow.
  EXPECT_EQ(env.ternary->items[0].left, env.ternary->items[1].right);
}

TEST_F(StoreTest, ExportWritesDecodedWordsAndEmptySlotsAsTwoTabs) {
  ASSERT_TRUE(Import("likes\tannabelle\tbob\n\nr\t\tx\n"));
  // An empty line exports as two tabs, and a missing middle word keeps its place between tabs.
  EXPECT_EQ(Exported(), "likes\tannabelle\tbob\n\t\t\nr\t\tx\n");
}

TEST_F(StoreTest, ExportThenImportGivesTheSameWords) {
  ASSERT_TRUE(Import("is the friend of\tannabelle\tbartholomew\nr\ta\tb\n\nweekday\t1\tmonday\n"));
  const std::string file = Exported();
  std::vector<std::string> before;
  for (int i = 0; i < env.ternary->count; ++i) before.push_back(Words(i));
  env.Empty();
  ASSERT_TRUE(Import(file));
  ASSERT_EQ(env.ternary->count, static_cast<int>(before.size()));
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Words(i), before[i]);
  EXPECT_EQ(Exported(), file);
}

TEST_F(StoreTest, FullTernaryBaseStopsTheImportWithDBError) {
  env.ternary->SetCapacity(2);
  try {
    // With room for two tuples, the third line throws Capacity; the first two stay, and no log
    // line is written because the throw leaves before logging.
    Import("a\nb\nc\nd\n");
    ADD_FAILURE() << "no DBError";
  } catch (const DBError& e) {
    EXPECT_EQ(e.code, DBErrorCode::Capacity);
  }
  EXPECT_EQ(env.ternary->count, 2);
  EXPECT_EQ(Words(1), "b||");
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(StoreTest, FullVocabularyStopsTheImport) {
  env.vocab->SetCapacity(1);
  EXPECT_THROW(Import("abcdef\nghijkl\n"), DBError);
  EXPECT_EQ(env.ternary->count, 1);
  // The flag stays set: even a short word now ends the import with false.
  TakeLog();
  // The second import answers false without throwing and adds no tuple.
  EXPECT_FALSE(Import("ab\tcd\n"));
  EXPECT_EQ(TakeLog(), "Error importing literal base\n");
  EXPECT_EQ(env.ternary->count, 1);
}

TEST_F(StoreTest, FullFlagOfTheTernaryBaseStopsTheImport) {
  env.ternary->full = true;
  // One line is still stored before the set flag stops the import.
  EXPECT_FALSE(Import("a\nb\n"));
  EXPECT_EQ(env.ternary->count, 1);
}

// Binary input: a line holding a NUL stops the import there (the lines
// before it stay, nothing after it is read), every other byte is part of a
// word, also a word starting with the byte 1.
TEST_F(StoreTest, BinaryLiteralFilesStaySound) {
  EXPECT_FALSE(Import(std::string("a\tb\nab\0cd\tx\nc\td\n", 16)));
  EXPECT_EQ(env.ternary->nulLine, 2);
  EXPECT_EQ(env.ternary->count, 1);
  EXPECT_EQ(TakeLog(), "Literal line 2 holds a NUL character\nError importing literal base\n");
  env.Empty();
  EXPECT_FALSE(Import(std::string("\0", 1)));
  EXPECT_EQ(env.ternary->nulLine, 1);
  EXPECT_EQ(env.ternary->count, 0);
  env.Empty();
  ASSERT_TRUE(Import("a\tb\n\x01\x01\tc\nabcd\x01\t\x01\n"));
  EXPECT_EQ(env.ternary->nulLine, 0);
  EXPECT_EQ(Words(1), "\x01\x01|c|");
  EXPECT_EQ(Words(2), "abcd\x01|\x01|");
  // A third tab is written even when the third word is empty.
  EXPECT_EQ(Exported(), "a\tb\t\n\x01\x01\tc\t\nabcd\x01\t\x01\t\n");
  std::string binary;
  // (i*31+7)%255+1 stays in 1..255, so no byte is NUL and the import must succeed; decoding each
  // tuple checks that its tokens can be read back.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 31 + 7) % 255 + 1);
  EXPECT_TRUE(Import(binary));
  for (int i = 0; i < env.ternary->count; ++i) Words(i);
}

// Lines are stored in batches: a NUL line anywhere, also first or last in a
// batch, stops the import right there, and a file without one is stored in
// its order, with words that come back unchanged.
TEST_F(StoreTest, LongLiteralFilesStopAtTheirNulLine) {
  // Both capacities are raised so that all 600 lines fit.
  env.vocab->SetCapacity(20000);
  env.ternary->SetCapacity(2000);
  // 0 means no NUL line at all; the other values put it first, at 256, 257, 512 and last.
  for (const int nulAt : {0, 1, 256, 257, 512, 600}) {
    env.Empty();
    TakeLog();
    std::string text;
    for (int i = 1; i <= 600; ++i) {
      // i*7919%1000 varies the words while letting some of them repeat across lines.
      const std::string number = std::to_string(i * 7919 % 1000);
      text += i == nulAt ? std::string("bad\0line\n", 9)
                         : "relation" + number + "\tleft word " + number + "\tr" + number + "\n";
    }
    SCOPED_TRACE(nulAt);
    EXPECT_EQ(Import(text), nulAt == 0);
    EXPECT_EQ(env.ternary->nulLine, nulAt);
    if (nulAt == 0) {
      EXPECT_EQ(env.ternary->count, 600);
      EXPECT_EQ(Exported(), text);
    } else {
      // Every line before the NUL line is kept, and none after it.
      EXPECT_EQ(env.ternary->count, nulAt - 1);
      EXPECT_EQ(TakeLog(), "Literal line " + std::to_string(nulAt) +
                               " holds a NUL character\nError importing literal base\n");
    }
  }
}

TEST_F(StoreTest, DumpListsBothArrays) {
  env.ternary->Append(tuple{env.vocab->Encode("likes"), token("ann"), token()});
  std::ostringstream os;
  env.Dump(os);
  // Vocabulary entries appear as their stored parts, here 'like' and 's', and an empty token
  // prints as ''.
  EXPECT_EQ(os.str(),
            "\nVocabulary of 1 tuples\n"
            "0: 'like';  's'\n"
            "\nTernary of 1 tuples\n"
            "0: 'likes';  'ann';  '';\n");
}

TEST_F(StoreTest, RelationCountCountsDistinctNames) {
  const struct {
    const char* text;
    int relations;
  } cases[] = {
      {"", 0},
      {"\n\n", 0},
      {"r\ta\tb\n", 1},
      {"r\ta\tb\nr\tc\td\n\nr\n", 1},
      {"likes\ta\nr\tb\nlikes\tc\n\tx\ty\n", 2},
  };
  for (const auto& c : cases) {
    // Blank lines and an empty relation slot add no name, so the last case counts only likes and
    // r.
    env.Empty();
    ASSERT_TRUE(Import(c.text));
    EXPECT_EQ(env.RelationCount(), c.relations) << c.text;
  }
}

TEST_F(StoreTest, EmptyKeepsCapacitiesAndPairOrder) {
  env.ternary->SetCapacity(3);
  env.pairOrder = 2;
  ASSERT_TRUE(Import("likes\tannabelle\tbob\n"));
  env.vocab->full = true;
  env.ternary->full = true;
  TakeLog();
  // Empty resets the counts and full flags but keeps capacities, pairOrder and the tree object,
  // whose root becomes null; entry numbering starts again from the beginning.
  env.Empty();
  EXPECT_EQ(TakeLog(), "Norek environment emptied\n");
  EXPECT_EQ(env.vocab->count, 0);
  EXPECT_EQ(env.ternary->count, 0);
  EXPECT_FALSE(env.vocab->full);
  EXPECT_FALSE(env.ternary->full);
  EXPECT_EQ(env.vocab->capacity, 250);
  EXPECT_EQ(env.ternary->capacity, 3);
  EXPECT_EQ(env.pairOrder, 2);
  ASSERT_NE(env.vocab->tree, nullptr);
  EXPECT_EQ(env.vocab->tree->root, nullptr);
  EXPECT_EQ(env.vocab->Encode("annabelle"), token::OfEntry(1));
}

TEST(EnvironmentConstruction, StartsWithTheGivenCapacities) {
  // A new Environment has no tree yet, links its ternary base to its own vocabulary and leaves the
  // shared env untouched.
  Environment local(5, 7, false);
  EXPECT_EQ(local.vocab->capacity, 5);
  EXPECT_EQ(local.ternary->capacity, 7);
  EXPECT_EQ(local.vocab->tree, nullptr);
  EXPECT_EQ(local.ternary->vocab, local.vocab.get());
  EXPECT_EQ(local.pairOrder, 1);
  EXPECT_EQ(env.vocab->capacity, 250);
  EXPECT_NE(env.vocab->tree, nullptr);
}

}  // namespace
