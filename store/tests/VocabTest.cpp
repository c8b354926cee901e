#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DBErrorCodes.h"
#include "StoreFixture.h"
#include "Vocab.h"

namespace {

tpair Entry(const Vocab& v, int i) { return v.items[i]; }

TEST_F(StoreTest, ShortWordsNeedNoEntries) {
  Vocab& v = *env.vocab;
  EXPECT_EQ(v.Encode(""), token());
  EXPECT_EQ(v.Decode(token()), "");
  EXPECT_EQ(v.Encode("abcd"), token("abcd"));
  EXPECT_EQ(v.count, 0);
}

TEST_F(StoreTest, LongWordsBecomeChainsOfEntries) {
  Vocab& v = *env.vocab;
  const token five = v.Encode("abcde");
  EXPECT_EQ(v.count, 1);
  EXPECT_EQ(five, token::OfEntry(0));
  EXPECT_TRUE((Entry(v, 0) == tpair{token("abcd"), token("e")}));
  EXPECT_EQ(v.Encode("abcde"), five);
  EXPECT_EQ(v.count, 1);

  const token nine = v.Encode("abcdefghi");
  ASSERT_EQ(v.count, 3);
  EXPECT_TRUE((Entry(v, 1) == tpair{token("efgh"), token("i")}));
  EXPECT_TRUE((Entry(v, 2) == tpair{token("abcd"), token::OfEntry(1)}));
  EXPECT_EQ(nine, token::OfEntry(2));
  EXPECT_EQ(v.Decode(nine), "abcdefghi");
  EXPECT_EQ(v.Brief(nine), "abcd...");
  EXPECT_EQ(v.Brief(v.Encode("abcdefgh")), "abcdefgh");
  EXPECT_EQ(v.Brief(token("xy")), "xy");
}

// Every word must come back from Decode, and encoding it again must add
// nothing, with the tree on and off.
TEST_F(StoreTest, EncodeDecodeRoundTripWithAndWithoutTree) {
  const std::vector<std::string> words = {"",
                                          "a",
                                          "abcd",
                                          "abcde",
                                          "abcdefgh",
                                          "abcdefghi",
                                          "abcdefghij",
                                          "hello world",
                                          "  blanks  ",
                                          "Case",
                                          "case",
                                          "\xe4\xf6\xfc-bytes",
                                          std::string(40, 'x'),
                                          std::string(41, 'x')};
  for (bool withTree : {true, false}) {
    SCOPED_TRACE(withTree ? "tree" : "no tree");
    Vocab v(250, withTree);
    std::vector<token> tokens;
    for (const std::string& w : words) tokens.push_back(v.Encode(w.c_str()));
    const int count = v.count;
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(std::string(v.Decode(tokens[i])), words[i]);
      EXPECT_EQ(v.Encode(words[i].c_str()), tokens[i]) << words[i];
    }
    EXPECT_EQ(v.count, count);
  }
}

// The chains of entries a vocabulary must hold, made the plain way: pieces
// from the tail forwards, each looked up among all entries made so far.
class ChainModel {
 public:
  token Encode(const std::string& word) {
    if (word.size() <= 4) return token(word.c_str());
    token rest(word.c_str() + (word.size() - 1) / 4 * 4);
    for (std::size_t start = (word.size() - 1) / 4 * 4; start >= 4; start -= 4) {
      const token piece(word.substr(start - 4, 4).c_str());
      const auto key = std::make_pair(piece.value, rest.value);
      auto found = entries_.find(key);
      if (found == entries_.end()) {
        found = entries_.emplace(key, static_cast<int>(order.size())).first;
        order.push_back(tpair{piece, rest});
      }
      rest = token::OfEntry(found->second);
    }
    return rest;
  }

  std::vector<tpair> order;  // the entries in the order they were made

 private:
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> entries_;
};

