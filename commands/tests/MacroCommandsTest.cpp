// File commands of the expression language, macro files run from the menu
// and from other macros, and the evaluation of script texts: their effects,
// messages and log lines, refusals and reached capacities.
#include <memory>
#include <string>

#include "CommandsTestSupport.h"
#include "DBError.h"
#include "Expr.h"
#include "MacroCommands.h"
#include "StatementTail.h"
#include "TemporaryRelation.h"

namespace {

// Fixture for macros and scripts: relations "a" and "b" share only the pair (1, x), and the log
// starts empty.
class MacroTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    Store("a", {{"1", "x"}, {"2", "y"}});
    Store("b", {{"1", "x"}, {"3", "z"}});
    TestLog().str("");
  }

  // Scans the text as one input of the shared evaluator and returns its error text. An empty
  // result means no error; a failed file command leaves the file name there.
  std::string Run(const std::string& text) {
    e.Scan(text.c_str());
    return std::string(e.errorText);
  }

  static Outcome Macro(const std::string& path) { return RunMacro(path.c_str()); }
  // The expected outcome of a good run; the name is the file name without its folder and last
  // extension.
  static Outcome Ran(const std::string& name) {
    return {Kind::Ok, ("Macro '" + name + "' ran OK").c_str()};
  }

  bool Logged(const std::string& line) const { return Log().find(line) != std::string::npos; }

  // One evaluator per test, shared across Run calls; e.current keeps the last file command, its
  // file and whether it changed the store.
  Expr e;
};

TEST_F(MacroTest, OpenReadsADatabaseFile) {
  std::string path = (dir / "x.ndb").string();
  {
    std::ofstream out(path);
    // Saves a database holding "a" and "b", then replaces it with a store holding only "other".
    env.Save(out);
  }
  env.Empty();
  Store("other", {{"p", "q"}});
  // The macro first stores d from "other", then opens the file. The open replaces the store, so
  // "a" is back, "other" is gone and changed is false.
  EXPECT_EQ(Run("d = other ; > open '" + path + "' ;"), "");
  EXPECT_TRUE(Logged("Macro: file command open with '" + path + "'\n"));
  EXPECT_EQ(e.current->lastCommand, FileCommand::Open);
  EXPECT_EQ(std::string(e.current->fileName), path);
  EXPECT_FALSE(e.current->changed);
  EXPECT_EQ(Stored("a"), (WordPairs{{"1", "x"}, {"2", "y"}}));
  EXPECT_EQ(Stored("other"), WordPairs{});
  // The next text is no file command: its result is the one to show.
  EXPECT_EQ(Run("a ;"), "");
  EXPECT_EQ(e.current->lastCommand, FileCommand::None);
}

TEST_F(MacroTest, CommandWordsAreCaseSensitive) {
  // "Open" is not a command word. It is logged as tried, then refused with the file name as error
  // text, and the store is untouched.
  EXPECT_EQ(Run("> Open 'x.ndb' ;"), "x.ndb");
  EXPECT_TRUE(Logged("Macro: file command Open with 'x.ndb'\n"));
  EXPECT_EQ(e.current->lastCommand, FileCommand::None);
  EXPECT_EQ(Stored("a").size(), 2u);
}

TEST_F(MacroTest, ImportAddsLiteralTriples) {
  std::string path = WriteFile("t.txt", "p\tq\tr\n");
  // The path is in double quotes here, so both quote styles are read as paths.
  EXPECT_EQ(Run("> import \"" + path + "\" ;"), "");
  EXPECT_TRUE(Logged("Macro: file command import with '" + path + "'\n"));
  EXPECT_EQ(e.current->lastCommand, FileCommand::Import);
  EXPECT_TRUE(e.current->changed);
  // The imported line adds relation p with the pair (q, r) beside the existing relations.
  EXPECT_EQ(Stored("p"), (WordPairs{{"q", "r"}}));
  EXPECT_EQ(Stored("a").size(), 2u);
}

