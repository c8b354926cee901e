// The operand and operator dialogs' layout as a person resizes them, and
// Edit > Copy and Select All on an operand dialog's pairs.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>

#include "Commands.h"
#include "PairListCtrl.h"
#include "PairListDriver.h"
#include "WorkbenchFixture.h"

namespace {

class OperandLayoutTest : public WorkbenchFixture {
 protected:
  // Layout and Pump let the sizers apply the new size before anything is measured.
  static void Resize(wxWindow& w, wxSize by) {
    w.SetSize(w.GetSize() + by);
    w.Layout();
    Pump();
  }
  // "(none)" stands for a clipboard that can't be opened or holds no text, so a failed copy shows
  // up as a mismatch.
  static std::string Clipboard() {
    wxClipboardLocker locked;
    wxTextDataObject text;
    if (!locked || !wxTheClipboard->GetData(text)) return "(none)";
    return text.GetText().utf8_string();
  }
};

TEST_F(OperandLayoutTest, TheListAndBoxesGrowWithTheDialog) {
  OperandDlg& d = *OperandAt(0);
  Pump();
  const PairListCtrl& list = d.PairList();
  const wxSize listBefore = list.GetSize();
  const int boxBefore = d.FindWindow(OperandDlg::idConcrete)->GetSize().x;
  EXPECT_GE(listBefore.y, 150) << "it opens with room for rows";

  Resize(d, wxSize(200, 150));
  EXPECT_EQ(list.GetSize(), listBefore + wxSize(200, 150));
  // The concrete box takes half of the 200 pixels of extra width.
  EXPECT_EQ(d.FindWindow(OperandDlg::idConcrete)->GetSize().x, boxBefore + 100);
  // The columns share the list's width, the last one taking what is left,
  // once the toolkit has given the table its new size.
  const auto tableWidthNow = [&] { return gtk_widget_get_allocated_width(list.Table()); };
  // The toolkit allocates the table's width later than the window resize, so the test waits until
  // it catches up; 40 pixels leave room for the scroll bar and border.
  PumpUntil([&] { return tableWidthNow() > list.GetSize().x - 40; });
  const int tableWidth = tableWidthNow();
  EXPECT_GT(tableWidth, list.GetSize().x - 40) << "the scroll bar and border take the rest";
  // Column 0 takes half of the width, rounded down; for example, 501 gives 250 and 251.
  EXPECT_EQ(list.ColumnWidth(0), tableWidth / 2);
  EXPECT_EQ(list.ColumnWidth(0) + list.ColumnWidth(1), tableWidth);

  Resize(d, wxSize(-200, -150));
  EXPECT_EQ(list.GetSize(), listBefore) << "and shrinks back";
}

TEST_F(OperandLayoutTest, SizedForItsSlotTheDialogEndsWithinTheMainWindowAndShowsItsSizeRow) {
  // Main window heights: room for the opening height, and room for every
  // row of controls only once the pair list gives up height.
  const struct {
    int mainHeight;
    bool listShrinks;
  } cases[] = {{900, false}, {560, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mainHeight);
    frame_->SetSize(900, c.mainHeight);
    Pump();
    OperandDlg& d = *OperandAt(0);
    d.SizeForSlot(0);
    d.Layout();
    Pump();
    // This is the bottom edge of the main window; the dialog must end at or above it.
    const int mainBottom = frame_->GetPosition().y + frame_->GetSize().y;
    EXPECT_LE(d.GetPosition().y + d.GetSize().y, mainBottom);
    const wxRect size = d.FindWindow(OperandDlg::idSize)->GetRect();
    EXPECT_LE(size.GetBottom(), d.GetClientSize().y) << "the Size row is not cut off";
    const int list = d.PairList().GetSize().y;
    if (c.listShrinks)
      EXPECT_LT(list, 300);
    else
      EXPECT_EQ(list, 300);
  }
}

TEST_F(OperandLayoutTest, TheOperatorDialogsBoxesTakeItsWidth) {
  OperatorDlg& d = *view_->operatorDlg;
  wxWindow& box = *d.FindWindow(OperatorDlg::idOperator);
  const int before = box.GetSize().x;
  Resize(d, wxSize(120, 0));
  EXPECT_EQ(box.GetSize().x, before + 120);
}

TEST_F(OperandLayoutTest, CopyTakesTheSelectedPairsOrAll) {
  Store("trips", {{"bert", "oslo"}, {"anna", "rome"}, {"carl", "bern"}});
  // Copy stays disabled until an operand dialog has been used.
  EXPECT_FALSE(Enabled(Cmd::Copy)) << "no dialog used yet";
  OperandDlg& d = *OperandAt(0);
  ChooseConcrete(d, "trips");
  ASSERT_TRUE(Enabled(Cmd::Copy));
  ASSERT_TRUE(Enabled(Cmd::SelectAll));

  Command(Cmd::Copy);
  // With nothing selected, Copy takes every pair, each written as left, tab, right and newline.
  EXPECT_EQ(Clipboard(), "bert\toslo\nanna\trome\ncarl\tbern\n");

  const PairListCtrl& list = d.PairList();
  Pump();
  // Clicking row 2 and then Ctrl-clicking row 0 selects both, and Copy writes them in list order.
  ClickPairRow(list, 2);
  ClickPairRow(list, 0, GDK_CONTROL_MASK);
  Command(Cmd::Copy);
  EXPECT_EQ(Clipboard(), "bert\toslo\ncarl\tbern\n") << "in list order";

  Command(Cmd::SelectAll);
  EXPECT_EQ(list.State().SelectedCount(), 3u);
  // Select All selects every row and makes row 0 the selected row.
  EXPECT_EQ(d.model.selectedRow, 0);

  // Choosing an empty name leaves the dialog with no pairs, which disables Copy.
  ChooseConcrete(d, "");
  EXPECT_FALSE(Enabled(Cmd::Copy)) << "nothing to copy";
}

}  // namespace