// Encode, with the tree on (a hash index) and off (a search of every
// entry), stores exactly the model's entries in the model's order and gives
// its tokens: across many batches of new entries, words that share their
// tails and words met again, also after a rebuild has made the index afresh.
TEST_F(StoreTest, EncodeStoresTheChainsOfThePlainWay) {
  std::mt19937 random(20261216);
  const char* const tails[] = {"", "s", "ing", "tion", "ation", "ness"};
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) {
    // Three letters only, so that pieces and whole tails recur.
    std::string word(1 + random() % 14, 'a');
    for (char& c : word) c = static_cast<char>('a' + random() % 3);
    words.push_back(word + tails[random() % 6]);
    if (random() % 4 == 0) words.push_back(words[random() % words.size()]);
  }
  ChainModel model;
  std::vector<token> expected;
  for (const std::string& w : words) expected.push_back(model.Encode(w));
  ASSERT_GT(model.order.size(), 1000u);

  for (bool withTree : {true, false}) {
    SCOPED_TRACE(withTree ? "tree" : "no tree");
    Vocab v(100000, withTree);
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < words.size(); ++i) {
        ASSERT_EQ(v.Encode(words[i].c_str()), expected[i]) << words[i];
      }
      ASSERT_EQ(v.count, static_cast<int>(model.order.size()));
      for (int i = 0; i < v.count; ++i) ASSERT_TRUE(Entry(v, i) == model.order[i]) << i;
      v.RebuildTree();
    }
  }
}

TEST_F(StoreTest, FullVocabularyWithTreeRefusesEvenKnownWords) {
  Vocab withTree(1, true);
  const token known = withTree.Encode("abcdefg");
  try {
    withTree.Encode("abcdefg");
    ADD_FAILURE() << "no DBError";
  } catch (const DBError& e) {
    EXPECT_EQ(e.code, DBErrorCode::Capacity);
  }
  EXPECT_TRUE(withTree.full);
  EXPECT_EQ(withTree.count, 1);
  EXPECT_EQ(withTree.Decode(known), "abcdefg");

  Vocab withoutTree(1, false);
  const token again = withoutTree.Encode("abcdefg");
  EXPECT_EQ(withoutTree.Encode("abcdefg"), again);
  EXPECT_FALSE(withoutTree.full);
  EXPECT_THROW(withoutTree.Encode("other word"), DBError);
  EXPECT_TRUE(withoutTree.full);
}

TEST_F(StoreTest, LongWordFillingTheVocabularyKeepsItsRestEntries) {
  Vocab v(2, true);
  EXPECT_THROW(v.Encode("abcdefghijklm"), DBError);  // needs three entries
  EXPECT_EQ(v.count, 2);
  EXPECT_TRUE(v.full);
}

// A word, or the last piece of one, whose packed value would read as a
// reference (it starts with the byte 1) is held in a short entry and comes
// back exactly; its token stays the same when it is encoded again.
TEST_F(StoreTest, WordsThatPackLikeReferencesAreHeldInEntries) {
  struct Case {
    std::string word;
    int entries;  // entries the word needs
  };
  const Case cases[] = {
      {"\x01", 1},
      {"\x01\x01", 1},
      {"\x01\x01\x01", 1},
      {"abcdefgh\x01", 3},
      {"abcd\x01\x01\x01", 2},
      {"\x01\x01\x01\x01", 0},
      {"\x01"
       "abc",
       0},
      {"\x01\x01\x01\x01\x01", 2},
  };
  for (bool withTree : {true, false}) {
    for (const Case& c : cases) {
      Vocab v(10, withTree);
      const token t = v.Encode(c.word.c_str());
      EXPECT_EQ(v.count, c.entries) << c.word.size();
      EXPECT_EQ(t.IsRef(), c.entries > 0);
      EXPECT_EQ(std::string(v.Decode(t)), c.word);
      EXPECT_EQ(v.Encode(c.word.c_str()), t);
      EXPECT_EQ(v.count, c.entries);
      for (int i = 0; i < v.count; ++i) {
        const tpair& e = Entry(v, i);
        EXPECT_TRUE(!e.first.IsRef() || Vocab::IsShortEntry(e));
      }
    }
  }
  EXPECT_EQ(TakeLog(), "");
  // A short entry orders like its text: before every printable word, and a
  // prefix before its extensions.
  Vocab& v = *env.vocab;
  const token one = v.Encode("\x01");
  const token two = v.Encode("\x01\x01");
  EXPECT_TRUE(v.Less(one, two, 0));
  EXPECT_FALSE(v.Less(two, one, 0));
  EXPECT_TRUE(v.Less(one, v.Encode("a"), 0));
  EXPECT_FALSE(v.Equal(one, two));
  EXPECT_EQ(std::string(v.Brief(one)), "\x01");
}