TEST_F(MacroTest, FileThatCannotBeOpenedFailsWithoutTouchingTheStore) {
  std::string missing = (dir / "missing.ndb").string();
  // Open, import and runmacro of a missing file each fail with the path as error text and leave
  // the store alone.
  EXPECT_EQ(Run("> open '" + missing + "' ;"), missing);
  EXPECT_EQ(Stored("a").size(), 2u);
  EXPECT_EQ(Run("> import '" + missing + "' ;"), missing);
  EXPECT_EQ(Run("> runmacro '" + missing + "' ;"), missing);
  EXPECT_EQ(e.current->lastCommand, FileCommand::None);
  EXPECT_FALSE(e.current->changed);
  EXPECT_TRUE(Logged("Input file could not open '" + missing + "'\n"));
}

TEST_F(MacroTest, RunmacroRunsAnotherFileWithFreshRegisters) {
  std::string inner = WriteFile("inner.txt", "d = a | r1 ;\n");
  Store("c", {{"5", "v"}});
  // Outer r1 holds c's pair (5, v). The inner macro's d = a | r1 gets only a's two pairs, showing
  // its r1 started empty.
  EXPECT_EQ(Run("r1 = c ; > runmacro '" + inner + "' ;"), "");
  EXPECT_EQ(e.current->lastCommand, FileCommand::RunMacro);
  EXPECT_TRUE(e.current->changed);
  EXPECT_EQ(Stored("d"), (WordPairs{{"1", "x"}, {"2", "y"}}));
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MacroTest, FailingInnerMacroFailsWithItsFileName) {
  std::string inner = WriteFile("bad.txt", "d = a ;\ne = a ? b ;\n");
  // The inner macro stores d and is then refused on its second line. The outer text fails with the
  // inner file's path, and no prompt appears.
  EXPECT_EQ(Run("> runmacro '" + inner + "' ;"), inner);
  EXPECT_EQ(Stored("d").size(), 2u);
  EXPECT_EQ(e.current->lastCommand, FileCommand::None);
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MacroTest, MacroThatRunsItselfFails) {
  std::string self = (dir / "self.txt").string();
  WriteFile("self.txt", "r1 = a ;\n> runmacro '" + self + "' ;\n");
  // A macro that runs itself is refused, and the refusal is logged.
  EXPECT_EQ(Run("> runmacro '" + self + "' ;"), self);
  EXPECT_TRUE(Logged("Macro '" + self + "' is already running, not run again\n"));
  // Through another macro and through another spelling of the path.
  std::string one = (dir / "one.txt").string();
  // A cycle through two files is caught even when one of them spells the path with "/./". The
  // refusal names the file that started the repeat.
  std::string two =
      WriteFile("two.txt", "> runmacro '" + (dir / "." / "one.txt").string() + "' ;\n");
  WriteFile("one.txt", "> runmacro '" + two + "' ;\n");
  EXPECT_EQ(Macro(one), (Outcome{Kind::Refused, ("Error decoding '" + two + "'").c_str()}));
  // The marks are gone: the file runs again once it is no longer running.
  WriteFile("one.txt", "d = b ;\n");
  EXPECT_EQ(Macro(one), Ran("one"));
}

TEST_F(MacroTest, EmptyMacroRunsOk) {
  std::string path = WriteFile("empty.txt", "");
  // An empty file runs OK, logging the open and the result.
  EXPECT_EQ(Macro(path), Ran("empty"));
  EXPECT_TRUE(Logged("Input file opened '" + path + "'\n"));
  EXPECT_TRUE(Logged("\tresult: Macro 'empty' ran OK\n"));
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MacroTest, MacroNameDropsDirectoryAndExtension) {
  std::filesystem::create_directories(dir / "sub.d");
  std::string path = WriteFile("sub.d/go.mac.txt", "d = a ;\n");
  // The dot in the folder name is ignored, and only the last extension is dropped, giving
  // "go.mac".
  EXPECT_EQ(Macro(path), Ran("go.mac"));
}

TEST_F(MacroTest, LastLineRunsAlsoWithoutItsLineEnd) {
  // A last line without a line end still runs, and CRLF line ends are accepted.
  EXPECT_EQ(Macro(WriteFile("nolf.txt", "d = a ;")), Ran("nolf"));
  EXPECT_EQ(Stored("d").size(), 2u);
  EXPECT_EQ(Macro(WriteFile("lf.txt", "e = a ;\r\nf = b ;")), Ran("lf"));
  EXPECT_EQ(Stored("e").size(), 2u);
  EXPECT_EQ(Stored("f").size(), 2u);
}

