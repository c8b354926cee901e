// TopicDialog: the topic window of the help library.
//
// Shows one topic of its manager: the head above, the text below with the
// cross-references underlined and the capitalised words inside sentences in
// italics, and nothing else marked. The text is in the toolkit's native
// read-only multi-line text control without a caret, so assistive technology
// reads it. A cross-reference is followed by selecting text that begins in it
// (a double click on one of its words). Previous goes back to the topic left
// through a cross-reference, or else to the topic before. The window opens at
// a comfortable reading size and can be made much smaller.
//
// The manager owns the window through its TopicWindow adapter and ends it
// with CloseDlg; the window never destroys itself. It reads the help text only
// through the manager and its current topic.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "HelpMgr.h"
#include "ManuletWindowsExport.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

class MANULET_WINDOWS_API TopicDialog : public wxDialog {
 public:
  // Control ids.
  enum {
    idHead = 1057,
    idText = 1016,
    idPrevious = 1055,
    idNext = 1054,
    idFirst = 1056,
    idIndex = 1001,
    idClose = 1053
  };

  // Creates the window at (300, 200), shown, with no topic to go back to,
  // showing the first topic.
  explicit TopicDialog(HelpMgr& mgr);

  // Shows topic i and makes it current; nothing for a number outside the
  // text or a topic without a mark.
  void ShowTopic(int i);
  void EnableIndexButton(bool enable);

  // The control position of `offset` characters into the topic text shown,
  // and back; the control holds the text without its CR characters.
  long Position(int offset) const;
  int Offset(long position) const;

  // Help windows must not keep the program running after its main window
  // has closed.
  bool ShouldPreventAppExit() const override { return false; }

 private:
  // Marks the text just shown: its cross-references underlined, the
  // capitalised parts in italics, every other character plain.
  void Highlight();
  // Follows the cross-reference in which a non-empty selection begins.
  void FollowSelection();
  // Shows the topic of the cross-reference at `offset` of the text, if any,
  // remembering the current topic for Previous.
  void FollowReference(int offset);
  void OnPrevious();

  HelpMgr& mgr;
  int back = -1;  // topic Previous returns to; -1: the topic before
  bool highlighting = false;
  std::vector<int> crBefore;  // CR characters before each offset of the text shown
  wxStaticText* head;
  wxTextCtrl* text;
  wxButton* previous;
  wxButton* next;
  wxButton* index;
};
