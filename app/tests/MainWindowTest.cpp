// Window tests of the main window as a person meets it: start-up and its
// log, the menus, toolbar and status bar, the shell commands and closing.
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <deque>
#include <set>
#include <string>
#include <utility>

#include "AppFixture.h"
#include "Commands.h"
#include "HelpMgr.h"
#include "KeyboardLocks.h"

namespace {

using Shown = ScriptedPrompter::Shown;

// Offers the update-UI event of `id` to the main window; true when the
// command is shown enabled.
bool Enabled(MainFrame& frame, int id) {
  // The event is sent as the framework sends it before showing a menu entry or tool; handlers
  // decide by calling Enable on it.
  wxUpdateUIEvent event(id);
  event.SetEventObject(&frame);
  frame.GetEventHandler()->ProcessEvent(event);
  // When no handler set the state, GetSetEnabled is false and the command counts as enabled, as
  // wxWidgets then leaves it.
  return !event.GetSetEnabled() || event.GetEnabled();
}

class MainWindowTest : public AppFixture {
 protected:
  // Closes the main window of a changed database, answering the save
  // question with `reply` and a Save As with the paths in `files`; true
  // when the window is still there.
  bool StaysOpenWhenClosedWithChanges(Prompter::Reply reply, std::deque<std::string> files = {}) {
    // The weak reference becomes null once the frame is destroyed, which tells a completed close
    // from a refused one.
    wxWeakRef<MainFrame> frame(&Frame());
    // The flag is set directly, with no edit, so the close meets a changed database.
    Frame().View()->database.dbChanged = true;
    fake_.replies = {reply};
    fake_.files = std::move(files);
    Frame().Close();
    // Close only schedules the destruction, and the idle pass carries it out before the weak
    // reference is checked.
    wxTheApp->ProcessIdle();
    return frame != nullptr;
  }
};

TEST_F(MainWindowTest, LogShowsStartViewSettingsInOrder) {
  ASSERT_TRUE(Start());
  const std::string log = Log();
  // rfind at position 0 checks that the log begins with these two lines.
  EXPECT_EQ(log.rfind("Norek starting\nNorek dialog begins\n", 0), 0u) << log;
  const size_t registry = log.find("card 3 1\n");
  const size_t settings = log.find(
      "\nCurrent settings are:\n...capacities: vocabulary: 250, ternary base: 250\n"
      "...startup macro: off, file: \n");
  EXPECT_NE(registry, std::string::npos) << log;
  EXPECT_NE(settings, std::string::npos) << log;
  // The line from the registry must come before the settings block.
  EXPECT_LT(registry, settings);
  EXPECT_NE(log.find("weekdays 2 7\n"), std::string::npos);
}

TEST_F(MainWindowTest, WindowOpensUntitledWithReadyStatus) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Frame().IsShown());
  EXPECT_EQ(Frame().GetTitle(), "Untitled - Norek");
  // The document and the frame share one view.
  EXPECT_EQ(App().Doc().View(), Frame().View());

  wxStatusBar* status = Frame().GetStatusBar();
  ASSERT_NE(status, nullptr);
  // One message field plus the three lock panes.
  EXPECT_EQ(status->GetFieldsCount(), 4);
  EXPECT_EQ(status->GetStatusText(0), "Ready");
}

// The panes follow the real keyboard of the test display, so each new state may take a moment to
// reach the window.
TEST_F(MainWindowTest, LockPanesFollowTheKeyboard) {
  ASSERT_TRUE(Start());
  wxStatusBar* status = Frame().GetStatusBar();
  // The three lock panes, as "caps|num|scroll", once the window had time to
  // notice a change of the keyboard.
  const auto panes = [&](const std::string& want) {
    std::string shown;
    // Each round runs the idle handlers and reads the panes again. The last text read is returned,
    // so a failure shows what the panes held.
    PumpUntil([&] {
      wxTheApp->ProcessIdle();
      shown = (status->GetStatusText(1) + "|" + status->GetStatusText(2) + "|" +
               status->GetStatusText(3))
                  .ToStdString();
      return shown == want;
    });
    return shown;
  };
  // False means the display could not be reached, and the pane checks would then say nothing.
  ASSERT_TRUE(SetKeyboardLocks(false, false));
  EXPECT_EQ(panes("||"), "||");
  ASSERT_TRUE(SetKeyboardLocks(true, false));
  EXPECT_EQ(panes("CAP||"), "CAP||");
  ASSERT_TRUE(SetKeyboardLocks(true, true));
  EXPECT_EQ(panes("CAP|NUM|"), "CAP|NUM|");
  ASSERT_TRUE(SetKeyboardLocks(false, true));
  EXPECT_EQ(panes("|NUM|"), "|NUM|");
  ASSERT_TRUE(SetKeyboardLocks(false, false));
  EXPECT_EQ(panes("||"), "||");
}

