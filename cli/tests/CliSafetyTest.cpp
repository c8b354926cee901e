// The command line with data that has no other copy: failed saves keep the
// old file, damaged and unreadable inputs say why and fail, lost output is
// a failure, a failure at the prompt prevents the save, and every example
// of the manual and the README runs as shown.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

const char* const facts =
    "parent\ttom\tbob\nparent\tbob\tann\nparent\tbob\tpat\nage\ttom\t81\nage\tbob\t55\n";

// A literal file of `n` triples, so that its database is several KiB.
std::string ManyFacts(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "likes\tperson" + std::to_string(i) + "\ttea\n";
  return text;
}

class CliSafetyTest : public CliTest {
 protected:
  // Makes family.ndb from the facts and returns its bytes.
  std::string Family() {
    Write("family.txt", facts);
    EXPECT_EQ(Norek({"-q", "--import", "family.txt", "--save", "family.ndb"}).status, 0);
    return ReadAll(dir / "family.ndb");
  }

  // Runs norek on a terminal in the test's folder: each line is typed at
  // its prompt, then the end of input. Standard error goes to stderr.txt,
  // what the terminal shows (prompts and results) to `out`.
  NorekRun NorekOnTerminal(const std::vector<std::string>& args,
                           const std::vector<std::string>& lines) {
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
      const int err = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (::chdir(dir.c_str()) != 0 || err < 0 || ::dup2(err, 2) < 0) ::_exit(126);
      std::vector<char*> argv{const_cast<char*>(NOREK_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(NOREK_BINARY, argv.data());
      ::_exit(127);
    }
    std::string shown;
    auto readUntilPrompt = [&] {
      std::size_t prompts = CountPrompts(shown);
      while (CountPrompts(shown) == prompts && ReadSome(terminal, shown)) {
      }
    };
    readUntilPrompt();
    for (const std::string& line : lines) {
      const std::string typed = line + "\r";
      EXPECT_EQ(::write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
      readUntilPrompt();
    }
    EXPECT_EQ(::write(terminal, "\x04", 1), 1);
    while (ReadSome(terminal, shown)) {
    }
    ::close(terminal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, shown, ReadAll(dir / "stderr.txt")};
  }

 private:
  static std::size_t CountPrompts(const std::string& shown) {
    std::size_t n = 0;
    for (std::size_t at = shown.find("norek> "); at != std::string::npos;
         at = shown.find("norek> ", at + 1)) {
      ++n;
    }
    return n;
  }
  // Appends what the terminal shows next; false at its end or after ten
  // seconds of silence.
  static bool ReadSome(int terminal, std::string& shown) {
    pollfd p{terminal, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n <= 0) return false;
    shown.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
};

// A save that cannot be written names the file and the reason, exits 2,
// logs no "saved" line and leaves the old file byte for byte.
TEST_F(CliSafetyTest, FailedSavesKeepTheOldFile) {
  fs::create_directory(dir / "taken.ndb");
  Write("many.txt", ManyFacts(300));
  NorekRun taken = Norek({"-q", "--ternary-capacity", "9999", "--vocab-capacity", "9999",
                          "--import", "many.txt", "--save", "taken"});
  EXPECT_EQ(taken.status, 2);
  EXPECT_EQ(taken.err, "norek: cannot write database 'taken.ndb': Is a directory\n");
  EXPECT_EQ(ReadAll(dir / "norek_log.txt").find("saved"), std::string::npos);

  // A write that fails half way: the shell's file-size limit (4 KiB) stops
  // the new file, which would be larger, while the old one is smaller.
  const std::string old = Family();
  NorekRun limited = Norek({"-q", "--log", "-", "--ternary-capacity", "9999", "--vocab-capacity",
                            "9999", "family.ndb", "--import", "many.txt", "--save"},
                           "", "trap '' XFSZ; ulimit -f 8");
  EXPECT_EQ(limited.status, 2);
  EXPECT_NE(limited.err.find("norek: cannot write database 'family.ndb': File too large\n"),
            std::string::npos);
  EXPECT_EQ(limited.err.find("saved"), std::string::npos);
  EXPECT_EQ(ReadAll(dir / "family.ndb"), old);
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file is left behind";
  }

  NorekRun exported = Norek({"family.ndb", "-q", "--export", "taken.ndb"});
  EXPECT_EQ(exported.status, 2);
  EXPECT_EQ(exported.err, "norek: cannot write text file 'taken.ndb': Is a directory\n");
}

// A database cut short, or damaged, says why before the relation count and
// exits 2; so does every cut of a saved file.
TEST_F(CliSafetyTest, DamagedDatabasesSayWhyAndFail) {
  const std::string whole = Family();
  Write("cut.ndb", whole.substr(0, whole.size() - 1));
  NorekRun cut = Norek({"cut.ndb", "-e", "parent"});
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.out, "");
  EXPECT_EQ(cut.err,
            "norek: The Norek file 'cut.ndb' could not be read: Database file truncated at Ternary "
            "tuple 5.\n"
            "norek: 2 concrete relations imported and ready to use.\n");

  Write("odd.ndb", "Vocabulary\n1818848101 7\n\nTernary\n\n");
  EXPECT_EQ(Norek({"odd.ndb"}).err,
            "norek: The Norek file 'odd.ndb' could not be read: Database file unsound at "
            "Vocabulary entry 0.\n"
            "norek: 0 concrete relations imported and ready to use.\n");
  EXPECT_EQ(Norek({"missing.ndb"}).err,
            "norek: cannot read database 'missing.ndb': No such file or directory\n");

  for (std::size_t n = 0; n < whole.size(); n += 7) {
    Write("cut.ndb", whole.substr(0, n));
    EXPECT_EQ(Norek({"cut.ndb", "-q", "-e", "parent"}).status, 2) << n;
  }
}

// A folder given where an input file belongs is refused like a file that
// cannot be opened.
TEST_F(CliSafetyTest, FoldersAreNoInputFiles) {
  fs::create_directory(dir / "folder");
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--import", "folder"}, "text file"},
      {{"-f", "folder"}, "macro file"},
      {{"--convert", "folder"}, "table"},
      {{"folder"}, "database"},
  };
  for (const auto& [args, what] : cases) {
    NorekRun r = Norek(args);
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_EQ(r.err, std::string("norek: cannot read ") + what + " 'folder': Is a directory\n");
  }
}

