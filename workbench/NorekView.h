// NorekView: the one view of the main window and the hub of the workbench.
//
// A child window filling the frame's client area. It routes the menu
// commands (the frame hands every command to the view first), holds the
// database path, the database-changed flag and the settings record, and
// paints its background and the group callouts through a Canvas. The view
// does not own the document (DocumentLink), which outlives it.
//
// The workbench: the view owns every operand dialog, the operator dialog
// and the script dialog, and binds the workbench model to them: it puts
// each new dialog in the slot DialogPlacement chooses (slots 200 pixels
// apart from the main window's left edge, their top just below its toolbar
// and at least 50 pixels below its top edge), links the operator dialog to
// the operands DialogPlacement chooses and shows every result in a new
// operand dialog. The dialogs talk to it only through posted user messages
// (UserMessages.h). When the store is replaced or its words renumbered,
// the dialogs are brought up to date with it (FollowStoreChanges).
// Invariants: `dialogs` holds at most one record with
// id 0, and exactly one while `operatorDlg` is set; `leftRel` and `rightRel`
// point into dialogs of the list or are null.
#pragma once

#include <wx/window.h>

#include <utility>
#include <vector>

#include "DatabaseDocument.h"
#include "DocumentLink.h"
#include "List.h"
#include "ModalDialogWatch.h"
#include "OperData.h"
#include "OperatorModel.h"
#include "RelationHandle.h"
#include "Settings.h"
#include "StoreFollow.h"
#include "String.h"

class Canvas;
class OperandDlg;
class OperatorDlg;
class ScriptLink;

class NorekView : public wxWindow {
 public:
  NorekView(wxWindow* parent, DocumentLink& doc);

  ~NorekView() override;

  // The first update, once, after the window has been created: logs the
  // start of the workbench, links the document, registers the built-in
  // relations, makes the operator dialog for slot 200 and operand dialogs
  // for slots 0 and 400 (shown at the first paint), reads and reports the
  // settings and applies the capacities they name.
  void InitialUpdate();

  // A new operand dialog at slot `x`, in front of the list; shown without
  // taking the keyboard from the window that has it unless `activate`.
  void NewOperandDialog(int x, bool activate = true);
  // The operator dialog at slot `x`, linked into the built-in "check".
  void NewOperatorDialog(int x);
  // Opens the script dialog unless it is open.
  void OpenScriptDialog();
  // The slot for a new dialog; 0 (after a message) when there is no room.
  int FindFreeSlot();
  // Recomputes the operands of the operator dialog and enables its Apply.
  void UpdateOperands();
  // Removes and destroys the dialog with identity `id`, if any.
  void RemoveDialog(int id);
  // Applies the operator `request` asks for to the operands; reports a
  // DBError.
  void ApplyOperator(const ApplyRequest& request);
  // Shows `r` (kept by the caller) in a new operand dialog, activated
  // unless told otherwise; the dialog, or null when there was no room.
  OperandDlg* ShowResult(const BinaryRelation& r, bool activate = true);
  // The operand dialog with identity `id`, or null.
  OperandDlg* OperandDialog(int id) const;
  // The front dialog of the list when it is an operand dialog, else null.
  OperandDlg* FrontOperandDialog() const;
  // When the store was replaced or renumbered since the last look: every
  // operand dialog shows what the store now gives (FollowStore), the
  // operator dialog reads its filters again and the operands are
  // recomputed. Cheap otherwise; also run whenever the program is idle.
  void FollowStoreChanges();
  // After pairs were added, edited or removed in the store: every operand
  // dialog showing a stored relation shows what it now gives
  // (FollowStoredPairs).
  void FollowPairChanges();

  // The database path without extension ("" untitled), the unsaved-changes
  // flag and the commands on the whole database.
  DatabaseDocument database;
  Settings settings;

  // Identity numbers of operand dialogs: 1, 2, 3... in creation order over
  // the whole run, never reused.
  static int operandCounter;

  List<OperData> dialogs;              // newest first
  OperatorDlg* operatorDlg = nullptr;  // owned through `dialogs`
  RelationHandle* leftRel = nullptr;   // left operand's handle, not owned
  RelationHandle* rightRel = nullptr;
  ScriptLink* script = nullptr;  // owned through scriptOwner_
  int originX = 0;               // left edge of the first operand dialog

 private:
  void OnPaint(wxPaintEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnConvertTable(wxCommandEvent& event);
  void OnPurge(wxCommandEvent& event);
  void OnBalance(wxCommandEvent& event);
  void OnPurgeDuplicates(wxCommandEvent& event);
  void OnLogDatabase(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnHelpIndex(wxCommandEvent& event);
  void BindWorkbench();
  // View > Graph of relation: the graph window of the operand dialog
  // activated last (else the front one).
  void BindGraphCommand();
  void DrawGroupCallouts(Canvas& canvas);
  // Moves `d` to (x, y) from its parent's top-left corner.
  void PlaceDialog(wxDialog& d, int x, int y);
  // Shows `d` in the slot `x` pixels right of the main window's left edge,
  // at the slots' top; an operand dialog sized to fit there (SizeForSlot).
  // It takes the keyboard when `activate`, unless a modal dialog waits
  // for an answer.
  void ShowInSlot(wxDialog& d, int x, bool activate = true);
  // A new operand dialog, in front of the list, not yet shown.
  OperandDlg* MakeOperandDialog();
  // The operator dialog, in front of the list and linked into the built-in
  // "check", not yet shown.
  OperatorDlg* MakeOperatorDialog();
  // Shows the dialogs made at start-up in their slots, once the main window
  // is on the screen: where the window manager put it and with its title
  // bar, menu bar and toolbar, which their slots are measured from; and
  // managed, so that the window manager keeps dialogs that belong to it
  // above it, also when it is clicked or shows a message box.
  void ShowStartupDialogs();
  // The top of the dialog slots on the screen: kBelowToolbar below the
  // main window's work area, and at least kDialogTop below its top edge.
  int SlotTop() const;
  // The same from the main window's top edge.
  int SlotTopFromFrame() const;
  // What the window manager's title bar and borders add to the main
  // window's height (0 while it has not told it): a dialog's frame is
  // about as high.
  int WindowManagerFrameHeight() const;
  // Moves the dialogs down or up with the slots' top when the main window's
  // toolbar or menu bar changed its height; operand dialogs still at the
  // size their slot gave them take the slot's height again.
  void FollowSlotTop();
  void OnScriptResult();
  void OnScriptClosed();
  void OnOperatorClosed();

  DocumentLink& doc_;
  bool firstPaint_ = true;
  // The start-up dialogs (identity, slot) until they are shown.
  std::vector<std::pair<int, int>> startupDialogs_;
  int slotTop_ = 0;  // the slots' top the dialogs were placed at, from the frame's top
  ModalDialogWatch modals_;
  StoreWatch storeWatch_;
  std::shared_ptr<wxDialog> scriptOwner_;
};