TEST_F(MainWindowTest, DocumentTitleFollowsTheDatabaseName) {
  ASSERT_TRUE(Start());
  App().Doc().SetTitle("trips");
  EXPECT_EQ(Frame().GetTitle(), "trips - Norek");
}

TEST_F(MainWindowTest, ToolbarHoldsTheEightButtonsWithTips) {
  ASSERT_TRUE(Start());
  wxToolBar* bar = Frame().GetToolBar();
  ASSERT_NE(bar, nullptr);
  const struct {
    int id;
    const char* tip;
  } expected[] = {{Cmd::New, "New"},     {Cmd::Open, "Open"},  {Cmd::Save, "Save"},
                  {wxID_SEPARATOR, ""},  {Cmd::Cut, "Cut"},    {Cmd::Copy, "Copy"},
                  {Cmd::Paste, "Paste"}, {wxID_SEPARATOR, ""}, {Cmd::Print, "Print"},
                  {Cmd::About, "About"}};
  // Ten positions: eight buttons and two separators.
  ASSERT_EQ(bar->GetToolsCount(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
    if (expected[i].id == wxID_SEPARATOR) {
      EXPECT_TRUE(tool->IsSeparator()) << i;
      continue;
    }
    // The tooltip must match exactly, while the longer help only has to be present.
    EXPECT_EQ(tool->GetId(), expected[i].id) << i;
    EXPECT_EQ(tool->GetShortHelp(), expected[i].tip) << i;
    EXPECT_FALSE(tool->GetLongHelp().empty()) << i;
  }
}

TEST_F(MainWindowTest, HighlightedMenuEntryShowsItsPromptUntilTheMenuCloses) {
  ASSERT_TRUE(Start());
  wxStatusBar* status = Frame().GetStatusBar();
  const struct {
    int id;
    const char* prompt;
  } entries[] = {{Cmd::Open, "Open an existing document"},
                 {Cmd::SaveAs, "Save the active document with a new name"},
                 {Cmd::Exit, "Quit the application; prompts to save documents"},
                 {Cmd::About, "Display program information, version number and copyright"}};
  for (const auto& entry : entries) {
    // Highlighting puts the entry's prompt into field 0, and closing the menu must put "Ready"
    // back.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, entry.id);
    highlight.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(highlight);
    EXPECT_EQ(status->GetStatusText(0), entry.prompt);
    wxMenuEvent close(wxEVT_MENU_CLOSE);
    close.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(close);
    EXPECT_EQ(status->GetStatusText(0), "Ready") << entry.prompt;
  }
}

TEST_F(MainWindowTest, NoTwoMenuEntriesShareAnAcceleratorKey) {
  ASSERT_TRUE(Start());
  const wxMenuBar* bar = Frame().GetMenuBar();
  std::set<wxString> accelerators;
  for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
    for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
      // The key is whatever follows the tab in the label, upper-cased so that "Ctrl+N" and
      // "CTRL+N" count as one.
      const wxString accelerator = item->GetItemLabel().AfterFirst('\t').Upper();
      if (accelerator.empty()) continue;
      // insert's second member is false for a key already seen.
      EXPECT_TRUE(accelerators.insert(accelerator).second) << item->GetItemLabel();
    }
  }
  // At least five keys are required, so an empty set cannot pass the uniqueness check.
  EXPECT_GE(accelerators.size(), 5u) << "the menus carry the usual accelerator keys";
}

TEST_F(MainWindowTest, OnlyTheWorkingCommandsAreEnabled) {
  ASSERT_TRUE(Start());
  // These commands must show disabled.
  for (int id : {Cmd::Print, Cmd::PrintPreview, Cmd::PrintSetup, Cmd::Undo, Cmd::Cut, Cmd::Copy,
                 Cmd::Paste, Cmd::OperatorDialog})
    EXPECT_FALSE(Enabled(Frame(), id)) << id;
  for (int id : {Cmd::New,          Cmd::Open,
                 Cmd::Save,         Cmd::SaveAs,
                 Cmd::Sample,       Cmd::Import,
                 Cmd::Export,       Cmd::RunMacro,
                 Cmd::Exit,         Cmd::NewOperandDialog,
                 Cmd::Toolbar,      Cmd::StatusBar,
                 Cmd::Help,         Cmd::HelpIndex,
                 Cmd::About,        Cmd::Purge,
                 Cmd::Balance,      Cmd::PurgeDuplicates,
                 Cmd::LogDatabase,  Cmd::Settings,
                 Cmd::ScriptDialog, Cmd::ConvertTable})
    EXPECT_TRUE(Enabled(Frame(), id)) << id;
}

