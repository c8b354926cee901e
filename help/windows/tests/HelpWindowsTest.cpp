/*
 * Drives the help windows against a ten-topic help file under a running GTK display. Each test's
 * fixture writes the file, installs the wxWidgets windows and starts at topic 0. The tests open
 * topics through the manager, push synthetic button, mouse and list events into the controls, then
 * read back titles, control text, styles and the current topic. TearDown drops the manager and
 * checks that both windows went with it. Offsets in the tests count characters of the topic text
 * including CRs and go through TopicDialog::Position to reach the control.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HelpMgr.h"
#include "HelpWindowsWx.h"
#include "IndexDialog.h"
#include "TopicDialog.h"
#include "TopicMarkup.h"

// Shows a stretch of text as "from..to" in failure messages.
void PrintTo(const TextRange& r, std::ostream* os) { *os << r.from << ".." << r.to; }

namespace {

// Ten topics: 0 and 1 hold the italics examples, 4 refers to 9 and 2, 3
// refers to 4.
const char* const helpText =
    "#Intro Introduction\r\nSee the Apply button. Use Operand dialogs.\r\n"
    "#Names Dialog names\r\nNames:\r\nOperandDlg\r\nABC\r\n"
    "#T2 Topic two\r\ntwo\r\n"
    "#T3 Topic three\r\nthree, before Topic four\r\n"
    "#T4 Topic four\r\nGo to Topic nine or Topic two.\r\n"
    "#T5 Topic five\r\nfive\r\n"
    "#T6 Topic six\r\nsix\r\n"
    "#T7 Topic seven\r\nseven\r\n"
    "#T8 Topic eight\r\nan operator\r\n"
    "#T9 Topic nine\r\nnine\r\n";

class HelpWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bytes(helpText);
    // Stored with each byte replaced by 256 minus its value, in the file whose path the manager
    // was given.
    for (char& c : bytes) c = static_cast<char>(256 - static_cast<unsigned char>(c));
    std::ofstream(path, std::ios::binary) << bytes;
    // The factory is one static object, so installing in every test registers the same one again.
    InstallHelpWindows();
    HelpMgr::SetCurrentTopic(0);
  }
  void TearDown() override {
    // Dropping the manager drops its window handles, which Destroy the dialogs; wxWidgets deletes
    // top-level windows only at idle time, hence the idle processing before the checks.
    mgr.reset();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Find<TopicDialog>(), nullptr);
    EXPECT_EQ(Find<IndexDialog>(), nullptr);
    HelpMgr::SetWindows(nullptr);
    std::filesystem::remove(path);
  }

  // The open window of type T, null when there is none.
  template <class T>
  static T* Find() {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* found = dynamic_cast<T*>(w);
      // A destroyed window stays in wxTopLevelWindows until idle time, so windows being deleted or
      // waiting for deletion do not count as open.
      if (found && !found->IsBeingDeleted() && !wxPendingDelete.Member(found)) return found;
    }
    return nullptr;
  }
  template <class T>
  static T* Control(wxWindow* dlg, int id) {
    auto* control = dynamic_cast<T*>(dlg->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  static void Click(wxWindow* dlg, int id) {
    wxButton* button = Control<wxButton>(dlg, id);
    // Sent straight to the button, not through the display; ProcessPendingEvents then runs any
    // CallAfter work its handler queued.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    wxTheApp->ProcessPendingEvents();
  }
  static bool Enabled(wxWindow* dlg, int id) { return Control<wxButton>(dlg, id)->IsEnabled(); }

  // The topic window, after checking that it shows the current topic.
  TopicDialog* Topic() {
    TopicDialog* dlg = Find<TopicDialog>();
    EXPECT_NE(dlg, nullptr);
    return dlg;
  }
  // Selects `from`..`to` of the topic text in the topic window, as the
  // mouse does.
  static void Select(TopicDialog* dlg, int from, int to) {
    auto* text = Control<wxTextCtrl>(dlg, TopicDialog::idText);
    // Setting the selection alone follows nothing; the LEFT_UP that follows makes the window look
    // at it, as after a real drag.
    text->SetSelection(dlg->Position(from), dlg->Position(to));
    wxMouseEvent released(wxEVT_LEFT_UP);
    released.SetEventObject(text);
    text->ProcessWindowEvent(released);
    wxTheApp->ProcessPendingEvents();
  }
  // Double-clicks the character at `offset` of the topic text.
  static void DoubleClick(TopicDialog* dlg, int offset) {
    auto* text = Control<wxTextCtrl>(dlg, TopicDialog::idText);
    wxTheApp->Yield(true);  // the text is laid out as it is drawn
    // Nudged 2 right and 4 down from the character's corner so the hit test lands on the
    // character, not its edge.
    const wxPoint at = text->PositionToCoords(dlg->Position(offset)) + wxPoint(2, 4);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(text);
    click.SetPosition(at);
    text->ProcessWindowEvent(click);
    wxTheApp->ProcessPendingEvents();
  }
  // The style of the character at `offset` of the topic text shown.
  static wxTextAttr StyleAt(TopicDialog* dlg, int offset) {
    wxTextAttr attr;
    Control<wxTextCtrl>(dlg, TopicDialog::idText)->GetStyle(dlg->Position(offset), attr);
    return attr;
  }
  static bool Italic(TopicDialog* dlg, int offset) {
    return StyleAt(dlg, offset).GetFontStyle() == wxFONTSTYLE_ITALIC;
  }
  static bool Underlined(TopicDialog* dlg, int offset) {
    return StyleAt(dlg, offset).GetFontUnderlined();
  }
  // The stretches of the current topic's text (offsets, CR characters
  // left out) whose characters show underlined, in text order.
  std::vector<TextRange> UnderlinedStretches(TopicDialog* dlg) const {
    std::vector<TextRange> stretches;
    const String shown = mgr->GetText(HelpMgr::CurrentTopic());
    for (int at = 0; at < shown.Length(); ++at) {
      // CRs have no position in the control and are skipped. A stretch grows while the next
      // underlined offset maps to the position of its end; across "\r\n" the CR's offset and the
      // LF's share one position, so a reference running over a line end stays one stretch.
      if (shown[at] == '\r' || !Underlined(dlg, at)) continue;
      if (!stretches.empty() && dlg->Position(stretches.back().to) == dlg->Position(at))
        stretches.back().to = at + 1;
      else
        stretches.push_back({at, at + 1});
    }
    return stretches;
  }
  // The cross-reference spans of the current topic, in text order.
  std::vector<TextRange> ReferenceSpans() const {
    std::vector<TextRange> spans = UnderlineRanges(*mgr, HelpMgr::CurrentTopic());
    // Sorted by start so they compare with the stretches, which come out in text order.
    std::sort(spans.begin(), spans.end(),
              [](const TextRange& a, const TextRange& b) { return a.from < b.from; });
    return spans;
  }
  static std::vector<std::string> Rows(IndexDialog* dlg) {
    std::vector<std::string> rows;
    auto* list = Control<wxListBox>(dlg, IndexDialog::idList);
    for (unsigned i = 0; i < list->GetCount(); ++i)
      rows.push_back(list->GetString(i).ToStdString());
    return rows;
  }

  // The process id keeps parallel test processes from sharing one file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("help_windows_" + std::to_string(::getpid()) + ".hlp"))
                         .string();
  // Made with the fixture, before SetUp writes the file it names.
  std::unique_ptr<HelpMgr> mgr = std::make_unique<HelpMgr>(String(path.c_str()));
};

TEST_F(HelpWindowsTest, TopicWindowShowsTheTopicWithItsTitleAndHead) {
  ASSERT_TRUE(mgr->Open("T4"));
  TopicDialog* dlg = Topic();
  ASSERT_NE(dlg, nullptr);
  // The title counts topics from 1: topic 4 with mark T4.
  EXPECT_EQ(dlg->GetTitle(), "Help Topic 5: T4");
  EXPECT_EQ(Control<wxStaticText>(dlg, TopicDialog::idHead)->GetLabel(), "Topic four");
  // The control holds the topic's "\r\n" without its CR.
  EXPECT_EQ(Control<wxTextCtrl>(dlg, TopicDialog::idText)->GetValue(),
            "Go to Topic nine or Topic two.\n");
  EXPECT_EQ(dlg->GetPosition(), wxPoint(300, 200));
  EXPECT_EQ(HelpMgr::CurrentTopic(), 4);
  // The help colours reach the style of the text itself, not only the control.
  EXPECT_EQ(StyleAt(dlg, 0).GetTextColour(), wxColour(10, 42, 120));
  EXPECT_EQ(StyleAt(dlg, 0).GetBackgroundColour(), wxColour(245, 245, 200));
}

// What a screen reader finds for the topic text: the accessible object of
// the widget that shows it.
TEST_F(HelpWindowsTest, TopicTextIsReadableThroughTheAccessibilityInterface) {
  ASSERT_TRUE(mgr->Open(4));
  auto* text = Control<wxTextCtrl>(Topic(), TopicDialog::idText);
  AtkObject* accessible = gtk_widget_get_accessible(text->GetConnectWidget());
  ASSERT_TRUE(ATK_IS_TEXT(accessible));
  // An end offset of -1 asks for the text up to its end.
  gchar* read = atk_text_get_text(ATK_TEXT(accessible), 0, -1);
  EXPECT_STREQ(read, "Go to Topic nine or Topic two.\n");
  g_free(read);
  EXPECT_FALSE(text->IsEditable());
}

TEST_F(HelpWindowsTest, TopicTextShowsNoCaret) {
  ASSERT_TRUE(mgr->Open(4));
  auto* text = Control<wxTextCtrl>(Topic(), TopicDialog::idText);
  text->SetFocus();
  EXPECT_FALSE(gtk_text_view_get_cursor_visible(GTK_TEXT_VIEW(text->GetConnectWidget())));
}

TEST_F(HelpWindowsTest, TopicWindowOpensRoomyAndCanBeMadeSmall) {
  ASSERT_TRUE(mgr->Open(4));
  TopicDialog* dlg = Topic();
  const wxSize textSize = Control<wxTextCtrl>(dlg, TopicDialog::idText)->GetSize();
  EXPECT_GE(textSize.x, dlg->FromDIP(720));
  EXPECT_GE(textSize.y, dlg->FromDIP(420));
  // Shrinking works because the large size is only the opening size, not the minimum.
  dlg->SetSize(dlg->FromDIP(wxSize(480, 240)));
  EXPECT_LE(dlg->GetSize().x, dlg->FromDIP(480));
  EXPECT_LE(dlg->GetSize().y, dlg->FromDIP(240));
}

TEST_F(HelpWindowsTest, NextPreviousAndFirstFollowThePosition) {
  ASSERT_TRUE(mgr->Open(String()));
  TopicDialog* dlg = Topic();
  EXPECT_FALSE(Enabled(dlg, TopicDialog::idPrevious));
  EXPECT_TRUE(Enabled(dlg, TopicDialog::idNext));
  Click(dlg, TopicDialog::idNext);
  EXPECT_EQ(HelpMgr::CurrentTopic(), 1);
  EXPECT_TRUE(Enabled(dlg, TopicDialog::idPrevious));
  ASSERT_TRUE(mgr->Open(9));
  EXPECT_FALSE(Enabled(dlg, TopicDialog::idNext));
  EXPECT_TRUE(Enabled(dlg, TopicDialog::idPrevious));
  // With no followed reference, Previous goes to the topic before: 9 to 8.
  Click(dlg, TopicDialog::idPrevious);
  EXPECT_EQ(HelpMgr::CurrentTopic(), 8);
  Click(dlg, TopicDialog::idFirst);
  EXPECT_EQ(HelpMgr::CurrentTopic(), 0);
  EXPECT_FALSE(Enabled(dlg, TopicDialog::idPrevious));
}

// A help window opened from a modal dialog takes its input while the
// dialog stays modal: a real click on Next, sent through the display
// server as a person's would be, turns the page.
TEST_F(HelpWindowsTest, TopicWindowTakesInputBesideAModalDialog) {
  wxDialog modal(nullptr, wxID_ANY, "Modal", wxPoint(0, 0), wxSize(200, 100));
  int topicAfterClick = -1;
  // Runs inside ShowModal's event loop, while the modal dialog is up.
  modal.CallAfter([&] {
    ASSERT_TRUE(mgr->Open(String()));
    TopicDialog* dlg = Topic();
    // Moved clear of the modal dialog, 200 by 100 at (0, 0), so the click cannot land on it.
    dlg->Move(320, 0);
    wxButton* next = Control<wxButton>(dlg, TopicDialog::idNext);
    // Waits up to 50 rounds of 20 ms for the button to be on screen before its screen position is
    // read.
    for (int i = 0; i < 50 && !gtk_widget_get_mapped(next->GetHandle()); ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
    wxUIActionSimulator mouse;
    mouse.MouseMove(next->GetScreenRect().GetPosition() + wxPoint(8, 8));
    mouse.MouseClick();
    // Waits the same way for the click to change the current topic.
    for (int i = 0; i < 50 && HelpMgr::CurrentTopic() == 0; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
    topicAfterClick = HelpMgr::CurrentTopic();
    modal.EndModal(wxID_OK);
  });
  modal.ShowModal();
  EXPECT_EQ(topicAfterClick, 1);
}

TEST_F(HelpWindowsTest, PreviousReturnsFromAFollowedCrossReference) {
  ASSERT_TRUE(mgr->Open(4));
  TopicDialog* dlg = Topic();
  // Offsets 3..5 are "to", outside both references.
  Select(dlg, 3, 5);  // 'to' is no cross-reference
  EXPECT_EQ(HelpMgr::CurrentTopic(), 4);
  Select(dlg, 12, 16);  // 'nine' inside 'Topic nine'
  EXPECT_EQ(HelpMgr::CurrentTopic(), 9);
  // The first Previous returns to topic 4, the one the reference left; the second, with nothing
  // remembered, goes to the topic before.
  Click(dlg, TopicDialog::idPrevious);
  EXPECT_EQ(HelpMgr::CurrentTopic(), 4);
  Click(dlg, TopicDialog::idPrevious);
  EXPECT_EQ(HelpMgr::CurrentTopic(), 3);
}

TEST_F(HelpWindowsTest, DoubleClickOnAReferenceFollowsIt) {
  ASSERT_TRUE(mgr->Open(4));
  TopicDialog* dlg = Topic();
  DoubleClick(dlg, 1);  // 'Go'
  EXPECT_EQ(HelpMgr::CurrentTopic(), 4);
  // Offset 22 lies in "Topic two", which refers to topic 2.
  DoubleClick(dlg, 22);  // 'Topic two'
  EXPECT_EQ(HelpMgr::CurrentTopic(), 2);
  Click(dlg, TopicDialog::idPrevious);
  EXPECT_EQ(HelpMgr::CurrentTopic(), 4);
}

TEST_F(HelpWindowsTest, CrossReferencesAreUnderlined) {
  ASSERT_TRUE(mgr->Open(4));
  TopicDialog* dlg = Topic();
  // In "Go to Topic nine or Topic two.", offsets 6..15 are "Topic nine" and 20..28 "Topic two";
  // the spaces at 5 and 16 and the full stop at 29 lie outside.
  EXPECT_FALSE(Underlined(dlg, 5));
  EXPECT_TRUE(Underlined(dlg, 6));
  EXPECT_TRUE(Underlined(dlg, 15));
  EXPECT_FALSE(Underlined(dlg, 16));
  EXPECT_TRUE(Underlined(dlg, 20));
  EXPECT_TRUE(Underlined(dlg, 28));
  EXPECT_FALSE(Underlined(dlg, 29));
  EXPECT_FALSE(Italic(dlg, 6));  // 'Topic' inside a sentence, but a reference
}

TEST_F(HelpWindowsTest, EveryTopicShownAfterAFollowedReferenceShowsOnlyItsOwnUnderlines) {
  ASSERT_TRUE(mgr->Open(4));
  TopicDialog* dlg = Topic();
  // Offsets 22..24 start inside "Topic two".
  Select(dlg, 22, 24);  // 'two' inside 'Topic two'
  ASSERT_EQ(HelpMgr::CurrentTopic(), 2);
  EXPECT_TRUE(UnderlinedStretches(dlg).empty());
  Click(dlg, TopicDialog::idNext);  // 'three, before Topic four'
  ASSERT_EQ(HelpMgr::CurrentTopic(), 3);
  ASSERT_EQ(ReferenceSpans().size(), 1u);
  // Topic 3 has one reference, and exactly its characters are underlined.
  EXPECT_EQ(UnderlinedStretches(dlg), ReferenceSpans());
  DoubleClick(dlg, 16);  // 'Topic four'
  ASSERT_EQ(HelpMgr::CurrentTopic(), 4);
  EXPECT_EQ(UnderlinedStretches(dlg), ReferenceSpans());
  Click(dlg, TopicDialog::idNext);
  Click(dlg, TopicDialog::idFirst);
  ASSERT_EQ(HelpMgr::CurrentTopic(), 0);
  // Topic 0 has no references, so nothing underlined on earlier topics may remain.
  EXPECT_TRUE(UnderlinedStretches(dlg).empty());
  EXPECT_FALSE(Italic(dlg, 0));
}

TEST_F(HelpWindowsTest, CapitalisedWordsInsideSentencesAreItalic) {
  ASSERT_TRUE(mgr->Open(String()));
  TopicDialog* dlg = Topic();
  // 'See the Apply button. Use Operand dialogs.'
  for (int at : {8, 12, 26, 32}) EXPECT_TRUE(Italic(dlg, at)) << at;
  // 8 and 12 are the A and y of Apply, 26 and 32 the O and d of Operand; 0 and 22 start sentences,
  // 4 is lower case, 13 and 33 are spaces.
  for (int at : {0, 4, 13, 22, 33}) EXPECT_FALSE(Italic(dlg, at)) << at;
  ASSERT_TRUE(mgr->Open("Names"));
  // 'Names:', CR LF, 'OperandDlg', CR LF, 'ABC'
  for (int at : {15, 17}) EXPECT_TRUE(Italic(dlg, at)) << at;
  // In "OperandDlg" the D and g of Dlg at 15 and 17 are italic while its O at 8 and d at 14 are
  // not; "ABC" at 20..22 stays plain.
  for (int at : {0, 8, 14, 20, 21, 22}) EXPECT_FALSE(Italic(dlg, at)) << at;
}

TEST_F(HelpWindowsTest, IndexButtonIsDisabledWhileTheIndexIsOpen) {
  ASSERT_TRUE(mgr->Open("T2"));
  TopicDialog* topic = Topic();
  EXPECT_TRUE(Enabled(topic, TopicDialog::idIndex));
  Click(topic, TopicDialog::idIndex);
  IndexDialog* index = Find<IndexDialog>();
  ASSERT_NE(index, nullptr);
  // The Index button stays disabled while the index is open, also after another topic is shown.
  EXPECT_FALSE(Enabled(topic, TopicDialog::idIndex));
  ASSERT_TRUE(mgr->Open("T3"));
  EXPECT_FALSE(Enabled(topic, TopicDialog::idIndex));
  // Close raises the close event, so this ends in mgr.CloseDlg(true) like the Close button.
  index->Close();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(Find<IndexDialog>(), nullptr);
  EXPECT_TRUE(Enabled(topic, TopicDialog::idIndex));
}

TEST_F(HelpWindowsTest, IndexListsAndFindsTopics) {
  HelpMgr::SetCurrentTopic(3);
  ASSERT_TRUE(mgr->Open("Index"));
  IndexDialog* index = Find<IndexDialog>();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->GetTitle(), "Help Index");
  // A blank search lists all ten topics, one row each in topic order, so row 3 is topic 3.
  EXPECT_EQ(Rows(index).size(), 10u);
  auto* list = Control<wxListBox>(index, IndexDialog::idList);
  EXPECT_EQ(list->GetSelection(), 3);  // the current topic

  auto* search = Control<wxTextCtrl>(index, IndexDialog::idSearch);
  auto* find = Control<wxButton>(index, IndexDialog::idFind);
  EXPECT_EQ(index->GetDefaultItem(), Control<wxButton>(index, IndexDialog::idView));
  // SetValue raises the text event, which relabels Find and makes it the default.
  search->SetValue("OPER");
  EXPECT_EQ(find->GetLabel(), "&Find");
  EXPECT_EQ(index->GetDefaultItem(), find);
  Click(index, IndexDialog::idFind);
  // "OPER" begins a word in "Operand", "OperandDlg" and "operator", whatever the case.
  EXPECT_EQ(Rows(index), (std::vector<std::string>{"Introduction", "Dialog names", "Topic eight"}));
  EXPECT_EQ(list->GetSelection(), 0);
  search->SetValue("");
  EXPECT_EQ(find->GetLabel(), "&Find all");

  list->SetSelection(2);
  // A selection event is sent by hand, since SetSelection alone raises none.
  wxCommandEvent selected(wxEVT_LISTBOX, IndexDialog::idList);
  selected.SetEventObject(list);
  selected.SetInt(2);
  list->ProcessWindowEvent(selected);
  EXPECT_EQ(index->GetDefaultItem(), Control<wxButton>(index, IndexDialog::idView));
  // Row 2 of the "OPER" rows is Topic eight.
  Click(index, IndexDialog::idView);
  TopicDialog* topic = Topic();
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(HelpMgr::CurrentTopic(), 8);
  EXPECT_FALSE(Enabled(topic, TopicDialog::idIndex));

  ASSERT_TRUE(mgr->Open("Intro"));
  // The list still holds the "OPER" rows, and topic 0 is their row 0.
  EXPECT_EQ(list->GetSelection(), 0);                            // showing a topic selects its row
  search->SetValue(wxString::FromUTF8("\xC3\xA4\xE2\x82\xAC"));  // a-umlaut, euro sign
  Click(index, IndexDialog::idFind);
  EXPECT_TRUE(Rows(index).empty());
  search->SetValue("zebra");
  Click(index, IndexDialog::idFind);
  EXPECT_TRUE(Rows(index).empty());
  // Both searches left the list empty, so View finds no selection.
  Click(index, IndexDialog::idView);  // nothing selected: nothing happens
  EXPECT_EQ(HelpMgr::CurrentTopic(), 0);
}

TEST_F(HelpWindowsTest, NewWindowShowsTheFirstTopicWhenTheCurrentOneIsGone) {
  HelpMgr::SetCurrentTopic(42);
  ASSERT_TRUE(mgr->Open(String()));
  // Ten topics have no topic 42, so the window opens on the first one.
  EXPECT_EQ(Topic()->GetTitle(), "Help Topic 1: Intro");
  EXPECT_EQ(HelpMgr::CurrentTopic(), 0);
}

TEST_F(HelpWindowsTest, ClosingTheTopicWindowKeepsTheCurrentTopic) {
  ASSERT_TRUE(mgr->Open(6));
  Click(Topic(), TopicDialog::idClose);
  EXPECT_EQ(Find<TopicDialog>(), nullptr);
  ASSERT_TRUE(mgr->Open(String()));
  // Closing the window left topic 6 current, so reopening shows it.
  EXPECT_EQ(HelpMgr::CurrentTopic(), 6);
  EXPECT_EQ(Topic()->GetTitle(), "Help Topic 7: T6");
}

}  // namespace
