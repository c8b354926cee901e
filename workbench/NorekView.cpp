#include "NorekView.h"

#include <wx/dcbuffer.h>

#include <utility>

#include "AbstractRegistry.h"
#include "Canvas.h"
#include "Commands.h"
#include "ConvertTableDlg.h"
#include "HelpMgr.h"
#include "Log.h"
#include "Maintenance.h"
#include "OperandDlg.h"
#include "OutcomeBox.h"
#include "PairCopyCommands.h"
#include "StartupSettings.h"

namespace {

// Commands routed to the view that never have a handler (printing, cut and
// paste, undo): shown disabled in every state.
constexpr int kUnavailable[] = {Cmd::Print, Cmd::PrintPreview, Cmd::PrintSetup,
                                Cmd::Undo,  Cmd::Cut,          Cmd::Paste};

}  // namespace

NorekView::NorekView(wxWindow* parent, DocumentLink& doc)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
      doc_(doc),
      storeWatch_(database.Store()) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &NorekView::OnPaint, this);
  for (int id : kUnavailable) Bind(wxEVT_UPDATE_UI, &NorekView::OnUpdateCommand, this, id);
  // The commands of the File menu on the whole database.
  const std::pair<int, Outcome (DatabaseDocument::*)()> fileCommands[] = {
      {Cmd::New, &DatabaseDocument::FileNew},
      {Cmd::Open, &DatabaseDocument::FileOpen},
      {Cmd::Save, &DatabaseDocument::FileSave},
      {Cmd::SaveAs, &DatabaseDocument::FileSaveAs},
      {Cmd::Sample, &DatabaseDocument::OpenSample},
      {Cmd::Import, &DatabaseDocument::FileImport},
      {Cmd::Export, &DatabaseDocument::FileExport},
      {Cmd::RunMacro, &DatabaseDocument::FileRunMacro},
  };
  for (const auto& [id, command] : fileCommands)
    Bind(
        wxEVT_MENU,
        [this, command = command](wxCommandEvent&) {
          const Outcome done = (database.*command)();
          // The dialogs show the new store before its message does.
          FollowStoreChanges();
          FollowPairChanges();
          ShowOutcome(done);
        },
        id);
  Bind(wxEVT_MENU, &NorekView::OnConvertTable, this, Cmd::ConvertTable);
  Bind(wxEVT_MENU, &NorekView::OnPurge, this, Cmd::Purge);
  Bind(wxEVT_MENU, &NorekView::OnBalance, this, Cmd::Balance);
  Bind(wxEVT_MENU, &NorekView::OnPurgeDuplicates, this, Cmd::PurgeDuplicates);
  Bind(wxEVT_MENU, &NorekView::OnLogDatabase, this, Cmd::LogDatabase);
  Bind(wxEVT_MENU, &NorekView::OnHelp, this, Cmd::Help);
  Bind(wxEVT_MENU, &NorekView::OnHelpIndex, this, Cmd::HelpIndex);
  BindWorkbench();
  BindPairCopyCommands(*this);
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    e.Skip();
    FollowStoreChanges();
  });
}

void NorekView::InitialUpdate() {
  logStream() << "Norek dialog begins\n";
  doc_.AttachView(this);
  database.titleChanged = [this](const String& title) { doc_.SetTitle(title); };
  doc_.SetTitle(database.Title());
  RegisterAbstracts();
  // Shown at the first paint (ShowStartupDialogs), in this order.
  MakeOperatorDialog();
  const int left = MakeOperandDialog()->model.id;
  const int right = MakeOperandDialog()->model.id;
  startupDialogs_ = {{0, 200}, {left, 0}, {right, 400}};
  // The toolbar may be shown or hidden later.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    FollowSlotTop();
  });
  ReadSettings(settings);
  PrintSettings(settings);
  ApplySettings(settings);
}

void NorekView::OnPaint(wxPaintEvent&) {
  {
    // Painting through a memory bitmap shows the background and the
    // callouts at once, without flicker.
    wxBufferedPaintDC dc(this);
    Canvas canvas(dc, this);
    canvas.FillRect(CanvasRect{}, CanvasColour::paleblue);
    DrawGroupCallouts(canvas);
  }
  if (firstPaint_) {
    firstPaint_ = false;
    // The macro may show message boxes; they run their own event loop, which
    // must not start inside the platform's drawing callback.
    CallAfter([this] {
      ShowStartupDialogs();
      ShowOutcome(RunStartupMacro(settings, database));
    });
  }
}

void NorekView::OnUpdateCommand(wxUpdateUIEvent& event) { event.Enable(false); }

void NorekView::OnConvertTable(wxCommandEvent&) {
  const Outcome done =
      database.FileConvertTable([this](List<String>& names, bool& includeFirstRow) {
        ConvertTableDlg naming(wxGetTopLevelParent(this), names);
        if (naming.ShowModal() != wxID_OK) return false;
        includeFirstRow = naming.IncludeFirstRow();
        return true;
      });
  FollowPairChanges();
  ShowOutcome(done);
}

void NorekView::OnPurge(wxCommandEvent&) {
  const Outcome done = PurgeCommand();
  FollowStoreChanges();
  FollowPairChanges();
  ShowOutcome(done);
}

void NorekView::OnBalance(wxCommandEvent&) {
  const Outcome done = BalanceCommand();
  FollowPairChanges();
  ShowOutcome(done);
}

void NorekView::OnPurgeDuplicates(wxCommandEvent&) {
  const Outcome done = PurgeDuplicatesCommand();
  FollowPairChanges();
  ShowOutcome(done);
}

void NorekView::OnLogDatabase(wxCommandEvent&) { database.FileLogDatabase(); }

void NorekView::OnHelp(wxCommandEvent&) { HelpMgr::Help(""); }

void NorekView::OnHelpIndex(wxCommandEvent&) { HelpMgr::Help("Index"); }