TEST_F(MainWindowTest, ToolbarAndStatusBarCanBeHiddenAndShown) {
  ASSERT_TRUE(Start());
  // Each command toggles its bar, so pressing each twice restores both bars.
  Command(Cmd::Toolbar);
  EXPECT_FALSE(Frame().GetToolBar()->IsShown());
  Command(Cmd::StatusBar);
  EXPECT_FALSE(Frame().GetStatusBar()->IsShown());
  Command(Cmd::Toolbar);
  Command(Cmd::StatusBar);
  EXPECT_TRUE(Frame().GetToolBar()->IsShown());
  EXPECT_TRUE(Frame().GetStatusBar()->IsShown());
}

TEST_F(MainWindowTest, StartupMacroRunsAtTheFirstPaint) {
  // The first line holds the vocabulary and ternary capacities and the startup switch. The second
  // holds the macro file after its length, 5 for "a.txt".
  WriteFile("norek_settings.txt", "100 120 1\n5:a.txt");
  WriteFile("a.txt", "\n");
  ASSERT_TRUE(Start());
  EXPECT_NE(Log().find("...capacities: vocabulary: 100, ternary base: 120\n"
                       "...startup macro: on, file: a.txt\n"),
            std::string::npos);
  // Start alone does not run the macro; it waits for the view to be painted.
  EXPECT_TRUE(fake_.shown.empty()) << "the macro ran before the first paint";
  // Pumping events lets the first paint happen, and with it the macro and its message.
  PumpUntil([&] { return !fake_.shown.empty(); });
  ASSERT_EQ(fake_.shown.size(), 1u);
  EXPECT_EQ(fake_.shown[0].text, "Macro 'a' ran OK");
  EXPECT_EQ(fake_.shown[0].icon, Prompter::Icon::Information);
  // A forced repaint must not run the macro a second time.
  Frame().View()->Refresh();
  Frame().View()->Update();
  EXPECT_EQ(fake_.shown.size(), 1u) << "the macro runs only once";
}

TEST_F(MainWindowTest, ADatabaseTheStartupMacroOpensNamesTheWindowAndTheNextSave) {
  // An empty database: both sections are present, with nothing in them.
  WriteFile("trips.ndb", "Vocabulary\n\nTernary\n\n");
  WriteFile("norek_settings.txt", "250 250 1\n5:a.txt");
  WriteFile("a.txt", "> open 'trips.ndb' ;\n");
  ASSERT_TRUE(Start());
  PumpUntil([&] { return !fake_.shown.empty(); });
  ASSERT_EQ(fake_.shown.size(), 1u);
  EXPECT_EQ(fake_.shown[0].text, "Macro 'a' ran OK");
  EXPECT_EQ(Frame().GetTitle(), "trips - Norek");
  Command(Cmd::Save);
  // Save used the name that the macro's open set, so no file dialog was asked for.
  EXPECT_TRUE(fake_.choices.empty()) << "Save asked for a name";
}

TEST_F(MainWindowTest, SwitchedOffStartupMacroDoesNotRun) {
  WriteFile("norek_settings.txt", "250 250 0\n5:a.txt");
  WriteFile("a.txt", "\n");
  ASSERT_TRUE(Start());
  bool painted = false;
  // Skip lets the view's own paint handler run after this one.
  Frame().View()->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    painted = true;
    e.Skip();
  });
  // Once the view is painted, a switched-on macro would already have shown its message.
  PumpUntil([&] { return painted; });
  ASSERT_TRUE(painted);
  EXPECT_TRUE(fake_.shown.empty());
  // There is no "ran OK" in the log either, so the macro did not run silently.
  EXPECT_EQ(Log().find("ran OK"), std::string::npos);
}

TEST_F(MainWindowTest, MaintenanceCommandsReportTheirResults) {
  ASSERT_TRUE(Start());
  Command(Cmd::Purge);
  Command(Cmd::Balance);
  Command(Cmd::PurgeDuplicates);
  ASSERT_EQ(fake_.shown.size(), 3u);
  // The purge and balance messages go on with sizes, so only their first lines are compared.
  EXPECT_EQ(fake_.shown[0].text.rfind("The vocabulary and ternary database have been purged.\n", 0),
            0u);
  EXPECT_EQ(fake_.shown[1].text.rfind("The vocabulary search tree has been balanced.\n", 0), 0u);
  EXPECT_EQ(fake_.shown[2].text, "Ternary base has marked 0 duplicate tuples for deletion.");
  for (const Shown& s : fake_.shown) EXPECT_EQ(s.icon, Prompter::Icon::Information);
  EXPECT_NE(Log().find("Vocabulary and ternary base purged, sizes now "), std::string::npos);
}