// A database file keeps short entries and the tokens of every other word:
// a word longer than four characters is entry 0 as before.
TEST_F(StoreTest, ShortEntriesSurviveTheDatabaseFile) {
  Vocab& v = *env.vocab;
  const token five = v.Encode("abcde");
  EXPECT_EQ(five, token::OfEntry(0));
  const token odd = v.Encode("\x01\x01");
  const token tail = v.Encode("xyzw\x01");
  env.ternary->Append(tuple{five, odd, tail});
  std::stringstream file;
  env.Save(file);
  EXPECT_NE(file.str().find("\n16842752 0\n"), std::string::npos);
  env.Empty();
  // Open puts a store of its own in place: the vocabulary is reached anew.
  ASSERT_TRUE(env.Open(file));
  const Vocab& opened = *env.vocab;
  EXPECT_EQ(std::string(opened.Decode(env.ternary->items[0].rel)), "abcde");
  EXPECT_EQ(std::string(opened.Decode(env.ternary->items[0].left)), "\x01\x01");
  EXPECT_EQ(std::string(opened.Decode(env.ternary->items[0].right)), "xyzw\x01");
  EXPECT_EQ(env.ternary->items[0].rel, five);
  // A reference-valued head is sound only in the short entry's form.
  std::istringstream broken("Vocabulary\n16777216 5\n\nTernary\n\n");
  env.Empty();
  EXPECT_FALSE(env.Open(broken));
  EXPECT_EQ(env.vocab->count, 0);
}

// Every stored word comes back exactly, however long it is and however
// alike its pieces are.
TEST_F(StoreTest, LongWordsComeBackExactly) {
  Vocab& v = *env.vocab;
  v.SetCapacity(20000);
  std::vector<std::string> words = {std::string(996, 'w'),        std::string(1000, 'w'),
                                    std::string(1000, 'v') + "!", std::string(1004, 'u'),
                                    std::string(4001, 'x'),       std::string(20000, 'y')};
  std::string varied;
  for (int i = 0; i < 20000; ++i) varied += static_cast<char>('a' + (i * 7) % 26);
  words.push_back(varied);
  std::vector<token> tokens;
  for (const std::string& w : words) tokens.push_back(v.Encode(w.c_str()));
  const int entries = v.count;
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(std::string(v.Decode(tokens[i])), words[i]) << words[i].size();
    EXPECT_EQ(v.Encode(words[i].c_str()), tokens[i]) << words[i].size();
  }
  EXPECT_EQ(v.count, entries);
}

TEST_F(StoreTest, EqualIsWordIdentityOneLevelDeep) {
  Vocab& v = *env.vocab;
  const token ref = v.Encode("abcde");
  EXPECT_FALSE(v.Equal(ref, token("abcd")));
  EXPECT_FALSE(v.Equal(token("abcd"), ref));
  EXPECT_TRUE(v.Equal(ref, ref));
  EXPECT_TRUE(v.Equal(token("ab"), token("ab")));
  EXPECT_FALSE(v.Equal(token("ab"), token("abc")));
  // An entry appended by hand with the same content is the same word.
  v.Append(Entry(v, 0));
  EXPECT_TRUE(v.Equal(ref, token::OfEntry(1)));
}

// The order the pieces give: the words as packed four-character pieces,
// a word that has ended repeating its last piece, compared over 21 levels.
// -1, 0 (unordered) or 1.
int PieceOrder(const std::string& a, const std::string& b) {
  auto piece = [](const std::string& w, std::size_t level) {
    const std::size_t last = w.size() <= 4 ? 0 : (w.size() - 1) / 4;
    const std::string p = w.substr(std::min(level, last) * 4, 4);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value = value << 8 | (i < p.size() ? static_cast<unsigned char>(p[i]) : 0u);
    }
    return value;
  };
  for (std::size_t level = 0; level < 21; ++level) {
    if (piece(a, level) != piece(b, level)) return piece(a, level) < piece(b, level) ? -1 : 1;
  }
  return 0;
}

