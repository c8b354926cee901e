// The command line with input nobody checked: texts of any length are read
// whole, a fifth prefix sign and too deep a nesting are refused with a
// message that says so, a NUL in a literal file, a table, a macro or
// standard input stops the run naming the line, words starting with the
// byte 1 are kept exactly, and pipes are read as files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

const char* const facts =
    "parent\ttom\tbob\nparent\tbob\tann\nparent\tbob\tpat\nage\ttom\t81\nage\tbob\t55\n";
const char* const parents = "tom\tbob\nbob\tann\nbob\tpat\n";

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

class CliUntrustedInputTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    Write("family.txt", facts);
    ASSERT_EQ(Norek({"-q", "--import", "family.txt", "--save", "family.ndb"}).status, 0);
  }

  // Runs `script` with bash in the test's folder, $NOREK naming the
  // binary; its standard output and error are the run's.
  NorekRun Bash(const std::string& script) {
    Write("script.sh", "NOREK=" + Quoted(NOREK_BINARY) + "\n" + script + "\n");
    const std::string command =
        "cd " + Quoted(dir.string()) + " && bash script.sh </dev/null >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(dir / "stdout.txt"),
            ReadAll(dir / "stderr.txt")};
  }
};

struct Case {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // written first
  std::vector<std::string> args;
  std::string input;  // standard input
  int status;
  std::string out;
  std::string errHas;                 // a part of standard error
  std::vector<std::string> absent{};  // files the run must not make
};

TEST_F(CliUntrustedInputTest, InputIsReadWholeOrRefusedWithItsReason) {
  const std::string longComment = "/*" + std::string(120000, 'x') + "*/ ";
  std::string deep = "parent";
  for (int i = 0; i < 100; ++i) deep = "(" + deep + ")";
  const Case cases[] = {
      {"a long -e text runs to its end",
       {},
       {"family.ndb", "-q", "-e", longComment + "parent"},
       "",
       0,
       parents,
       ""},
      {"an unfinished long text does not run on into the next",
       {},
       {"family.ndb", "-q", "-e", std::string(99999, '~') + "parent", "-e", "~parent"},
       "",
       1,
       "",
       "Error decoding '~'"},
      {"a standard input line of 200,000 characters",
       {},
       {"family.ndb", "-q"},
       "/*" + std::string(200000, 'x') + "*/ parent\n",
       0,
       parents,
       ""},
      {"a macro comment longer than 100,000 characters",
       {{"m.txt", "/*" + std::string(150000, 'c') + "*/ d = parent ;\n// " +
                      std::string(150000, 'c') + "\ne = d ;\n"}},
       {"family.ndb", "-q", "--macro", "m.txt", "-e", "e"},
       "",
       0,
       parents,
       ""},
      {"four prefix signs", {}, {"family.ndb", "-q", "-e", "~~~~parent"}, "", 0, parents, ""},
      {"a fifth prefix sign",
       {},
       {"family.ndb", "-q", "-e", "~~~~~parent"},
       "",
       1,
       "",
       "Error decoding '~'"},
      {"a fifth prefix sign that groups",
       {},
       {"family.ndb", "-q", "-e", "~~~~/parent"},
       "",
       1,
       "",
       "Error decoding '/'"},
      {"100 levels of parentheses", {}, {"family.ndb", "-q", "-e", deep}, "", 0, parents, ""},
      {"101 levels of parentheses",
       {},
       {"family.ndb", "-q", "-e", "(" + deep + ")"},
       "",
       1,
       "",
       "Error decoding '(': parentheses nest at most 100 levels deep"},
      {"a NUL in a literal file",
       {{"n.txt", Bytes("rel\tab\0cd\tright\n")}},
       {"--import", "n.txt", "--save", "n.ndb"},
       "",
       2,
       "",
       "The text file 'n.txt' could not be imported: line 1 holds a NUL character.",
       {"n.ndb"}},
      {"a NUL in a table",
       {{"t.txt", Bytes("\tage\tcity\ntom\t31\tpa\0ris\nann\t22\trome\n")}},
       {"--convert", "t.txt", "--save", "t.ndb"},
       "",
       2,
       "",
       "The table 't.txt' could not be converted: line 2 holds a NUL character.",
       {"t.ndb"}},
      {"a NUL in a macro",
       {{"m.txt", Bytes("d = parent ;\nx\0y ;\ne = parent ;\n")}},
       {"family.ndb", "--macro", "m.txt", "--save", "out.ndb"},
       "",
       1,
       "",
       "Error decoding line 2 of 'm.txt': it holds a NUL character",
       {"out.ndb"}},
      {"a NUL on standard input",
       {},
       {"family.ndb", "-q"},
       Bytes("parent\nparent\0 * parent\n"),
       1,
       parents,
       "Error decoding line 2 of standard input: it holds a NUL character"},
  };
  for (const Case& c : cases) {
    for (const auto& [name, content] : c.files) Write(name, content);
    const NorekRun r = Norek(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.what << "\n" << r.err;
    for (const std::string& name : c.absent) EXPECT_FALSE(fs::exists(dir / name)) << c.what;
  }
}

// Words starting with the byte 1 go through the vocabulary like longer
// words and come back exactly from the saved database.
TEST_F(CliUntrustedInputTest, WordsStartingWithByteOneAreKeptExactly) {
  const std::string words = "\x01\tleft\tright\nrel\t\x01\x01\tabcd\x01\n\x01\x01\x01\t\t\x01\n";
  Write("w.txt", words);
  const NorekRun saved = Norek({"-q", "--import", "w.txt", "--save", "w.ndb"});
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.err, "");
  const NorekRun exported = Norek({"w.ndb", "-q", "--export", "out.txt"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(ReadAll(dir / "out.txt"), words);
}

// Pipes stay readable for scripts: standard input, process substitution
// and a FIFO with a writer, for imports, tables and macros alike.
TEST_F(CliUntrustedInputTest, PipesAreReadAsFiles) {
  const std::string expected = std::string(parents) + "tom\t81\nbob\t55\n";
  const char* const scripts[] = {
      "cat family.txt | \"$NOREK\" -q --import /dev/stdin -e parent -e age",
      "\"$NOREK\" -q --import <(cat family.txt) -e parent -e age",
      "mkfifo f.txt && { cat family.txt > f.txt & } && \"$NOREK\" -q --import f.txt -e parent -e "
      "age",
      "\"$NOREK\" family.ndb -q --macro <(printf 'parent ;\\nage ;\\n') -e parent -e age",
      "printf '\\tparent\\ntom\\tbob\\nbob\\tann\\nbob\\tpat\\n' | \"$NOREK\" -q --convert "
      "/dev/stdin -e parent -e '> import \"family.txt\"' -e age",
  };
  for (const char* script : scripts) {
    fs::remove(dir / "f.txt");
    const NorekRun r = Bash(script);
    EXPECT_EQ(r.status, 0) << script << "\n" << r.err;
    EXPECT_EQ(r.out, expected) << script;
  }
}

}  // namespace