// Results that cannot be written make the run fail with the reason.
TEST_F(CliSafetyTest, LostOutputIsAFailure) {
  for (const char* args : {"-q --dump", "--help", "-q -e weekdays"}) {
    const int raw = std::system(("cd " + Quoted(dir.string()) + " && " + Quoted(NOREK_BINARY) +
                                 " " + args + " >/dev/full 2>stderr.txt")
                                    .c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2) << args;
    EXPECT_EQ(ReadAll(dir / "stderr.txt"),
              "norek: cannot write standard output: No space left on device\n")
        << args;
  }
}

// Results cut by a full file system (a tmpfs of 64 KiB, mounted in a mount
// namespace of its own; needs root).
TEST_F(CliSafetyTest, ResultsCutByAFullFileSystemAreAFailure) {
  Write("many.txt", ManyFacts(6000));
  fs::create_directory(dir / "small");
  const std::string script =
      "mount -t tmpfs -o size=64k tmpfs small || exit 99; " + Quoted(NOREK_BINARY) +
      " -q --ternary-capacity 9999 --vocab-capacity 20000 --import many.txt -e likes"
      " > small/out.txt 2>stderr.txt";
  const int raw = std::system(
      ("cd " + Quoted(dir.string()) + " && unshare -m sh -c " + Quoted(script) + " 2>/dev/null")
          .c_str());
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) == 99 || WEXITSTATUS(raw) == 1) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(ReadAll(dir / "stderr.txt"),
            "norek: cannot write standard output: No space left on device\n");
}

// At the prompt a failure does not end the session, but the exit status is
// that of the first failure and --save writes nothing.
TEST_F(CliSafetyTest, FailureAtThePromptPreventsTheSave) {
  const std::string old = Family();
  const std::string whole = old;
  Write("cut.ndb", whole.substr(0, whole.size() - 1));
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines;
    int status;
  };
  const Case cases[] = {
      {{"family.ndb", "-q", "--save"}, {"parent", "x = = y", "more = parent"}, 1},
      {{"family.ndb", "-q", "--save"}, {"> open 'cut.ndb'"}, 1},
      {{"family.ndb", "-q", "--ternary-capacity", "5", "--save"}, {"a = weekdays", "x = = y"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    NorekRun r = NorekOnTerminal(c.args, c.lines);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find("norek: 'family.ndb' not saved after the failure above\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(ReadAll(dir / "family.ndb"), old);
  }
  // The session goes on after the failure: the later statement still runs.
  NorekRun goesOn = NorekOnTerminal({"family.ndb", "-q"}, {"x = = y", "parent * parent"});
  EXPECT_EQ(goesOn.status, 1);
  EXPECT_NE(goesOn.out.find("tom\tann"), std::string::npos);

  NorekRun sound = NorekOnTerminal({"family.ndb", "-q", "--save"}, {"more = parent"});
  EXPECT_EQ(sound.status, 0);
  EXPECT_NE(ReadAll(dir / "family.ndb"), old);
}

// The lines of `text` that run norek, from its EXAMPLES section (`manual`)
// or from its ```sh blocks (a README): comments stripped.
std::vector<std::string> Examples(const std::string& text, bool manual) {
  std::vector<std::string> found;
  std::istringstream in(text);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (manual) {
      if (line == "EXAMPLES") inside = true;
    } else if (line.rfind("```", 0) == 0) {
      inside = line == "```sh";
      continue;
    }
    if (!inside || line.find("norek ") == std::string::npos) continue;
    line = line.substr(0, line.find('#'));
    line.erase(0, line.find_first_not_of(' '));
    found.push_back(line);
  }
  return found;
}

// Every example of the manual and of the README runs as shown, in a folder
// holding the files they name.
TEST_F(CliSafetyTest, EveryExampleRuns) {
  Family();
  Write("facts.txt", facts);
  fs::copy_file(NOREK_SAMPLE, dir / "norek_sample.ndb");
  fs::create_directory(dir / "bin");
  fs::create_symlink(NOREK_BINARY, dir / "bin" / "norek");
  std::vector<std::string> examples = Examples(Norek({"--help"}).out, true);
  EXPECT_EQ(examples.size(), 7u);
  const std::vector<std::string> readme = Examples(ReadAll(NOREK_README), false);
  EXPECT_EQ(readme.size(), 7u);
  examples.insert(examples.end(), readme.begin(), readme.end());
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    const int raw =
        std::system(("cd " + Quoted(dir.string()) + " && PATH=" + Quoted((dir / "bin").string()) +
                     ":$PATH; " + example + " >stdout.txt 2>stderr.txt")
                        .c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0) << ReadAll(dir / "stderr.txt");
    EXPECT_NE(ReadAll(dir / "stdout.txt") + ReadAll(dir / "stderr.txt"), "");
  }
}

}  // namespace
