#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Abstr.h"
#include "DBError.h"
#include "Iter.h"
#include "Log.h"
#include "Operators.h"
#include "OperatorsCopyFoid.h"
#include "ResultPairs.h"
#include "Tempo.h"

namespace {

// Left operand composite: its test decides between the generator's right
// value and the right operand's left value.
std::unique_ptr<Exec> ComposeComposite(const Exec& left, const Exec& right) {
  auto result = std::make_unique<Tempo>();
  ResultPairs out(*result);
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    for (auto f = right.NewIter(); f->Valid(); f->Next()) {
      if (c->Contains(*f)) out.Add(tpair{c->left, f->right});
    }
  }
  out.Sort();
  return result;
}

// The right values of a stored or temporary relation by their left value,
// each run in the relation's iteration order. For a left value that is no
// group word, the run holds exactly the pairs an accessor walk over the
// relation would match, in the order the walk would meet them.
class LeftIndex {
 public:
  struct Right {
    token value;
    bool isGroup;  // IsGroupToken(value), asked once per pair of the relation
  };
  struct Run {
    const Right* begin;
    const Right* end;
  };

  explicit LeftIndex(const Exec& relation) {
    std::vector<tpair> pairs;
    for (auto f = relation.NewIter(); f->Valid(); f->Next()) pairs.push_back({f->left, f->right});
    // Every left value's run starts where the runs of the values met before
    // it end.
    for (const tpair& p : pairs) ++runs_[p.first.value].second;
    std::uint32_t start = 0;
    for (auto& run : runs_) {
      run.second.first = start;
      start += run.second.second;
      run.second.second = run.second.first;
    }
    rights_.resize(pairs.size());
    for (const tpair& p : pairs) {
      rights_[runs_[p.first.value].second++] = Right{p.second, IsGroupToken(p.second)};
    }
  }
  // The right values paired with `t`; an empty run when there are none.
  Run Find(const token& t) const {
    const auto found = runs_.find(t.value);
    if (found == runs_.end()) return Run{nullptr, nullptr};
    const Right* base = rights_.data();
    return Run{base + found->second.first, base + found->second.second};
  }

 private:
  std::vector<Right> rights_;
  // Left value -> [first, last) position of its run in rights_.
  std::unordered_map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> runs_;
};

// Left operand a generator, right operand a generator, function or
// composite: the right operand serves as accessor for every left pair.
// A stored or temporary right operand is looked up through an index for
// left pairs whose right value is no group word: the pairs found, and the
// order they are found in, are those of the accessor walk, without its
// cost of one walk per left pair.
std::unique_ptr<Exec> ComposeJoin(const Exec& left, const Exec& right) {
  auto result = std::make_unique<Tempo>();
  ResultPairs out(*result);
  copyFoid fromLeft(left, &result->groups);
  copyFoid fromRight(right, &result->groups);
  std::optional<LeftIndex> index;
  if (right.Kind() <= kindConcrete) index.emplace(right);
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    workMeter::Tick();
    const bool leftIsGroup = IsGroupToken(c->left);
    auto join = [&](const token& r, bool rightIsGroup) {
      out.Add(tpair{c->left, r});
      if (leftIsGroup) fromLeft.Visit(c->left, true);
      if (rightIsGroup) fromRight.Visit(r, false);
    };
    if (index && !IsGroupToken(c->right)) {
      const LeftIndex::Run run = index->Find(c->right);
      for (const LeftIndex::Right* r = run.begin; r != run.end; ++r) join(r->value, r->isGroup);
    } else {
      for (auto f = right.NewIter(); f->Valid(); f->Next())
        if (f->MatchAgainst(*c, false)) join(f->right, IsGroupToken(f->right));
    }
    // A group collected for an earlier pair that could not take it (its left
    // value was nullToken) is still waiting here.
    if (c->result && !c->result->IsEmpty()) out.AddGroupResult(c->left, *c->result);
  }
  index.reset();
  out.Sort();
  return result;
}

}  // namespace

std::unique_ptr<Exec> OpCompose(const Exec& left, const Exec& right) {
  // Collecting groups names a new group per left pair; composition stores
  // nothing, so the stored group numbers need one look only.
  const GroupNamingBatch naming;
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