TEST_F(MacroTest, LinesOfAnyLengthAreRunWhole) {
  const std::string comment = "// " + std::string(5000, 'x');
  // A 5000-character comment and 3000 leading spaces do not cut the statements that follow them.
  EXPECT_EQ(Macro(WriteFile("long.txt", "d = a ; " + comment + "\ne = a ;\n")), Ran("long"));
  EXPECT_EQ(Stored("d").size(), 2u);
  EXPECT_EQ(Stored("e").size(), 2u);
  EXPECT_EQ(Macro(WriteFile("wide.txt", std::string(3000, ' ') + "f = a ;\n")), Ran("wide"));
  EXPECT_EQ(Stored("f").size(), 2u);
}

TEST_F(MacroTest, StatementsAndCommentsSpanLines) {
  // r1 = a & b spans two lines and holds (1, x), the only pair both hold. The block comment hides
  // "e = a ;", and f is stored after the comment closes.
  EXPECT_EQ(Macro(WriteFile("span.txt",
                            "r1 = a &\nb ;\nd = r1 ; /* a comment\n"
                            "e = a ; over lines */ f = b ; // the rest\n")),
            Ran("span"));
  EXPECT_EQ(Stored("d"), (WordPairs{{"1", "x"}}));
  EXPECT_EQ(Stored("e"), WordPairs{});
  EXPECT_EQ(Stored("f").size(), 2u);
}

TEST_F(MacroTest, RefusedTokenStopsTheRunAndIsReported) {
  // d and e are stored, the third line is refused at 'b', and g never runs.
  std::string path = WriteFile("err.txt", "d = a ;\ne = b ;\nf = a ? b ;\ng = a ;\n");
  EXPECT_EQ(Macro(path), (Outcome{Kind::Refused, "Error decoding 'b'"}));
  EXPECT_EQ(Stored("d").size(), 2u);
  EXPECT_EQ(Stored("e").size(), 2u);
  EXPECT_EQ(Stored("f"), WordPairs{});
  EXPECT_EQ(Stored("g"), WordPairs{});
  EXPECT_TRUE(Logged("\tresult: Error decoding 'b'\n"));
}

TEST_F(MacroTest, MissingMacroOnlyLogs) {
  std::string path = (dir / "none.txt").string();
  // A missing macro returns FileError with an empty message; its only trace is one log line.
  EXPECT_EQ(Macro(path), (Outcome{Kind::FileError, ""}));
  EXPECT_EQ(Log(), "Input file could not open '" + path + "'\n");
}

const Outcome capacityReached{Kind::Capacity,
                              "Database capacity has been reached. 'Run Macro' interrupted."};

TEST_F(MacroTest, ReachedCapacityIsReported) {
  // The register r1 may hold a, but storing d needs two triples where room is left for one.
  env.ternary->SetCapacity(env.ternary->count + 1);
  EXPECT_EQ(Macro(WriteFile("full.txt", "r1 = a ;\nd = r1 ;\n")), capacityReached);
  EXPECT_TRUE(Logged("Database capacity has been reached. 'Run Macro' interrupted.\n"));
  // A run stopped by capacity logs no "result:" line.
  EXPECT_FALSE(Logged("\tresult: "));
}

TEST_F(MacroTest, RefusingOperatorIsReportedAsCapacity) {
  EXPECT_EQ(Macro(WriteFile("op.txt", "r1 = lessthan * a ;\n")), capacityReached);
  EXPECT_TRUE(Logged("Error: left generator missing in composition operator\n"));
}

