// The settings dialog run modally and driven through its controls: what it
// shows, when OK is offered, what OK and Cancel leave in the settings file.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "AppFixture.h"
#include "Commands.h"
#include "Environment.h"
#include "SettingsDlg.h"
#include "StartupSettings.h"

namespace {

// Each test owns a bare frame as the dialog's parent. The settings file is read back from dir_ to
// see exactly what OK wrote.
class SettingsDialogTest : public AppFixture {
 protected:
  // The fake prompter answers the Browse file choice and records error boxes instead of showing
  // them.
  SettingsDialogTest() : frame_(new wxFrame(nullptr, wxID_ANY, "owner")) { SetPrompter(&fake_); }
  ~SettingsDialogTest() override {
    frame_->Destroy();
    wxTheApp->ProcessIdle();
  }

  // Runs the dialog on `record`, with `act` done once it is shown; answers
  // how it ended. A dialog that `act` left open is cancelled.
  int Run(Settings& record, const std::function<void(SettingsDlg&)>& act) {
    SettingsDlg dlg(frame_, record);
    // CallAfter queues `act` to run inside the modal loop that ShowModal starts, so `act` finds
    // the dialog shown. If `act` left it open, EndModal(wxID_CANCEL) ends the loop and ShowModal
    // returns. Capturing dlg by reference holds because dlg lives until this function returns.
    dlg.CallAfter([&] {
      act(dlg);
      if (dlg.IsModal()) dlg.EndModal(wxID_CANCEL);
    });
    return dlg.ShowModal();
  }

  template <class T>
  static T& Control(wxWindow& dlg, int id) {
    return *dynamic_cast<T*>(dlg.FindWindow(id));
  }

