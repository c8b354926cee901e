// OperandModel: the state and the operations of one operand dialog, without
// any window.
//
// Holds the relation the dialog shows (through its RelationHandle), the
// texts of its name boxes, title, rows and size, the entries of its
// operate-on box and the direction of the next column sort. The wx dialog
// (OperandDlg) binds its controls to these members and implements
// OperandHost, through which the model posts its messages and runs the
// modal pair dialogs.
//
// Invariants: `relation` is null or holds a relation; `rows` are the pairs
// of the held generator whose left element is not nullToken, in iteration
// order, as of the last Refresh (kept as tokens, decoded when looked at); every operation that puts
// a new handle in `relation` posts UM_OPERAND_CHANGED afterwards (OperandHost), except SetRelation,
// whose caller posts.
//
// The model is the "entry" built-in's questioner while it is linked; its
// destructor clears that link. Operations may throw DBError (a word that
// cannot be encoded, a full store); the relation held then is still sound.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "BuiltinsInteractive.h"
#include "Environment.h"
#include "PairRows.h"
#include "ProjectionSide.h"
#include "RelationHandle.h"
#include "String.h"
#include "WorkbenchPresenter.h"

// What an entry of the operate-on box does.
enum class OperateOnAction { EnterNew, Group, Xtract, Log, Invert, ProjectLeft, ProjectRight };

// What an operand model asks of its dialog; its plain messages (a refused
// name, a failed save or action) are shown through ShowMessage.
class OperandHost : public MessagePresenter {
 public:
  // Posts UM_OPERAND_CHANGED with the dialog's id to the view.
  virtual void PostOperandChanged() = 0;
  // Posts UM_DB_CHANGED to the view.
  virtual void PostDatabaseChanged() = 0;
  // Lets the view repaint (the group callouts follow the selection).
  virtual void InvalidateView() = 0;
  // Writes the members into the controls.
  virtual void ShowMembers() = 0;
  // Runs the relation entry dialog modally; each Add reaches the model
  // through AddEnteredPair while it runs.
  virtual void RunEntryDialog() = 0;
  // Runs the edit dialog with the two texts preset; true when it ended with
  // OK and a change, the texts then being the new ones.
  virtual bool RunEditDialog(String& left, String& right) = 0;
  // Runs the save dialog with the proposed name; true when it ended with
  // OK, `name` then being the name typed.
  virtual bool RunSaveDialog(String& name) = 0;
};

class OperandModel : public EntryDialog {
 public:
  using Row = std::pair<String, String>;

  // The model of dialog `id` over the relations of `store`, which outlives
  // it.
  OperandModel(int id, OperandHost& host, Environment& store);
  ~OperandModel() override;
  OperandModel(const OperandModel&) = delete;
  OperandModel& operator=(const OperandModel&) = delete;

  String concreteName;
  String abstractName;
  String operateOn;
  String title = "Select relation";
  std::unique_ptr<RelationHandle> relation;
  const int id;
  Environment& store;
  int selectedRow = -1;
  bool sortDescending = false;

  PairRows rows;                         // the pair list
  String sizeText;                       // the size label
  std::vector<String> operateOnEntries;  // the operate-on box

  // The relation held, or null.
  BinaryRelation* Relation() const { return relation ? relation->relation.get() : nullptr; }

  std::vector<String> concreteNames;  // the concrete box, filled on demand

  // Fills the concrete box: the empty text, then the stored relation names
  // that are not group names, sorted.
  void FillConcreteList();
  // The entries the concrete box lists while `typed` is in its text field:
  // the empty text, then the first `limit` names of concreteNames that begin
  // with `typed` (letters compared without case), in their order.
  std::vector<String> ConcreteNamesFrom(const String& typed, std::size_t limit) const;
  // The name of concreteNames that `typed` finds: the one equal to it, else
  // the first that begins with it (letters compared without case); empty
  // when none does.
  String FindConcreteName(const String& typed) const;
  // The built-in names in registry order.
  static std::vector<String> AbstractNames();

  // Rebuilds rows, title and size from the relation held; shows them.
  void Refresh();
  // Titles the dialog `text` (a script's result is titled by the script)
  // and shows it.
  void ShowTitle(const String& text);
  // Recomputes the operate-on entries for the relation held.
  void UpdateOperateOn();
  // Shows a clone of `r` (the caller keeps `r`); posts nothing.
  void SetRelation(const BinaryRelation& r);
  // Both name boxes lose their selection; posts UM_OPERAND_CHANGED.
  void ClearChoices();
  // The stored relation `name`; no relation for the empty name.
  void ChooseConcrete(const String& name);
  // The built-in `name`; an unknown name changes nothing. Choosing "entry"
  // links it to this model and opens the entry dialog at once.
  void ChooseAbstract(const String& name);
  // Runs the action of the operate-on entry `entry`, as the box lists it;
  // any other text runs nothing. The box is cleared afterwards.
  void OnOperateOn(const String& entry);
  // Runs `action` on the relation held.
  void Operate(OperateOnAction action);
  void OnInvert();
  // The pairs (x, x) for every element x on `side` of the relation held.
  void OnProject(ProjectionSide side);
  void OnGroup();
  void OnXtract();
  // Sorts by column 0 or 1, ascending and descending in turn.
  void SortByColumn(int column);
  // Replaces the relation by a new empty temporary relation and runs the
  // relation entry dialog.
  void EnterNew();
  // The entry dialog's Add: the pair of the two words, unless the relation
  // holds it already or either side is "0_0_".
  void AddEnteredPair(const String& left, const String& right);
  // Edits the pair of row `row` (as the list shows it).
  void EditPair(int row);
  // Stores the relation under a name the person gives, asking before
  // overwriting and refusing the names of built-ins.
  void OnSave();

  // EntryDialog: the "entry" built-in's step.
  void RunEntryStep() override { EnterNew(); }

 private:
  void ReplaceHandle(std::unique_ptr<BinaryRelation> r);
  bool SaveOnce();

  OperandHost& host_;
  bool namesFilled_ = false;                // concreteNames were filled from a store
  Environment::ContentStamp namesStore_{};  // the stamp of that store
};
