/*
 * Carries out an operand dialog's operations on the relation it holds: choosing a stored or
 * built-in relation, the operate-on actions, sorting, entering and editing pairs, and saving. Each
 * operation puts a new relation in place through ReplaceHandle or SetRelation, then Refresh
 * rebuilds the rows, title, size and operate-on entries and has the host show them. The host also
 * posts the change messages and runs the modal dialogs. Stored names are cached against the
 * store's content stamp and searched by case-folded prefix.
 */
#include "OperandModel.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "Abstract.h"
#include "BuiltinLinks.h"
#include "BuiltinRelation.h"
#include "Concrete.h"
#include "Describe.h"
#include "Environment.h"
#include "ErrorReport.h"
#include "Group.h"
#include "Iter.h"
#include "Log.h"
#include "Operators.h"
#include "Prompter.h"
#include "RelNameCursor.h"
#include "TemporaryRelation.h"

namespace {

// The entries of the operate-on box after "Enter new...", each with its
// action and whether it needs a generator (otherwise any relation does).
struct OperateOnEntry {
  const char* text;
  OperateOnAction action;
  bool needsGenerator;
};
// UpdateOperateOn lists these in this order after "Enter new...", skipping those that need a
// generator when the relation held is none.
constexpr OperateOnEntry kOperateOn[] = {{"Group", OperateOnAction::Group, true},
                                         {"Xtract", OperateOnAction::Xtract, true},
                                         {"Log", OperateOnAction::Log, false},
                                         {"Invert", OperateOnAction::Invert, false},
                                         {"Project left", OperateOnAction::ProjectLeft, true},
                                         {"Project right", OperateOnAction::ProjectRight, true}};
constexpr const char* kEnterNew = "Enter new...";

// The action of the operate-on entry `text`, if it is one.
std::optional<OperateOnAction> ActionOf(const String& text) {
  if (std::strcmp(text, kEnterNew) == 0) return OperateOnAction::EnterNew;
  for (const OperateOnEntry& e : kOperateOn)
    if (std::strcmp(text, e.text) == 0) return e.action;
  return std::nullopt;
}

// Names in the order of a sorted list box: letters compare without case,
// words that differ only in case by their bytes.
bool ListBoxLess(const String& a, const String& b) {
  // E.g. "abc" sorts before "Abd" by folding, and "ABC" before "abc" by bytes, since names that
  // are equal when folded fall back to strcmp.
  const int folded = strcasecmp(a, b);
  return folded != 0 ? folded < 0 : std::strcmp(a, b) < 0;
}

// A temporary relation holding the one pair (left, right); the right word
// is encoded first.
std::unique_ptr<TemporaryRelation> SinglePair(const String& left, const String& right,
                                              Environment& store) {
  const token r = store.vocab->Encode(right);
  const token l = store.vocab->Encode(left);
  auto t = std::make_unique<TemporaryRelation>();
  t->AddPair(tpair{l, r});
  return t;
}

}  // namespace

OperandModel::OperandModel(int dialogId, OperandHost& host, Environment& words)
    : id(dialogId), store(words), host_(host) {
  // The relation is still null here, so the box starts with "Enter new..." alone.
  UpdateOperateOn();
}

OperandModel::~OperandModel() { UnlinkEntryDialog(*this); }

void OperandModel::FillConcreteList() {
  // The list is asked for at every mouse entry and focus; with many names
  // it is made again only when the store changed, which its stamp tells at
  // no cost.
  const Environment::ContentStamp stamp = store.Stamp();
  if (namesFilled_ && stamp == namesStore_) return;
  namesFilled_ = true;
  namesStore_ = stamp;
  // The empty text always leads, outside the sorted part; the name searches skip it by starting
  // one past the beginning.
  concreteNames.assign(1, "");
  std::vector<String> names;
  RelNameCursor cursor;
  while (cursor.Next()) {
    const token name = cursor.Field(1);
    if (!IsGroupToken(name)) names.push_back(store.vocab->Decode(name));
  }
  std::sort(names.begin(), names.end(), ListBoxLess);
  concreteNames.insert(concreteNames.end(), names.begin(), names.end());
}

