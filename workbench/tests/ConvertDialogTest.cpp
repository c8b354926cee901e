// The table conversion dialog run modally and driven through its buttons:
// the columns offered in turn, the names each answer leaves in the list,
// the first row and the preset of "Include this row in conversion".
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ConvertTableDlg.h"
#include "ListTexts.h"

namespace {

// The id must name a window of type T in the dialog.
template <class T>
T& Control(wxWindow& dlg, int id) {
  return *dynamic_cast<T*>(dlg.FindWindow(id));
}

// The button event is processed synchronously, so its effects are visible when Click returns.
void Click(wxWindow& dlg, int id) {
  wxWindow* button = dlg.FindWindow(id);
  wxCommandEvent press(wxEVT_BUTTON, id);
  press.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(press);
}

// ended holds ShowModal's result; include and names are read once the dialog has closed.
struct Outcome {
  int ended = 0;
  bool include = false;
  std::vector<std::string> names;
};

// Runs the dialog on the header cells, with `act` done once it is shown.
Outcome RunDialog(const std::vector<std::string>& header,
                  const std::function<void(ConvertTableDlg&)>& act) {
  // The dialog edits names in place, and Texts reads the names back at 257.
  List<String> names = Names(header);
  ConvertTableDlg dlg(nullptr, names);
  // This runs once ShowModal's loop is going. If act left the dialog open, it is cancelled here so
  // that ShowModal returns.
  dlg.CallAfter([&] {
    act(dlg);
    if (dlg.IsModal()) dlg.EndModal(wxID_CANCEL);
  });
  Outcome out;
  out.ended = dlg.ShowModal();
  out.include = dlg.IncludeFirstRow();
  out.names = Texts(names);
  return out;
}

wxString Typed(ConvertTableDlg& d) {
  return Control<wxTextCtrl>(d, ConvertTableDlg::idRelationName).GetValue();
}
wxString ColumnNo(ConvertTableDlg& d) {
  return Control<wxStaticText>(d, ConvertTableDlg::idColumnNumber).GetLabelText();
}

TEST(ConvertDialogTest, AddAndSkipNameTheColumnsInTurn) {
  // Cell 0 is the corner. Column 1 offers "age" fully selected (0 to 3), Add keeps it, column 2 is
  // renamed "town", and Skip empties column 3's "zip". After the last column every button is
  // disabled.
  const Outcome out = RunDialog({"", "age", "city", "zip"}, [](ConvertTableDlg& d) {
    EXPECT_EQ(d.GetTitle(), "Convert table to relations");
    EXPECT_EQ(ColumnNo(d), "1");
    EXPECT_EQ(Typed(d), "age");
    long from = -1, to = -1;
    Control<wxTextCtrl>(d, ConvertTableDlg::idRelationName).GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
    Click(d, ConvertTableDlg::idAdd);
    EXPECT_EQ(ColumnNo(d), "2");
    EXPECT_EQ(Typed(d), "city");
    Control<wxTextCtrl>(d, ConvertTableDlg::idRelationName).SetValue("town");
    Click(d, ConvertTableDlg::idAdd);
    Click(d, ConvertTableDlg::idSkip);
    for (int id : {ConvertTableDlg::idAdd, ConvertTableDlg::idSkip, ConvertTableDlg::idAddAll})
      EXPECT_FALSE(Control<wxButton>(d, id).IsEnabled());
    Click(d, wxID_OK);
  });
  EXPECT_EQ(out.ended, wxID_OK);
  EXPECT_EQ(out.names, (std::vector<std::string>{"", "age", "town", ""}));
  EXPECT_FALSE(out.include);
}

// Add All keeps the header names of the remaining columns and ignores the typed "years".
TEST(ConvertDialogTest, AddAllKeepsHeaderNamesAndDropsTheTypedOne) {
  const Outcome out = RunDialog({"", "age", "city"}, [](ConvertTableDlg& d) {
    Control<wxTextCtrl>(d, ConvertTableDlg::idRelationName).SetValue("years");
    Click(d, ConvertTableDlg::idAddAll);
    EXPECT_FALSE(Control<wxButton>(d, ConvertTableDlg::idAdd).IsEnabled());
    Click(d, wxID_OK);
  });
  EXPECT_EQ(out.names, (std::vector<std::string>{"", "age", "city"}));
}

// OK with no answers leaves every column's name empty.
TEST(ConvertDialogTest, OkSkipsTheColumnsNotYetNamed) {
  const Outcome out = RunDialog({"", "age", "city"}, [](ConvertTableDlg& d) { Click(d, wxID_OK); });
  EXPECT_EQ(out.names, (std::vector<std::string>{"", "", ""}));
}

// The box starts checked exactly when the corner cell is non-empty, and IncludeFirstRow then
// reports what the box finally holds.
TEST(ConvertDialogTest, CornerCellPresetsTheFirstRowAndTheCheckBoxDecides) {
  struct Case {
    std::vector<std::string> header;
    bool uncheck;
    bool include;
  };
  const Case cases[] = {
      {{"name", "age"}, false, true}, {{"name", "age"}, true, false}, {{"", "age"}, false, false}};
  for (const Case& c : cases) {
    const Outcome out = RunDialog(c.header, [&](ConvertTableDlg& d) {
      auto& include = Control<wxCheckBox>(d, ConvertTableDlg::idInclude);
      EXPECT_EQ(include.GetValue(), !c.header[0].empty());
      if (c.uncheck) include.SetValue(false);
      Click(d, wxID_OK);
    });
    EXPECT_EQ(out.include, c.include) << c.header[0] << c.uncheck;
  }
}

TEST(ConvertDialogTest, FirstRowIsShownAsIsInAFixedPitchFont) {
  RunDialog({"a&b", "age"}, [](ConvertTableDlg& d) {
    auto& row = Control<wxStaticText>(d, ConvertTableDlg::idFirstRow);
    // Each cell is followed by '|', and '&' is shown literally.
    EXPECT_EQ(row.GetLabelText(), "a&b|age|");
    EXPECT_TRUE(row.GetFont().IsFixedWidth());
  });
}

// With no cells, no column is offered and the name list stays empty.
TEST(ConvertDialogTest, AHeaderWithoutCellsOffersNoColumn) {
  const Outcome out = RunDialog({}, [](ConvertTableDlg& d) {
    for (int id : {ConvertTableDlg::idAdd, ConvertTableDlg::idSkip, ConvertTableDlg::idAddAll})
      EXPECT_FALSE(Control<wxButton>(d, id).IsEnabled());
    Click(d, wxID_OK);
  });
  EXPECT_EQ(out.ended, wxID_OK);
  EXPECT_TRUE(out.names.empty());
}

TEST(ConvertDialogTest, CancelEndsWithoutOk) {
  const Outcome out = RunDialog({"", "age"}, [](ConvertTableDlg& d) { Click(d, wxID_CANCEL); });
  EXPECT_EQ(out.ended, wxID_CANCEL);
}

}  // namespace
