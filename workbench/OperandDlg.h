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
#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <deque>
#include <utility>
#include <vector>

#include "OperandModel.h"

class GraphWindow;
class wxButton;
class wxChoice;
class wxComboBox;
class wxDataViewEvent;
class wxDataViewListCtrl;
class wxStaticText;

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

  // A dialog with identity number `id` over `parent` (the main frame) that
  // posts its messages to `view` and asks it to repaint.
  OperandDlg(wxWindow* parent, wxWindow& view, int id);

  OperandModel model;

  // Shows a clone of `r` (the view's results).
  void SetRelation(const Exec& r) { model.SetRelation(r); }
  // Writes the model's members into the controls.
  void ShowMembers() override;
  const wxDataViewListCtrl& PairList() const { return *pairs_; }

  // Opens the graph window of this dialog, or brings it to the front.
  void OpenGraph();
  // Selects the rows whose left or right word is `word` (the first of them
  // when the list takes one selection only) and shows the first.
  void SelectPairsOf(const String& word);
  // The identity number of the operand dialog activated last; 0 for none.
  static int lastActiveId;

 private:
  void PostOperandChanged() override;
  void PostDatabaseChanged() override;
  void InvalidateView() override;
  void RunEntryDialog() override;
  bool RunEditDialog(String& left, String& right) override;
  bool RunSaveDialog(String& name) override;

  void BuildControls();
  void ShowConcreteNames();
  // Runs `action` (a person's action named `what`), reporting a DBError.
  template <class Action>
  void Guarded(const char* what, Action action);

  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnMove(wxMoveEvent& event);
  void OnSelectRow(wxDataViewEvent& event);
  void OnEntryAdd();

  wxWindow& view_;
  std::vector<OperandModel::Row> shownRows_;  // the rows the list shows
  // The pairs of the entry dialog's Adds whose UM_ENTRY_ADD is on its way,
  // oldest first; empty while no entry dialog runs.
  std::deque<std::pair<String, String>> enteredPairs_;
  wxStaticText* title_;
  wxComboBox* concrete_;
  wxChoice* abstract_;
  wxDataViewListCtrl* pairs_;
  wxButton* projectLeft_;
  wxButton* projectRight_;
  wxButton* save_;
  wxButton* invert_;
  wxChoice* operateOn_;
  wxStaticText* size_;
  wxWeakRef<GraphWindow> graph_;  // the open graph window, owned by wx
};
