#include "MainFrame.h"

#include <gtk/gtk.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "Commands.h"
#include "LockKeys.h"
#include "Menus.h"

namespace {

constexpr const char* kIdleText = "Ready";

// The client width from which the toolbar can be laid out without GTK
// complaining of a negative content width.
constexpr int kToolbarRoom = 40;

// Status-bar panes: the message pane, then Caps, Num and Scroll Lock.
enum Pane { kMessage = 0, kCaps = 1, kNum = 2, kScroll = 3, kPanes = 4 };

}  // namespace

MainFrame::MainFrame(FrameDocument& doc, RecentFileList& history)
    : wxFrame(nullptr, wxID_ANY, "Norek", wxDefaultPosition, wxSize(900, 640)) {
  SetMenuBar(BuildMenuBar(history));
  CreateBars();
  SetAcceleratorTable(ExtraAccelerators());
  menuKeys_ = std::make_unique<MenuKeys>(*this, ExtraAcceleratorEntries());
  // A position of its own before the first showing: a window manager keeps
  // it instead of placing the frame beside the workbench dialogs, which
  // the view places relative to this corner before the frame is shown.
  Centre();
  view_ = new NorekView(this, doc);
  doc.SetFrame(this);
  Bind(wxEVT_IDLE, &MainFrame::OnIdle, this);
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
  Bind(wxEVT_MENU, &MainFrame::OnToggleToolbar, this, Cmd::Toolbar);
  Bind(wxEVT_MENU, &MainFrame::OnToggleStatusBar, this, Cmd::StatusBar);
  Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateToolbar, this, Cmd::Toolbar);
  Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateStatusBar, this, Cmd::StatusBar);
}

void MainFrame::CreateBars() {
  wxStatusBar* status = CreateStatusBar(kPanes);
  // Each indicator pane is as wide as its text with a small margin.
  const auto fit = [&](const char* text) { return status->GetTextExtent(text).x + 12; };
  const int widths[kPanes] = {-1, fit(capsText), fit(numText), fit(scrollText)};
  status->SetStatusWidths(kPanes, widths);
  status->SetStatusText(kIdleText, kMessage);
  wxToolBar* toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TOP);
  FillToolBar(*toolbar);
  // Under a window manager wxWidgets first shows a new frame a few pixels
  // wide while it learns the size of the decorations; a toolbar allocated
  // that narrow makes GTK print warnings. The toolbar therefore appears only
  // once the window is on the screen with room for it (see Show, OnIdle).
  toolbar->Hide();
  toolbarHeldBack_ = true;
}

void MainFrame::RevealHeldBackToolbar() {
  if (!toolbarHeldBack_ || !gtk_widget_get_mapped(GetHandle()) || GetClientSize().x < kToolbarRoom)
    return;
  toolbarHeldBack_ = false;
  GetToolBar()->Show();
  SendSizeEvent();
}

bool MainFrame::Show(bool show) {
  const bool changed = wxFrame::Show(show);
  RevealHeldBackToolbar();
  return changed;
}

bool MainFrame::TryBefore(wxEvent& event) {
  const bool command =
      event.GetEventType() == wxEVT_MENU || event.GetEventType() == wxEVT_UPDATE_UI;
  if (command && view_ && !routing_) {
    routing_ = true;
    const bool handled = view_->GetEventHandler()->ProcessEventLocally(event);
    routing_ = false;
    if (handled) return true;
  }
  return wxFrame::TryBefore(event);
}

void MainFrame::OnIdle(wxIdleEvent& event) {
  event.Skip();
  RevealHeldBackToolbar();
  wxStatusBar* status = GetStatusBar();
  if (!status) return;
  const LockKeyState keys = CurrentLockKeys();
  const auto show = [&](Pane pane, bool on, const char* text) {
    const wxString want = on ? text : "";
    if (status->GetStatusText(pane) != want) status->SetStatusText(want, pane);
  };
  show(kCaps, keys.caps, capsText);
  show(kNum, keys.num, numText);
  show(kScroll, keys.scroll, scrollText);
}

void MainFrame::OnClose(wxCloseEvent& event) {
  // A changed database is saved or given up first; Cancel, or a save that
  // did not happen, keeps the window open with everything as it was. When
  // the close cannot be refused (the session ends) the question still gives
  // the chance to save.
  if (!view_->database.QuerySave() && event.CanVeto()) {
    event.Veto();
    return;
  }
  event.Skip();
}

void MainFrame::OnToggleToolbar(wxCommandEvent&) {
  if (toolbarHeldBack_) {
    // Shown as far as the person can tell: hiding it means not revealing it.
    toolbarHeldBack_ = false;
    return;
  }
  wxToolBar* toolbar = GetToolBar();
  toolbar->Show(!toolbar->IsShown());
  SendSizeEvent();
}

void MainFrame::OnToggleStatusBar(wxCommandEvent&) {
  wxStatusBar* status = GetStatusBar();
  status->Show(!status->IsShown());
  SendSizeEvent();
}

void MainFrame::OnUpdateToolbar(wxUpdateUIEvent& event) {
  event.Check(toolbarHeldBack_ || GetToolBar()->IsShown());
}

void MainFrame::OnUpdateStatusBar(wxUpdateUIEvent& event) {
  event.Check(GetStatusBar()->IsShown());
}