namespace {

using NameIter = std::vector<String>::const_iterator;

// The names of the sorted range [first, last) that begin with `typed`,
// letters compared without case.
std::pair<NameIter, NameIter> PrefixRange(NameIter first, NameIter last, const String& typed) {
  const auto n = static_cast<std::size_t>(typed.Length());
  // Two binary searches: the first name not below `typed` in its first n letters without case,
  // then the first after it that differs. Sorted names alpha, beach, Beta, cat with typed "be"
  // give beach, Beta; an empty `typed` (n is 0) gives them all.
  first = std::partition_point(first, last,
                               [&](const String& name) { return strncasecmp(name, typed, n) < 0; });
  last = std::partition_point(first, last,
                              [&](const String& name) { return strncasecmp(name, typed, n) == 0; });
  return {first, last};
}

}  // namespace

std::vector<String> OperandModel::ConcreteNamesFrom(const String& typed, std::size_t limit) const {
  // Before FillConcreteList has run, concreteNames is empty and only the empty entry comes back.
  std::vector<String> listed(1, "");
  // The first entry is the empty text, outside the sorted order.
  if (concreteNames.empty()) return listed;
  auto [first, last] = PrefixRange(concreteNames.begin() + 1, concreteNames.end(), typed);
  // `listed` starts with one entry, so `size() <= limit` lets `limit` names in: with limit 2 it
  // stops at 3 entries.
  for (; first != last && listed.size() <= limit; ++first) listed.push_back(*first);
  return listed;
}

String OperandModel::FindConcreteName(const String& typed) const {
  if (typed.Length() == 0 || concreteNames.empty()) return "";
  const auto [first, last] = PrefixRange(concreteNames.begin() + 1, concreteNames.end(), typed);
  // An exact match, case counting, wins over the first prefix match: in beach, Beta, typed "Beta"
  // answers Beta and typed "be" answers beach.
  const auto exact =
      std::find_if(first, last, [&](const String& name) { return std::strcmp(name, typed) == 0; });
  if (exact != last) return *exact;
  return first != last ? *first : String("");
}

std::vector<String> OperandModel::AbstractNames() {
  std::vector<String> names;
  for (List<Abstract>::Iter it(registry); !it.AtEnd(); it.Next()) names.push_back(it.Get().name);
  return names;
}

void OperandModel::Refresh() {
  // The rows are rebuilt, so no row stays selected; the view is invalidated for the callouts that
  // follow the selection.
  selectedRow = -1;
  host_.InvalidateView();
  rows.Clear();
  if (!relation) {
    title = "Select relation";
    sizeText = "";
  } else {
    // The walk runs over a clone: walking "entry" runs the entry step,
    // which puts a new relation in place of the one held.
    const std::unique_ptr<BinaryRelation> walked = Relation()->Clone();
    rows.Load(*walked, store);
    const BinaryRelation& x = *Relation();
    // A temporary relation has no stored name, so both name boxes are emptied; any other relation
    // is titled by its name, with "~" when inverted.
    if (x.Kind() != kindTemporary) {
      title = String("Relation: ") + (x.inverted ? "~" : "") + x.Name();
    } else {
      title = "Temporary relation";
      concreteName = "";
      abstractName = "";
    }
    sizeText = String(x.Count());
  }
  UpdateOperateOn();
  host_.ShowMembers();
}

void OperandModel::ShowTitle(const String& text) {
  title = text;
  host_.ShowMembers();
}

void OperandModel::UpdateOperateOn() {
  operateOnEntries.assign(1, kEnterNew);
  const BinaryRelation* x = Relation();
  if (!x) return;
  for (const OperateOnEntry& e : kOperateOn)
    if (!e.needsGenerator || x->IsGenerator()) operateOnEntries.push_back(e.text);
}

void OperandModel::SetRelation(const BinaryRelation& r) {
  // Cloning lets the caller free `r`; sortDescending is reset so that the next column sort is
  // ascending.
  ReplaceHandle(r.Clone());
  Refresh();
  sortDescending = false;
}

void OperandModel::ClearChoices() {
  concreteName = "";
  abstractName = "";
  host_.ShowMembers();
  host_.PostOperandChanged();
}

