// Speed and memory of the relational operators at 10^4, 10^5 and 10^6
// triples, on a data set of the same shape as the one of the command-line
// timing script (scripts/time-operators.sh): two stored relations `a` and
// `b` of N/2 distinct random pairs each over N/10 words, the words being the
// decimal numbers below N/10 (those of five characters and more are
// vocabulary words). The data come from a fixed seed here.
//
// Besides the time, every benchmark reports the number of result pairs and
// the peak of heap memory in use during one operator call per result pair
// (`peak_B_per_pair`), counted by this program's allocation functions as the
// size the allocator hands out plus its 8-byte chunk header.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <unordered_set>

#include "Abstr.h"
#include "AbstractRegistry.h"
#include "BenchStore.h"
#include "Concrete.h"
#include "Environment.h"
#include "Group.h"
#include "Operators.h"
#include "Tempo.h"

namespace {

// Heap bytes in use and their peak since the last ResetPeak.
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

void ResetPeak() { heapPeak = heapInUse; }

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  heapInUse += malloc_usable_size(p) + sizeof(void*);
  if (heapInUse > heapPeak) heapPeak = heapInUse;
  return p;
}

void Release(void* p) {
  if (p == nullptr) return;
  heapInUse -= malloc_usable_size(p) + sizeof(void*);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr std::uint32_t kSeed = 20261216;

token Number(std::uint32_t i) { return env.vocab->Encode(String(static_cast<int>(i))); }

// Appends `count` distinct random pairs over `words` words as relation
// `name`.
void StoreRandomRelation(const char* name, int count, std::uint32_t words, std::mt19937& random) {
  const token rel = Concrete(name).name;
  std::uniform_int_distribution<std::uint32_t> word(0, words - 1);
  std::unordered_set<std::uint64_t> seen;
  while (static_cast<int>(seen.size()) < count) {
    const std::uint32_t l = word(random);
    const std::uint32_t r = word(random);
    if (seen.insert(std::uint64_t{l} << 32 | r).second) {
      env.ternary->Append(tuple{rel, Number(l), Number(r)});
    }
  }
}

// The store holding the data set for N triples, with room for the words
// and group names the operators make. Built again only when N changes,
// unless `fresh`.
void PrepareDataSet(int n, bool fresh = false) {
  static int prepared = -1;
  if (prepared == n && !fresh) return;
  prepared = n;
  PrepareStore(4 * n + 1000, n + 1000);
  RegisterAbstracts();
  std::mt19937 random(kSeed);
  const auto words = static_cast<std::uint32_t>(n / 10);
  StoreRandomRelation("a", n / 2, words, random);
  StoreRandomRelation("b", n / 2, words, random);
}

template <class Op>
void Run(benchmark::State& state, Op op) {
  const int n = static_cast<int>(state.range(0));
  PrepareDataSet(n);
  const Concrete a("a");
  const Concrete b("b");
  double pairs = 0;
  double peakPerPair = 0;
  for (auto _ : state) {
    groupCounter = 0;  // group names are reused instead of filling the vocabulary
    ResetPeak();
    const std::size_t before = heapInUse;
    auto result = op(a, b);
    pairs = result->Count();
    peakPerPair = pairs > 0 ? static_cast<double>(heapPeak - before) / pairs : 0;
    benchmark::DoNotOptimize(result.get());
  }
  state.counters["pairs"] = pairs;
  state.counters["peak_B_per_pair"] = peakPerPair;
}

void BM_Compose(benchmark::State& state) {
  Run(state, [](const Exec& a, const Exec& b) { return OpCompose(a, b); });
}
void BM_Union(benchmark::State& state) {
  Run(state, [](const Exec& a, const Exec& b) { return OpUnion(a, b); });
}
void BM_Intersection(benchmark::State& state) {
  Run(state, [](const Exec& a, const Exec& b) { return OpIntersection(a, b); });
}
void BM_Difference(benchmark::State& state) {
  Run(state, [](const Exec& a, const Exec& b) { return OpDifference(a, b); });
}
// a * sqrt: every left pair asks the function at both of its positions.
void BM_ComposeFunction(benchmark::State& state) {
  PrepareDataSet(static_cast<int>(state.range(0)), true);
  const Abstr root(FindAbstract("sqrt"));
  Run(state, [&root](const Exec& a, const Exec&) { return OpCompose(a, root); });
}
// (/a) * sum: N/10 groups made from a, then the total of every group.
void BM_GroupAndSum(benchmark::State& state) {
  PrepareDataSet(static_cast<int>(state.range(0)), true);
  const Abstr sum(FindAbstract("sum"));
  Run(state, [&sum](const Exec& a, const Exec&) {
    const auto groups = OpGroup(a);
    return OpCompose(*groups, sum);
  });
}

#define NOREK_SCALES Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Compose)->NOREK_SCALES;
BENCHMARK(BM_Union)->NOREK_SCALES;
BENCHMARK(BM_Intersection)->NOREK_SCALES;
BENCHMARK(BM_Difference)->NOREK_SCALES;
// One call on a fresh data set per run, as in one run of the command line:
// a second call would find the words and group names of the first in the
// vocabulary.
BENCHMARK(BM_ComposeFunction)->NOREK_SCALES->Iterations(1);
BENCHMARK(BM_GroupAndSum)->NOREK_SCALES->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
