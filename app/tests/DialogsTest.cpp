/*
 * Drives real wxWidgets dialogs through wxTEST_DIALOG, which runs an expression and hands each
 * modal dialog it opens to an expectation object. That object's OnInvoked returns the modal
 * result, so no person has to answer. Each expectation records what its dialog showed into a
 * struct owned by the test, then answers. The tests cover the about box's Help button, the message
 * and file dialogs of WxPrompter, its filter and extension helpers, and the recent-file list kept
 * in the settings store.
 */
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <fstream>

#include "AboutDlg.h"
#include "AppConfig.h"
#include "AppFixture.h"
#include "Commands.h"
#include "HelpMgr.h"
#include "WxPrompter.h"

namespace {

// Presses the about box's Help button, notes whether a help topic window
// showed while the box was up, and closes the box with OK.
class PressHelpInAbout : public wxExpectModalBase<AboutDlg, PressHelpInAbout> {
 public:
  explicit PressHelpInAbout(bool& helpShown) : helpShown_(&helpShown) {}

 protected:
  int OnInvoked(AboutDlg* dlg) const override {
    // The Help press runs while the about box is still modal, and the topic window is checked
    // before OK ends the box.
    Press(*dlg, wxID_HELP);
    *helpShown_ = ShownWindow("Help Topic 1: Intro");
    return wxID_OK;
  }

 private:
  bool* helpShown_;
};

// Records what a message box shows, then answers with `answer`.
struct SeenBox {
  wxString caption, message;
  long style = 0;
};
class RecordMessageBox : public wxExpectModalBase<wxMessageDialog, RecordMessageBox> {
 public:
  RecordMessageBox(int answer, SeenBox& seen) : answer_(answer), seen_(&seen) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    *seen_ = {dlg->GetTitle(), dlg->GetMessage(), dlg->GetMessageDialogStyle()};
    return answer_;
  }

 private:
  int answer_;
  SeenBox* seen_;
};

// Records what a file dialog was opened with and cancels it.
struct SeenFileDialog {
  wxString title, directory, name, wildcard;
  long style = 0;
};
class RecordFileDialog : public wxExpectModalBase<wxFileDialog, RecordFileDialog> {
 public:
  explicit RecordFileDialog(SeenFileDialog& seen) : seen_(&seen) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    *seen_ = {dlg->GetMessage(), dlg->GetDirectory(), dlg->GetFilename(), dlg->GetWildcard(),
              dlg->GetWindowStyle()};
    return wxID_CANCEL;
  }

 private:
  SeenFileDialog* seen_;
};

using DialogsTest = AppFixture;

TEST_F(DialogsTest, AboutBoxHelpButtonAsksForTheCurrentTopic) {
  ASSERT_TRUE(Start());
  bool helpShown = false;
  wxTEST_DIALOG(Command(Cmd::About), PressHelpInAbout(helpShown));
  // No help file here: the help library reports it when help is first asked.
  ASSERT_EQ(fake_.shown.size(), 1u);
  // The report names the missing help file in quotes.
  EXPECT_NE(fake_.shown[0].text.find("'Norek.hlp'"), std::string::npos);
}

TEST_F(DialogsTest, AboutBoxHelpShowsTheTopicBesideTheBox) {
  WriteFile("Norek.hlp", ScrambledHelp());
  ASSERT_TRUE(Start());
  bool helpShown = false;
  wxTEST_DIALOG(Command(Cmd::About), PressHelpInAbout(helpShown));
  EXPECT_TRUE(helpShown);
  EXPECT_TRUE(ShownWindow("Help Topic 1: Intro"));
  EXPECT_TRUE(fake_.shown.empty());
  HelpMgr::SetFile("");  // another name closes the help windows and unloads the text
}

TEST_F(DialogsTest, MessageBoxesCarryCaptionIconAndButtons) {
  WxPrompter wx;
  SeenBox seen;
  Prompter::Reply reply = Prompter::Reply::Ok;
  // wxID_NO from the box comes back as Reply::No. The caption is not passed in; WxPrompter sets it
  // itself.
  wxTEST_DIALOG(
      reply = wx.Message("Save it?", Prompter::Icon::Question, Prompter::Buttons::YesNoCancel),
      RecordMessageBox(wxID_NO, seen));
  EXPECT_EQ(reply, Prompter::Reply::No);
  EXPECT_EQ(seen.caption, "NorekDB");
  EXPECT_EQ(seen.message, "Save it?");
  EXPECT_TRUE(seen.style & wxICON_QUESTION);
  EXPECT_TRUE(seen.style & wxCANCEL);

  // The second box reuses `seen`, which is overwritten as a whole.
  wxTEST_DIALOG(reply = wx.Message("Broken", Prompter::Icon::Error, Prompter::Buttons::Ok),
                RecordMessageBox(wxID_OK, seen));
  EXPECT_EQ(reply, Prompter::Reply::Ok);
  EXPECT_TRUE(seen.style & wxICON_ERROR);
}

