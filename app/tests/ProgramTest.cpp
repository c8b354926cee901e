// Runs the built program NorekDB as its own process: without a display, and
// on a display server of its own (so that no other test's window covers it),
// where its window is photographed and inspected.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/image.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Environment.h"
#include "OneRelationDatabase.h"
#include "PrivateDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs `command` through the shell; returns its output and exit status.
std::string RunShell(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int raw = pclose(pipe);
  if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    dir_ = fs::temp_directory_path() / ("norek_program_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  ~ProgramTest() override {
    for (pid_t pid : {pid_, wm_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // Starts this test's own display server; answers its name.
  std::string StartServer() { return server_.Start(); }

  // Starts `args` in the working folder on `display`, its standard error
  // going to `errors` when one is named; answers its process id, 0 when it
  // could not be started.
  pid_t Spawn(std::vector<std::string> args, const std::string& display,
              const fs::path& errors = {}) {
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    const std::string savedDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", display.c_str(), 1);
    const fs::path old = fs::current_path();
    fs::current_path(dir_);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors.empty())
      posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    fs::current_path(old);
    setenv("DISPLAY", savedDisplay.c_str(), 1);
    return pid;
  }

  // Starts the window manager openbox on `display` and waits up to five
  // seconds for it to manage the screen.
  void StartWindowManager(const std::string& display) {
    wm_ = Spawn({"openbox"}, display, dir_ / "wm.txt");
    ASSERT_GT(wm_, 0);
    const auto managed = [&] {
      return RunShell("DISPLAY=" + display + " wmctrl -m 2>/dev/null", nullptr).find("Name:") !=
             std::string::npos;
    };
    for (int i = 0; i < 100 && !managed(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  // Starts NorekDB in the working folder on `display`.
  void StartProgram(const std::string& display, const fs::path& errors = {}) {
    pid_ = Spawn({NOREK_PROGRAM}, display, errors);
    ASSERT_GT(pid_, 0);
  }

  // Waits a few seconds for NorekDB to end; answers its exit status, -1
  // when it did not end normally in time.
  int WaitForExit() {
    int raw = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  fs::path dir_;
  PrivateDisplay server_;  // ends after the program, which it displays
  pid_t pid_ = 0;
  pid_t wm_ = 0;  // the window manager, if one was started
};

TEST_F(ProgramTest, WithoutDisplayItSaysSoAndFails) {
  int status = 0;
  const std::string out =
      RunShell("cd '" + dir_.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + NOREK_PROGRAM +
                   "' 2>&1",
               &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "NorekDB: no display to open its window on (neither DISPLAY nor WAYLAND_DISPLAY "
            "is set).\n");
  EXPECT_FALSE(fs::exists(dir_ / "norek_log.txt"));
}

TEST_F(ProgramTest, WithAnUnreachableDisplayItSaysSoAndFails) {
  // A display number no server listens on.
  std::string display = ":7913";
  ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X7913"));
  int status = 0;
  const std::string out =
      RunShell("cd '" + dir_.string() + "' && env -u WAYLAND_DISPLAY DISPLAY=" + display + " '" +
                   NOREK_PROGRAM + "' 2>&1",
               &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "NorekDB: no display to open its window on (the display ':7913' cannot be "
            "reached).\n");
  EXPECT_FALSE(fs::exists(dir_ / "norek_log.txt"));
}

bool IsPaleBlue(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) == 170 && image.GetGreen(x, y) == 170 && image.GetBlue(x, y) == 255;
}

// The X window ids of the windows titled `title` on `display`, in the
// window tree's order.
std::vector<std::string> WindowIds(const std::string& display, const std::string& title) {
  std::istringstream tree(
      RunShell("xwininfo -display " + display + " -root -tree 2>/dev/null", nullptr));
  std::vector<std::string> ids;
  for (std::string line; std::getline(tree, line);) {
    if (line.find("\"" + title + "\":") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string id;
    fields >> id;
    ids.push_back(id);
  }
  return ids;
}

// The X window id of the first window titled `title` on `display`, or ""
// when there is none.
std::string WindowId(const std::string& display, const std::string& title) {
  const std::vector<std::string> ids = WindowIds(display, title);
  return ids.empty() ? std::string() : ids.front();
}

TEST_F(ProgramTest, WindowShowsToolbarPaleBlueViewAndStatusBar) {
  const std::string display = StartServer();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  StartProgram(display);

  const fs::path shot = dir_ / "window.png";
  wxImage image;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string id = WindowId(display, "Untitled - Norek");
    if (id.empty()) continue;
    RunShell(
        "import -display " + display + " -window " + id + " '" + shot.string() + "' 2>/dev/null",
        nullptr);
    wxLogNull unfinishedShotsAreExpected;
    if (!image.LoadFile(shot.string(), wxBITMAP_TYPE_PNG)) continue;
    if (IsPaleBlue(image, image.GetWidth() * 3 / 4, image.GetHeight() / 2)) break;
  }
  ASSERT_TRUE(image.IsOk()) << "no window appeared";
  const int w = image.GetWidth(), h = image.GetHeight();
  // The view fills the middle with paleblue; menu bar and toolbar above and
  // the status bar below it are drawn in the desktop's colours. The
  // workbench dialogs float over the left part of the view.
  const auto paleblue = [&](int x, int y) { return IsPaleBlue(image, x, y); };
  const int clear = w * 3 / 4;
  EXPECT_TRUE(paleblue(clear, h / 2));
  EXPECT_TRUE(paleblue(w - 5, h / 2));
  EXPECT_FALSE(paleblue(clear, 5));
  EXPECT_FALSE(paleblue(clear, h - 5));
  int firstBlueRow = 0;
  while (firstBlueRow < h && !paleblue(clear, firstBlueRow)) ++firstBlueRow;
  EXPECT_GT(firstBlueRow, 40) << "menu bar and toolbar above the view";

  std::ifstream log(dir_ / "norek_log.txt");
  std::string first;
  std::getline(log, first);
  EXPECT_EQ(first, "Norek starting");
}

// Whether `program` can be found on the search path.
bool Installed(const std::string& program) {
  int status = 0;
  RunShell("command -v " + program + " >/dev/null", &status);
  return status == 0;
}

// The lines of `text` that are not blank and not `ignored`.
std::string LinesWithout(const std::string& text, const std::string& ignored) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find_first_not_of(" \t") != std::string::npos &&
        line.find(ignored) == std::string::npos)
      kept += line + "\n";
  return kept;
}

TEST_F(ProgramTest, StartingAndClosingUnderAWindowManagerPrintsNothing) {
  if (!Installed("openbox") || !Installed("wmctrl")) GTEST_SKIP() << "needs openbox and wmctrl";
  const std::string display = StartServer();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  ASSERT_NO_FATAL_FAILURE(StartWindowManager(display));
  const fs::path errors = dir_ / "errors.txt";
  StartProgram(display, errors);

  bool closing = false;
  for (int i = 0; i < 100 && !closing; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int status = 0;
    RunShell("DISPLAY=" + display + " wmctrl -c 'Untitled - Norek' 2>/dev/null", &status);
    closing = status == 0;
  }
  ASSERT_TRUE(closing) << "the window did not appear";
  EXPECT_EQ(WaitForExit(), 0);
  std::ifstream in(errors);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // wxWidgets' frame prints this one under some window managers, even bare.
  EXPECT_EQ(LinesWithout(printed, "gtk_distribute_natural_allocation"), "");
}

// Whether a window titled `title` is shown on `display` with its centre
// within 40 pixels of (`x`, `y`).
bool ShownWindowCentredAt(const std::string& display, const std::string& title, int x, int y) {
  for (const std::string& id : WindowIds(display, title)) {
    const std::string info =
        RunShell("xwininfo -display " + display + " -id " + id + " 2>/dev/null", nullptr);
    if (info.find("Map State: IsViewable") == std::string::npos) continue;
    const auto number = [&](const char* label) {
      const size_t at = info.find(label);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + std::strlen(label));
    };
    const int cx = number("Absolute upper-left X:") + number("Width:") / 2;
    const int cy = number("Absolute upper-left Y:") + number("Height:") / 2;
    if (std::abs(cx - x) <= 40 && std::abs(cy - y) <= 40) return true;
  }
  return false;
}

TEST_F(ProgramTest, StartupMacroRunsAndReportsInAMessageBox) {
  std::ofstream(dir_ / "norek_settings.txt") << "250 250 1\n5:a.txt";
  std::ofstream(dir_ / "a.txt") << "\n";
  const std::string display = StartServer();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  StartProgram(display);

  // The macro's outcome box is the only message box a plain start shows
  // (a macro file that cannot be opened shows none); it stands in the middle
  // of the main window, which stands in the middle of the 1024 by 768
  // screen, over the workbench dialogs.
  bool boxShown = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < end && !boxShown) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    boxShown = ShownWindowCentredAt(display, "NorekDB", 512, 384);
  }
  EXPECT_TRUE(boxShown) << "no message box over the main window";
}

