// The statement forms of the expression language as Expr evaluates them:
// expressions, assignments to registers and stored relations, pairs,
// prefixes, parentheses, refusals with their error text, texts of any
// length and recovery after a DBError.
#include <algorithm>
#include <memory>
#include <string>

#include "DBError.h"
#include "Expr.h"
#include "ExprTestSupport.h"
#include "TemporaryRelation.h"

namespace {

// Orders pairs by left word, then by right word, so results whose iteration order the test does
// not fix can be compared.
WordPairs Sorted(WordPairs p) {
  std::sort(p.begin(), p.end());
  return p;
}

class StatementTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    // Every test starts from a = {1x, 2y}, b = {1x, 3z} and c = {2y, 4w}, so a & b is {1x} and a |
    // c is {1x, 2y, 4w}.
    Store("a", {{"1", "x"}, {"2", "y"}});
    Store("b", {{"1", "x"}, {"3", "z"}});
    Store("c", {{"2", "y"}, {"4", "w"}});
  }

  // Decodes `text` and answers the error text.
  std::string Run(const std::string& text) {
    // The error text is the refused token, or empty when every statement ran; a DBError thrown
    // during evaluation is not caught here and reaches the test.
    e.Scan(text.c_str());
    return std::string(e.errorText);
  }
  // The relation the current statement last evaluated; Register reads one of e's registers by
  // index.
  WordPairs Result() { return PairsOf(*e.current->result); }
  WordPairs Register(int i) { return PairsOf(*e.registers[i]); }

  Expr e;
};

TEST_F(StatementTest, AssignmentToRegisterThenToStoredRelation) {
  EXPECT_EQ(Run("r1 = a & b ;"), "");
  EXPECT_EQ(Register(1), (WordPairs{{"1", "x"}}));
  // Assigning to a register does not touch the store, so `changed` stays false until the stored
  // assignment below.
  EXPECT_FALSE(e.current->changed);
  EXPECT_EQ(Stored("d"), WordPairs{});
  EXPECT_EQ(Run("d = r1 ;"), "");
  EXPECT_EQ(Stored("d"), (WordPairs{{"1", "x"}}));
  EXPECT_TRUE(e.current->changed);
  // The register keeps its own copy.
  EXPECT_EQ(Run("r1 = c ; d = r1 ;"), "");
  // d no longer holds the {1x} it had before, so a stored assignment replaces the relation's old
  // pairs.
  EXPECT_EQ(Stored("d"), (WordPairs{{"2", "y"}, {"4", "w"}}));
}

