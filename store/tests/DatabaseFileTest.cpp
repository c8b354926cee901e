#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DBErrorCodes.h"
#include "StoreFixture.h"

namespace {

// Packed values of the words used below.
constexpr const char* kLike = "1818848101";  // 'like'
constexpr const char* kS = "1929379840";     // 's'
constexpr const char* kAnn = "1634627072";   // 'ann'
constexpr const char* kBob = "1651466752";   // 'bob'

void AddFacts() {
  Vocab& v = *env.vocab;
  env.ternary->Append(tuple{v.Encode("likes"), token("ann"), token("bob")});
  env.ternary->Append(tuple{});
  env.ternary->Append(tuple{v.Encode("is the friend of"), v.Encode("annabelle"), token("bob")});
}

// Every reference in the store names an entry in use, and every entry's
// rest lies below it: the invariants Decode and maintenance rely on.
void ExpectSoundStore() {
  const Vocab& v = *env.vocab;
  for (int i = 0; i < v.count; ++i) {
    EXPECT_FALSE(v.items[i].first.IsRef()) << i;
    if (v.items[i].second.IsRef()) {
      EXPECT_LT(v.items[i].second.Entry(), i);
    }
  }
  for (int i = 0; i < env.ternary->count; ++i) {
    const tuple& t = env.ternary->items[i];
    for (token k : {t.rel, t.left, t.right}) EXPECT_TRUE(!k.IsRef() || v.Holds(k)) << i;
  }
}

TEST_F(StoreTest, SaveOfAnEmptyStore) {
  EXPECT_EQ(Saved(), "Vocabulary\n\nTernary\n\n");
  EXPECT_EQ(TakeLog(), "Norek environment saved\n");
  EXPECT_TRUE(OpenText("Vocabulary\n\nTernary\n\n"));
  EXPECT_EQ(TakeLog(),
            "Norek environment emptied\n"
            "Vocabulary imported with 0 tuples\n"
            "Tree balanced, now with 0 levels\n"
            "Norek environment opened with 0 tuples\n");
  EXPECT_EQ(env.ternary->count, 0);
}

TEST_F(StoreTest, SaveWritesTheNumbersOfBothSections) {
  env.ternary->Append(tuple{env.vocab->Encode("likes"), token("ann"), token("bob")});
  env.ternary->Append(tuple{});
  EXPECT_EQ(Saved(), std::string("Vocabulary\n") + kLike + " " + kS + "\n\nTernary\n1 " + kAnn +
                         " " + kBob + "\n0 0 0\n\n");
}

TEST_F(StoreTest, SavedStoreReopensToIdenticalArrays) {
  AddFacts();
  const std::string file = Saved();
  std::vector<tpair> entries(env.vocab->items.get(), env.vocab->items.get() + env.vocab->count);
  std::vector<tuple> tuples(env.ternary->items.get(),
                            env.ternary->items.get() + env.ternary->count);
  TakeLog();

  ASSERT_TRUE(OpenText(file));
  EXPECT_EQ(TakeLog(),
            "Norek environment emptied\n"
            "Vocabulary imported with 6 tuples\n"
            "Tree balanced, now with 3 levels\n"
            "Norek environment opened with 3 tuples\n");
  ASSERT_EQ(env.vocab->count, static_cast<int>(entries.size()));
  ASSERT_EQ(env.ternary->count, static_cast<int>(tuples.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_TRUE(env.vocab->items[i] == entries[i]);
  for (std::size_t i = 0; i < tuples.size(); ++i) EXPECT_TRUE(env.ternary->items[i] == tuples[i]);
  // The tree was rebuilt: known words are found, not added again.
  EXPECT_EQ(env.vocab->Encode("annabelle"), tuples[2].left);
  EXPECT_EQ(env.vocab->count, static_cast<int>(entries.size()));
  EXPECT_EQ(Saved(), file);
}

// Line layout does not matter: any white space separates the numbers, and
// files written with CR LF line ends read the same.
TEST_F(StoreTest, OpenAcceptsAnyWhiteSpaceLayout) {
  const std::string pair = std::string(kLike) + " " + kS;
  const std::string triple = std::string("1 ") + kAnn + " " + kBob;
  const std::vector<std::string> files = {
      "Vocabulary\n" + pair + "\n\nTernary\n" + triple + "\n\n",
      "Vocabulary " + pair + " Ternary " + triple + " \n\t\n",
      "Vocabulary\r\n" + pair + "\r\n\r\nTernary\r\n" + triple + "\r\n\r\n",
      "  \t Vocabulary\n\t" + std::string(kLike) + "\n" + kS + "\nTernary\n1\n" + kAnn + "\n" +
          kBob + "\n\n",
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(OpenText(file));
    ASSERT_EQ(env.vocab->count, 1);
    ASSERT_EQ(env.ternary->count, 1);
    EXPECT_EQ(env.vocab->Decode(env.ternary->items[0].rel), "likes");
    EXPECT_EQ(env.vocab->Decode(env.ternary->items[0].right), "bob");
  }
}

TEST_F(StoreTest, OpenWithoutVocabularySectionLeavesTheStoreEmpty) {
  AddFacts();
  for (const std::string& file :
       {std::string(), std::string("Ternary\n1 2 3\n"), std::string("vocabulary\n\nTernary\n\n")}) {
    TakeLog();
    EXPECT_FALSE(OpenText(file));
    EXPECT_EQ(TakeLog(),
              "Norek environment emptied\n"
              "Vocabulary imported with 0 tuples\n"
              "Error opening vocabulary\n");
    EXPECT_EQ(env.vocab->count, 0);
    EXPECT_EQ(env.ternary->count, 0);
  }
}

TEST_F(StoreTest, OpenOfAFileThatCannotBeOpened) {
  std::ifstream missing(::testing::TempDir() + "no-such-folder/missing.ndb");
  EXPECT_FALSE(env.Open(missing));
  EXPECT_EQ(TakeLog(),
            "Norek environment emptied\n"
            "Vocabulary imported with 0 tuples\n"
            "Error opening vocabulary\n");
}

TEST_F(StoreTest, OpenWithoutTernarySectionKeepsTheVocabulary) {
  EXPECT_FALSE(OpenText(std::string("Vocabulary\n") + kLike + " " + kS + "\n\nTernar\n"));
  EXPECT_EQ(TakeLog(),
            "Norek environment emptied\n"
            "Vocabulary imported with 1 tuples\n"
            "Tree balanced, now with 1 levels\n"
            "Error opening ternary base\n");
  EXPECT_EQ(env.vocab->count, 1);
}

// The file is read beside the store: a full array of fixed capacity
// throws, and the store is the one before the open.
TEST_F(StoreTest, OpenBeyondTheTernaryCapacityThrowsAndKeepsTheStore) {
  AddFacts();
  const std::string before = Saved();
  std::string file = "Vocabulary\n\nTernary\n";
  for (int i = 0; i < 251; ++i) file += std::string(kAnn) + " " + kBob + " " + kAnn + "\n";
  TakeLog();
  try {
    OpenText(file);
    ADD_FAILURE() << "no DBError";
  } catch (const DBError& e) {
    EXPECT_EQ(e.code, DBErrorCode::Capacity);
  }
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(env.ternary->full);
  TakeLog();
  // Growing arrays take the whole file.
  env.SetGrowth(true);
  EXPECT_TRUE(OpenText(file + "\n"));
  env.SetGrowth(false);
  EXPECT_EQ(env.ternary->count, 251);
}

// A full vocabulary stops the read and leaves the store as it was, with a
// sound tree; no log line follows the failing read.
TEST_F(StoreTest, OpenBeyondTheVocabularyCapacityKeepsASoundTree) {
  env.vocab->SetCapacity(2);
  const std::string file = std::string("Vocabulary\n") + kLike + " " + kS + "\n" + kLike + " " +
                           kAnn + "\n" + kLike + " " + kBob + "\nTernary\n";
  EXPECT_THROW(OpenText(file), DBError);
  EXPECT_EQ(env.vocab->count, 0) << "the store before the open stays";
  EXPECT_EQ(TakeLog(), "Norek environment emptied\n");
  env.vocab->SetCapacity(3);
  EXPECT_EQ(env.vocab->Encode("likes"), token::OfEntry(0));
  EXPECT_EQ(env.vocab->Encode("likeann"), token::OfEntry(1));
  EXPECT_EQ(env.vocab->count, 2);
}

struct UnsoundFile {
  const char* what;
  std::string text;
  int entries;  // entries kept
  int tuples;   // tuples kept
  std::string log;
};

// Files that are damaged or made up: reading stops at the first unsound
// element, keeps what came before, logs where it stopped and answers false.
TEST_F(StoreTest, UnsoundDatabaseFilesAreReadOnlyAsFarAsTheyAreSound) {
  const std::string entry = std::string(kLike) + " " + kS + "\n";
  const std::string fact = std::string("1 ") + kAnn + " " + kBob + "\n";
  const std::string vocabStop = "Database file unsound at Vocabulary entry ";
  const std::string ternaryStop = "Database file unsound at Ternary tuple ";
  const std::vector<UnsoundFile> cases = {
      {"reference beyond the vocabulary", "Vocabulary\n" + entry + "Ternary\n" + fact + "2 0 0\n",
       1, 1, ternaryStop + "1"},
      {"rest pointing at its own entry", "Vocabulary\n" + entry + kLike + " 2\nTernary\n", 1, 0,
       vocabStop + "1"},
      {"rest pointing forwards", "Vocabulary\n" + std::string(kLike) + " 2\n" + entry + "Ternary\n",
       0, 0, vocabStop + "0"},
      {"rest beyond the vocabulary", "Vocabulary\n" + std::string(kLike) + " 99\nTernary\n", 0, 0,
       vocabStop + "0"},
      {"head that is a reference", "Vocabulary\n" + entry + "1 " + kS + "\nTernary\n", 1, 0,
       vocabStop + "1"},
      {"empty head", "Vocabulary\n0 " + std::string(kS) + "\nTernary\n", 0, 0, vocabStop + "0"},
      {"number above 32 bits", "Vocabulary\n" + entry + "4294967296 1\nTernary\n", 1, 0,
       vocabStop + "1"},
      {"huge number", "Vocabulary\nTernary\n1" + std::string(40, '9') + " 0 0\n", 0, 0,
       ternaryStop + "0"},
      {"entry cut short", "Vocabulary\n" + entry + kLike + "\nTernary\n", 1, 0, vocabStop + "1"},
      {"tuple cut short", "Vocabulary\n" + entry + "Ternary\n" + fact + "1 2", 1, 1,
       "Database file truncated at Ternary tuple 1"},
      {"number glued to text", "Vocabulary\n" + entry + "Ternary\n" + fact + "1 2x 3\n", 1, 1,
       ternaryStop + "1"},
      {"negative number", "Vocabulary\n" + entry + "Ternary\n-1 0 0\n", 1, 0, ternaryStop + "0"},
      {"text after the ternary base", "Vocabulary\n" + entry + "Ternary\n" + fact + "\nmore\n", 1,
       1, ternaryStop + "1"},
  };
  for (const UnsoundFile& c : cases) {
    SCOPED_TRACE(c.what);
    TakeLog();
    EXPECT_FALSE(OpenText(c.text));
    EXPECT_EQ(env.vocab->count, c.entries);
    EXPECT_EQ(env.ternary->count, c.tuples);
    EXPECT_NE(TakeLog().find(c.log + "\n"), std::string::npos);
    ExpectSoundStore();
  }
}

TEST_F(StoreTest, UnsoundVocabularyLogsBeforeTheCount) {
  EXPECT_FALSE(OpenText(std::string("Vocabulary\n") + kLike + " 5\nTernary\n"));
  EXPECT_EQ(TakeLog(),
            "Norek environment emptied\n"
            "Database file unsound at Vocabulary entry 0\n"
            "Vocabulary imported with 0 tuples\n"
            "Tree balanced, now with 0 levels\n"
            "Error opening vocabulary\n");
}

TEST_F(StoreTest, LargestTokenValueIsRead) {
  ASSERT_TRUE(OpenText("Vocabulary\nTernary\n4294967295 4294967295 0\n\n"));
  EXPECT_EQ(env.ternary->items[0].rel.value, 4294967295u);
}

// A file cut at any byte, or filled with bytes of any kind, never leaves an
// unsound store behind.
TEST_F(StoreTest, TruncatedAndBinaryFilesLeaveASoundStore) {
  AddFacts();
  const std::string file = Saved();
  for (std::size_t n = 0; n <= file.size(); ++n) {
    SCOPED_TRACE(n);
    try {
      OpenText(file.substr(0, n));
    } catch (const DBError&) {
      ADD_FAILURE() << "capacity reached";
    }
    ExpectSoundStore();
    for (int i = 0; i < env.ternary->count; ++i) env.vocab->Decode(env.ternary->items[i].left);
  }
  std::string binary;
  for (int i = 0; i < 2048; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
  for (const std::string& text : {binary, "Vocabulary\n" + binary, "Vocabulary\nTernary\n" + binary,
                                  std::string("Vocabulary\0\n\nTernary\n", 21)}) {
    EXPECT_FALSE(OpenText(text));
    ExpectSoundStore();
  }
}

// Where an Open found a damaged section is kept in the words of its log;
// a file without the sections leaves nothing to tell.
TEST_F(StoreTest, OpenKeepsThePlaceOfADamagedSection) {
  struct OpenCase {
    std::string file;
    bool opened;
    std::string fault;
  };
  const OpenCase cases[] = {
      {"", false, ""},
      {"Vocabulary\n" + std::string(kLike) + " 5\nTernary\n\n", false,
       "Database file unsound at Vocabulary entry 0"},
      {"Vocabulary\n" + std::string(kLike), false, "Database file truncated at Vocabulary entry 0"},
      {"Vocabulary\n\nTernar\n", false, ""},
      {"Vocabulary\n\nTernary\n1 2", false, "Database file truncated at Ternary tuple 0"},
      {"Vocabulary\n\nTernary\n" + std::string(kS) + " 0 0\n\n", true, ""},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(OpenText(c.file), c.opened);
    EXPECT_EQ(std::string(env.openFault), c.fault);
  }
}

// A last tuple without a line end may have lost digits: it is not kept and
// the file is reported as truncated.
TEST_F(StoreTest, LastTupleWithoutLineEndIsCut) {
  EXPECT_FALSE(OpenText(std::string("Vocabulary\nTernary\n") + kS + " " + kAnn + " " + kBob));
  EXPECT_EQ(env.ternary->count, 0);
  EXPECT_NE(TakeLog().find("Database file truncated at Ternary tuple 0\n"), std::string::npos);
}

// A saved file cut at every byte: every cut is refused, and what it leaves
// in the store is a prefix of the saved tuples with every word unchanged.
TEST_F(StoreTest, EveryTruncationIsRefusedAndKeepsAPrefix) {
  AddFacts();
  env.ternary->Append(tuple{env.vocab->Encode("is the friend of"), token("cy"), token("dan")});
  const std::string file = Saved();
  std::vector<std::vector<std::string>> words;
  for (int i = 0; i < env.ternary->count; ++i) {
    const tuple& t = env.ternary->items[i];
    words.push_back({std::string(env.vocab->Decode(t.rel)), std::string(env.vocab->Decode(t.left)),
                     std::string(env.vocab->Decode(t.right))});
  }
  for (std::size_t n = 0; n < file.size(); ++n) {
    SCOPED_TRACE("cut after " + std::to_string(n) + " bytes");
    TakeLog();
    ASSERT_FALSE(OpenText(file.substr(0, n)));
    ASSERT_LE(env.ternary->count, static_cast<int>(words.size()));
    for (int i = 0; i < env.ternary->count; ++i) {
      const tuple& t = env.ternary->items[i];
      EXPECT_EQ(std::string(env.vocab->Decode(t.rel)), words[i][0]);
      EXPECT_EQ(std::string(env.vocab->Decode(t.left)), words[i][1]);
      EXPECT_EQ(std::string(env.vocab->Decode(t.right)), words[i][2]);
    }
    ExpectSoundStore();
  }
  EXPECT_TRUE(OpenText(file));
  EXPECT_EQ(env.ternary->count, static_cast<int>(words.size()));
}

}  // namespace