// A window a window manager manages: its title and where it is.
struct Managed {
  std::string title;
  int x = -1;
  int y = -1;
};

// The windows a window manager manages on `display`, from the bottom of
// the stack to the top.
std::vector<Managed> Stacked(const std::string& display) {
  std::istringstream ids(RunShell(
      "xprop -display " + display + " -root _NET_CLIENT_LIST_STACKING 2>/dev/null", nullptr));
  std::vector<Managed> stack;
  std::string word;
  while (ids >> word) {
    if (word.rfind("0x", 0) != 0) continue;
    if (word.back() == ',') word.pop_back();
    Managed w;
    const std::string name =
        RunShell("xprop -display " + display + " -id " + word + " WM_NAME 2>/dev/null", nullptr);
    const size_t open = name.find('"');
    const size_t close = name.rfind('"');
    if (open < close) w.title = name.substr(open + 1, close - open - 1);
    const std::string info =
        RunShell("xwininfo -display " + display + " -id " + word + " 2>/dev/null", nullptr);
    const auto number = [&](const char* label) {
      const size_t at = info.find(label);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + std::strlen(label));
    };
    w.x = number("Absolute upper-left X:");
    w.y = number("Absolute upper-left Y:");
    stack.push_back(w);
  }
  return stack;
}

