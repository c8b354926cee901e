// The self-drawn pair list: a million rows cost what the rows on the screen
// cost, when drawn, scrolled, selected and read as an accessible table, and
// an operand dialog shows a relation of a million pairs through it.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/utils.h>

#include <cstddef>
#include <string>

#include "Environment.h"
#include "PairListCtrl.h"
#include "PairListDriver.h"
#include "PairListState.h"
#include "PairTableWidget.h"
#include "Vocab.h"
#include "WorkbenchFixture.h"

namespace {

// Row count shared by the pair table fixture and the operand dialog test.
constexpr std::size_t kMillion = 1000000;

// Lets the display server map, size and draw the windows.
void Settle() {
  // Twenty rounds of yield plus a 5 ms sleep, about 100 ms in all.
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxMilliSleep(5);
  }
}

// Rows "l<i>" / "r<i>", counting every cell text the table reads.
class CountingHost : public PairTableHost {
 public:
  // Reset only sets the row count; no cell text is stored, because CellUtf8 builds each text on
  // demand.
  explicit CountingHost(std::size_t rows) { state.Reset(rows); }
  PairListState& ListState() override { return state; }
  std::string CellUtf8(std::size_t row, unsigned column) const override {
    // `reads` is mutable so this const method can count every text the table asks for.
    ++reads;
    return (column == 0 ? "l" : "r") + std::to_string(row);
  }
  void SelectionChanged() override { ++selections; }
  // `activated` stays -1 until a row is activated.
  void RowActivated(std::size_t row) override { activated = static_cast<long long>(row); }
  void HeaderClicked(unsigned) override {}
  void CopyAsked() override {}

  PairListState state;
  mutable std::size_t reads = 0;
  int selections = 0;
  long long activated = -1;
};

// A pair table over a CountingHost in a window of its own, 220 by 300.
class PairTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), 220, 300);
    // NewPairTable returns the widget added to the window and stores the same widget in table_.
    gtk_container_add(GTK_CONTAINER(window_), NewPairTable(host_, PairTableLook{}, &table_));
    gtk_widget_show_all(window_);
    Settle();
    // Drawing and accessibility checks need the table mapped on the screen.
    ASSERT_TRUE(gtk_widget_get_mapped(table_));
  }
  void TearDown() override { gtk_widget_destroy(window_); }

  AtkObject* Accessible() { return gtk_widget_get_accessible(table_); }
  std::string CellName(int row, int column) {
    // atk_table_ref_at returns a new reference or null; the reference is dropped after the name is
    // read.
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(Accessible()), row, column);
    if (!cell) return "(none)";
    const std::string name = atk_object_get_name(cell);
    g_object_unref(cell);
    return name;
  }
  bool CellHas(AtkObject* cell, AtkStateType state) {
    AtkStateSet* states = atk_object_ref_state_set(cell);
    const bool has = atk_state_set_contains_state(states, state);
    g_object_unref(states);
    return has;
  }
  void Key(guint keyval, guint mods = 0) {
    GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
    // The window is referenced because freeing the event releases it.
    e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(table_)));
    e->key.keyval = keyval;
    e->key.state = mods;
    // The event gets the default seat's keyboard as its source device.
    gdk_event_set_device(
        e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(table_, e);
    gdk_event_free(e);
  }

  CountingHost host_{kMillion};
  GtkWidget* window_ = nullptr;
  GtkWidget* table_ = nullptr;
};

