// The vocabulary's whole-word index: it must store exactly the entries the
// search by content stores, in the same order, whatever words share their
// heads and tails, across a save and an open; and a vocabulary read in a
// form Encode does not make is still searched by content.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "Vocab.h"

namespace {

// Words of one to forty characters that share heads, tails and middles:
// every head and every tail of a long word, the word with one character
// changed at each place, and the same with a last piece that packs like a
// reference (held in a short entry).
std::vector<std::string> AlikeWords() {
  const std::string whole = "<http://example.org/resource/Abcdefghij>";
  std::vector<std::string> words;
  for (std::size_t n = 1; n <= whole.size(); ++n) {
    words.push_back(whole.substr(0, n));
    words.push_back(whole.substr(whole.size() - n));
    std::string changed = whole.substr(0, n);
    changed[n - 1] = 'Z';
    words.push_back(changed);
    words.push_back(whole.substr(whole.size() - n) + "\x01");
    words.push_back(whole.substr(0, n) + "\x01\x01");
  }
  return words;
}

// The tokens `v` gives the words, in their order.
std::vector<token> EncodeAll(Vocab& v, const std::vector<std::string>& words) {
  std::vector<token> tokens;
  for (const std::string& w : words) tokens.push_back(v.Encode(w.c_str()));
  return tokens;
}

TEST_F(StoreTest, AlikeWordsGetTheEntriesOfTheSearchByContentAcrossSaveAndOpen) {
  std::vector<std::string> words = AlikeWords();
  std::shuffle(words.begin(), words.end(), std::mt19937(20261217));
  const std::size_t half = words.size() / 2;
  const std::vector<std::string> before(words.begin(), words.begin() + half);
  // The second half meets each first-half word again, so that it finds
  // whole words, suffixes and short entries read from the file.
  std::vector<std::string> after(words.begin() + half, words.end());
  after.insert(after.end(), before.begin(), before.end());

  // Without a tree, the vocabulary searches every entry by content.
  Vocab reference(100000, false);
  const std::vector<token> expectedBefore = EncodeAll(reference, before);
  const std::vector<token> expectedAfter = EncodeAll(reference, after);

  env.vocab->SetCapacity(100000);
  ASSERT_EQ(EncodeAll(*env.vocab, before), expectedBefore);
  ASSERT_TRUE(OpenText(Saved()));
  ASSERT_EQ(EncodeAll(*env.vocab, after), expectedAfter);
  ASSERT_EQ(env.vocab->count, reference.count);
  for (int i = 0; i < reference.count; ++i) {
    EXPECT_TRUE(env.vocab->items[i] == reference.items[i]) << i;
  }
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(std::string(env.vocab->Decode(expectedAfter[i])), after[i]);
  }
}

std::string Line(std::uint32_t first, std::uint32_t second) {
  return std::to_string(first) + " " + std::to_string(second) + "\n";
}

// A file may hold the same entry twice: the lowest of them is the one found,
// and a chain through the other is not the word's chain. Entries Encode does
// not make (a first piece of fewer than four characters) are kept as read.
TEST_F(StoreTest, AVocabularyReadWithRepeatedEntriesIsSearchedByContent) {
  const std::uint32_t fghi = token::Pack("fghi");
  const std::uint32_t j = token::Pack("j");
  struct Case {
    const char* name;
    std::string entries;
    const char* levels;  // of the tree over the distinct entries
  };
  const Case cases[] = {
      {"repeated entry",
       Line(fghi, j) + Line(fghi, j) + Line(token::Pack("abcd"), 2) +
           Line(token::Pack("klmn"), token::Pack("o")),
       "Tree balanced, now with 2 levels\n"},
      {"short first piece",
       Line(fghi, j) + Line(token::Pack("ab"), token::Pack("cd")) + Line(token::Pack("abcd"), 2) +
           Line(token::Pack("klmn"), token::Pack("o")),
       "Tree balanced, now with 3 levels\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenText("Vocabulary\n" + c.entries + "\nTernary\n\n"));
    EXPECT_NE(TakeLog().find(c.levels), std::string::npos);
    Vocab& v = *env.vocab;
    EXPECT_EQ(v.Encode("fghij"), token::OfEntry(0));
    EXPECT_EQ(v.Encode("klmno"), token::OfEntry(3));
    EXPECT_EQ(v.count, 4);
    // The word's chain runs through entry 0, which entry 2 does not name
    // (though in the first case its text is the word's).
    EXPECT_EQ(v.Encode("abcdfghij"), token::OfEntry(4));
    EXPECT_EQ(v.count, 5);
    EXPECT_EQ(std::string(v.Decode(token::OfEntry(4))), "abcdfghij");
    EXPECT_EQ(v.Encode("abcdfghij"), token::OfEntry(4));
    // Emptied, the vocabulary takes words the usual way again.
    env.Empty();
    EXPECT_EQ(env.vocab->Encode("abcdfghij"), token::OfEntry(1));
    EXPECT_EQ(env.vocab->Encode("fghij"), token::OfEntry(0));
  }
}

}  // namespace
