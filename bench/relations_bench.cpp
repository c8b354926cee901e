// Speed of the relational operators on temporary and stored relations.
//
// Every benchmark takes n, the number of pairs of each operand. With n up to
// 120 the store keeps its shipped capacities (250 words, 250 tuples), which
// hold two stored relations of that size; larger n raise both capacities
// with SetCapacity. Words are decimal numbers below 10000, so they are
// packed tokens and need no vocabulary room. The operands are
//   left  = {(i, 7i mod n)},  right = {(j, 11j mod n)}  for i, j < n,
// so the composition has n pairs and the intersection and difference meet
// real matches; `grouped` = {(i mod (n/10), i)} has n/10 left values.
#include <benchmark/benchmark.h>

#include <memory>

#include "AbstractRegistry.h"
#include "BenchStore.h"
#include "BuiltinRelation.h"
#include "Concrete.h"
#include "Environment.h"
#include "Group.h"
#include "Operators.h"
#include "TemporaryRelation.h"

namespace {

constexpr int kShippedCapacity = 250;
constexpr int kLargestDefault = 120;

token Number(int i) { return env.vocab->Encode(String(i)); }

tpair Pair(int a, int b) { return tpair{Number(a), Number(b)}; }

// The store emptied and sized for two stored relations of n pairs.
void PrepareStoreFor(int n) {
  const int capacity = n <= kLargestDefault ? kShippedCapacity : 2 * n + 100;
  PrepareStore(capacity, capacity);
  RegisterAbstracts();
}

std::unique_ptr<TemporaryRelation> MakeTemporary(int n, int factor) {
  auto t = std::make_unique<TemporaryRelation>();
  for (int i = 0; i < n; ++i) t->AddPair(Pair(i, factor * i % n));
  return t;
}

std::unique_ptr<Concrete> MakeConcrete(const char* name, int n, int factor) {
  auto c = std::make_unique<Concrete>(name);
  for (int i = 0; i < n; ++i) {
    env.ternary->Append(tuple{c->name, Number(i), Number(factor * i % n)});
  }
  return c;
}

struct TemporaryOperands {
  explicit TemporaryOperands(int n)
      : left((PrepareStoreFor(n), MakeTemporary(n, 7))), right(MakeTemporary(n, 11)) {}
  std::unique_ptr<TemporaryRelation> left;
  std::unique_ptr<TemporaryRelation> right;
};

struct StoredOperands {
  explicit StoredOperands(int n)
      : left((PrepareStoreFor(n), MakeConcrete("left", n, 7))),
        right(MakeConcrete("right", n, 11)) {}
  std::unique_ptr<Concrete> left;
  std::unique_ptr<Concrete> right;
};

template <class Operands, class Op>
void RunBinary(benchmark::State& state, Op op) {
  const int n = static_cast<int>(state.range(0));
  const Operands operands(n);
  for (auto _ : state) {
    auto result = op(*operands.left, *operands.right);
    benchmark::DoNotOptimize(result.get());
  }
}

void BM_ComposeTempo(benchmark::State& state) {
  RunBinary<TemporaryOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation& r) { return OpCompose(l, r); });
}
void BM_ComposeStored(benchmark::State& state) {
  RunBinary<StoredOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation& r) { return OpCompose(l, r); });
}
void BM_UnionTempo(benchmark::State& state) {
  RunBinary<TemporaryOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation& r) { return OpUnion(l, r); });
}
void BM_UnionStored(benchmark::State& state) {
  RunBinary<StoredOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation& r) { return OpUnion(l, r); });
}
void BM_IntersectionTempo(benchmark::State& state) {
  RunBinary<TemporaryOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation& r) { return OpIntersection(l, r); });
}
void BM_IntersectionStored(benchmark::State& state) {
  RunBinary<StoredOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation& r) { return OpIntersection(l, r); });
}
void BM_DifferenceTempo(benchmark::State& state) {
  RunBinary<TemporaryOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation& r) { return OpDifference(l, r); });
}
void BM_DifferenceStored(benchmark::State& state) {
  RunBinary<StoredOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation& r) { return OpDifference(l, r); });
}
void BM_ProjectTempo(benchmark::State& state) {
  RunBinary<TemporaryOperands>(state, [](const BinaryRelation& l, const BinaryRelation&) {
    return OpProject(l, ProjectionSide::Right);
  });
}
void BM_ProjectStored(benchmark::State& state) {
  RunBinary<StoredOperands>(state, [](const BinaryRelation& l, const BinaryRelation&) {
    return OpProject(l, ProjectionSide::Right);
  });
}
void BM_InvertTempo(benchmark::State& state) {
  RunBinary<TemporaryOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation&) { return OpInvert(l); });
}
void BM_XtractStored(benchmark::State& state) {
  RunBinary<StoredOperands>(
      state, [](const BinaryRelation& l, const BinaryRelation&) { return OpXtract(l); });
}

// Composition of a relation with a built-in function ("sqrt", two positions).
void BM_ComposeFunction(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TemporaryOperands operands(n);
  const BuiltinRelation root(FindAbstract("sqrt"));
  for (auto _ : state) {
    auto result = OpCompose(*operands.left, root);
    benchmark::DoNotOptimize(result.get());
  }
}

// Grouping n pairs into n/10 groups, then summing every group. The group
// counter restarts for every run so the group names are reused instead of
// filling the vocabulary.
void BM_GroupAndSum(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrepareStoreFor(n);
  auto grouped = std::make_unique<TemporaryRelation>();
  for (int i = 0; i < n; ++i) grouped->AddPair(Pair(i % (n / 10), i));
  const BuiltinRelation sum(FindAbstract("sum"));
  for (auto _ : state) {
    state.PauseTiming();
    groupCounter = 0;
    state.ResumeTiming();
    auto groups = OpGroup(*grouped);
    auto totals = OpCompose(*groups, sum);
    benchmark::DoNotOptimize(totals.get());
  }
}

#define NOREK_SIZES Arg(120)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_ComposeTempo)->NOREK_SIZES;
BENCHMARK(BM_ComposeStored)->NOREK_SIZES;
BENCHMARK(BM_ComposeFunction)->NOREK_SIZES;
BENCHMARK(BM_UnionTempo)->NOREK_SIZES;
BENCHMARK(BM_UnionStored)->NOREK_SIZES;
BENCHMARK(BM_IntersectionTempo)->NOREK_SIZES;
BENCHMARK(BM_IntersectionStored)->NOREK_SIZES;
BENCHMARK(BM_DifferenceTempo)->NOREK_SIZES;
BENCHMARK(BM_DifferenceStored)->NOREK_SIZES;
BENCHMARK(BM_ProjectTempo)->NOREK_SIZES;
BENCHMARK(BM_ProjectStored)->NOREK_SIZES;
BENCHMARK(BM_InvertTempo)->NOREK_SIZES;
BENCHMARK(BM_XtractStored)->NOREK_SIZES;
BENCHMARK(BM_GroupAndSum)->NOREK_SIZES;

}  // namespace

BENCHMARK_MAIN();