// Whether Less agrees, for every pair of `words` (encoded into `v`), with
// the piece order and, where that leaves them unordered, with the order of
// their texts; otherwise the first pair where it does not.
::testing::AssertionResult LessAgreesWithBothOrders(Vocab& v,
                                                    const std::vector<std::string>& words) {
  std::vector<token> tokens;
  for (const std::string& w : words) tokens.push_back(v.Encode(w.c_str()));
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t j = 0; j < words.size(); ++j) {
      const int pieces = PieceOrder(words[i], words[j]);
      const bool expected = pieces != 0 ? pieces < 0 : words[i] < words[j];
      if (v.Less(tokens[i], tokens[j], 0) != expected) {
        return ::testing::AssertionFailure() << "'" << words[i] << "' / '" << words[j] << "'";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Less keeps the order of the pieces wherever it orders two words and
// orders only the rest by the whole texts.
TEST_F(StoreTest, LessKeepsThePieceOrderAndOrdersItsTiesByText) {
  Vocab& v = *env.vocab;
  const std::string shared(84, 'p');
  std::vector<std::string> words = {"pear",        "apple",        "apples",      "applesauce",
                                    "b",           "banana",       "ban",         "",
                                    "bananarama",  "zz",           "applesaucer", "Apple",
                                    "apple pie",   "abcdabcdabcd", "abcdabcd",    "abcdabcdabce",
                                    "abcd",        "abcda",        "abcdefgh",    "abcdefghabcd",
                                    "abcdefghi",   shared + "a",   shared + "b",  shared + "aa",
                                    shared + "ab", shared,         shared + "pp", "abcdabcda"};
  EXPECT_TRUE(LessAgreesWithBothOrders(v, words));
  // The cases that tell the two orders apart.
  EXPECT_TRUE(v.Less(v.Encode("abcda"), token("abcd"), 0));
  EXPECT_TRUE(v.Less(token("abcd"), v.Encode("abcdabcd"), 0));
  EXPECT_FALSE(v.Less(v.Encode("abcdabcd"), token("abcd"), 0));
  EXPECT_TRUE(v.Less(v.Encode((shared + "a").c_str()), v.Encode((shared + "b").c_str()), 0));
}

// Words far longer than the pieces the order looks at, many of them alike
// in every piece: Less agrees with the two orders for every pair, also when
// it answers from the tree's positions.
TEST_F(StoreTest, LessOrdersLongAlikeWordsByText) {
  Vocab& v = *env.vocab;
  v.SetCapacity(20000);
  std::vector<std::string> words;
  for (int n = 1; n <= 160; n += 3) words.push_back(std::string(n, 'x'));
  for (int n = 80; n <= 400; n += 40) {
    for (const char* end : {"", "a", "xa", "x", "zz"}) {
      words.push_back(std::string(n, 'q') + end);
      words.push_back(std::string(n, 'x') + end);
    }
  }
  EXPECT_TRUE(LessAgreesWithBothOrders(v, words));
}

// Words arriving in sorted order no longer make the tree a list: its depth
// stays within the bound, silently, and every word is found again.
TEST_F(StoreTest, SortedWordsKeepTheTreeShallow) {
  Vocab& v = *env.vocab;
  v.SetCapacity(30000);
  std::vector<std::string> words;
  for (int i = 0; i < 10000; ++i) {
    std::string digits = std::to_string(i);
    words.push_back("word" + std::string(6 - digits.size(), '0') + digits);
  }
  std::vector<token> tokens;
  for (const std::string& w : words) tokens.push_back(v.Encode(w.c_str()));
  v.SyncTree();
  EXPECT_LE(v.TreeLevels(), DepthBound(v.tree->nodes) + 1);
  EXPECT_EQ(TakeLog(), "");
  const int entries = v.count;
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(v.Encode(words[i].c_str()), tokens[i]);
    if (i > 0) {
      EXPECT_TRUE(v.Less(tokens[i - 1], tokens[i], 0)) << words[i];
    }
  }
  EXPECT_EQ(v.count, entries);
}

// Words that agree in a long prefix are still ordered by the rest, however
// many pieces they share.
TEST_F(StoreTest, LessOrdersWordsWithLongCommonPrefixes) {
  Vocab& v = *env.vocab;
  const std::string prefix(84, 'p');
  const token a = v.Encode((prefix + "a").c_str());
  const token b = v.Encode((prefix + "b").c_str());
  const token longer = v.Encode((prefix + "aa").c_str());
  EXPECT_TRUE(v.Less(a, b, 0));
  EXPECT_FALSE(v.Less(b, a, 0));
  EXPECT_TRUE(v.Less(a, longer, 0));
  EXPECT_TRUE(v.Less(longer, b, 0));
  EXPECT_FALSE(v.Less(a, a, 0));
  EXPECT_FALSE(v.Equal(a, b));
}

// The tree, brought up to date after a rebuild and more words, holds every
// word once, in order.
TEST_F(StoreTest, SyncedTreeHoldsEveryWordOnceInOrder) {
  Vocab& v = *env.vocab;
  v.SetCapacity(20000);
  auto word = [](int i) { return "w" + std::to_string((i * 7919) % 3001) + "-long"; };
  for (int i = 0; i < 2000; ++i) v.Encode(word(i).c_str());
  v.RebuildTree();
  for (int i = 1000; i < 4000; ++i) v.Encode(word(i).c_str());
  struct Keys : SortFoid<token2> {
    std::vector<token> seen;
    void Visit(node<token2>* n) override { seen.push_back(n->value->tok); }
  } keys;
  v.SyncTree();
  keys.Walk(v.tree->root, 1, 0);
  EXPECT_EQ(static_cast<int>(keys.seen.size()), v.count);
  for (std::size_t i = 1; i < keys.seen.size(); ++i) {
    EXPECT_TRUE(v.Less(keys.seen[i - 1], keys.seen[i], 0)) << i;
  }
  EXPECT_LE(v.TreeLevels(), DepthBound(v.tree->nodes) + 1);
}

// A balanced tree must still find every word: words that share a long
// prefix get no second entry when they are encoded again after a rebuild.
TEST_F(StoreTest, RebuiltTreeFindsWordsWithLongCommonPrefixes) {
  Vocab& v = *env.vocab;
  const std::string prefix(84, 'p');
  std::vector<token> tokens;
  for (const char* end : {"a", "b", "c", "d", "e"}) {
    tokens.push_back(v.Encode((prefix + end).c_str()));
  }
  const int entries = v.count;
  v.RebuildTree();
  int i = 0;
  for (const char* end : {"a", "b", "c", "d", "e"}) {
    EXPECT_EQ(v.Encode((prefix + end).c_str()), tokens[i++]) << end;
  }
  EXPECT_EQ(v.count, entries);
}

// A growable vocabulary with its tree on takes words beyond its starting
// capacity and gives every one back; the tree keeps one key per word.
TEST_F(StoreTest, GrowableVocabularyTakesEveryWordBeyondItsCapacity) {
  Vocab v(1, true);
  v.growable = true;
  std::vector<token> tokens;
  for (int i = 0; i < 3000; ++i)
    tokens.push_back(v.Encode(("long word " + std::to_string(i)).c_str()));
  EXPECT_GE(v.capacity, v.count);
  EXPECT_FALSE(v.full);
  for (int i = 0; i < 3000; ++i) {
    EXPECT_EQ(v.Encode(("long word " + std::to_string(i)).c_str()).value, tokens[i].value);
    EXPECT_EQ(v.Decode(tokens[i]), ("long word " + std::to_string(i)).c_str());
  }
  EXPECT_EQ(v.MaxCapacity(), Vocab::kMaxCapacity);
}

TEST_F(StoreTest, TheStoreIsFixedUntilGrowthIsSwitchedOn) {
  EXPECT_FALSE(env.vocab->growable || env.ternary->growable) << "the program's store is fixed";
  Environment store(1, 1, true);
  EXPECT_THROW(store.vocab->Encode("longer word"), DBError);
  store.ternary->Append(tuple{});
  EXPECT_THROW(store.ternary->Append(tuple{}), DBError);
  store.SetGrowth(true);
  EXPECT_EQ(store.vocab->Decode(store.vocab->Encode("longer word")), "longer word");
  store.ternary->Append(tuple{});
  EXPECT_EQ(store.ternary->count, 2);
  store.SetGrowth(false);
  EXPECT_THROW(store.ternary->Append(tuple{}), DBError);
}

// DecodeInto appends exactly what Decode gives, and nothing for a chain
// that loops.
TEST_F(StoreTest, DecodeIntoAppendsTheDecodedText) {
  Vocab& v = *env.vocab;
  std::string text = "x";
  for (const char* word : {"", "ab", "abcd", "abcde", "a longer word of many pieces"}) {
    const token t = v.Encode(word);
    v.DecodeInto(t, text);
    EXPECT_EQ(text, std::string("x") + word);
    text = "x";
  }
  const int loop = v.count;
  v.Append(tpair{token("abcd"), token::OfEntry(loop + 1)});
  v.Append(tpair{token("efgh"), token::OfEntry(loop)});
  v.DecodeInto(token::OfEntry(loop), text);
  EXPECT_EQ(text, "x");
}

// Tokens held elsewhere may outlive the entries they name (the store was
// emptied): they read as the empty word and never reach past `count`.
TEST_F(StoreTest, ReferencesBeyondCountReadAsEmpty) {
  Vocab& v = *env.vocab;
  const token held = v.Encode("abcdefghijkl");
  env.Empty();
  const token beyond(16843008u);
  for (token t : {held, beyond}) {
    EXPECT_EQ(v.Decode(t), "");
    EXPECT_EQ(v.Brief(t), "");
    EXPECT_FALSE(v.Less(t, token(), 0));
    EXPECT_TRUE(v.Less(t, token("a"), 0));
    EXPECT_FALSE(v.Equal(t, token()));
  }
  EXPECT_TRUE(v.Equal(held, held));
}

// Entries changed by hand into a loop: every walk along the chain still
// ends, at the decode limit or at the order's depth limit.
TEST_F(StoreTest, LoopingChainsEnd) {
  Vocab& v = *env.vocab;
  v.Append(tpair{token("abcd"), token::OfEntry(1)});
  v.Append(tpair{token("efgh"), token::OfEntry(0)});
  EXPECT_EQ(v.Decode(token::OfEntry(0)), "");
  EXPECT_EQ(v.Brief(token::OfEntry(0)), "abcd...");
  EXPECT_FALSE(v.Less(token::OfEntry(0), token::OfEntry(0), 0));
  EXPECT_TRUE(v.Less(token::OfEntry(0), token::OfEntry(1), 0));
  EXPECT_EQ(v.RebuildTree(), 2);
}

TEST_F(StoreTest, RebuildTreeBalancesAndLogsTheLevels) {
  Vocab& v = *env.vocab;
  EXPECT_EQ(v.RebuildTree(), 0);
  EXPECT_EQ(TakeLog(), "Tree balanced, now with 0 levels\n");
  // Seven words encoded in order make a list-shaped tree of seven levels.
  for (const char* w : {"aaaaa", "bbbbb", "ccccc", "ddddd", "eeeee", "fffff", "ggggg"}) v.Encode(w);
  EXPECT_EQ(v.TreeLevels(), 7);
  EXPECT_EQ(v.RebuildTree(), 3);
  EXPECT_EQ(TakeLog(), "Tree balanced, now with 3 levels\n");
  EXPECT_EQ(v.TreeLevels(), 3);
  EXPECT_EQ(v.tree->nodes, 7);
  EXPECT_EQ(v.Encode("ddddd"), token::OfEntry(3));
  EXPECT_EQ(v.count, 7);
}

TEST_F(StoreTest, RebuildTreeKeepsOneKeyPerWord) {
  Vocab& v = *env.vocab;
  v.Encode("abcdef");
  v.Append(Entry(v, 0));  // a second entry with the same word
  v.RebuildTree();
  v.SyncTree();
  EXPECT_EQ(v.tree->nodes, 1);
  EXPECT_EQ(v.Encode("abcdef"), token::OfEntry(0));
  Vocab none(5, false);
  EXPECT_EQ(none.RebuildTree(), 0);
  EXPECT_EQ(none.TreeLevels(), 0);
}

TEST_F(StoreTest, TreePrintsKeysBriefly) {
  Vocab& v = *env.vocab;
  v.Encode("abcdefghijk");
  std::ostringstream os;
  v.SyncTree();
  v.tree->Print(os);
  EXPECT_EQ(os.str(),
            "\nBinary tree of 2 nodes, root is efghijk\n"
            "Node abcd...: \tlinks: efghijk\t--\t--\n"
            "Node efghijk: \tlinks: --\tabcd...\t--\n");
}

TEST_F(StoreTest, CapacityAtOrAboveThePackedRangeIsRefused) {
  Vocab& v = *env.vocab;
  EXPECT_FALSE(v.SetCapacity(16843009));
  EXPECT_EQ(v.capacity, 250);
  EXPECT_EQ(TakeLog(), "Vocabulary capacity 16843009 refused, the limit is 16843008\n");
  EXPECT_FALSE(v.SetCapacity(2147483647));
  EXPECT_THROW(Vocab(16843009, true), std::length_error);
  EXPECT_THROW(Vocab(-1, true), std::length_error);
  EXPECT_TRUE(v.SetCapacity(300));
  EXPECT_EQ(v.capacity, 300);
}

TEST_F(StoreTest, LargestCapacityIsAccepted) {
  Vocab& v = *env.vocab;
  ASSERT_TRUE(v.SetCapacity(Vocab::kMaxCapacity));
  EXPECT_EQ(v.capacity, 16843008);
  EXPECT_TRUE(v.SetCapacity(250));
}

TEST_F(StoreTest, SetCapacityKeepsEntriesAndTree) {
  Vocab& v = *env.vocab;
  const token t = v.Encode("abcdefghi");
  EXPECT_TRUE(v.SetCapacity(2));
  EXPECT_EQ(v.capacity, 2);
  EXPECT_TRUE(v.SetCapacity(1));  // below count: nothing changes
  EXPECT_EQ(v.capacity, 2);
  EXPECT_EQ(v.Decode(t), "abcdefghi");
}

TEST_F(StoreTest, VocabularyPrintHookUsesTheTokenPrinter) {
  Vocab& v = *env.vocab;
  v.Encode("abcdefghi");
  std::ostringstream os;
  v.PrintElem(os, Entry(v, 0));
  v.PrintElem(os, Entry(v, 1));
  EXPECT_EQ(os.str(), "'efgh';  'i'\n'abcd';  0\n");
}

}  // namespace