TEST_F(PairTableTest, AMillionRowsAreDrawnAndReadOnlyWhereLookedAt) {
  // Page is the number of rows that fit; at a height of 300, at least five are expected.
  const std::size_t page = host_.state.Page();
  ASSERT_GE(page, 5u) << "the window shows a screenful of rows";

  host_.reads = 0;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 220, 300);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(table_, cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  EXPECT_GT(host_.reads, 0u);
  // Two cells per visible row, plus one partly visible row: 2 * (page + 1).
  EXPECT_LE(host_.reads, 2 * (page + 1)) << "a drawing reads the rows on the screen only";

  // The accessible table has every row, and makes the cells asked for.
  AtkObject* table = Accessible();
  EXPECT_EQ(atk_object_get_role(table), ATK_ROLE_TABLE);
  EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), 1000000);
  EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(table)), 2);
  // Each row has two children, and a cell's index is row * 2 + column, so row 999999, column 0 is
  // 1999998.
  EXPECT_EQ(atk_object_get_n_accessible_children(table), 2000000);
  host_.reads = 0;
  EXPECT_EQ(CellName(0, 0), "l0");
  EXPECT_EQ(CellName(999999, 1), "r999999");
  EXPECT_EQ(CellName(1000000, 0), "(none)") << "no cell past the rows";
  // Two reads, for rows 0 and 999999; the request past the last row reads nothing.
  EXPECT_EQ(host_.reads, 2u);

  AtkObject* first = atk_table_ref_at(ATK_TABLE(table), 0, 1);
  AtkObject* last = atk_table_ref_at(ATK_TABLE(table), 999999, 0);
  EXPECT_EQ(atk_object_get_role(first), ATK_ROLE_TABLE_CELL);
  EXPECT_EQ(atk_object_get_index_in_parent(last), 1999998);
  EXPECT_TRUE(CellHas(first, ATK_STATE_SHOWING));
  // The SHOWING state follows the scroll position, so a row below the window does not show.
  EXPECT_FALSE(CellHas(last, ATK_STATE_SHOWING)) << "scrolled out of the window";

  // End goes to the last row; the scroll bar follows.
  Key(GDK_KEY_End);
  EXPECT_EQ(host_.state.Cursor(), 999999);
  // Top is a million minus a page, so the last row sits at the bottom.
  EXPECT_EQ(host_.state.Top(), kMillion - page);
  EXPECT_TRUE(CellHas(last, ATK_STATE_SHOWING));
  EXPECT_TRUE(CellHas(last, ATK_STATE_SELECTED));
  EXPECT_FALSE(CellHas(first, ATK_STATE_SELECTED));

  // Ctrl+A selects a million rows as one range.
  Key(GDK_KEY_a, GDK_CONTROL_MASK);
  EXPECT_EQ(host_.state.SelectedCount(), kMillion);
  EXPECT_EQ(atk_selection_get_selection_count(ATK_SELECTION(table)), 2000000);
  EXPECT_TRUE(atk_table_is_row_selected(ATK_TABLE(table), 500000));
  // Two notifications: one from End, one from Ctrl+A.
  EXPECT_EQ(host_.selections, 2);

  // New rows: the cells held name old rows, and read as gone.
  host_.state.Reset(3);
  PairTableRowsReset(table_);
  EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), 3);
  EXPECT_TRUE(CellHas(last, ATK_STATE_DEFUNCT));
  EXPECT_TRUE(CellHas(first, ATK_STATE_DEFUNCT));
  EXPECT_EQ(CellName(2, 0), "l2");
  g_object_unref(first);
  g_object_unref(last);
}

