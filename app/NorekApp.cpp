#include "NorekApp.h"

#include <cstdlib>

#include "AboutDlg.h"
#include "AppConfig.h"
#include "Commands.h"
#include "HelpMgr.h"
#include "HelpWindowsWx.h"
#include "Log.h"
#include "Logfile.h"

namespace {
constexpr const char* kHelpFile = "Norek.hlp";

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}
}  // namespace

bool PrepareDisplay() {
  if (HasEnv("DISPLAY")) {
    if (!HasEnv("GDK_BACKEND")) setenv("GDK_BACKEND", "x11", 1);
    return true;
  }
  return HasEnv("WAYLAND_DISPLAY");
}

NorekApp::NorekApp() {
  Bind(wxEVT_MENU, &NorekApp::OnAbout, this, Cmd::About);
  Bind(wxEVT_MENU, &NorekApp::OnExitCommand, this, Cmd::Exit);
}

NorekApp::~NorekApp() = default;

bool NorekApp::OnInit() {
  logStream() << "Norek starting\n";
  SetAppName(kAppTitle);
  SetVendorName(kRegistryKey);
  config_ = OpenAppConfig();
  history_ = std::make_unique<wxFileHistory>(kRecentFiles, Cmd::RecentFile1);
  LoadRecentFiles(*history_, *config_);
  if (!wxApp::OnInit()) return false;

  SetPrompter(&prompter_);
  frame_ = new CMainFrame(doc_, *history_);
  SetTopWindow(frame_);
  prompter_.SetParent(frame_);
  frame_->View()->InitialUpdate();
  frame_->Show();

  InstallHelpWindows();
  SetLog(logStream());
  HelpMgr::SetFile(kHelpFile);
  return true;
}

int NorekApp::OnExit() {
  if (history_ && config_) SaveRecentFiles(*history_, *config_);
  SetPrompter(nullptr);
  return wxApp::OnExit();
}

void NorekApp::OnAbout(wxCommandEvent&) { CAboutDlg::Run(frame_); }

void NorekApp::OnExitCommand(wxCommandEvent&) {
  if (frame_) frame_->Close();
}
