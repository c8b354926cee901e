// Keeping the workbench in step with the store.
//
// Opening a database, File > New, a script's or a macro's open and Purge
// replace the store or renumber its words. Every relation a dialog holds
// was made with the words of the store as it was: a stored relation is
// found again by its name, a built-in is bound anew, and a temporary or
// composite relation, whose pairs are words of the old store, is given up.
// StoreWatch notices the change; FollowStore brings one operand model up
// to date. Pairs added, edited or removed in the store as it is (an entry
// or edit dialog, a statement that assigns a relation, a macro) change
// what a stored relation gives: FollowStoredPairs reads it again.
#pragma once

class Environment;
class OperandModel;
class Vocab;

class StoreWatch {
 public:
  // Watches `store` as it is now; the store outlives the watch.
  explicit StoreWatch(const Environment& store);

  // True, once, when the store was replaced or its words renumbered since
  // the watch was made or last answered true.
  bool Replaced();

 private:
  const Environment& store_;
  const Vocab* vocab_;
  unsigned generation_;
};

// Brings `m` up to date with the store after Replaced() said so:
// - a stored relation whose name the concrete box names and the store
//   still holds is shown afresh (inverted as before);
// - a built-in is bound again (inverted as before);
// - any other relation (temporary, composite, a stored relation no longer
//   held or not named by the box) is dropped: the dialog shows "Select
//   relation" with both name boxes emptied.
// The concrete box's names are read again. Posts nothing: the caller
// recomputes the operands.
void FollowStore(OperandModel& m);

// Brings `m` up to date after the store's pairs changed without the store
// being replaced: a stored relation it shows is read again and shown
// (Refresh) when its pairs are not the rows shown. True when the rows were
// read anew. Any other relation is left as it is: a temporary relation
// keeps its own pairs, and a built-in gives what it gives.
bool FollowStoredPairs(OperandModel& m);