TEST_F(PairTableTest, KeysAndTheAccessibleSelectionDriveTheRows) {
  AtkObject* table = Accessible();
  const struct {
    guint keyval;
    guint mods;
    long long cursor;
    std::size_t selected;
  } keys[] = {
      {GDK_KEY_Down, 0, 0, 1},
      {GDK_KEY_Down, 0, 1, 1},
      {GDK_KEY_Down, GDK_SHIFT_MASK, 2, 2},
      {GDK_KEY_Page_Down, 0, static_cast<long long>(2 + host_.state.Page()), 1},
      {GDK_KEY_Home, GDK_SHIFT_MASK, 0, 2 + host_.state.Page() + 1},
  };
  // Down from no cursor puts it on row 0; Down again moves to 1; Shift+Down extends to rows 1–2;
  // Page_Down moves a page and selects one row; Shift+Home selects rows 0 to 2 + page.
  for (const auto& k : keys) {
    Key(k.keyval, k.mods);
    EXPECT_EQ(host_.state.Cursor(), k.cursor) << k.keyval;
    EXPECT_EQ(host_.state.SelectedCount(), k.selected) << k.keyval;
  }
  Key(GDK_KEY_Return);
  // After Shift+Home the cursor is on row 0, so Return activates row 0.
  EXPECT_EQ(host_.activated, 0) << "Return activates the row under the cursor";

  // Clearing through ATK empties the host's selection state.
  EXPECT_TRUE(atk_selection_clear_selection(ATK_SELECTION(table)));
  EXPECT_EQ(host_.state.SelectedCount(), 0u);
  EXPECT_TRUE(atk_table_add_row_selection(ATK_TABLE(table), 7));
  EXPECT_TRUE(atk_table_add_row_selection(ATK_TABLE(table), 9));
  gint* rows = nullptr;
  ASSERT_EQ(atk_table_get_selected_rows(ATK_TABLE(table), &rows), 2);
  EXPECT_EQ(rows[0], 7);
  EXPECT_EQ(rows[1], 9);
  g_free(rows);
  // The ATK selection counts cells, two per row: indexes 0 and 1 are row 7, and index 2 is row 9,
  // column 0, named "l9".
  AtkObject* second = atk_selection_ref_selection(ATK_SELECTION(table), 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(atk_object_get_name(second), std::string("l9"));
  g_object_unref(second);
  EXPECT_TRUE(atk_table_remove_row_selection(ATK_TABLE(table), 7));
  // Removing row 7 leaves only row 9 selected.
  EXPECT_EQ(host_.state.SelectedRows(), (std::vector<std::size_t>{9}));
}

class MillionPairsTest : public WorkbenchFixture {};

TEST_F(MillionPairsTest, AnOperandDialogShowsTheFirstRowsOfAMillionPairs) {
  // 1000 by 1000 words: a million distinct pairs.
  const token rel = env.vocab->Encode("big");
  // Each tuple is relation, left word, right word; 1000 × 1000 distinct word pairs give a million
  // rows.
  token words[1000];
  for (int i = 0; i < 1000; ++i) words[i] = env.vocab->Encode(("w" + std::to_string(i)).c_str());
  for (int l = 0; l < 1000; ++l)
    for (int r = 0; r < 1000; ++r) env.ternary->Append(tuple{rel, words[l], words[r]});

  OperandDlg& d = *OperandAt(0);
  ChooseConcrete(d, "big");
  Pump();
  const PairListCtrl& list = d.PairList();
  ASSERT_EQ(list.RowCount(), kMillion);
  // sizeText shows the pair count.
  EXPECT_EQ(d.model.sizeText, "1000000");

  AtkObject* table = gtk_widget_get_accessible(list.Table());
  EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), 1000000);
  AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 0, 0);
  ASSERT_NE(cell, nullptr);
  // The accessible name of a cell matches the text the dialog shows for it.
  EXPECT_EQ(std::string(atk_object_get_name(cell)), std::string(d.CellText(0, 0).utf8_string()));
  AtkStateSet* states = atk_object_ref_state_set(cell);
  EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_SHOWING)) << "the first rows show";
  g_object_unref(states);
  g_object_unref(cell);

  // The last row, reached with the keyboard, is selected and copied alone.
  gtk_widget_grab_focus(list.Table());
  // End moves the selection to the last row, and model.selectedRow follows it.
  PressPairKey(list, GDK_KEY_End);
  EXPECT_EQ(d.model.selectedRow, 999999);
  EXPECT_GT(list.RowTop(999999), 0);
  // RowTop lying between 0 and the list height means the row was scrolled into view.
  EXPECT_LT(list.RowTop(999999), list.GetSize().y) << "scrolled to";
  PressPairKey(list, GDK_KEY_c, GDK_CONTROL_MASK);
  wxClipboardLocker locked;
  wxTextDataObject text;
  ASSERT_TRUE(!!locked && wxTheClipboard->GetData(text));
  // Ctrl+C copies the selected row as left word, tab, right word, newline.
  EXPECT_EQ(text.GetText(), d.CellText(999999, 0) + "\t" + d.CellText(999999, 1) + "\n");
}

}  // namespace
