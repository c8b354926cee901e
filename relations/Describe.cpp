/*
 * Writes relations and groups as text through the vocabulary. Describe prints a header and, for a
 * generator, each pair followed by the members of every group token in it. printFoid reads those
 * members through GroupMembers, which picks its source by the relation's kind.
 */
#include "Describe.h"

#include "BinaryRelation.h"
#include "Environment.h"
#include "Iter.h"
#include "StoredIterator.h"
#include "TemporaryRelation.h"

namespace {

const char* KindWord(int kind) {
  switch (kind) {
    case kindTemporary:
      return "Temporary";
    case kindConcrete:
      return "Concrete";
    case kindComposite:
      return "Composite";
    default:
      // Any other kind value, unknown ones included, prints as Abstract.
      return "Abstract";
  }
}

}  // namespace

void Describe(const BinaryRelation& x, std::ostream& os) {
  os << '\n' << KindWord(x.Kind()) << " relation '" << x.Name() << "'";
  if (x.inverted) os << " inverted";
  os << '\n';
  // Only a generator has its pairs listed; any other relation ends after the header line.
  if (!x.IsGenerator()) return;
  printFoid groupPrinter(os, x);
  for (std::unique_ptr<PairIterator> it = x.NewIter(); it->Valid(); it->Next()) {
    const token l = it->left;
    const token r = it->right;
    os << PairText(tpair{l, r});
    // Left-side group members come before right-side ones, all on the pair's line before its line
    // end.
    if (IsGroupToken(l)) groupPrinter.Visit(l, true);
    if (IsGroupToken(r)) groupPrinter.Visit(r, false);
    os << '\n';
  }
}

String PairText(const tpair& p) {
  String text = String("'") + env.vocab->Decode(p.first);
  text += "' '";
  text += env.vocab->Decode(p.second);
  text += "'";
  return text;
}

std::ostream& operator<<(std::ostream& os, const Group& g) {
  os << "\t... group " << env.vocab->Decode(g.name) << ": ";
  for (List<token>::Iter it(g); !it.AtEnd(); it.Next()) os << env.vocab->Decode(it.Get()) << ' ';
  return os << '\n';
}

GroupMembers::GroupMembers(const BinaryRelation& x, const token& g) {
  if (x.Kind() == kindTemporary) {
    // A temporary relation's own group list is searched; a group token it lacks is logged and
    // leaves the cursor empty.
    list_ = FindGroupIn(static_cast<const TemporaryRelation&>(x).groups, g);
  } else if (x.Kind() == kindConcrete) {
    stored_ = std::make_unique<StoredGroupIterator>(g);
  }
}

GroupMembers::~GroupMembers() = default;

// For any other kind neither reader is set, so list_ is the default empty cursor and Valid is
// false at once.
bool GroupMembers::Valid() const { return stored_ ? stored_->Valid() : list_.Valid(); }

token GroupMembers::Current() const { return stored_ ? stored_->right : list_.Current(); }

void GroupMembers::Next() {
  if (stored_) {
    stored_->Next();
  } else {
    list_.Next();
  }
}

void printFoid::Visit(const token& t, bool) {
  os << "   \tGROUP " << env.vocab->Decode(t) << ": ";
  for (GroupMembers m(relation, t); m.Valid(); m.Next()) {
    os << env.vocab->Decode(m.Current()) << ' ';
  }
}