namespace {

// `n` words of 1 to 24 characters over a small alphabet, so that words
// share tails and pieces, with repeats.
std::vector<std::string> RandomWords(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> words;
  for (int i = 0; i < n; ++i) {
    std::string w(1 + random() % 24, 'a');
    for (char& c : w) c = static_cast<char>('a' + random() % 3);
    words.push_back(w);
  }
  return words;
}

}  // namespace

// The index made afresh on open and on a rebuild: with entries repeated by
// hand, every word is found at its first entry and nothing is added.
TEST_F(StoreTest, RebuiltIndexFindsTheFirstEntryOfEveryWord) {
  Vocab v(16, true);
  v.growable = true;
  const std::vector<std::string> words = RandomWords(3000, 7);
  std::vector<token> tokens;
  for (const std::string& w : words) tokens.push_back(v.Encode(w.c_str()));
  const int distinct = v.count;
  for (int i = 0; i < distinct; i += 3) v.Append(Entry(v, i));
  v.RebuildTree();
  const int count = v.count;
  for (std::size_t k = 0; k < words.size(); ++k) EXPECT_EQ(v.Encode(words[k].c_str()), tokens[k]);
  EXPECT_EQ(v.count, count);
  v.SyncTree();
  EXPECT_EQ(v.tree->nodes, distinct);
  // Dropping entries rebuilds the index over the rest.
  v.DropEntriesFrom(distinct / 2);
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (tokens[k].IsRef() && tokens[k].Entry() < distinct / 2) {
      EXPECT_EQ(v.Encode(words[k].c_str()), tokens[k]);
    }
  }
}

// Warming before encoding and decoding in batches changes no entry, no
// token and no text.
TEST_F(StoreTest, WarmingChangesNothing) {
  Vocab plain(16, true), warmed(16, true);
  plain.growable = warmed.growable = true;
  const std::vector<std::string> words = RandomWords(4000, 11);
  std::vector<token> tokens;
  for (std::size_t from = 0; from < words.size(); from += 100) {
    std::vector<const char*> batch;
    for (std::size_t k = from; k < words.size() && k < from + 100; ++k)
      batch.push_back(words[k].c_str());
    warmed.Warm(batch.data(), batch.size());
    for (const char* w : batch) {
      tokens.push_back(warmed.Encode(w));
      ASSERT_EQ(plain.Encode(w), tokens.back()) << w;
    }
  }
  ASSERT_EQ(warmed.count, plain.count);
  for (int i = 0; i < plain.count; ++i) EXPECT_EQ(Entry(warmed, i), Entry(plain, i));
  warmed.WarmDecode(tokens.data(), tokens.size());
  for (std::size_t k = 0; k < words.size(); ++k)
    EXPECT_EQ(std::string(warmed.Decode(tokens[k])), words[k]);
}