// Waits up to 15 seconds for the stack to be as `wanted` says.
std::vector<Managed> AwaitStack(const std::string& display,
                                const std::function<bool(const std::vector<Managed>&)>& wanted) {
  std::vector<Managed> stack;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stack = Stacked(display);
    if (wanted(stack)) break;
  }
  return stack;
}

// The workbench dialogs of a start, in stacking order, each checked to be
// above the main window.
std::vector<Managed> DialogsAboveMainWindow(const std::vector<Managed>& stack) {
  std::vector<Managed> dialogs;
  bool mainSeen = false;
  for (const Managed& w : stack) {
    mainSeen = mainSeen || w.title == "Untitled - Norek";
    if (w.title != "Operation" && w.title != "Operand: Select relation") continue;
    EXPECT_TRUE(mainSeen) << w.title << " below the main window";
    dialogs.push_back(w);
  }
  EXPECT_TRUE(mainSeen);
  return dialogs;
}

// Under a window manager the workbench dialogs stay above the main window
// while a message box of the main window waits for an answer, with the box
// above them, and are where they were after it has closed.
TEST_F(ProgramTest, WorkbenchDialogsStayAboveTheMainWindowWhileAMessageBoxShows) {
  if (!Installed("openbox") || !Installed("wmctrl") || !Installed("xprop"))
    GTEST_SKIP() << "needs openbox, wmctrl and xprop";
  std::ofstream(dir_ / "norek_settings.txt") << "250 250 1\n5:a.txt";
  std::ofstream(dir_ / "a.txt") << "\n";
  const std::string display = StartServer();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  ASSERT_NO_FATAL_FAILURE(StartWindowManager(display));
  StartProgram(display);

  // The start-up macro's outcome box.
  const auto boxOnTop = [](const std::vector<Managed>& stack) {
    return !stack.empty() && stack.back().title == "NorekDB";
  };
  const std::vector<Managed> during = AwaitStack(display, boxOnTop);
  ASSERT_TRUE(boxOnTop(during)) << "no message box on top";
  const std::vector<Managed> before = DialogsAboveMainWindow(during);
  EXPECT_EQ(before.size(), 3u);

  // The box closed (as its close box does): nothing has moved.
  RunShell("DISPLAY=" + display + " wmctrl -c NorekDB 2>/dev/null", nullptr);
  const std::vector<Managed> after = DialogsAboveMainWindow(
      AwaitStack(display, [&](const std::vector<Managed>& stack) { return !boxOnTop(stack); }));
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].title, before[i].title);
    EXPECT_EQ(after[i].x, before[i].x) << after[i].title;
    EXPECT_EQ(after[i].y, before[i].y) << after[i].title;
  }
}

TEST_F(ProgramTest, ADatabaseNamedOnTheCommandLineIsOpened) {
  WriteOneRelationDatabase(dir_ / "trips.ndb");
  const std::string display = StartServer();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  pid_ = Spawn({NOREK_PROGRAM, (dir_ / "trips.ndb").string()}, display);
  ASSERT_GT(pid_, 0);

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < end && WindowId(display, "trips - Norek").empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(WindowId(display, "trips - Norek").empty()) << "the title names the database";
  std::ifstream log(dir_ / "norek_log.txt");
  const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("Norek file '" + (dir_ / "trips.ndb").string() + "' opened\n"),
            std::string::npos)
      << text;
}

// The mappings of process `pid` whose file name contains one of `names`.
std::vector<std::string> MappedFiles(pid_t pid, const std::vector<std::string>& names) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);)
    for (const std::string& name : names)
      if (line.find(name) != std::string::npos) found.push_back(line.substr(line.rfind(' ') + 1));
  return found;
}

// The window draws nothing with OpenGL, so the program loads no OpenGL
// driver (with Mesa's software renderer, LLVM: over half its memory at
// start-up), even when it inherits no GDK_GL setting of its own.
TEST_F(ProgramTest, TheWindowShowsWithoutLoadingAnOpenGlDriver) {
  const std::string display = StartServer();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  // This test program set GDK_GL for itself when it started wxWidgets; the
  // program must not owe its setting to that.
  const char* inherited = std::getenv("GDK_GL");
  const std::string saved = inherited ? inherited : "";
  unsetenv("GDK_GL");
  StartProgram(display);
  if (inherited) setenv("GDK_GL", saved.c_str(), 1);

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < end && WindowId(display, "Untitled - Norek").empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_FALSE(WindowId(display, "Untitled - Norek").empty()) << "no window appeared";
  EXPECT_EQ(MappedFiles(pid_, {"libGLX_mesa", "_dri.so", "libLLVM"}), std::vector<std::string>{});
  EXPECT_FALSE(MappedFiles(pid_, {"libgtk-3"}).empty()) << "the maps were read";
}

}  // namespace
