// OperandDlg: the modeless "Operand" dialog that shows one relation.
//
// The controls are bound to an OperandModel, which holds the relation and
// every rule; this class writes the model's members into the controls,
// turns control events into model operations and runs the modal pair
// dialogs for it. It talks to the main view only by posting user messages
// (UserMessages.h) to it and by asking it to repaint.
//
// Lifetime: made by the view with the main frame as parent; closing it
// (close box, Escape) only hides it and posts UM_OPERAND_CLOSED, after which
// the view destroys it. A DBError raised by a person's action is reported
// where the action began and leaves the model's relation shown as it is.
//
// The pair list is virtual (a PairListCtrl over model.rows): it reads only
// the rows it shows. The concrete box lists at most kListedNames names,
// those that begin with the text typed into it; Return chooses the name the
// text finds. The dialog can be resized; its list and boxes grow with it.
#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "OperandModel.h"

class GraphWindow;
class wxButton;
class wxChoice;
class wxComboBox;
class wxStaticText;
class PairListCtrl;

class OperandDlg : public wxDialog, private OperandHost {
 public:
  enum : int {
    idPairs = 1004,
    idConcrete = 1005,
    idInvert = 1006,
    idHelp = 1007,
    idSave = 1008,
    idAbstract = 1009,
    idSize = 1011,
    idOperateOn = 1014,
    idProjectLeft = 1015,
    idProjectRight = 1016,
    idTitle = 1022,
    idGraph = 1023,
  };

  // The most names the concrete box lists at a time.
  static constexpr std::size_t kListedNames = 100;
  // The most text Copy puts on the clipboard.
  static constexpr std::size_t kMaxCopyBytes = std::size_t{64} << 20;

  // A dialog with identity number `id` over `parent` (the main frame) that
  // posts its messages to `view` and asks it to repaint, showing relations
  // of `store`.
  OperandDlg(wxWindow* parent, wxWindow& view, Environment& store, int id);
  ~OperandDlg() override;

  // The operand dialog a person used last (focused, or acted on), or null.
  static OperandDlg* LastActive();

  OperandModel model;

  // Shows a clone of `r` (the view's results).
  void SetRelation(const BinaryRelation& r) { model.SetRelation(r); }
  // Writes the model's members into the controls.
  void ShowMembers() override;
  const PairListCtrl& PairList() const { return *pairs_; }
  // The list's text of cell (row, column).
  wxString CellText(unsigned row, unsigned column) const;
  // The top of `row` in the list's client coordinates.
  int RowTop(int row) const;

  // True when the list shows a pair to copy.
  bool CanCopy() const { return !model.rows.empty(); }
  // Puts the selected pairs (every pair when none is selected) on the
  // clipboard as "left<TAB>right" lines, in list order, or says that they
  // are too many for it.
  void CopyPairs();
  // Selects every row of the list.
  void SelectAllPairs();

  // Takes its opening size, where it was placed: wide enough for its title
  // and the names of both boxes, up to the slot step, and tall enough for
  // a screenful of rows, but with its frame ending no lower than the main
  // window's (its parent's) when there is room for every row of controls
  // above it; the pair list gives up height first. `frameHeight`: what a
  // window manager's title bar and borders add to a window's height, used
  // until the dialog's own frame is known, when it is sized again.
  void SizeForSlot(int frameHeight);
  // Takes the slot's height again after the slots moved, unless the person
  // resized the dialog since it was sized for its slot.
  void FollowSlot();

  // Opens the graph window of this dialog, or brings it to the front.
  void OpenGraph();
  // Selects the rows whose left or right word is `word` (the first of them
  // when the list takes one selection only) and shows the first.
  void SelectPairsOf(const String& word);
  // The identity number of the operand dialog activated last; 0 for none.
  static int lastActiveId;

 private:
  // Plain messages in the prompter's message box.
  void ShowMessage(const String& text, Prompter::Icon icon) override;
  void PostOperandChanged() override;
  void PostDatabaseChanged() override;
  void InvalidateView() override;
  void RunEntryDialog() override;
  bool RunEditDialog(String& left, String& right) override;
  bool RunSaveDialog(String& name) override;

  void BuildControls();
  // Sizes the dialog for its slot (SizeForSlot) from where it is now.
  void FitToSlot();
  // True once the window manager's frame is known to the toolkit.
  bool FrameKnown() const;
  void ShowConcreteNames();
  void OnConcreteTyped();
  void OnConcreteEnter();
  // The rows selected in the list, ascending; empty when none is.
  std::vector<std::size_t> SelectedRows() const;
  // The first selected row, or -1.
  int FirstSelectedRow() const;
  // Runs `action` (a person's action named `what`), reporting a DBError.
  template <class Action>
  void Guarded(const char* what, Action action);

  void OnClose(wxCloseEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnMove(wxMoveEvent& event);
  void OnSelectRow();
  void OnEntryAdd();

  wxWindow& view_;
  PairRows::Stamp shownRows_;  // the rows the list was last reset to
  String typed_;               // text typed into the concrete box, not yet chosen
  bool listing_ = false;       // the concrete box's entries are being replaced
  // The pairs of the entry dialog's Adds whose UM_ENTRY_ADD is on its way,
  // oldest first; empty while no entry dialog runs.
  std::deque<std::pair<String, String>> enteredPairs_;
  wxStaticText* title_;
  wxComboBox* concrete_;
  wxChoice* abstract_;
  PairListCtrl* pairs_;
  wxButton* projectLeft_;
  wxButton* projectRight_;
  wxButton* save_;
  wxButton* invert_;
  wxChoice* operateOn_;
  wxStaticText* size_;
  wxWeakRef<GraphWindow> graph_;  // the open graph window, owned by wx
  // Sized for its slot before its frame was known; sized again once it is.
  bool settling_ = false;
  int frameGuess_ = 0;  // the frame's height assumed while it is not known
  wxSize fitted_;       // the client size the slot gave it last
};