void OperandModel::ChooseConcrete(const String& name) {
  std::unique_ptr<BinaryRelation> chosen;
  // The empty name leaves `chosen` null, so ReplaceHandle drops the relation and Refresh titles
  // the dialog "Select relation".
  if (name.Length() > 0) chosen = std::make_unique<Concrete>(name);
  abstractName = "";
  concreteName = name;
  ReplaceHandle(std::move(chosen));
  Refresh();
  sortDescending = false;
  host_.PostOperandChanged();
}

void OperandModel::ChooseAbstract(const String& name) {
  concreteName = "";
  abstractName = name;
  Abstract* builtIn = FindAbstract(name);
  if (!builtIn) return;
  // The link is made before Refresh, so the walk of "entry" there runs this model's entry step.
  if (std::strcmp(name, "entry") == 0) LinkEntryDialog(*this);
  ReplaceHandle(std::make_unique<BuiltinRelation>(builtIn));
  Refresh();
  host_.PostOperandChanged();
}

void OperandModel::OnOperateOn(const String& entry) {
  // operateOn holds the entry while the action runs and is emptied afterwards, so ShowMembers
  // writes back an empty box.
  operateOn = entry;
  if (const std::optional<OperateOnAction> action = ActionOf(entry)) Operate(*action);
  operateOn = "";
  host_.ShowMembers();
}

void OperandModel::Operate(OperateOnAction action) {
  switch (action) {
    case OperateOnAction::EnterNew:
      EnterNew();
      break;
    case OperateOnAction::Group:
      OnGroup();
      break;
    case OperateOnAction::Xtract:
      OnXtract();
      break;
    case OperateOnAction::Log:
      if (const BinaryRelation* x = Relation()) Describe(*x, logStream());
      break;
    case OperateOnAction::Invert:
      OnInvert();
      break;
    case OperateOnAction::ProjectLeft:
      OnProject(ProjectionSide::Left);
      break;
    case OperateOnAction::ProjectRight:
      OnProject(ProjectionSide::Right);
      break;
  }
}

void OperandModel::OnInvert() {
  const BinaryRelation* x = Relation();
  if (!x) return;
  const std::unique_ptr<BinaryRelation> r = OpInvert(*x);
  SetRelation(*r);
  // SetRelation posts nothing, so the post is made here.
  host_.PostOperandChanged();
}

void OperandModel::OnProject(ProjectionSide side) {
  const BinaryRelation* x = Relation();
  if (!x) return;
  const std::unique_ptr<BinaryRelation> r = OpProject(*x, side);
  SetRelation(*r);
  ClearChoices();
}

void OperandModel::OnGroup() {
  const BinaryRelation* x = Relation();
  if (!x) return;
  ReplaceHandle(OpGroup(*x));
  Refresh();
  ClearChoices();
}

void OperandModel::OnXtract() {
  const BinaryRelation* x = Relation();
  if (!x) return;
  std::unique_ptr<BinaryRelation> r = OpXtract(*x);
  // An empty relation names no stored relation: its empty result is shown.
  if (r->Kind() == kindConcrete) {
    if (Abstract* builtIn = FindAbstract(r->Name())) r = std::make_unique<BuiltinRelation>(builtIn);
  }
  ReplaceHandle(std::move(r));
  Refresh();
  ClearChoices();
}

void OperandModel::SortByColumn(int column) {
  const BinaryRelation* x = Relation();
  if (!x) return;
  // The rows may share the pairs about to be sorted: let go of them, so
  // that the sort frees the old pairs instead of copying them.
  rows.Clear();
  // Only a TemporaryRelation is sorted, so any other relation is first copied into one; that new
  // handle is posted at once.
  if (x->Kind() != kindTemporary) {
    auto t = std::make_unique<TemporaryRelation>();
    t->Assign(*x);
    ReplaceHandle(std::move(t));
    host_.PostOperandChanged();
  }
  if (auto* t = dynamic_cast<TemporaryRelation*>(Relation()))
    t->Sort(column == 1 ? 2 : 1, sortDescending);
  sortDescending = !sortDescending;
  Refresh();
}

void OperandModel::EnterNew() {
  rows.Clear();
  host_.ShowMembers();
  host_.PostOperandChanged();
  // AddEnteredPair adds only to a TemporaryRelation, so the empty one is in place before the entry
  // dialog runs.
  ReplaceHandle(std::make_unique<TemporaryRelation>());
  host_.RunEntryDialog();
}