TEST_F(StatementTest, OperatorsApplyFromLeftToRightAndParenthesesGroup) {
  // With no precedence, (a & b) | c is {1x} | {2y, 4w} = {1x, 2y, 4w}.
  EXPECT_EQ(Run("a & b | c ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"1", "x"}, {"2", "y"}, {"4", "w"}}));
  // b | c is {1x, 3z, 2y, 4w}; intersecting it with a keeps 1x and 2y, in an order the test does
  // not rely on, hence Sorted.
  EXPECT_EQ(Run("a & (b | c) ;"), "");
  EXPECT_EQ(Sorted(Result()), (WordPairs{{"1", "x"}, {"2", "y"}}));
  EXPECT_EQ(Run("a - b ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"2", "y"}}));
  Store("f", {{"x", "p"}});
  // Composition follows 1→x in a to x→p in f and gives 1→p; 2→y finds no pair starting with y in
  // f.
  EXPECT_EQ(Run("a * f ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"1", "p"}}));
}

TEST_F(StatementTest, PrefixesActNearestFirst) {
  // '/' groups first, then '~' inverts the grouped relation.
  EXPECT_EQ(Run("~/a ;"), "");
  WordPairs r = Result();
  ASSERT_EQ(r.size(), 2u);
  // After '/' and then '~', the left words are generated names starting with _G and the right
  // words are a's left words 1 and 2.
  EXPECT_EQ(r[0].first.substr(0, 2), "_G");
  EXPECT_EQ(r[0].second, "1");
  EXPECT_EQ(r[1].second, "2");
  EXPECT_EQ(Run("r1 = ~(a | b) ;"), "");
  // a | b is {1x, 2y, 3z}; inverting it swaps every pair.
  EXPECT_EQ(Register(1), (WordPairs{{"x", "1"}, {"y", "2"}, {"z", "3"}}));
  // The inversion applies to the group, not to what follows it.
  Store("d", {{"x", "1"}});
  EXPECT_EQ(Run("~(a | b) & d ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"x", "1"}}));
  // '#' extracts the stored relation named by the first left value.
  Store("n", {{"c", "whatever"}});
  // n holds the single pair (c, whatever), so #n yields the relation stored under c, {2y, 4w}.
  EXPECT_EQ(Run("#n ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"2", "y"}, {"4", "w"}}));
}

TEST_F(StatementTest, AtMostFourPrefixesAreTaken) {
  // Four inversions cancel out, and three leave a inverted.
  EXPECT_EQ(Run("~~~~a ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"1", "x"}, {"2", "y"}}));
  EXPECT_EQ(Run("~~~a ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"x", "1"}, {"y", "2"}}));
  // A group starts a fresh count: four signs before it and one more inside it are all accepted.
  EXPECT_EQ(Run("r1 = a * ~~~~(~b) ;"), "");
  // A fifth sign is refused wherever prefixes stand; the statement does
  // not run.
  struct Case {
    const char* text;
    const char* refused;
  };
  const Case cases[] = {{"~~~~~a ;", "~"},
                        {"~~~~/a ;", "/"},
                        {"r1 = a * ~~~~#b ;", "#"},
                        {"r1 = ~~~~~(a) ;", "~"},
                        {"r2 = ~~~~~~~~~~a ;", "~"}};
  // The last case names r2, and the register stays empty because decoding is refused at the fifth
  // of its ten signs.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.text), c.refused) << c.text;
    EXPECT_EQ(Register(2), WordPairs{}) << c.text;
  }
}

TEST_F(StatementTest, PairsAreMadeFromWords) {
  // A ',' between two words makes a one-pair relation of the words themselves, not of relations
  // stored under them.
  EXPECT_EQ(Run("x , y ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"x", "y"}}));
  EXPECT_EQ(Run("r1 = a , b ;"), "");
  EXPECT_EQ(Register(1), (WordPairs{{"r1", "b"}}));
  EXPECT_EQ(Run("12 , longerword ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"12", "longerword"}}));
  // A pair after a group has no first word.
  EXPECT_EQ(Run("(a) , b ;"), "b");
}

TEST_F(StatementTest, ProjectionTakesItsSideFromTheNumber) {
  // 1 % pairs each left word with itself, and 2 % pairs each right word with itself; any other
  // number is refused, and the error text is the relation's name.
  EXPECT_EQ(Run("1 % a ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"1", "1"}, {"2", "2"}}));
  EXPECT_EQ(Run("2 % a ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"x", "x"}, {"y", "y"}}));
  EXPECT_EQ(Run("3 % a ;"), "a");
  // Numbers beyond the int range do not wrap around onto 1 or 2.
  EXPECT_EQ(Run("4294967297 % a ;"), "a");
  // 4294967298 is 2^32 + 2, so cutting it to 32 bits would give 2; it must still be refused.
  EXPECT_EQ(Run("4294967298 % a ;"), "a");
}

TEST_F(StatementTest, RegistersAreExactlyRZeroToRNine) {
  // A register that was never assigned reads as an empty relation, not as an error.
  EXPECT_EQ(Run("r5 ;"), "");
  EXPECT_EQ(Result(), WordPairs{});
  // r10 and R1 are not register names, so they name stored relations, and register 1 stays empty.
  EXPECT_EQ(Run("r10 = a ; R1 = b ;"), "");
  EXPECT_EQ(Stored("r10"), (WordPairs{{"1", "x"}, {"2", "y"}}));
  EXPECT_EQ(Stored("R1"), (WordPairs{{"1", "x"}, {"3", "z"}}));
  EXPECT_EQ(Register(1), WordPairs{});
  EXPECT_EQ(Run("r0 = a ; r9 = r0 | c ;"), "");
  EXPECT_EQ(Register(9), (WordPairs{{"1", "x"}, {"2", "y"}, {"4", "w"}}));
  // The accepted name is a lowercase r followed by one digit; 'r' alone and 'ra' are rejected.
  EXPECT_TRUE(IsRegisterName("r0"));
  EXPECT_FALSE(IsRegisterName("r"));
  EXPECT_FALSE(IsRegisterName("ra"));
}

TEST_F(StatementTest, BuiltInsResolveByName) {
  // weekdays is a built-in relation of seven pairs, the first of which is 1 → Monday.
  EXPECT_EQ(Run("r1 = weekdays ;"), "");
  EXPECT_EQ(Register(1).front(), (WordPair{"1", "Monday"}));
  EXPECT_EQ(Register(1).size(), 7u);
  // Assigning to the built-in name card is refused at the ';', and nothing is stored under card.
  EXPECT_EQ(Run("card = a ;"), ";");
  EXPECT_EQ(Stored("card"), WordPairs{});
}

struct Refusal {
  const char* text;
  const char* errorText;
};

class Refusals : public StatementTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, GiveTheRefusedToken) {
  // The error text is the token at which decoding stopped, and a new statement must then run in
  // full.
  EXPECT_EQ(Run(GetParam().text), GetParam().errorText) << GetParam().text;
  // The statement was reset: the next one starts afresh.
  EXPECT_EQ(Run("r2 = a ;"), "");
  EXPECT_EQ(Register(2).size(), 2u);
}

// For example, 'a b' stops at b because no operator joins the two operands, 'a = ;' stops at the
// ';' where an operand was due, and an empty literal is shown as ''.
INSTANTIATE_TEST_SUITE_P(Expr, Refusals,
                         ::testing::Values(Refusal{"a.b ;", "b"}, Refusal{"a\xC3\xA9z ;", "z"},
                                           Refusal{"'x' ;", "x"}, Refusal{"'a\\b' ;", "a\\b"},
                                           Refusal{"'' ;", "''"}, Refusal{"a b ;", "b"},
                                           Refusal{"!a ;", ";"}, Refusal{"r1 = !a ;", "a"},
                                           Refusal{"~ ;", ";"}, Refusal{"~a = b ;", "="},
                                           Refusal{"a = ;", ";"}, Refusal{"> open x ;", "x"},
                                           Refusal{"> ;", ";"}, Refusal{"a ? b ;", "b"},
                                           Refusal{"r1 = (a ? b) ;", "b"}));

TEST_F(StatementTest, GroupThatItsOperatorRefusesFailsAtItsParenthesis) {
  // The tokens read inside the group do not become the error text.
  EXPECT_EQ(Run("a ? (b) ;"), "(");
  // 3 % is refused, and because its operand is a group the error text is the group's opening
  // parenthesis.
  EXPECT_EQ(Run("r1 = 3 % (a | b) ;"), "(");
  EXPECT_EQ(Register(1), WordPairs{});
}

TEST_F(StatementTest, RefusalKeepsCompletedStatementsAndRegisters) {
  // The first two statements complete before the refusal at b, and e = b after it is never run, so
  // r1 keeps c and d keeps a.
  EXPECT_EQ(Run("r1 = c ; d = a ; r1 = (a ? b) ; e = b ;"), "b");
  EXPECT_EQ(Register(1), (WordPairs{{"2", "y"}, {"4", "w"}}));
  EXPECT_EQ(Stored("d"), (WordPairs{{"1", "x"}, {"2", "y"}}));
  EXPECT_EQ(Stored("e"), WordPairs{});
}

TEST_F(StatementTest, CommentsAndEmptyStatements) {
  Store("d", {{"y", "q"}});
  // The comment ends at the '/' after b, so "c */ d ;" is read.
  EXPECT_EQ(Run("/* a * b / c */ d ;"), "");
  WordPairs r = Result();
  ASSERT_EQ(r.size(), 1u);
  // The text read is c * /d, and 2→y in c meets y in the grouped d, giving 2 on the left and a
  // generated _G word on the right; 4→w finds no match.
  EXPECT_EQ(r[0].first, "2");
  EXPECT_EQ(r[0].second.substr(0, 2), "_G");
  // Empty statements are skipped, and the // comment hides r2 = a, so only r1 is set.
  EXPECT_EQ(Run("; ;; r1 = a ; // r2 = a ;"), "");
  EXPECT_EQ(Register(1).size(), 2u);
  EXPECT_EQ(Register(2).size(), 0u);
}

TEST_F(StatementTest, LastWordOfATextWithoutSemicolonIsNotDelivered) {
  // Without a blank or ';' after it, the word a is cut off by the end of the text, so the
  // assignment never completes.
  EXPECT_EQ(Run("r1 = a"), "");
  EXPECT_EQ(Register(1), WordPairs{});
}

TEST_F(StatementTest, UnmatchedClosingParenthesisStopsWithoutError) {
  // Decoding stops at the stray ')' with an empty error text; a & b was evaluated, but d = c after
  // it was never read.
  EXPECT_EQ(Run("a & b ) ; d = c ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"1", "x"}}));
  EXPECT_EQ(Stored("d"), WordPairs{});
}

TEST_F(StatementTest, UnclosedGroupEndsTheTextWithoutAssignment) {
  // The group is still open when the text ends: its contents a | b (three pairs) were evaluated,
  // but r1 received nothing.
  EXPECT_EQ(Run("r1 = (a | b ;"), "");
  EXPECT_EQ(Register(1), WordPairs{});
  EXPECT_EQ(Result().size(), 3u);
}

TEST_F(StatementTest, ParenthesesNestUpToTheLimit) {
  // Expr::maxNesting levels of groups are accepted; one more level is refused at a '(', and
  // Refusal() names the limit.
  const int deep = Expr::maxNesting;
  std::string ok = std::string(deep, '(') + "a" + std::string(deep, ')') + " ;";
  EXPECT_EQ(Run("r1 = " + ok), "");
  EXPECT_EQ(Register(1), (WordPairs{{"1", "x"}, {"2", "y"}}));
  std::string tooDeep = std::string(deep + 1, '(') + "a" + std::string(deep + 1, ')') + " ;";
  EXPECT_EQ(Run("r2 = " + tooDeep), "(");
  EXPECT_EQ(Register(2), WordPairs{});
  EXPECT_EQ(std::string(e.Refusal()), "'(': parentheses nest at most 100 levels deep");
  // 200000 opening parentheses are refused at the limit rather than nested further.
  EXPECT_EQ(Run(std::string(200000, '(')), "(");
  EXPECT_EQ(std::string(e.Refusal()), "'(': parentheses nest at most 100 levels deep");
  EXPECT_EQ(Run("r3 = b ;"), "");
  EXPECT_EQ(Register(3).size(), 2u);
  // After a successful text, Refusal() quotes an empty token; after a refusal, it quotes the
  // refused token.
  EXPECT_EQ(std::string(e.Refusal()), "''");
  EXPECT_EQ(Run("r3 = b ? c ;"), "c");
  EXPECT_EQ(std::string(e.Refusal()), "'c'");
}

// A text is read to its end however long it is, and so are its words and
// comments.
TEST_F(StatementTest, TextsOfAnyLengthAreReadWhole) {
  const std::string longWord(300000, 'w');
  env.vocab->SetCapacity(100000);
  struct Case {
    std::string text;
    std::string refused;
    std::size_t pairs;  // of r1 afterwards
  };
  // In order, the cases are: long blanks, a block comment and a line comment before a statement; a
  // long unknown name that assigns an empty relation; 250000 signs refused at '~'; and a refusal
  // after long blanks that leaves the earlier r1 = a in place.
  const Case cases[] = {
      {std::string(250000, ' ') + "r1 = a ;", "", 2},
      {"/*" + std::string(250000, '*') + "*/ r1 = c ;", "", 2},
      {"// " + std::string(250000, 'x') + "\nr1 = b ;", "", 2},
      {"r1 = " + longWord + " ;", "", 0},
      {std::string(250000, '~') + "a ;", "~", 0},
      {"r1 = a ; " + std::string(250000, ' ') + "r1 = a ? b ;", "b", 2},
  };
  for (const Case& c : cases) {
    // r1 is reset to an empty relation before each case, so the expected count comes from that
    // case alone.
    e.registers[1] = std::make_unique<TemporaryRelation>();
    EXPECT_EQ(Run(c.text), c.refused) << c.text.substr(0, 20);
    EXPECT_EQ(Register(1).size(), c.pairs) << c.text.substr(0, 20);
  }
  // The long word is also taken whole as the right word of a pair.
  EXPECT_EQ(Run("x , " + longWord + " ;"), "");
  EXPECT_EQ(Result(), (WordPairs{{"x", longWord}}));
}

TEST_F(StatementTest, DecoderStaysUsableAfterAnOperatorRefusesItsOperands) {
  try {
    // lessthan cannot be composed, so a DBError escapes Run; afterwards e.current must point back
    // at e.stmt, with nothing left half-done.
    Run("r1 = (lessthan * a) ;");
    FAIL() << "no DBError";
  } catch (const DBError& error) {
    EXPECT_EQ(error.code, DBErrorCode::NoGeneratorComposition);
  }
  EXPECT_EQ(e.current, &e.stmt);
  EXPECT_EQ(Run("r1 = a ;"), "");
  EXPECT_EQ(Register(1).size(), 2u);
  // A second operator error also throws, and the statement after it still runs.
  EXPECT_THROW(Run("union = weekdays | sqrt ;"), DBError);
  EXPECT_EQ(Run("r2 = b ;"), "");
  EXPECT_EQ(Register(2).size(), 2u);
}

TEST_F(StatementTest, DecoderStaysUsableAfterTheBaseIsFull) {
  // With growth off, there is room for only one more tuple, so storing a's two pairs under d
  // throws Capacity and d stays empty.
  env.ternary->SetCapacity(env.ternary->count + 1);
  try {
    Run("d = a ;");
    FAIL() << "no DBError";
  } catch (const DBError& error) {
    EXPECT_EQ(error.code, DBErrorCode::Capacity);
  }
  EXPECT_EQ(Stored("d"), WordPairs{});
  // Afterwards, a one-pair assignment to d succeeds.
  EXPECT_EQ(Run("d = (x , y) ;"), "");
  EXPECT_EQ(Stored("d"), (WordPairs{{"x", "y"}}));
}

TEST_F(StatementTest, LastCommandIsUnsetAtTheStartOfEveryText) {
  // An Open set by hand is cleared when the next text starts, even though that text runs no
  // command.
  e.current->lastCommand = FileCommand::Open;
  EXPECT_EQ(Run("a ;"), "");
  EXPECT_EQ(e.current->lastCommand, FileCommand::None);
}

}  // namespace
