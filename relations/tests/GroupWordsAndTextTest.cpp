// Two shortcuts of large operator runs against the answers they stand for:
// the group word sieve against IsGroupToken, and the printed lines of a
// temporary relation against the words Vocab::Decode gives.
#include <string>
#include <vector>

#include "GroupWordSieve.h"
#include "OperatorTestSupport.h"
#include "PairText.h"
#include "Parallel.h"

namespace {

using GroupWordsAndTextTest = RelationsTest;

// Tokens of every kind a sieve or a printed line meets: packed words (some
// beginning with "_G"), one-entry and longer words, group words of both
// kinds, a word whose first piece begins with "_G" but whose chain is
// damaged (it decodes to nothing), a short entry, the empty word and a
// reference beyond the entries in use.
std::vector<token> TokensOfEveryKind() {
  std::vector<token> tokens;
  for (const char* word : {"", "a", "_G", "_G1", "_Gxy", "_G123", "_G12345678", "abcdefgh", "abcde",
                           "abcdefghi", "longer than twelve", "\x01", "\x01x", "_Hxxx", "_g123"}) {
    tokens.push_back(W(word));
  }
  // An entry "_Gab" whose rest names a higher entry: its chain does not
  // descend, so the word decodes to nothing and is no group word.
  const int damaged = env.vocab->count;
  env.vocab->Append(tpair{token("_Gab"), token::OfEntry(damaged + 1)});
  env.vocab->Append(tpair{token("cdef"), token("g")});
  tokens.push_back(token::OfEntry(damaged));
  tokens.push_back(token::OfEntry(env.vocab->count + 5));
  return tokens;
}

TEST_F(GroupWordsAndTextTest, SieveAnswersAsIsGroupToken) {
  const std::vector<token> tokens = TokensOfEveryKind();
  // Few questions over a large vocabulary leave every question to
  // IsGroupToken; many build the sieve.
  for (const std::size_t questions : {std::size_t{0}, std::size_t{1} << 20}) {
    const GroupWordSieve sieve(questions);
    // Entries made after the sieve are asked of IsGroupToken too.
    const token later = W("_G999999");
    std::vector<token> all = tokens;
    all.push_back(later);
    for (const token& t : all) {
      SCOPED_TRACE(testing::Message()
                   << questions << " questions, token " << t.value << " '" << Text(t) << "'");
      EXPECT_EQ(sieve.IsGroup(t), IsGroupToken(t));
    }
    EXPECT_TRUE(sieve.IsGroup(later));
  }
}

// Every pair of the tokens, printed from a temporary relation large enough
// to be written in two halves on two threads and on one: each line is the
// left word, a tab, the right word, as Decode gives them.
TEST_F(GroupWordsAndTextTest, PrintedLinesHoldTheDecodedWords) {
  const std::vector<token> tokens = TokensOfEveryKind();
  TemporaryRelation result;
  for (int round = 0; round < 40; ++round) {
    for (const token& l : tokens) {
      for (const token& r : tokens) result.pairs.PushFront(tpair{l, r});
    }
  }
  std::string expected;
  for (PairList::Iter it(result.pairs); !it.AtEnd(); it.Next()) {
    const tpair& p = it.Get();
    if (p.first == nullToken) continue;
    expected += Text(p.first) + '\t' + Text(p.second) + '\n';
  }
  for (const parallel::Mode mode : {parallel::Mode::kSingle, parallel::Mode::kAlways}) {
    const parallel::Mode saved = parallel::CurrentMode();
    parallel::SetMode(mode);
    std::ostringstream printed;
    WritePairLines(result, printed);
    parallel::SetMode(saved);
    EXPECT_EQ(printed.str(), expected) << "mode " << static_cast<int>(mode);
  }
}

}  // namespace
