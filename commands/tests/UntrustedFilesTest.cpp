// Files the program must not trust: a FIFO, a device or a folder offered
// to Open, Import, Run macro, table conversion or as the startup macro is
// refused before it is opened (a FIFO without a writer would block for
// good), and a NUL character in a literal file or a table stops the
// command at its line with a message naming the file and the line.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "CommandsTestSupport.h"
#include "DatabaseDocument.h"
#include "Expr.h"
#include "MacroCommands.h"
#include "StartupSettings.h"
#include "TableConversion.h"

namespace {

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

class UntrustedFilesTest : public FifoGuardedExprTest {
 protected:
  ScriptedPrompter& script = prompts;
  DatabaseDocument doc;
};

TEST_F(UntrustedFilesTest, FilesThatAreNoFilesAreRefusedUnopened) {
  const std::string fifo = (dir / "pipe.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = (dir / "folder.txt").string();
  std::filesystem::create_directory(folder);
  struct Target {
    std::string path;
    const char* why;
  };
  const Target targets[] = {{fifo, "it is a FIFO, not a regular file"},
                            {folder, "it is a folder, not a regular file"},
                            {"/dev/zero", "it is a character device, not a regular file"}};
  struct Command {
    const char* what;  // as the message names the file
    std::function<Outcome(const std::string& path)> run;
  };
  const Command commands[] = {
      {"Norek file",
       [&](const std::string& path) {
         script.files = {path};
         return doc.FileOpen();
       }},
      {"Norek file", [&](const std::string& path) { return doc.OpenDatabase(path.c_str()); }},
      {"text file",
       [&](const std::string& path) {
         script.files = {path};
         return doc.FileImport();
       }},
      {"macro file",
       [&](const std::string& path) {
         script.files = {path};
         return doc.FileRunMacro();
       }},
      {"table",
       [&](const std::string& path) {
         script.files = {path};
         return doc.FileConvertTable(KeepHeaderNames);
       }},
      {"macro file",
       [&](const std::string& path) {
         Settings settings;
         settings.runStartupMacro = true;
         settings.startupMacro = path.c_str();
         return RunStartupMacro(settings, doc);
       }},
  };
  for (const Target& t : targets) {
    for (const Command& c : commands) {
      env.Empty();
      Store("kept", {{"a", "b"}});
      doc.dbChanged = false;
      script.shown.clear();
      EXPECT_EQ(c.run(t.path), (Outcome{Kind::FileError, ""})) << c.what << " " << t.path;
      const std::string message =
          std::string("The ") + c.what + " '" + t.path + "' could not be read: " + t.why + ".";
      ASSERT_EQ(script.shown.size(), 1u) << c.what << " " << t.path;
      EXPECT_EQ(script.shown.back().text, message);
      EXPECT_EQ(script.shown.back().icon, Prompter::Icon::Error);
      EXPECT_NE(Log().find(message + "\n"), std::string::npos);
      // Nothing was read, and the store is as it was.
      EXPECT_EQ(Stored("kept"), (WordPairs{{"a", "b"}}));
      EXPECT_FALSE(doc.dbChanged);
    }
  }
}

// The file commands of the statements the program runs (a macro run from
// the menu, the startup macro, and the macros these run in turn) refuse a
// FIFO before opening it, as the menu commands do: the error box names it,
// the statement is refused, and nothing after it in the macro runs.
TEST_F(UntrustedFilesTest, ScriptFileCommandsRefuseAFifoUnopened) {
  const std::string fifo = (dir / "pipe.ndb").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string why = "' could not be read: it is a FIFO, not a regular file.";
  struct Command {
    std::string statement;
    const char* what;
  };
  const Command commands[] = {{"> open '" + fifo + "' ;", "Norek file"},
                              {"> import '" + fifo + "' ;", "text file"},
                              {"> runmacro '" + fifo + "' ;", "macro file"}};
  // Runs the macro file `path` as the program does.
  const std::function<Outcome(const std::string& path)> runs[] = {
      [&](const std::string& path) {
        script.files = {path};
        return doc.FileRunMacro();
      },
      [&](const std::string& path) {
        Settings settings;
        settings.runStartupMacro = true;
        settings.startupMacro = path.c_str();
        return RunStartupMacro(settings, doc);
      },
  };
  for (const Command& c : commands) {
    const std::string inner = WriteFile("inner.txt", c.statement + "\nafter = (x, y) ;\n");
    // Directly, and from a macro the run runs in turn.
    const std::string macros[] = {inner, WriteFile("outer.txt", "> runmacro '" + inner + "' ;\n")};
    for (const auto& run : runs) {
      for (const std::string& macro : macros) {
        env.Empty();
        Store("kept", {{"a", "b"}});
        script.shown.clear();
        const Outcome ran = run(macro);
        EXPECT_EQ(ran.kind, Kind::Refused) << c.statement << " in " << macro;
        ASSERT_EQ(script.shown.size(), 1u) << c.statement << " in " << macro;
        EXPECT_EQ(script.shown.back().text, std::string("The ") + c.what + " '" + fifo + why);
        EXPECT_EQ(script.shown.back().icon, Prompter::Icon::Error);
        EXPECT_EQ(Stored("kept"), (WordPairs{{"a", "b"}}));
        EXPECT_EQ(Stored("after"), WordPairs{});
        EXPECT_EQ(std::string(doc.dbPath), "");
      }
    }
  }
  // Outside such a run, as on the command line, a pipe is read like a file.
  std::thread writer([&] { std::ofstream(fifo) << "piped\tleft\tright\n"; });
  Expr expr;
  EXPECT_EQ(EvaluateScript(expr, ("> import '" + fifo + "'").c_str()), (Outcome{Kind::Ok, "OK"}));
  writer.join();
  EXPECT_EQ(Stored("piped"), (WordPairs{{"left", "right"}}));
}

TEST_F(UntrustedFilesTest, ANulStopsTheImportAtItsLine) {
  struct Case {
    std::string text;
    int line;  // 0: imported whole
    int triplesKept;
  };
  const Case cases[] = {
      {Bytes("rel\tab\0cd\tright\n"), 1, 0},
      {Bytes("a\tb\tc\nd\te\0\tf\ng\th\ti\n"), 2, 1},
      {Bytes("a\tb\tc\nd\te\tf\n\0"), 3, 2},
      {Bytes("a\tb\tc\n\x01\t\x01\x01\tabcd\x01\n"), 0, 2},
  };
  for (const Case& c : cases) {
    env.Empty();
    doc.dbChanged = false;
    const std::string path = WriteFile("n.txt", c.text);
    const Outcome imported = doc.ImportText(path.c_str());
    if (c.line == 0) {
      EXPECT_EQ(imported.kind, Kind::Ok);
    } else {
      EXPECT_EQ(imported, (Outcome{Kind::FileError,
                                   ("The text file '" + path + "' could not be imported: line " +
                                    std::to_string(c.line) + " holds a NUL character.")
                                       .c_str()}));
    }
    EXPECT_EQ(env.ternary->count, c.triplesKept) << c.line;
    EXPECT_EQ(doc.dbChanged, c.triplesKept > 0) << c.line;
  }
  // The last case stored its words starting with the byte 1 exactly.
  EXPECT_EQ(Stored("\x01"), (WordPairs{{"\x01\x01", "abcd\x01"}}));
}

TEST_F(UntrustedFilesTest, ANulStopsTheTableConversionAtItsLine) {
  const auto withHeaderRow = [](List<String>& names, bool& includeFirstRow) {
    KeepHeaderNames(names, includeFirstRow);
    includeFirstRow = true;
    return true;
  };
  struct Case {
    std::string table;
    NameColumns naming;
    int line;
    WordPairs ages;  // converted before the NUL
  };
  const Case cases[] = {
      {Bytes("\tage\tcity\ntom\t31\tparis\nann\t2\0\trome\n"), KeepHeaderNames, 3, {{"tom", "31"}}},
      {Bytes("\tage\0\tcity\ntom\t31\tparis\n"), KeepHeaderNames, 1, {}},
      {Bytes("x\tage\ntom\t31\n\0"), withHeaderRow, 3, {{"x", "age"}, {"tom", "31"}}},
  };
  for (const Case& c : cases) {
    env.Empty();
    const std::string path = WriteFile("t.txt", c.table);
    int count = -1;
    EXPECT_EQ(ConvertTableFile(path.c_str(), count, c.naming),
              (Outcome{Kind::FileError, ("The table '" + path + "' could not be converted: line " +
                                         std::to_string(c.line) + " holds a NUL character.")
                                            .c_str()}));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Stored("age"), c.ages) << c.line;
  }
}

}  // namespace
