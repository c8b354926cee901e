// The command "Convert table..." through the main window: the file choice,
// the naming dialog, the message and the unsaved-changes flag.
#include <wx/button.h>
#include <wx/textctrl.h>

#include "AppFixture.h"
#include "Commands.h"
#include "ConvertTableDlg.h"
#include "Environment.h"
#include "ExchangeCommands.h"

namespace {

class ConvertCommandTest : public AppFixture {
 protected:
  // Runs the command with `answer` done in the naming dialog once it shows.
  void Convert(const std::function<void(ConvertTableDlg&)>& answer) {
    // Command blocks inside the dialog's ShowModal, so the answer is queued first and then runs
    // from the dialog's own event loop.
    wxTheApp->CallAfter([answer] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<ConvertTableDlg*>(w); dlg && dlg->IsModal()) {
          answer(*dlg);
          // If the answer left the dialog open, it is ended with Cancel, so the command returns
          // instead of waiting forever.
          if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
        }
    });
    Command(Cmd::ConvertTable);
  }
};

TEST_F(ConvertCommandTest, NamedColumnsBecomeRelationsAndMarkTheDatabaseChanged) {
  WriteFile("people.txt", "\tage\tcity\ntom\t31\tparis\n");
  ASSERT_TRUE(Start());
  env.Empty();
  fake_.files = {(dir_ / "people.txt").string()};
  // The table has two named columns. Add takes age and Skip passes over city, so 1 relation
  // results, holding the 1 tuple for tom's age.
  Convert([](ConvertTableDlg& dlg) {
    Press(dlg, ConvertTableDlg::idAdd);
    Press(dlg, ConvertTableDlg::idSkip);
    Press(dlg, wxID_OK);
  });
  EXPECT_EQ(LastMessage(), "1 concrete relations imported from table.");
  EXPECT_EQ(fake_.shown.back().icon, Prompter::Icon::Information);
  EXPECT_EQ(env.ternary->count, 1);
  EXPECT_TRUE(Frame().View()->database.dbChanged);
  ASSERT_EQ(fake_.choices.size(), 1u);
  // The file dialog was opened exactly once, with the table filter.
  EXPECT_STREQ(fake_.choices[0].filter, tableFilter);
}

TEST_F(ConvertCommandTest, CancelConvertsNothingAndSaysNothing) {
  WriteFile("people.txt", "\tage\ntom\t31\n");
  ASSERT_TRUE(Start());
  env.Empty();
  fake_.files = {(dir_ / "people.txt").string()};
  Convert([](ConvertTableDlg& dlg) { Press(dlg, wxID_CANCEL); });
  // Cancel in the naming dialog ends the command with no message, no tuple and no change mark.
  EXPECT_TRUE(fake_.shown.empty());
  EXPECT_EQ(env.ternary->count, 0);
  EXPECT_FALSE(Frame().View()->database.dbChanged);
}

}  // namespace
