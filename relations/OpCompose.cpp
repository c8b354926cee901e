#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "BuiltinRelation.h"
#include "DBError.h"
#include "Environment.h"
#include "GroupWordSieve.h"
#include "Iter.h"
#include "Log.h"
#include "OperandGroupCopier.h"
#include "Operators.h"
#include "ResultPairs.h"
#include "TemporaryRelation.h"
#include "TokenTable.h"
#include "Vocab.h"

namespace {

// Left operand composite: its test decides between the generator's right
// value and the right operand's left value.
std::unique_ptr<BinaryRelation> ComposeComposite(const BinaryRelation& left,
                                                 const BinaryRelation& right) {
  auto result = std::make_unique<TemporaryRelation>();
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

  explicit LeftIndex(const BinaryRelation& relation) : LeftIndex(PairsOf(relation)) {}
  explicit LeftIndex(const PairVector& pairs) : tailOf_(TokenTable::DenseEntriesFor(pairs.size())) {
    // Each run is laid out before a tail holding its length. A first walk
    // counts the pairs of each left value in its table entry; the entries
    // then become the places where their runs begin, the tails are written,
    // and a second walk puts every right value at its left value's place
    // and moves that place on, so each entry ends at its run's tail. The
    // entries of the pairs a little ahead are fetched early.
    constexpr std::size_t kAhead = 16;
    const GroupWordSieve sieve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (i + kAhead < pairs.size()) tailOf_.Prefetch(pairs[i + kAhead].first);
      std::uint32_t& count = tailOf_.At(pairs[i].first);
      count = count == TokenTable::kAbsent ? 1 : count + 1;
    }
    std::size_t size = 0;
    tailOf_.Remap([&size](std::uint32_t count) {
      size += count + 1;
      return count;
    });
    rights_.resize(size);
    std::uint32_t place = 0;
    tailOf_.Remap([this, &place](std::uint32_t count) {
      const std::uint32_t begin = place;
      place += count + 1;
      rights_[begin + count] = Right{token(count), false};
      return begin;
    });
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (i + kAhead < pairs.size()) tailOf_.Prefetch(pairs[i + kAhead].first);
      if (i + kAhead / 2 < pairs.size()) {
        __builtin_prefetch(rights_.data() + tailOf_.Get(pairs[i + kAhead / 2].first), 1);
      }
      const tpair& p = pairs[i];
      rights_[tailOf_.At(p.first)++] = Right{p.second, sieve.IsGroup(p.second)};
    }
  }
  // The right values paired with `t`; an empty run when there are none.
  Run Find(const token& t) const {
    const std::uint32_t tail = tailOf_.Get(t);
    if (tail == TokenTable::kAbsent) return Run{nullptr, nullptr};
    const Right* end = rights_.data() + tail;
    return Run{end - end->value.value, end};
  }
  // Starts fetching where Find(t) looks first.
  void Prefetch(const token& t) const { tailOf_.Prefetch(t); }
  // Starts fetching the run of `t`, from its tail back; best when
  // Prefetch(t) was called a little earlier.
  void PrefetchRun(const token& t) const {
    const std::uint32_t tail = tailOf_.Get(t);
    if (tail == TokenTable::kAbsent) return;
    __builtin_prefetch(rights_.data() + tail);
    // A run of a few values may begin on the cache line before.
    if (tail >= kShortRun) __builtin_prefetch(rights_.data() + tail - kShortRun);
  }

 private:
  static PairVector PairsOf(const BinaryRelation& relation) {
    PairVector pairs;
    pairs.reserve(static_cast<std::size_t>(relation.Count()));
    for (auto f = relation.NewIter(); f->Valid(); f->Next()) pairs.push_back({f->left, f->right});
    return pairs;
  }

  static constexpr std::uint32_t kShortRun = 6;

  BigVector<Right> rights_;  // the runs, each before its tail: {run length, false}
  TokenTable tailOf_;        // left value -> place of its run's tail in rights_
};

// The pairs of a stored or temporary left operand in walk order, when none
// of its right values is a group word (told by `sieve`): its iterator then
// never feeds a group, so the join needs the pairs only and may look them
// up ahead of their turn. Nothing for any other left operand.
std::optional<PairVector> PlainLeftPairs(const BinaryRelation& left, const GroupWordSieve& sieve) {
  PairVector pairs;
  pairs.reserve(static_cast<std::size_t>(left.Count()));
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    if (sieve.IsGroup(c->right)) return std::nullopt;
    pairs.push_back({c->left, c->right});
  }
  return pairs;
}