TEST_F(DialogsTest, SaveDialogProposesTheNameAndConfirmsOverwriting) {
  WxPrompter wx;
  Prompter::FileChoice choice;
  choice.forSaving = true;
  choice.title = "Save As";
  choice.defaultExt = ".ndb";
  // The full path is given, and the dialog receives it split into folder and file name.
  choice.fileName = String((dir_ / "trips.ndb").c_str());
  choice.filter = "Norek files (*.ndb)|*.ndb||";
  String path = "unchanged";
  SeenFileDialog seen;
  bool chosen = true;
  wxTEST_DIALOG(chosen = wx.ChooseFile(choice, path), RecordFileDialog(seen));
  EXPECT_FALSE(chosen);
  // A cancelled dialog returns false and leaves `path` as it was.
  EXPECT_EQ(std::string(path), "unchanged");
  EXPECT_EQ(seen.title, "Save As");
  EXPECT_EQ(seen.directory, dir_.string());
  EXPECT_EQ(seen.name, "trips.ndb");
  // The dialog's wildcard lacks the closing "||" that the filter string ends with.
  EXPECT_EQ(seen.wildcard, "Norek files (*.ndb)|*.ndb");
  EXPECT_TRUE(seen.style & wxFD_SAVE);
  EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
}

TEST(WxPrompterHelpers, DefaultExtensionOnlyForNamesWithoutOne) {
  // A dot counts only in the last part of the path, so "/d.x/trips" still has no extension and
  // gets ".txt". An empty default adds nothing.
  EXPECT_EQ(WithDefaultExt("/d/trips", ".ndb"), "/d/trips.ndb");
  EXPECT_EQ(WithDefaultExt("/d/trips.txt", ".ndb"), "/d/trips.txt");
  EXPECT_EQ(WithDefaultExt("/d.x/trips", ".txt"), "/d.x/trips.txt");
  EXPECT_EQ(WithDefaultExt("/d/trips", ""), "/d/trips");
  const char* types =
      "Text files (*.txt)|*.txt|N-Triples (*.nt)|*.nt|Tables (*.txt;*.csv)|*.txt;*.csv||";
  // Each type is a description followed by a pattern. Index 2 has two patterns and index 3 is past
  // the end, so both give no extension.
  EXPECT_EQ(ExtOfFilterType(types, 0), ".txt");
  EXPECT_EQ(ExtOfFilterType(types, 1), ".nt");
  EXPECT_EQ(ExtOfFilterType(types, 2), "");
  EXPECT_EQ(ExtOfFilterType(types, 3), "");
  EXPECT_EQ(WxFilter("Text files (*.txt)|*.txt||"), "Text files (*.txt)|*.txt");
}

TEST_F(DialogsTest, RecentFilesComeFromAndGoBackToTheSettingsStore) {
  const wxFileName conf(SettingsFilePath());
  EXPECT_EQ(conf.GetDirs().Last(), "Marovista Consulting Database Software");
  std::filesystem::create_directories(conf.GetPath().ToStdString());
  std::ofstream(conf.GetFullPath().ToStdString()) << "[Recent File List]\nfile1=/data/trips.ndb\n";

  // The store is written before Start, so the history is read from it at start-up and shows in the
  // File menu.
  ASSERT_TRUE(Start());
  wxFileHistory& history = App().RecentFiles();
  ASSERT_EQ(history.GetCount(), 1u);
  EXPECT_EQ(history.GetHistoryFile(0), "/data/trips.ndb");
  const wxMenuItem* entry = Frame().GetMenuBar()->FindItem(Cmd::RecentFile1);
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(entry->GetItemLabel().Find("trips.ndb"), wxNOT_FOUND);

  // Every file used is kept in the store at once, not only at the end.
  for (const char* f : {"/d/a.ndb", "/d/b.ndb", "/d/c.ndb", "/d/e.ndb"})
    Frame().View()->database.fileUsed(f);
  // After four more files are used, the newest, e, is file1 and a has moved to file4. trips.ndb
  // has dropped out, so the list keeps four entries at most.
  EXPECT_EQ(history.GetCount(), 4u);

  // The file is read back straight after the last fileUsed, with no shutdown in between.
  std::ifstream in(conf.GetFullPath().ToStdString());
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("[Recent File List]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("file1=/d/e.ndb"), std::string::npos) << saved;
  EXPECT_NE(saved.find("file4=/d/a.ndb"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("trips"), std::string::npos) << saved;
}

}  // namespace
