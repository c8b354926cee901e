/*
 * Tests the relation entry dialog that choosing "entry" opens from an operand dialog.
 * TypeIntoEntry is a timer that finds the modal EntryDlg every 20 ms and performs one step per
 * tick while ChooseAbstract's modal loop runs. The tests then check the operand dialog's rows,
 * title, size and prompts.
 */
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

#include "EntryDlg.h"
#include "Environment.h"
#include "Prompter.h"
#include "WorkbenchFixture.h"

namespace {

// Types into every relation entry dialog that opens, one step per tick:
// each step sets the edits it names (null leaves one as it is) and presses
// Add; the last step ends the dialog with Done, optionally right after an
// Add in the same tick.
class TypeIntoEntry : public wxTimer {
 public:
  struct Step {
    const char* left;
    const char* right;
    bool thenDone;
  };
  // Ticking starts at construction, so the typist must exist before the call that opens the
  // dialog.
  explicit TypeIntoEntry(std::vector<Step> steps) : steps_(std::move(steps)) { Start(20); }

  // A tick with no modal EntryDlg open does nothing. Once the steps run out, the next tick ends
  // the dialog, and next_ returns to 0 so a later dialog replays the steps.
  void Notify() override {
    EntryDlg* dlg = OpenEntry();
    if (!dlg) return;
    ++ticks;
    if (next_ == steps_.size()) {
      dlg->EndModal(wxID_CANCEL);
      next_ = 0;
      ++dialogsDone;
      return;
    }
    const Step& s = steps_[next_++];
    if (s.left) static_cast<wxTextCtrl*>(dlg->FindWindow(EntryDlg::idLeft))->SetValue(s.left);
    if (s.right) static_cast<wxTextCtrl*>(dlg->FindWindow(EntryDlg::idRight))->SetValue(s.right);
    Press(*dlg, EntryDlg::idAdd);
    if (s.thenDone) {
      dlg->EndModal(wxID_CANCEL);
      next_ = 0;
      ++dialogsDone;
    }
  }

  int ticks = 0;
  int dialogsDone = 0;

 private:
  static EntryDlg* OpenEntry() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<EntryDlg*>(w); d && d->IsModal()) return d;
    return nullptr;
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
};

using EntryTest = WorkbenchFixture;

TEST_F(EntryTest, ChoosingEntryTakesTypedPairsNewestFirst) {
  // The steps give (a,b), then (c,b) with the right edit kept, then (c,b) again unchanged.
  TypeIntoEntry typist({{"a", "b", false}, {"c", nullptr, false}, {nullptr, nullptr, false}});
  OperandDlg& d = *OperandAt(0);
  ChooseAbstract(d, "entry");
  EXPECT_EQ(typist.dialogsDone, 1);
  EXPECT_EQ(Rows(d), (Pairs{{"c", "b"}, {"a", "b"}})) << "the same pair twice is added once";
  EXPECT_STREQ(d.model.title, "Temporary relation");
  EXPECT_STREQ(d.model.sizeText, "2");
}

TEST_F(EntryTest, AnAddRightBeforeDoneStillCounts) {
  TypeIntoEntry typist({{"x", "y", true}});
  OperandDlg& d = *OperandAt(0);
  ChooseAbstract(d, "entry");
  EXPECT_EQ(Rows(d), (Pairs{{"x", "y"}}));
}

TEST_F(EntryTest, AFullVocabularyStopsOnePairAndTheDialogGoesOn) {
  TypeIntoEntry typist({{"a", "b", false}, {"c", "b", false}});
  OperandDlg& d = *OperandAt(0);
  ChooseAbstract(d, "entry");
  ASSERT_EQ(Rows(d), (Pairs{{"c", "b"}, {"a", "b"}}));
  typist.Stop();
  // Capping the capacity at the current count and forbidding growth leaves no room for a new word.
  env.vocab->SetCapacity(env.vocab->count);
  env.vocab->growable = false;
  TypeIntoEntry second({{"a long word", "b", false}, {"d", "b", false}});
  d.model.EnterNew();
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0].text,
            "Database capacity has been reached. 'Enter pair' interrupted.");
  EXPECT_EQ(prompts_.shown[0].icon, Prompter::Icon::Error);
  EXPECT_EQ(Rows(d), (Pairs{{"d", "b"}})) << "the pair of short words needs no room";
  EXPECT_STREQ(d.model.title, "Temporary relation");
}

}  // namespace