// The number of pairs the join of the plain left pairs `pairs` with `index`
// makes: the lengths of the runs their right values find, added up with
// the lookups started a little ahead, as the join itself makes them.
std::size_t JoinSize(const PairVector& pairs, const LeftIndex& index) {
  // Each step is short: the lookups are started further ahead than the
  // join's.
  constexpr std::size_t kAhead = 32;
  std::size_t total = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i + kAhead < pairs.size()) index.Prefetch(pairs[i + kAhead].second);
    if (i + kAhead / 2 < pairs.size()) index.PrefetchRun(pairs[i + kAhead / 2].second);
    const LeftIndex::Run run = index.Find(pairs[i].second);
    total += static_cast<std::size_t>(run.end - run.begin);
  }
  return total;
}

// Left operand a generator, right operand a generator, function or
// composite: the right operand serves as accessor for every left pair.
// A stored or temporary right operand is looked up through an index for
// left pairs whose right value is no group word: the pairs found, and the
// order they are found in, are those of the accessor walk, without its
// cost of one walk per left pair.
std::unique_ptr<BinaryRelation> ComposeJoin(const BinaryRelation& left,
                                            const BinaryRelation& right) {
  auto result = std::make_unique<TemporaryRelation>();
  ResultPairs out(*result);
  OperandGroupCopier fromLeft(left, &result->groups);
  OperandGroupCopier fromRight(right, &result->groups);
  std::optional<LeftIndex> index;
  if (right.Kind() <= kindConcrete) index.emplace(right);
  auto join = [&](const token& l, bool leftIsGroup, const token& r, bool rightIsGroup) {
    out.Add(tpair{l, r});
    if (leftIsGroup) fromLeft.Visit(l, true);
    if (rightIsGroup) fromRight.Visit(r, false);
  };
  std::optional<PairVector> plain;
  std::optional<GroupWordSieve> sieve;
  if (index && left.Kind() <= kindConcrete) {
    // Each left pair asks about both of its words.
    sieve.emplace(2 * static_cast<std::size_t>(left.Count()));
    plain = PlainLeftPairs(left, *sieve);
  }
  if (plain) {
    // The lookups of the pairs a little ahead are started early, so that
    // their cache misses overlap.
    constexpr std::size_t kAhead = 16;
    const PairVector& pairs = *plain;
    // The result block is sized once: grown by doubling, a block of tens of
    // millions of pairs would be copied on the way and touch about twice
    // its memory, each fresh page zeroed by the system.
    out.Reserve(JoinSize(pairs, *index));
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (i + kAhead < pairs.size()) {
        index->Prefetch(pairs[i + kAhead].second);
        sieve->Prefetch(pairs[i + kAhead].first);
      }
      if (i + kAhead / 2 < pairs.size()) index->PrefetchRun(pairs[i + kAhead / 2].second);
      const tpair& c = pairs[i];
      const bool leftIsGroup = sieve->IsGroup(c.first);
      const LeftIndex::Run run = index->Find(c.second);
      for (const LeftIndex::Right* r = run.begin; r != run.end; ++r) {
        join(c.first, leftIsGroup, r->value, r->isGroup);
      }
    }
    plain.reset();
    index.reset();
    out.Sort();
    return result;
  }
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    workMeter::Tick();
    const bool leftIsGroup = IsGroupToken(c->left);
    if (index && !IsGroupToken(c->right)) {
      const LeftIndex::Run run = index->Find(c->right);
      for (const LeftIndex::Right* r = run.begin; r != run.end; ++r) {
        join(c->left, leftIsGroup, r->value, r->isGroup);
      }
    } else {
      for (auto f = right.NewIter(); f->Valid(); f->Next()) {
        if (f->MatchAgainst(*c, false))
          join(c->left, leftIsGroup, f->right, IsGroupToken(f->right));
      }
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

std::unique_ptr<BinaryRelation> OpCompose(const BinaryRelation& left, const BinaryRelation& right) {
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
    throw DBError{DBErrorCode::NoGeneratorComposition};
  }
  if (rightKind == kindTest)
    return std::make_unique<CompositeRelation>(left, static_cast<const BuiltinRelation&>(right));
  return ComposeJoin(left, right);
}

std::unique_ptr<BinaryRelation> OpDoubleCompose(const BinaryRelation& left,
                                                const BinaryRelation& middle,
                                                const BinaryRelation& right) {
  const auto first = OpCompose(left, middle);
  return OpCompose(*first, right);
}