TEST_F(MacroTest, BadMacroFilesEndCleanly) {
  struct Case {
    std::string content;
    Kind kind;
    std::string message;
  };
  // A 200-character word on a line of its own, refused at the next line's word.
  std::string longLine(200, 'x');
  const std::string path = (dir / "bad.txt").string();
  // Unclosed comments and quotes run OK but swallow the rest of the file. Bytes that are not text
  // are refused at ';'. A NUL refuses its whole line. 170 open parentheses exceed the 100-level
  // limit. Very long comments end where they close.
  const Case cases[] = {
      // A long line is read whole: here a word that the next line's word
      // cannot follow.
      {"d = a ;\n" + longLine + "\ne = a ;\n", Kind::Refused, "Error decoding 'e'"},
      {"d = a ;\n/* never closed\ne = a ;\n", Kind::Ok, "Macro 'bad' ran OK"},
      {"d = a ;\n> open 'never closed\ne = a ;\n", Kind::Ok, "Macro 'bad' ran OK"},
      {"d = a ;\n\x80\x81 ;\ne = a ;\n", Kind::Refused, "Error decoding ';'"},
      // A NUL refuses its line before any of it runs, and nothing after it.
      {std::string("d = a ;\n\x01\x02 a\0 ; e = a ;\n", 20), Kind::Refused,
       "Error decoding line 2 of '" + path + "': it holds a NUL character"},
      // Not even the statement before the NUL on its line runs.
      {std::string("d = a ;\ne = a ; f\0 = a ;\n", 25), Kind::Refused,
       "Error decoding line 2 of '" + path + "': it holds a NUL character"},
      {"d = a ;\n" + std::string(170, '(') + "\n", Kind::Refused,
       "Error decoding '(': parentheses nest at most 100 levels deep"},
      // A comment of any length ends where it ends; the statement after
      // it runs.
      {"d = a ; /*" + std::string(300000, 'c') + "*/ e = a ? b ;\n", Kind::Refused,
       "Error decoding 'b'"},
      {"d = a ; //" + std::string(300000, 'c') + "\n f = b ;\n e = a ? b ;\n", Kind::Refused,
       "Error decoding 'b'"},
  };
  // Each case starts from a store where a holds one pair. So a d of size 1 shows the first line
  // ran, and an empty e shows the later lines did not.
  for (const Case& c : cases) {
    env.Empty();
    Store("a", {{"1", "x"}});
    EXPECT_EQ(Macro(WriteFile("bad.txt", c.content)), (Outcome{c.kind, c.message.c_str()}))
        << c.content.substr(0, 40);
    EXPECT_EQ(Stored("d").size(), 1u) << c.content.substr(0, 40);
    EXPECT_EQ(Stored("e"), WordPairs{}) << c.content.substr(0, 40);
  }
}

TEST_F(MacroTest, EvaluateScriptAppendsTheSemicolon) {
  const Outcome ok{Kind::Ok, "OK"};
  // The text is logged with the ';' appended and stores a's two pairs in register 1.
  EXPECT_EQ(EvaluateScript(e, "r1 = a"), ok);
  EXPECT_EQ(Log(), "Decoding string 'r1 = a;'\n");
  EXPECT_EQ(PairsOf(*e.registers[1]).size(), 2u);
  EXPECT_EQ(EvaluateScript(e, ""), ok);
  EXPECT_EQ(EvaluateScript(e, "r2 = a ? b"), (Outcome{Kind::Refused, "Error decoding 'b'"}));
  // Registers persist from one text to the next.
  EXPECT_EQ(EvaluateScript(e, "d = r1"), ok);
  EXPECT_EQ(Stored("d").size(), 2u);
  EXPECT_TRUE(prompts.shown.empty());
}