  std::string SettingsFile() const {
    std::ifstream in(dir_ / "norek_settings.txt", std::ios::binary);
    // The file is read whole and in binary, so line ends compare exactly. A missing file gives an
    // empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  wxFrame* frame_;
};

TEST_F(SettingsDialogTest, DefaultsShowCapacitiesToChangeAndNoOk) {
  Settings record;
  Run(record, [](SettingsDlg& d) {
    EXPECT_EQ(d.GetTitle(), "Settings");
    for (int id : {SettingsDlg::idVocabEdit, SettingsDlg::idTernaryEdit}) {
      // Both capacities show the default 250. Their edits stay disabled until the matching
      // checkbox is checked.
      EXPECT_EQ(Control<wxTextCtrl>(d, id).GetValue(), "250");
      EXPECT_FALSE(Control<wxTextCtrl>(d, id).IsEnabled());
    }
    for (int id : {SettingsDlg::idVocabCheck, SettingsDlg::idTernaryCheck}) {
      EXPECT_FALSE(Control<wxCheckBox>(d, id).GetValue());
      EXPECT_TRUE(Control<wxCheckBox>(d, id).IsEnabled());
    }
    EXPECT_EQ(Control<wxCheckBox>(d, SettingsDlg::idFixedCheck).GetLabel(),
              "Keep these capacities fixed");
    EXPECT_FALSE(Control<wxCheckBox>(d, SettingsDlg::idFixedCheck).GetValue());
    EXPECT_EQ(Control<wxTextCtrl>(d, SettingsDlg::idMacroEdit).GetValue(), "");
    EXPECT_FALSE(Control<wxCheckBox>(d, SettingsDlg::idRunCheck).GetValue());
    // The run switch stays off and disabled while no macro name is typed.
    EXPECT_FALSE(Control<wxCheckBox>(d, SettingsDlg::idRunCheck).IsEnabled());
    EXPECT_FALSE(Control<wxButton>(d, wxID_OK).IsEnabled());
  });
}

TEST_F(SettingsDialogTest, TypingANameChecksTheSwitchAndOkWritesTheFile) {
  Settings record;
  const int ended = Run(record, [](SettingsDlg& d) {
    Control<wxTextCtrl>(d, SettingsDlg::idMacroEdit).SetValue("go.txt");
    EXPECT_TRUE(Control<wxCheckBox>(d, SettingsDlg::idRunCheck).GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(d, SettingsDlg::idRunCheck).IsEnabled());
    ASSERT_TRUE(Control<wxButton>(d, wxID_OK).IsEnabled());
    Press(d, wxID_OK);
  });
  EXPECT_EQ(ended, wxID_OK);
  // The file holds the vocabulary capacity, the ternary capacity and the run flag (250 250 1).
  // Then comes the macro name prefixed with its length: "go.txt" has 6 characters, hence
  // "6:go.txt".
  EXPECT_EQ(SettingsFile(), "250 250 1\n6:go.txt");
  EXPECT_TRUE(record.runStartupMacro);
  EXPECT_STREQ(record.startupMacro, "go.txt");
}

TEST_F(SettingsDialogTest, UncheckingAfterTypingStoresTheNameSwitchedOff) {
  Settings record;
  Run(record, [](SettingsDlg& d) {
    Control<wxTextCtrl>(d, SettingsDlg::idMacroEdit).SetValue("a b.txt");
    Control<wxCheckBox>(d, SettingsDlg::idRunCheck).SetValue(false);
    // SetValue sends no click, so Press delivers the checkbox command the dialog acts on. Without
    // it the run flag would still read as on.
    Press(d, SettingsDlg::idRunCheck);
    Press(d, wxID_OK);
  });
  // "a b.txt" counts 7 characters with its space. The length prefix is what keeps the space inside
  // the name.
  EXPECT_EQ(SettingsFile(), "250 250 0\n7:a b.txt");
}

TEST_F(SettingsDialogTest, BrowseNamesTheChosenFileAndSwitchesItOn) {
  Settings record;
  fake_.files = {"/m/go.txt"};
  Run(record, [](SettingsDlg& d) {
    Press(d, SettingsDlg::idBrowse);
    EXPECT_EQ(Control<wxTextCtrl>(d, SettingsDlg::idMacroEdit).GetValue(), "/m/go.txt");
    EXPECT_TRUE(Control<wxCheckBox>(d, SettingsDlg::idRunCheck).GetValue());
    EXPECT_TRUE(Control<wxButton>(d, wxID_OK).IsEnabled());
  });
  // Browse asked the prompter exactly once, for a text file to open rather than save, starting
  // from an empty name.
  ASSERT_EQ(fake_.choices.size(), 1u);
  EXPECT_STREQ(fake_.choices[0].filter, "Text files (*.txt)|*.txt||");
  EXPECT_STREQ(fake_.choices[0].defaultExt, ".txt");
  EXPECT_STREQ(fake_.choices[0].title, "Startup macro");
  EXPECT_EQ(fake_.choices[0].fileName.Length(), 0);
  EXPECT_FALSE(fake_.choices[0].forSaving);
}

TEST_F(SettingsDialogTest, CancelAfterChangesLeavesFileAndRecord) {
  // The file and the record start with the same values, so any change Cancel made would show in
  // one of them.
  WriteFile("norek_settings.txt", "100 120 1\n5:a.txt");
  Settings record;
  record.vocabCapacity = 100;
  record.ternaryCapacity = 120;
  record.runStartupMacro = true;
  record.startupMacro = "a.txt";
  const int ended = Run(record, [](SettingsDlg& d) {
    EXPECT_TRUE(Control<wxCheckBox>(d, SettingsDlg::idRunCheck).IsEnabled());
    Control<wxTextCtrl>(d, SettingsDlg::idMacroEdit).SetValue("");
    // Emptying the name turns the run switch off at once, before OK or Cancel.
    EXPECT_FALSE(Control<wxCheckBox>(d, SettingsDlg::idRunCheck).GetValue());
    Press(d, wxID_CANCEL);
  });
  EXPECT_EQ(ended, wxID_CANCEL);
  EXPECT_EQ(SettingsFile(), "100 120 1\n5:a.txt");
  EXPECT_STREQ(record.startupMacro, "a.txt");
  EXPECT_TRUE(record.runStartupMacro);
}

TEST_F(SettingsDialogTest, OkThatCannotWriteTheFileSaysWhyAndStaysOpen) {
  // A directory at the settings file's path makes writing it fail, with the system's reason "Is a
  // directory".
  std::filesystem::create_directory(dir_ / "norek_settings.txt");
  Settings record;
  const int ended = Run(record, [](SettingsDlg& d) {
    Control<wxTextCtrl>(d, SettingsDlg::idMacroEdit).SetValue("go.txt");
    Press(d, wxID_OK);
    EXPECT_TRUE(d.IsModal()) << "the dialog stays open";
  });
  // OK could not close the dialog, so it ended through Run's fallback cancel.
  EXPECT_EQ(ended, wxID_CANCEL);
  ASSERT_EQ(fake_.shown.size(), 1u);
  EXPECT_EQ(fake_.shown[0].text,
            "Settings file 'norek_settings.txt' could not be written: Is a directory");
  EXPECT_EQ(fake_.shown[0].icon, Prompter::Icon::Error);
  // The record keeps its default empty macro, since a failed write leaves it unchanged.
  EXPECT_STREQ(record.startupMacro, "");
  EXPECT_NE(Log().find("Error writing settings file 'norek_settings.txt': Is a directory\n"),
            std::string::npos);
}

// The capacities are typed once their box is checked; a value out of range
// is named in its note and keeps OK off; OK writes them with the fixed
// mark and gives them to the store at once.
TEST_F(SettingsDialogTest, CapacitiesTypedAndFixedAreWrittenAndApplied) {
  Settings record;
  const int ended = Run(record, [](SettingsDlg& d) {
    Control<wxCheckBox>(d, SettingsDlg::idTernaryCheck).SetValue(true);
    Press(d, SettingsDlg::idTernaryCheck);
    auto& ternary = Control<wxTextCtrl>(d, SettingsDlg::idTernaryEdit);
    EXPECT_TRUE(ternary.IsEnabled());
    ternary.SetValue("0");
    // 0 is below the allowed range. The note shows the range and OK stays disabled until the value
    // fits.
    EXPECT_EQ(Control<wxStaticText>(d, SettingsDlg::idTernaryNote).GetLabel(), "1 to 50000000");
    EXPECT_FALSE(Control<wxButton>(d, wxID_OK).IsEnabled());
    ternary.SetValue("20000");
    EXPECT_EQ(Control<wxStaticText>(d, SettingsDlg::idTernaryNote).GetLabel(), "");
    Control<wxCheckBox>(d, SettingsDlg::idFixedCheck).SetValue(true);
    Press(d, SettingsDlg::idFixedCheck);
    ASSERT_TRUE(Control<wxButton>(d, wxID_OK).IsEnabled());
    Press(d, wxID_OK);
  });
  EXPECT_EQ(ended, wxID_OK);
  // The untouched vocabulary keeps 250, the typed ternary gives 20000, and run is 0. The empty
  // macro name is written as "0:", and the fixed mark follows on its own line.
  EXPECT_EQ(SettingsFile(), "250 20000 0\n0:\nfixed capacities\n");
  EXPECT_EQ(record.ternaryCapacity, 20000);
  EXPECT_TRUE(record.fixedCapacities);
  EXPECT_EQ(env.ternary->capacity, 20000);
  // The store takes the new capacity at once and can no longer grow past it.
  EXPECT_FALSE(env.ternary->growable);
  // Default Settings are applied again so the fixed capacity does not carry over to later tests
  // that share env.
  ApplySettings(Settings{});
}

// Records the startup macro the dialog shows, then cancels it.
class SeeMacroFile : public wxExpectModalBase<SettingsDlg, SeeMacroFile> {
 public:
  // Keeps a pointer to the caller's string, so that string must outlive the dialog run.
  explicit SeeMacroFile(wxString& seen) : seen_(&seen) {}

 protected:
  // Called when the expected SettingsDlg is shown modally. The value it returns becomes
  // ShowModal's result, so the dialog closes as cancelled.
  int OnInvoked(SettingsDlg* dlg) const override {
    *seen_ = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(SettingsDlg::idMacroEdit))->GetValue();
    return wxID_CANCEL;
  }

 private:
  wxString* seen_;
};

TEST_F(SettingsDialogTest, TheSettingsCommandShowsTheSettingsReadAtStartUp) {
  // The file is written before Start, so the program reads it at startup.
  WriteFile("norek_settings.txt", "250 250 0\n6:go.txt");
  ASSERT_TRUE(Start());
  wxString seen;
  // wxTEST_DIALOG runs the command and expects exactly one modal SettingsDlg, handled by
  // SeeMacroFile. Any other dialog, or none, fails the test.
  wxTEST_DIALOG(Command(Cmd::Settings), SeeMacroFile(seen));
  EXPECT_EQ(seen, "go.txt");
}

}  // namespace
