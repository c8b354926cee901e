// Runs the built program NorekDB as its own process: without a display, and
// on a display server of its own (so that no other test's window covers it),
// where its window is photographed and inspected.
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Environment.h"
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
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // Starts this test's own display server; answers its name.
  std::string StartServer() { return server_.Start(); }

  // Starts NorekDB in the working folder on `display`, with `args` on its
  // command line.
  void StartProgram(const std::string& display, std::vector<std::string> args = {}) {
    const std::string program = NOREK_PROGRAM;
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    const std::string savedDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", display.c_str(), 1);
    const fs::path old = fs::current_path();
    fs::current_path(dir_);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    fs::current_path(old);
    setenv("DISPLAY", savedDisplay.c_str(), 1);
  }

  fs::path dir_;
  PrivateDisplay server_;  // ends after the program, which it displays
  pid_t pid_ = 0;
};

TEST_F(ProgramTest, WithoutDisplayItSaysSoAndFails) {
  int status = 0;
  const std::string out =
      RunShell("cd '" + dir_.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + NOREK_PROGRAM +
                   "' 2>&1",
               &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("no display"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir_ / "norek_log.txt"));
}

bool IsPaleBlue(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) == 170 && image.GetGreen(x, y) == 170 && image.GetBlue(x, y) == 255;
}

// The X window id of the top-level window titled `title` on `display`, or
// "" when there is none.
std::string WindowId(const std::string& display, const std::string& title) {
  std::istringstream tree(
      RunShell("xwininfo -display " + display + " -root -tree 2>/dev/null", nullptr));
  for (std::string line; std::getline(tree, line);) {
    if (line.find("\"" + title + "\":") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string id;
    fields >> id;
    return id;
  }
  return "";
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

// Whether a window titled `title` is shown on `display` with its centre
// within 40 pixels of (`x`, `y`).
bool ShownWindowCentredAt(const std::string& display, const std::string& title, int x, int y) {
  std::istringstream tree(
      RunShell("xwininfo -display " + display + " -root -tree 2>/dev/null", nullptr));
  for (std::string line; std::getline(tree, line);) {
    if (line.find("\"" + title + "\":") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string id;
    fields >> id;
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
  // of the main window (900 by 640 at the screen's corner without a window
  // manager), over the workbench dialogs.
  bool boxShown = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < end && !boxShown) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    boxShown = ShownWindowCentredAt(display, "NorekDB", 450, 320);
  }
  EXPECT_TRUE(boxShown) << "no message box over the main window";
}

TEST_F(ProgramTest, ADatabaseNamedOnTheCommandLineIsOpened) {
  env.Empty();
  env.ternary->Append(
      tuple{env.vocab->Encode("likes"), env.vocab->Encode("ann"), env.vocab->Encode("tea")});
  {
    std::ofstream out(dir_ / "trips.ndb", std::ios::binary);
    env.Save(out);
  }
  env.Empty();
  const std::string display = StartServer();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  StartProgram(display, {(dir_ / "trips.ndb").string()});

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

}  // namespace
