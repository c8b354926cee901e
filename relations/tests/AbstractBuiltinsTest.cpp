// What each built-in relation computes, asked directly and through the
// iterator of its BuiltinRelation wrapper.
#include <string>

#include "BuiltinsInteractive.h"
#include "OperatorTestSupport.h"
#include "Operators.h"

namespace {

// The fixture's helpers call a registered built-in's Apply, ApplyInverse and Test directly,
// turning words into tokens with W and back with Text.
class BuiltinsTest : public RelationsTest {
 protected:
  // Decoded Apply (or ApplyInverse) of `name` for `word` at `index`; "<none>"
  // for nullToken.
  std::string Apply(const char* name, const char* word, int index, bool inverse = false) {
    Abstract* a = FindAbstract(name);
    const token t = W(word);
    const token r = inverse ? a->ApplyInverse(&t, index) : a->Apply(&t, index);
    return r == nullToken ? "<none>" : Text(r);
  }
  bool Test(const char* name, const char* l, const char* r) {
    const tpair p{W(l), W(r)};
    return FindAbstract(name)->Test(&p, 0);
  }
  // Hands each word to Apply at position 0 and expects no answer while the group runs. It then
  // passes nullToken to mark the group's end and decodes the answer given there.
  std::string Feed(const char* name, const Words& words) {
    for (const auto& w : words) EXPECT_EQ(Apply(name, w.c_str(), 0), "<none>");
    const token end = nullToken;
    return Text(FindAbstract(name)->Apply(&end, 0));
  }
};

TEST_F(BuiltinsTest, WeekdaysRunFromMondayToSunday) {
  const auto weekdays = Builtin("weekdays");
  const WordPairs pairs = PairsOf(*weekdays);
  ASSERT_EQ(pairs.size(), 7u);
  EXPECT_EQ(pairs.front(), WordPair("1", "Monday"));
  EXPECT_EQ(pairs[3], WordPair("4", "Thursday"));
  EXPECT_EQ(pairs.back(), WordPair("7", "Sunday"));
  // Inverting swaps each pair's sides, so the first pair reads day first, then number.
  EXPECT_EQ(PairsOf(*OpInvert(*weekdays)).front(), WordPair("Monday", "1"));
}

TEST_F(BuiltinsTest, SqrtGivesBothRootsOfPositiveNumbers) {
  EXPECT_EQ(Apply("sqrt", "16", 0), "-4.000");
  // Position 0 gives the negative root and position 1 the positive one, each printed with three
  // decimals.
  EXPECT_EQ(Apply("sqrt", "16", 1), "4.000");
  EXPECT_EQ(Apply("sqrt", "2", 0), "-1.414");
  EXPECT_EQ(Apply("sqrt", "2", 1), "1.414");
}

TEST_F(BuiltinsTest, SqrtOfZeroHasOneValueAndOfNonNumbersNone) {
  // Zero has a single root at position 0, shown as -0.000. Negative numbers, words, the empty word
  // and ".5" give no root at all.
  EXPECT_EQ(Apply("sqrt", "0", 0), "-0.000");
  EXPECT_EQ(Apply("sqrt", "0", 1), "<none>");
  for (const char* word : {"-4", "abc", "", ".5"}) {
    EXPECT_EQ(Apply("sqrt", word, 0), "<none>") << word;
    EXPECT_EQ(Apply("sqrt", word, 1), "<none>") << word;
  }
}

TEST_F(BuiltinsTest, SqrtInverseSquaresAtBothPositions) {
  EXPECT_EQ(Apply("sqrt", "3", 0, true), "9.000");
  EXPECT_EQ(Apply("sqrt", "3", 1, true), "9.000");
  // The inverse squares even a word, which reads as 0, yet the empty word gives no answer.
  EXPECT_EQ(Apply("sqrt", "word", 0, true), "0.000");
  EXPECT_EQ(Apply("sqrt", "", 0, true), "<none>");
}

TEST_F(BuiltinsTest, LessThanComparesNumbersNotTexts) {
  EXPECT_TRUE(Test("lessthan", "2", "10"));
  EXPECT_FALSE(Test("lessthan", "10", "2"));
  EXPECT_FALSE(Test("lessthan", "", "1"));
  EXPECT_FALSE(Test("lessthan", "-1", ""));
  // A non-numeric left still counts as less than 1, while an empty word on either side makes the
  // pair fail.
  EXPECT_TRUE(Test("lessthan", "abc", "1"));
  EXPECT_FALSE(Test("lessthan", "3", "3"));
}

TEST_F(BuiltinsTest, BeginWithComparesThePrefix) {
  EXPECT_TRUE(Test("beginwith", "abcdef", "abc"));
  EXPECT_TRUE(Test("beginwith", "abc", ""));
  EXPECT_FALSE(Test("beginwith", "ab", "abc"));
  // A trailing space on the prefix does not stop "ab" from matching.
  EXPECT_TRUE(Test("beginwith", "ab", "ab "));
  EXPECT_FALSE(Test("beginwith", "xabc", "abc"));
}

TEST_F(BuiltinsTest, UniverseUnequalAndVocab) {
  EXPECT_TRUE(Test("universe", "a", "b"));
  EXPECT_TRUE(Test("universe", "", ""));
  EXPECT_TRUE(Test("unequal", "a", "b"));
  EXPECT_FALSE(Test("unequal", "a", "a"));
  EXPECT_EQ(Apply("vocab", "anything", 0), "");
  EXPECT_EQ(Apply("vocab", "", 0), "");
}

TEST_F(BuiltinsTest, EqualAndExpandAreIdentities) {
  EXPECT_EQ(Apply("equal", "word", 0), "word");
  EXPECT_EQ(Apply("equal", "word", 0, true), "word");
  EXPECT_EQ(Apply("expand", "word", 0), "word");
  // equal maps a word to itself in both directions; expand does so only forward, and its inverse
  // gives no answer.
  EXPECT_EQ(Apply("expand", "word", 0, true), "<none>");
}

TEST_F(BuiltinsTest, SumAndCardAnswerAtTheEndOfAGroup) {
  EXPECT_EQ(Feed("sum", {"1", "2", "3"}), "6");
  // Words that are not numbers add nothing, so 5 + (-7) = -2, and an empty group sums to 0.
  EXPECT_EQ(Feed("sum", {"5", "x", "-7"}), "-2");
  EXPECT_EQ(Feed("sum", {}), "0");
  EXPECT_EQ(Feed("card", {"a", "b", "c"}), "3");
  EXPECT_EQ(Feed("card", {}), "0");
}

TEST_F(BuiltinsTest, SumKeepsAPlainValueUntilTheNextGroupEnds) {
  // A word applied outside a group gives no answer but is kept, adding its 4 to the next group's
  // total: 4 + 1 = 5.
  EXPECT_EQ(Apply("sum", "4", 0), "<none>");
  EXPECT_EQ(Feed("sum", {"1"}), "5");
}

TEST_F(BuiltinsTest, SumOfManyDigitsNeedsVocabularyRoom) {
  // The total 60000 + 60000 = 120000 has to come back as a word, so the vocabulary must take it.
  EXPECT_EQ(Feed("sum", {"60000", "60000"}), "120000");
}

TEST_F(BuiltinsTest, SubsetAnswersWhetherAnEqualPairWasSeen) {
  // Each pair tested before the end answers false. The end marker then answers true once, and a
  // repeated end answers false.
  EXPECT_FALSE(Test("subset", "a", "b"));
  EXPECT_FALSE(Test("subset", "a", "a"));
  EXPECT_FALSE(Test("subset", "a", "c"));
  const tpair end{nullToken, nullToken};
  Abstract* subset = FindAbstract("subset");
  EXPECT_TRUE(subset->Test(&end, 0));
  EXPECT_FALSE(subset->Test(&end, 0));
}

TEST_F(BuiltinsTest, EmptyHasNoPairsAndAnswersNothing) {
  const auto empty = Builtin("empty");
  EXPECT_EQ(empty->Count(), 0);
  EXPECT_FALSE(empty->NewIter()->Valid());
  EXPECT_EQ(Apply("empty", "a", 0), "<none>");
  EXPECT_FALSE(Test("empty", "a", "a"));
}

// Counts how many entry steps the linked dialog is asked to run.
class CountingEntry : public EntryDialog {
 public:
  void RunEntryStep() override { ++runs; }
  int runs = 0;
};

// Records every pair it is asked about and returns the preset answer.
class ScriptedCheck : public CheckDialog {
 public:
  bool AskPair(const tpair& pair) override {
    asked.emplace_back(Text(pair.first), Text(pair.second));
    return answer;
  }
  bool answer = true;
  WordPairs asked;
};

// With no dialog linked, entry gives one position with nullToken on both sides, then ends.
TEST_F(BuiltinsTest, EntryWithoutDialogYieldsOneIgnoredPosition) {
  const auto entry = Builtin("entry");
  auto it = entry->NewIter();
  ASSERT_TRUE(it->Valid());
  EXPECT_EQ(it->left, nullToken);
  EXPECT_EQ(it->right, nullToken);
  it->Next();
  EXPECT_FALSE(it->Valid());
}

TEST_F(BuiltinsTest, EntryRunsTheLinkedDialogOncePerIterator) {
  CountingEntry dialog;
  // The dialog is linked into the registered entry built-in; each new iterator then runs one entry
  // step, even if it is never walked.
  static_cast<::entry*>(FindAbstract("entry"))->dialog = &dialog;
  const auto entry = Builtin("entry");
  entry->NewIter();
  EXPECT_EQ(dialog.runs, 1);
  entry->NewIter();
  EXPECT_EQ(dialog.runs, 2);
}

TEST_F(BuiltinsTest, CheckAsksTheLinkedDialogAboutThePair) {
  // Without a linked dialog, check rejects the pair. With one, check passes each pair on and
  // returns the dialog's answer.
  EXPECT_FALSE(Test("check", "a", "b"));
  ScriptedCheck dialog;
  static_cast<::check*>(FindAbstract("check"))->dialog = &dialog;
  EXPECT_TRUE(Test("check", "a", "b"));
  dialog.answer = false;
  EXPECT_FALSE(Test("check", "c", "d"));
  EXPECT_EQ(dialog.asked, (WordPairs{{"a", "b"}, {"c", "d"}}));
}

}  // namespace