TEST_F(MainWindowTest, LogDatabaseListsTheStoreInTheLog) {
  ASSERT_TRUE(Start());
  // Only the length of the log is compared, since the listing's content depends on the store.
  const size_t before = Log().size();
  Command(Cmd::LogDatabase);
  EXPECT_GT(Log().size(), before);
  EXPECT_TRUE(fake_.shown.empty());
}

TEST_F(MainWindowTest, HelpWithoutHelpFileReportsItOnFirstRequest) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(fake_.shown.empty()) << "the help file is not opened at start-up";
  Command(Cmd::Help);
  ASSERT_EQ(fake_.shown.size(), 1u);
  EXPECT_NE(fake_.shown[0].text.find("'Norek.hlp'"), std::string::npos) << fake_.shown[0].text;
}

TEST_F(MainWindowTest, HelpAndHelpIndexOpenTheHelpFile) {
  WriteFile("Norek.hlp", ScrambledHelp());
  ASSERT_TRUE(Start());
  Command(Cmd::Help);
  EXPECT_TRUE(fake_.shown.empty());
  // The two-topic help file is loaded on the first request, and topic 1 opens.
  EXPECT_NE(Log().find("Help file 'Norek.hlp' opened with 2 topics"), std::string::npos) << Log();
  EXPECT_TRUE(ShownWindow("Help Topic 1: Intro"));
  Command(Cmd::HelpIndex);
  EXPECT_TRUE(ShownWindow("Help Index"));
  HelpMgr::SetFile("");  // another name closes the help windows and unloads the text
}

TEST_F(MainWindowTest, ExitClosesTheMainWindow) {
  ASSERT_TRUE(Start());
  // Exit on an unchanged database asks nothing, and the frame is gone after the idle pass.
  wxWeakRef<MainFrame> frame(&Frame());
  Command(Cmd::Exit);
  wxTheApp->ProcessIdle();
  EXPECT_FALSE(frame);
}

TEST_F(MainWindowTest, ClosingWithChangesAsksToSaveAndCloses) {
  ASSERT_TRUE(Start());
  // No closes the window without saving, after exactly one question.
  EXPECT_FALSE(StaysOpenWhenClosedWithChanges(Prompter::Reply::No));
  ASSERT_EQ(fake_.shown.size(), 1u);
  EXPECT_EQ(fake_.shown[0].text, "Your database has changed.  Do you wish to save it?");
  EXPECT_EQ(fake_.shown[0].icon, Prompter::Icon::Question);
}

TEST_F(MainWindowTest, CancelInTheClosingQuestionKeepsTheProgramAsItWas) {
  ASSERT_TRUE(Start());
  // Cancel keeps the window, its changed flag and its untitled name.
  ASSERT_TRUE(StaysOpenWhenClosedWithChanges(Prompter::Reply::Cancel));
  EXPECT_EQ(fake_.shown.size(), 1u);
  EXPECT_TRUE(Frame().IsShown());
  EXPECT_TRUE(Frame().View()->database.dbChanged);
  EXPECT_EQ(Frame().GetTitle(), "Untitled - Norek");
}

TEST_F(MainWindowTest, YesInTheClosingQuestionClosesOnlyWhenTheDatabaseWasSaved) {
  ASSERT_TRUE(Start());
  // The Save As of the untitled database is cancelled.
  ASSERT_TRUE(StaysOpenWhenClosedWithChanges(Prompter::Reply::Yes, {""}));
  // The cancelled Save As leaves the database changed, which is why the window stayed.
  EXPECT_TRUE(Frame().View()->database.dbChanged);

  // With a path given, the save succeeds, the file exists and the window closes.
  EXPECT_FALSE(
      StaysOpenWhenClosedWithChanges(Prompter::Reply::Yes, {(dir_ / "kept.ndb").string()}));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "kept.ndb"));
}

TEST_F(MainWindowTest, ClosingWithoutChangesAsksNothing) {
  ASSERT_TRUE(Start());
  Command(Cmd::Exit);
  wxTheApp->ProcessIdle();
  EXPECT_TRUE(fake_.shown.empty());
}

}  // namespace