// The script dialog's text is read whole; a bound it meets is named.
TEST_F(MacroTest, EvaluateScriptReadsTextsOfAnyLength) {
  std::string deep = "a";
  // 101 nested parentheses, one level more than the 100 allowed.
  for (int i = 0; i < 101; ++i) deep = "(" + deep + ")";
  struct Case {
    std::string text;
    Outcome outcome;
    std::size_t pairs;  // of r1 afterwards
  };
  // A 300000-character comment and 300000 leading spaces are read whole. In the second case, r1
  // keeps b's two pairs from before the refused statement. The two refused cases leave r1 empty.
  const Case cases[] = {
      {"/*" + std::string(300000, '*') + "*/ r1 = a", {Kind::Ok, "OK"}, 2},
      {std::string(300000, ' ') + "r1 = b ; r1 = a ? b", {Kind::Refused, "Error decoding 'b'"}, 2},
      {"r1 = ~~~~~a", {Kind::Refused, "Error decoding '~'"}, 0},
      {"r1 = " + deep,
       {Kind::Refused, "Error decoding '(': parentheses nest at most 100 levels deep"},
       0},
  };
  for (const Case& c : cases) {
    // A fresh empty register before each case, so the pair count is this case's own.
    e.registers[1] = std::make_unique<TemporaryRelation>();
    EXPECT_EQ(EvaluateScript(e, c.text.c_str()), c.outcome) << c.text.substr(0, 30);
    EXPECT_EQ(PairsOf(*e.registers[1]).size(), c.pairs) << c.text.substr(0, 30);
  }
}

TEST_F(MacroTest, EvaluateScriptSaysWhereAStatementBrokeOffAtTheAppendedSemicolon) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      // The ';' Apply appends is refused: the end of the statement is shown.
      {"a * * ,", "Error decoding ';' (the statement ends after '* ,')"},
      {"r1 = a ,  \t", "Error decoding ';' (the statement ends after 'a ,')"},
      {"d = > open", "Error decoding 'open'"},
      {"> open", "Error decoding ';' (the statement ends after '> open')"},
      // A ';' the person typed keeps the plain text, at the end as inside.
      {"a , ;", "Error decoding ';'"},
      {"a , ; r1 = a", "Error decoding ';'"},
      // Other refused tokens keep their text.
      {"r2 = a ? b", "Error decoding 'b'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvaluateScript(e, c.text), (Outcome{Kind::Refused, c.message})) << c.text;
}

TEST(StatementTail, TakesTheLastTokensAsTyped) {
  // By default the last two tokens are kept as typed, with the spaces between them and without
  // trailing spaces. A quoted string counts as one token, as does "x1.5,", and an unclosed quote
  // starts a single token. The second argument sets the number of tokens, and blank text gives an
  // empty tail.
  EXPECT_EQ(StatementTail("parent * * ,"), "* ,");
  EXPECT_EQ(StatementTail("r1 = a   |  "), "a   |");
  EXPECT_EQ(StatementTail("> open 'my file.ndb'"), "open 'my file.ndb'");
  EXPECT_EQ(StatementTail("x1.5,"), "x1.5,");
  EXPECT_EQ(StatementTail("word"), "word");
  EXPECT_EQ(StatementTail("a b c", 1), "c");
  EXPECT_EQ(StatementTail("   "), "");
  EXPECT_EQ(StatementTail("'open"), "'open");
}

TEST_F(MacroTest, EvaluateScriptReportsDBErrors) {
  // A script reports the refusal with a message for the person, and both lines are logged.
  EXPECT_EQ(EvaluateScript(e, "r1 = lessthan * a"),
            (Outcome{Kind::OperatorRefusal, "Generator missing for left operand in composition."}));
  EXPECT_TRUE(
      Logged("Error: left generator missing in composition operator\n"
             "Generator missing for left operand in composition.\n"));
  // Capacity equal to the current count leaves no room for d.
  env.ternary->SetCapacity(env.ternary->count);
  EXPECT_EQ(EvaluateScript(e, "d = a"),
            (Outcome{Kind::Capacity, "Database capacity has been reached. 'Script' interrupted."}));
  EXPECT_TRUE(Logged("Database capacity has been reached. 'Script' interrupted.\n"));
  // The decoder goes on.
  EXPECT_EQ(EvaluateScript(e, "r1 = b"), (Outcome{Kind::Ok, "OK"}));
  EXPECT_EQ(PairsOf(*e.registers[1]).size(), 2u);
}

TEST_F(MacroTest, ReportCapacityNamesTheCommand) {
  // Builds the capacity outcome for the named command and logs its message.
  EXPECT_EQ(ReportCapacity("Open"),
            (Outcome{Kind::Capacity, "Database capacity has been reached. 'Open' interrupted."}));
  EXPECT_EQ(Log(), "Database capacity has been reached. 'Open' interrupted.\n");
}

}  // namespace
