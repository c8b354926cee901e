// Two norek processes on one database: the one that saves holds the file's
// lock for its whole run, and a second one that would save is refused
// before it does anything, while one that only reads goes ahead; a file
// changed on disk during a run is not overwritten; interrupted saves leave
// no temporary or lock file, and the old or the new database.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "CliTestSupport.h"

namespace {

const char* const facts = "parent\ttom\tbob\nparent\tbob\tann\nage\ttom\t81\n";

// A norek started in `dir` whose standard input stays open until Finish,
// from a pipe or, `onTerminal`, from a terminal (its prompt). Its standard
// error goes to stderr-<pid>.txt in `dir`.
class Running {
 public:
  Running(const fs::path& dir, const std::vector<std::string>& args, bool onTerminal = false)
      : dir_(dir) {
    int pipeEnds[2] = {-1, -1};
    if (onTerminal) {
      pid = ::forkpty(&input_, nullptr, nullptr, nullptr);
    } else {
      // Closed on exec: only the child's standard input keeps the pipe.
      if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
      pid = ::fork();
    }
    if (pid == 0) {
      if (!onTerminal) ::dup2(pipeEnds[0], 0);
      const std::string err = (dir / ("stderr-" + std::to_string(::getpid()) + ".txt")).string();
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int nullFd = ::open("/dev/null", O_WRONLY);
      if (::chdir(dir.c_str()) != 0 || errFd < 0 || ::dup2(errFd, 2) < 0) ::_exit(126);
      if (!onTerminal) ::dup2(nullFd, 1);
      std::vector<char*> argv{const_cast<char*>(NOREK_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(NOREK_BINARY, argv.data());
      ::_exit(127);
    }
    if (!onTerminal) {
      ::close(pipeEnds[0]);
      input_ = pipeEnds[1];
    }
    ::fcntl(input_, F_SETFD, FD_CLOEXEC);
    onTerminal_ = onTerminal;
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  ~Running() {
    if (input_ >= 0) Finish();
  }

  // Sends `line` and a line end to its standard input; on a terminal once
  // the prompt is shown.
  void Type(const std::string& line) {
    if (onTerminal_) WaitForPrompt();
    const std::string typed = line + (onTerminal_ ? "\r" : "\n");
    EXPECT_EQ(::write(input_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  }

  // Ends its input and answers its exit status (-1 when a signal ended it).
  int Finish() {
    if (onTerminal_) {
      WaitForPrompt();
      (void)!::write(input_, "\x04", 1);
      // What the terminal shows is read, so that norek never waits to
      // write it.
      char buffer[4096];
      while (::read(input_, buffer, sizeof buffer) > 0) {
      }
    }
    ::close(input_);
    input_ = -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Err() const { return ReadAll(dir_ / ("stderr-" + std::to_string(pid) + ".txt")); }

  pid_t pid = -1;

 private:
  // Reads what the terminal shows until the next prompt (or for ten
  // seconds at most).
  void WaitForPrompt() {
    const auto prompts = [this] {
      std::size_t n = 0;
      for (auto at = shown_.find("norek> "); at != std::string::npos;
           at = shown_.find("norek> ", at + 1))
        ++n;
      return n;
    };
    const std::size_t before = prompts();
    if (before > promptsSeen_) {
      ++promptsSeen_;
      return;
    }
    pollfd p{input_, POLLIN, 0};
    char buffer[4096];
    while (prompts() == before && ::poll(&p, 1, 10000) > 0) {
      const ssize_t n = ::read(input_, buffer, sizeof buffer);
      if (n <= 0) break;
      shown_.append(buffer, static_cast<std::size_t>(n));
    }
    ++promptsSeen_;
  }

  std::string shown_;
  std::size_t promptsSeen_ = 0;
  fs::path dir_;
  int input_ = -1;
  bool onTerminal_ = false;
};

// Waits up to ten seconds for `condition`.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class CliLockTest : public CliTest {
 protected:
  std::string Family() {
    Write("family.txt", facts);
    EXPECT_EQ(Norek({"-q", "--import", "family.txt", "--save", "family.ndb"}).status, 0);
    return ReadAll(dir / "family.ndb");
  }
  // Waits until process `pid` holds the lock of family.ndb.
  bool Holds(pid_t pid) {
    return Eventually(
        [&] { return ReadAll(dir / ".family.ndb.lock") == std::to_string(pid) + "\n"; });
  }
  // The hidden files beside family.ndb: temporary and lock files.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(".family.ndb.", 0) == 0) found.push_back(name);
    }
    return found;
  }
};

// While one norek that saves runs (from a pipe or at its prompt), a second
// that would save the same file exits 2 with the holder's process id before
// doing any work; one that only reads, or saves elsewhere, goes ahead. Once
// the first ended, the lock is gone with its file.
TEST_F(CliLockTest, OneRunAtATimeSavesADatabase) {
  Family();
  for (bool onTerminal : {false, true}) {
    SCOPED_TRACE(onTerminal ? "at the prompt" : "from a pipe");
    const std::string old = ReadAll(dir / "family.ndb");
    std::vector<std::string> args{"family.ndb", "-q"};
    if (!onTerminal) args.push_back("--save");
    Running first(dir, args, onTerminal);
    ASSERT_TRUE(Holds(first.pid));

    const std::string refusal =
        "norek: cannot write database 'family.ndb': another NorekDB "
        "process (process id " +
        std::to_string(first.pid) + ") has it open\n";
    NorekRun second = Norek({"family.ndb", "-e", "more = parent", "-e", "parent", "--save"});
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.err, refusal);
    EXPECT_EQ(second.out, "");
    NorekRun byOtherName = Norek({"-q", "./family.txt", "--save=" + (dir / "family").string()});
    EXPECT_EQ(byOtherName.status, 2);
    EXPECT_NE(byOtherName.err.find("another NorekDB process (process id " +
                                   std::to_string(first.pid) + ") has it open"),
              std::string::npos)
        << byOtherName.err;

    NorekRun reader = Norek({"family.ndb", "-q", "-e", "parent * parent"});
    EXPECT_EQ(reader.status, 0);
    EXPECT_EQ(reader.out, "tom\tann\n");
    EXPECT_EQ(Norek({"family.ndb", "-q", "-e", "x = parent", "--save", "copy.ndb"}).status, 0);
    EXPECT_EQ(ReadAll(dir / "family.ndb"), old);

    first.Type("more = parent");
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(first.Err(), "");
    EXPECT_TRUE(Leftovers().empty());
  }
  NorekRun after = Norek({"family.ndb", "-q", "-e", "more2 = parent", "--save"});
  EXPECT_EQ(after.status, 0) << after.err;
}

// A second norek at the prompt without --save goes on read-only and says
// so; the first is undisturbed.
TEST_F(CliLockTest, APromptBesideAHolderIsToldItIsReadOnly) {
  Family();
  Running first(dir, {"family.ndb", "-q", "--save"});
  ASSERT_TRUE(Holds(first.pid));
  Running second(dir, {"family.ndb", "-q"}, true);
  second.Type("parent");
  EXPECT_EQ(second.Finish(), 0);
  EXPECT_EQ(second.Err(),
            "norek: 'family.ndb' is read-only here: another NorekDB process "
            "(process id " +
                std::to_string(first.pid) + ") has it open\n");
  EXPECT_EQ(first.Finish(), 0);
}

// A database changed on disk while norek ran is not overwritten: norek
// exits 2 and the other change stays.
TEST_F(CliLockTest, AFileChangedDuringTheRunIsNotOverwritten) {
  Family();
  Running run(dir, {"family.ndb", "-q", "--save"});
  ASSERT_TRUE(Holds(run.pid));
  // Another writer that takes no lock (an editor, a copy) replaces it.
  Write("other.txt", "fromcli\tc1\tc2\n");
  ASSERT_EQ(Norek({"-q", "--import", "other.txt", "--save", "other.ndb"}).status, 0);
  fs::rename(dir / "other.ndb", dir / "family.ndb");
  const std::string theirs = ReadAll(dir / "family.ndb");

  run.Type("more = parent");
  EXPECT_EQ(run.Finish(), 2);
  EXPECT_EQ(run.Err(),
            "norek: cannot write database 'family.ndb': it has changed on disk since "
            "norek started\n");
  EXPECT_EQ(ReadAll(dir / "family.ndb"), theirs);
  EXPECT_TRUE(Leftovers().empty());
}

// A temporary file left by a process that no longer exists is removed by
// the next save beside it; one of a living process stays.
TEST_F(CliLockTest, TheNextSaveRemovesStaleTemporaryFiles) {
  Family();
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = ".family.ndb." + std::to_string(gone) + "-0.tmp";
  const std::string living = ".family.ndb." + std::to_string(::getpid()) + "-0.tmp";
  Write(stale, std::string(100000, 's'));
  Write(living, "l");
  EXPECT_EQ(Norek({"family.ndb", "-q", "--save"}).status, 0);
  EXPECT_FALSE(fs::exists(dir / stale));
  EXPECT_TRUE(fs::exists(dir / living));
}

// Twenty runs that import a large file and save are interrupted by SIGINT,
// SIGTERM or SIGHUP at varied moments, half of them while the save's
// temporary file exists: each exits with 128 + the signal (or 0 when it
// had finished), leaves no temporary or lock file, and the database is
// always the old file or the new one, whole.
TEST_F(CliLockTest, InterruptedSavesLeaveTheOldOrTheNewDatabase) {
  const std::string old = Family();
  std::string big;
  for (int i = 0; i < 100000; ++i)
    big += "r" + std::to_string(i % 7) + "\tleft word " + std::to_string(i) + "\tright " +
           std::to_string(i % 1000) + "\n";
  Write("big.txt", big);
  const std::vector<std::string> args{"family.ndb", "-q", "--import", "big.txt", "--save"};

  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Norek(args).status, 0);
  const auto whole = std::chrono::steady_clock::now() - start;
  const std::string fresh = ReadAll(dir / "family.ndb");
  ASSERT_NE(fresh, old);

  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  int duringTheSave = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    Write("family.ndb", old);
    const int signal = signals[round % 3];
    Running run(dir, args);
    if (round % 2 == 0) {
      std::this_thread::sleep_for(whole * (round + 1) / 21);
    } else {
      const std::string temporary = ".family.ndb." + std::to_string(run.pid) + "-";
      const bool seen = Eventually([&] {
        for (const std::string& name : Leftovers())
          if (name.rfind(temporary, 0) == 0) return true;
        siginfo_t ended{};
        return ::waitid(P_PID, static_cast<id_t>(run.pid), &ended, WEXITED | WNOHANG | WNOWAIT) ==
                   0 &&
               ended.si_pid != 0;
      });
      EXPECT_TRUE(seen);
    }
    bool saving = false;
    for (const std::string& name : Leftovers())
      saving = saving || name.find(".tmp") != std::string::npos;
    duringTheSave += saving ? 1 : 0;
    ::kill(run.pid, signal);
    // -1: ended by the signal before norek had set up its handlers.
    const int status = run.Finish();
    EXPECT_TRUE(status == 128 + signal || status == 0 || status == -1) << status;
    if (saving) {
      EXPECT_NE(status, -1);  // the handlers were in place
    }
    const std::string now = ReadAll(dir / "family.ndb");
    EXPECT_TRUE(now == old || now == fresh) << now.size() << " bytes";
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  }
  EXPECT_GE(duringTheSave, 5);
}

}  // namespace
