// NorekApp: the application object of NorekDB.
//
// Runs the start-up sequence (log line, settings store and recent-file
// list, document, frame and view, the view's first update, showing the
// window, handing the log and the help file name to the help library, then
// opening the database named on the command line) and handles the
// application commands About, Settings, Exit and the recent-file entries. Owns the document, the
// recent-file list, the settings store and the installed prompter for the
// whole run; the frame is a top-level window and owned by wxWidgets.
#pragma once

#include <wx/app.h>
#include <wx/config.h>
#include <wx/weakref.h>

#include <memory>
#include <string>

#include "FrameDocument.h"
#include "MainFrame.h"
#include "ProgressDlg.h"
#include "RecentFileList.h"
#include "WxPrompter.h"

class NorekApp : public wxApp {
 public:
  NorekApp();
  ~NorekApp() override;

  bool OnInit() override;
  int OnExit() override;
  bool OnExceptionInMainLoop() override;
  void OnInitCmdLine(wxCmdLineParser& parser) override;
  bool OnCmdLineParsed(wxCmdLineParser& parser) override;

  MainFrame* Frame() const { return frame_; }
  // The progress dialog of long work.
  ProgressDlg& Progress() { return progress_; }
  FrameDocument& Doc() { return doc_; }
  wxFileHistory& RecentFiles() { return *history_; }

 private:
  void OnAbout(wxCommandEvent& event);
  void OnSettings(wxCommandEvent& event);
  void OnExitCommand(wxCommandEvent& event);
  void OnRecentFile(wxCommandEvent& event);
  // Puts the database file `path` at the top of the recent-file list and
  // keeps the list in the per-user settings at once.
  void RememberFile(const String& path);

  FrameDocument doc_;
  std::unique_ptr<wxConfigBase> config_;
  std::unique_ptr<RecentFileList> history_;
  WxPrompter prompter_;
  ProgressDlg progress_;
  wxWeakRef<MainFrame> frame_;  // null once the window is gone
  wxString startFile_;          // the database named on the command line
};

// Keeps GTK from loading an OpenGL driver the program never uses (unless
// GDK_GL is set) and makes the program's windows use X11 when it runs on a
// desktop that offers both X11 and Wayland (the workbench places its
// dialogs by screen position, which Wayland does not allow). Answers false,
// with the reason in `why`, when there is no display at all or its X server
// cannot be reached.
bool PrepareDisplay(std::string& why);
