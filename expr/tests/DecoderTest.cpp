// The lexical states of deco::Decoder: which tokens a text gives under each
// set of features, how tokens and comments continue across texts, refusal
// and texts of any length.
#include "Decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Records every token as "<kind>:<text>"; refuses the token `refuse`;
// supplies the texts in `more` when a text ends.
class Recorder : public deco::Decoder {
 public:
  explicit Recorder(std::string on = "9") : features(std::move(on)) {}

  std::string features;
  std::string refuse = "\x01";
  std::deque<std::string> more;
  std::vector<std::string> tokens;

  int State() const { return lexState; }

 protected:
  bool Accept(int k, const String& t) override {
    tokens.push_back(std::to_string(k) + ":" + static_cast<const char*>(t));
    return refuse != static_cast<const char*>(t);
  }
  bool Allows(char f) override { return features.find(f) != std::string::npos; }
  const char* NextText() override {
    if (more.empty()) return nullptr;
    held = more.front();
    more.pop_front();
    return held.c_str();
  }

 private:
  std::string held;
};

using Tokens = std::vector<std::string>;

Tokens Lex(const std::string& text, const std::string& features = "9") {
  Recorder r(features);
  r.Scan(text.c_str());
  return r.tokens;
}

struct LexCase {
  const char* text;
  const char* features;
  Tokens expected;
};

class LexicalStates : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexicalStates, GiveTheTokens) {
  const LexCase& c = GetParam();
  EXPECT_EQ(Lex(c.text, c.features), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Decoder, LexicalStates,
    ::testing::Values(
        // Words, with and without digits inside; numbers; white space.
        LexCase{"abc1_x ;", "9", {"0:abc1_x", "3:;"}}, LexCase{"ab1 ", "", {"0:ab", "1:1"}},
        LexCase{"12ab ", "9", {"1:12", "0:ab"}}, LexCase{"\ta\r\nb\n", "9", {"0:a", "0:b"}},
        LexCase{"_a ", "9", {"3:_", "0:a"}},
        // Decimal and negative numbers only with their features.
        LexCase{"3.14 ", "9", {"1:3", "3:.", "1:14"}}, LexCase{"3.14 ", ".", {"1:3.14"}},
        LexCase{"a -1 ", "9", {"0:a", "3:-", "1:1"}}, LexCase{"a -1 ", "-", {"0:a", "1:-1"}},
        LexCase{"- x ", "-", {"3:-", "0:x"}},
        // Literals: both quotes, backslashes kept, the quote as a sign.
        LexCase{"'x y' ", "9", {"2:x y"}}, LexCase{"\"a\\\"b\" ", "9", {"2:a\\\"b"}},
        LexCase{"'a\\'b' ", "9", {"2:a\\'b"}}, LexCase{"'' ", "9", {"2:"}},
        LexCase{"'x' ", "'", {"3:'", "0:x", "3:'"}}, LexCase{"\"it's\" ", "9", {"2:it's"}},
        // '#' opens a line comment unless it is a sign.
        LexCase{"a # b\nc ", "9", {"0:a", "0:c"}},
        LexCase{"a # b\nc ", "#", {"0:a", "3:#", "0:b", "0:c"}},
        // Comments after '/'.
        LexCase{"a // b c\nd ", "9", {"0:a", "0:d"}},
        LexCase{"a /* b * c */ d ", "9", {"0:a", "0:d"}},
        LexCase{"/* a * b / c */ d ;", "9", {"0:c", "3:*", "3:/", "0:d", "3:;"}},
        LexCase{"/**/x ", "9", {"0:x"}}, LexCase{"a / b ", "9", {"0:a", "3:/", "0:b"}},
        LexCase{"a/b ", "9", {"0:a", "3:/", "0:b"}},
        // Any other character, every byte of 128 and above included, is a
        // sign of its own.
        LexCase{"a\xC3\xA9z ", "9", {"0:a", "3:\xC3", "3:\xA9", "0:z"}},
        LexCase{"(a)", "9", {"3:(", "0:a", "3:)"}},
        // A token cut off by the end of the text is not delivered.
        LexCase{"a b", "9", {"0:a"}}, LexCase{"12", "9", {}}, LexCase{"'open", "9", {}},
        LexCase{"/* open", "9", {}}));

TEST(Decoder, NullTextEndsAtOnce) {
  Recorder r;
  r.Scan(nullptr);
  EXPECT_TRUE(r.tokens.empty());
}

TEST(Decoder, CutOffTokensGoOnInTheNextText) {
  Recorder r;
  r.more = {"cd e ", "5 "};
  r.Scan("ab");
  // The word goes on from the start of the next text.
  EXPECT_EQ(r.tokens, (Tokens{"0:cd", "0:e", "1:5"}));
}

TEST(Decoder, PendingSignIsDeliveredWhenTheNextTextBegins) {
  Recorder r;
  r.Scan("a -");
  EXPECT_EQ(r.State(), 10);
  r.Scan("x /");
  r.Scan("y ");
  EXPECT_EQ(r.tokens, (Tokens{"0:a", "3:-", "0:x", "3:/", "0:y"}));
}

TEST(Decoder, BlockCommentSpansTexts) {
  Recorder r;
  r.Scan("a /* one");
  r.Scan("two * three");
  r.Scan("*/ b ");
  EXPECT_EQ(r.tokens, (Tokens{"0:a", "0:b"}));
}

TEST(Decoder, LineCommentEndsWithItsText) {
  Recorder r;
  r.Scan("a // b");
  EXPECT_EQ(r.State(), 0);
  r.Scan("c ");
  EXPECT_EQ(r.tokens, (Tokens{"0:a", "0:c"}));
}

TEST(Decoder, LiteralGoesOnInTheNextText) {
  Recorder r;
  r.Scan("'ab");
  r.Scan("cd' x ");
  EXPECT_EQ(r.tokens, (Tokens{"2:cd", "0:x"}));
  Recorder s;
  s.Scan("'ab");
  s.Scan("' y ");
  EXPECT_EQ(s.tokens, (Tokens{"2:", "0:y"}));
}

TEST(Decoder, RefusedTokenStopsTheText) {
  Recorder r;
  r.refuse = "b";
  r.Scan("a b c ");
  EXPECT_EQ(r.tokens, (Tokens{"0:a", "0:b"}));
  EXPECT_EQ(r.State(), 0);
  r.Scan("d ");
  EXPECT_EQ(r.tokens.back(), "0:d");
}

TEST(Decoder, NextTextContinuesTheDecoding) {
  Recorder r;
  r.more = {"", "b ", "c"};
  r.Scan("a ");
  EXPECT_EQ(r.tokens, (Tokens{"0:a", "0:b"}));
}

TEST(Decoder, TextsOfAnyLengthAreReadToTheirEnd) {
  const std::string blanks(300000, ' ');
  EXPECT_EQ(Lex(blanks + "a "), (Tokens{"0:a"}));
  EXPECT_EQ(Lex("/*" + std::string(300000, '*') + "*/b "), (Tokens{"0:b"}));
  const std::string word(300000, 'w');
  EXPECT_EQ(Lex(word + " "), (Tokens{"0:" + word}));
  // Texts supplied by NextText are read whole as well.
  Recorder r;
  r.more = {blanks, "b "};
  r.Scan("a ");
  EXPECT_EQ(r.tokens, (Tokens{"0:a", "0:b"}));
}

TEST(Decoder, EndlessCommentEndsWithTheText) {
  Recorder r;
  std::string comment(200000, '*');
  r.Scan(("/*" + comment).c_str());
  EXPECT_TRUE(r.tokens.empty());
}

}  // namespace
