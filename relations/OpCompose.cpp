#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Abstr.h"
#include "DBError.h"
#include "Iter.h"
#include "Log.h"
#include "Operators.h"
#include "OperatorsCopyFoid.h"
#include "Tempo.h"

namespace {

// Left operand composite: its test decides between the generator's right
// value and the right operand's left value.
std::unique_ptr<Exec> ComposeComposite(const Exec& left, const Exec& right) {
  auto result = std::make_unique<Tempo>();
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    for (auto f = right.NewIter(); f->Valid(); f->Next()) {
      if (c->Contains(*f)) result->AddPair(tpair{c->left, f->right});
    }
  }
  result->Sort(1, false);
  return result;
}

// The right values of a stored or temporary relation by their left value,
// each list in the relation's iteration order. For a left value that is no
// group word, the list holds exactly the pairs an accessor walk over the
// relation would match, in the order the walk would meet them.
class LeftIndex {
 public:
  explicit LeftIndex(const Exec& relation) {
    for (auto f = relation.NewIter(); f->Valid(); f->Next())
      rights_[f->left.value].push_back(f->right);
  }
  // The right values paired with `t`, or null when there are none.
  const std::vector<token>* Find(const token& t) const {
    const auto found = rights_.find(t.value);
    return found == rights_.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<std::uint32_t, std::vector<token>> rights_;
};

// Left operand a generator, right operand a generator, function or
// composite: the right operand serves as accessor for every left pair.
// A stored or temporary right operand is looked up through an index for
// left pairs whose right value is no group word: the pairs found, and the
// order they are found in, are those of the accessor walk, without its
// cost of one walk per left pair.
std::unique_ptr<Exec> ComposeJoin(const Exec& left, const Exec& right) {
  auto result = std::make_unique<Tempo>();
  copyFoid fromLeft(left, &result->groups);
  copyFoid fromRight(right, &result->groups);
  std::optional<LeftIndex> index;
  if (right.Kind() <= kindConcrete) index.emplace(right);
  auto join = [&](const IterN& c, const token& r) {
    result->AddPair(tpair{c.left, r});
    if (IsGroupToken(c.left)) fromLeft.Visit(c.left, true);
    if (IsGroupToken(r)) fromRight.Visit(r, false);
  };
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    if (index && !IsGroupToken(c->right)) {
      if (const std::vector<token>* rights = index->Find(c->right))
        for (const token& r : *rights) join(*c, r);
    } else {
      for (auto f = right.NewIter(); f->Valid(); f->Next())
        if (f->MatchAgainst(*c, false)) join(*c, f->right);
    }
    // A group collected for an earlier pair that could not take it (its left
    // value was nullToken) is still waiting here.
    if (c->result && !c->result->IsEmpty()) result->AddGroupResult(c->left, *c->result);
  }
  result->Sort(1, false);
  return result;
}

}  // namespace

std::unique_ptr<Exec> OpCompose(const Exec& left, const Exec& right) {
  const int leftKind = left.Kind();
  const int rightKind = right.Kind();
  if (leftKind == kindComposite) return ComposeComposite(left, right);
  if (leftKind == kindFunction && rightKind <= kindGenerator) {
    const auto rightInverse = OpInvert(right);
    const auto leftInverse = OpInvert(left);
    const auto inverse = OpCompose(*rightInverse, *leftInverse);
    return OpInvert(*inverse);
  }
  if (leftKind > kindGenerator) {
    logStream() << "Error: left generator missing in composition operator\n";
    throw DBError{2};
  }
  if (rightKind == kindTest) return std::make_unique<Compo>(left, static_cast<const Abstr&>(right));
  return ComposeJoin(left, right);
}

std::unique_ptr<Exec> OpDoubleCompose(const Exec& left, const Exec& middle, const Exec& right) {
  const auto first = OpCompose(left, middle);
  return OpCompose(*first, right);
}
