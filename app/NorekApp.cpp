#include "NorekApp.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "AboutDlg.h"
#include "AppConfig.h"
#include "Commands.h"
#include "HelpMgr.h"
#include "HelpWindowsWx.h"
#include "Log.h"
#include "MacroCommands.h"
#include "OutcomeBox.h"
#include "Prompter.h"
#include "ScriptDlg.h"
#include "ScriptLink.h"
#include "SettingsDlg.h"
#include "WxText.h"

namespace {
constexpr const char* kHelpFile = "Norek.hlp";

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}
}  // namespace

bool PrepareDisplay(std::string& why) {
  // The program draws nothing with OpenGL. Left alone, GTK looks for the
  // display's OpenGL visuals when it is the first GTK program on that
  // display (it keeps the answer on the display for the next ones), and
  // that loads the whole GL driver stack; with Mesa's software renderer
  // that is LLVM, about 55 MB resident and a twentieth of a second of CPU,
  // for a window that never uses it. A person's own GDK_GL setting is kept.
  if (!std::getenv("GDK_GL")) setenv("GDK_GL", "disable", 1);
  if (!HasEnv("DISPLAY")) {
    if (HasEnv("WAYLAND_DISPLAY")) return true;
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (!HasEnv("GDK_BACKEND")) setenv("GDK_BACKEND", "x11", 1);
  if (std::strcmp(std::getenv("GDK_BACKEND"), "x11") != 0) return true;
  // wxWidgets cannot start on an X server it cannot reach, and says so only
  // through assertions: try the server first. The trial goes through XCB,
  // which leaves no state behind; a first Xlib call here would come before
  // the XInitThreads of the toolkit, which must be Xlib's first. The trial
  // connection stays open for the run: an X server that loses its last
  // client resets itself, and the toolkit connecting just after would find
  // it resetting.
  static const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> trial(
      xcb_connect(nullptr, nullptr), xcb_disconnect);
  if (xcb_connection_has_error(trial.get()) == 0) return true;
  why = std::string("the display '") + std::getenv("DISPLAY") + "' cannot be reached";
  return false;
}

NorekApp::NorekApp() {
  Bind(wxEVT_MENU, &NorekApp::OnAbout, this, Cmd::About);
  Bind(wxEVT_MENU, &NorekApp::OnSettings, this, Cmd::Settings);
  Bind(wxEVT_MENU, &NorekApp::OnExitCommand, this, Cmd::Exit);
  Bind(wxEVT_MENU, &NorekApp::OnRecentFile, this, Cmd::RecentFile1,
       Cmd::RecentFile1 + kRecentFiles - 1);
}

NorekApp::~NorekApp() = default;

bool NorekApp::OnInit() {
  logStream() << "Norek starting\n";
  SetAppName(kAppTitle);
  SetVendorName(kRegistryKey);
  config_ = OpenAppConfig();
  history_ =
      std::make_unique<RecentFileList>(kRecentFiles, Cmd::RecentFile1, Cmd::PrintSetup, Cmd::Exit);
  LoadRecentFiles(*history_, *config_);
  if (!wxApp::OnInit()) return false;

  SetPrompter(&prompter_);
  SetProgressReporter(&progress_);
  SetScriptDialogMaker(&MakeScriptDlg);
  frame_ = new MainFrame(doc_, *history_);
  SetTopWindow(frame_);
  prompter_.SetParent(frame_);
  progress_.SetParent(frame_);
  DatabaseDocument& database = frame_->View()->database;
  database.fileUsed = [this](const String& path) { RememberFile(path); };
  frame_->View()->InitialUpdate();
  frame_->Show();

  InstallHelpWindows();
  HelpMgr::SetFile(kHelpFile);
  // Opened once the window is up, so that its message stands over it.
  if (!startFile_.empty())
    CallAfter([this, path = ToNorekString(startFile_)] {
      if (frame_) ShowOutcome(frame_->View()->database.OpenDatabase(path));
    });
  return true;
}

void NorekApp::OnInitCmdLine(wxCmdLineParser& parser) {
  wxApp::OnInitCmdLine(parser);
  parser.AddParam("database file (.ndb) to open", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool NorekApp::OnCmdLineParsed(wxCmdLineParser& parser) {
  if (!wxApp::OnCmdLineParsed(parser)) return false;
  if (parser.GetParamCount() > 0) startFile_ = parser.GetParam(0);
  return true;
}

void NorekApp::RememberFile(const String& path) {
  wxFileName file(ToWxString(path));
  file.MakeAbsolute();
  history_->AddFileToHistory(file.GetFullPath());
  SaveRecentFiles(*history_, *config_);
}

void NorekApp::OnRecentFile(wxCommandEvent& event) {
  const size_t index = static_cast<size_t>(event.GetId() - Cmd::RecentFile1);
  if (!frame_ || index >= history_->GetCount()) return;
  const wxString file = history_->GetHistoryFile(index);
  if (!wxFileName::FileExists(file)) {
    history_->RemoveFileFromHistory(index);
    SaveRecentFiles(*history_, *config_);
    const String message = "The file '" + ToNorekString(file) +
                           "' cannot be found. It has been removed from the list of recent files.";
    logStream() << message << '\n';
    prompter().Message(message, Prompter::Icon::Error);
    return;
  }
  DatabaseDocument& database = frame_->View()->database;
  if (database.QuerySave()) ShowOutcome(database.OpenDatabase(ToNorekString(file)));
}

bool NorekApp::OnExceptionInMainLoop() {
  // Memory that ran out in a command that does not catch it itself: the
  // command is over, the program and its unsaved work go on.
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ShowOutcome(ReportMemory("Command"));
    return true;
  } catch (...) {
    return wxApp::OnExceptionInMainLoop();
  }
}

int NorekApp::OnExit() {
  SetProgressReporter(nullptr);
  SetPrompter(nullptr);
  return wxApp::OnExit();
}

void NorekApp::OnAbout(wxCommandEvent&) { AboutDlg(frame_).ShowModal(); }

void NorekApp::OnSettings(wxCommandEvent&) {
  if (!frame_) return;
  SettingsDlg settings(frame_, frame_->View()->settings);
  settings.ShowModal();
}

void NorekApp::OnExitCommand(wxCommandEvent&) {
  if (frame_) frame_->Close();
}
