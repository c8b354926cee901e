// MainFrame: the main window of the program.
//
// Holds, in this order, a status bar (message pane and the Caps Lock,
// Num Lock and Scroll Lock indicators) and a toolbar, plus the view that
// fills the client area. The frame owns its menu bar, bars and view as
// child windows; it does not own the document or the recent-file list,
// which the application keeps alive for the lifetime of the frame.
//
// Command routing: every menu, toolbar and update-UI event goes to the view
// first; what the view does not handle goes to the frame and then to the
// application. The menu's keys work in the workbench dialogs too
// (MenuKeys).
#pragma once

#include <wx/frame.h>

#include <memory>

#include "FrameDocument.h"
#include "MenuKeys.h"
#include "NorekView.h"
#include "RecentFileList.h"

class MainFrame : public wxFrame {
 public:
  MainFrame(FrameDocument& doc, RecentFileList& history);

  NorekView* View() const { return view_; }

  // Shows the window; the toolbar with it when the window reaches the
  // screen at once (no window manager to wait for).
  bool Show(bool show = true) override;

  // The texts the three lock-key panes show when their key is on.
  static constexpr const char* capsText = "CAP";
  static constexpr const char* numText = "NUM";
  static constexpr const char* scrollText = "SCRL";

 protected:
  bool TryBefore(wxEvent& event) override;

 private:
  void CreateBars();
  // Shows the toolbar held back at creation once the window is on the
  // screen and wide enough for it.
  void RevealHeldBackToolbar();
  void OnIdle(wxIdleEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnToggleToolbar(wxCommandEvent& event);
  void OnToggleStatusBar(wxCommandEvent& event);
  void OnUpdateToolbar(wxUpdateUIEvent& event);
  void OnUpdateStatusBar(wxUpdateUIEvent& event);

  NorekView* view_ = nullptr;
  // The menu's keys in the program's other windows.
  std::unique_ptr<MenuKeys> menuKeys_;
  bool routing_ = false;  // an event is being offered to the view
  // The toolbar counts as shown but waits for the window to reach the
  // screen at a usable width.
  bool toolbarHeldBack_ = false;
};