void OperandModel::AddEnteredPair(const String& left, const String& right) {
  const token a = store.vocab->Encode(left);
  const token b = store.vocab->Encode(right);
  auto* t = dynamic_cast<TemporaryRelation*>(Relation());
  if (!t) return;
  for (auto it = t->NewIter(); it->Valid(); it->Next())
    if (it->left == a && it->right == b) return;
  t->AddPair(tpair{a, b});
  Refresh();
}

void OperandModel::EditPair(int row) {
  const BinaryRelation* x = Relation();
  if (row < 0 || !x) return;
  std::unique_ptr<PairIterator> it = x->NewIter();
  // Counts only pairs whose left element is not nullToken, as the rows do: with pairs (null, a)
  // and (x, y), row 0 is (x, y).
  for (int shown = 0; it->Valid(); it->Next()) {
    if (it->left == nullToken) continue;
    if (shown++ == row) break;
  }
  if (!it->Valid()) return;
  const String oldLeft = store.vocab->Decode(it->left);
  const String oldRight = store.vocab->Decode(it->right);
  // The relation is fetched again after the dialog, as the one held may have been replaced
  // meanwhile.
  it.reset();
  String newLeft = oldLeft;
  String newRight = oldRight;
  if (!host_.RunEditDialog(newLeft, newRight)) return;
  x = Relation();
  if (!x) return;
  // The edit is the difference with the old pair, then the union with the new one; the new words
  // are encoded before the old ones.
  const std::unique_ptr<TemporaryRelation> added = SinglePair(newLeft, newRight, store);
  const std::unique_ptr<TemporaryRelation> removed = SinglePair(oldLeft, oldRight, store);
  const std::unique_ptr<BinaryRelation> kept = OpDifference(*x, *removed);
  const std::unique_ptr<BinaryRelation> edited = OpUnion(*kept, *added);
  // Only the relation inside the existing handle changes, so UM_DB_CHANGED is posted but no
  // UM_OPERAND_CHANGED.
  relation->relation = edited->Clone();
  Refresh();
  host_.PostDatabaseChanged();
}

void OperandModel::OnSave() {
  // A declined overwrite or a built-in's name brings the save dialog back; a cancel, a failure or
  // a completed save ends the loop.
  while (!SaveOnce()) {
  }
}

// One round of the save: false when the person is to be asked for another
// name.
bool OperandModel::SaveOnce() {
  const BinaryRelation* x = Relation();
  if (!x) return true;
  // Kinds up to kindConcrete propose the concrete box's name; any other kind proposes the empty
  // name.
  String name = x->Kind() <= kindConcrete ? concreteName : String("");
  if (!host_.RunSaveDialog(name)) return true;
  const Concrete existing(name);
  // A stored name counts as taken only when it holds pairs, so an empty stored relation is
  // overwritten without asking.
  if (existing.Count() != 0 &&
      prompter().Message("A relation of this name already exists.\nDo you wish to overwrite it?",
                         Prompter::Icon::Question, Prompter::Buttons::YesNo) == Prompter::Reply::No)
    return false;
  if (FindAbstract(name)) {
    host_.ShowMessage(
        "This name is preoccupied by an abstract relation.\nPlease choose another name.",
        Prompter::Icon::Error);
    return false;
  }
  // The new handle replaces `relation` only after Assign succeeds, so a failed save leaves the
  // relation held as it was.
  auto saved = std::make_unique<RelationHandle>();
  saved->relation = std::make_unique<Concrete>(name);
  try {
    saved->relation->Assign(*x);
  } catch (const DBError& e) {
    ReportSaveError(e, host_);
    return true;
  }
  relation = std::move(saved);
  host_.PostDatabaseChanged();
  host_.PostOperandChanged();
  // The concrete box is refilled when the store's stamp moved with the save, so it then lists the
  // new name.
  FillConcreteList();
  concreteName = name;
  abstractName = "";
  title = "Relation: " + name;
  host_.ShowMembers();
  return true;
}

void OperandModel::ReplaceHandle(std::unique_ptr<BinaryRelation> r) {
  // A null relation leaves `relation` null rather than an empty handle, keeping the rule that any
  // handle held holds a relation.
  if (r) {
    auto handle = std::make_unique<RelationHandle>();
    handle->relation = std::move(r);
    relation = std::move(handle);
  } else {
    relation.reset();
  }
}
