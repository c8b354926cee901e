// Speed and memory of the relational operators at 10^5, 10^6 and 10^7
// triples, on a data set of the same shape as the one of the command-line
// timing script (scripts/time-operators.sh): two stored relations `a` and
// `b` of N/2 distinct random pairs each over N/10 words, the words being the
// decimal numbers below N/10 (those of five characters and more are
// vocabulary words). The data come from a fixed seed here. Opening the data
// set saved and importing it as literal text are measured at the same
// sizes, so that the growth per tenfold of every step of a command-line run
// can be read side by side. The functions and grouping run at 10^4 to 10^6.
//
// Besides the time, every benchmark reports the number of result pairs and
// the peak of heap memory in use during one operator call per result pair
// (`peak_B_per_pair`), counted by this program's allocation functions as the
// size the allocator hands out plus its 8-byte chunk header.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>

#include "AbstractRegistry.h"
#include "BenchStore.h"
#include "BuiltinRelation.h"
#include "Concrete.h"
#include "Environment.h"
#include "Group.h"
#include "Operators.h"
#include "TemporaryRelation.h"

namespace {

// Heap bytes in use and their peak since the last ResetPeak; the operators
// may allocate on two threads.
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

void ResetPeak() { heapPeak = heapInUse.load(); }

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t now = heapInUse += malloc_usable_size(p) + sizeof(void*);
  std::size_t peak = heapPeak.load();
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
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

// The N of the data set in the store; -1 when the store holds another.
int prepared = -1;

// The store holding the data set for N triples, with room for the words
// and group names the operators make. Built again only when N changes,
// unless `fresh`.
void PrepareDataSet(int n, bool fresh = false) {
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
    const std::size_t before = heapInUse.load();
    auto result = op(a, b);
    pairs = result->Count();
    peakPerPair = pairs > 0 ? static_cast<double>(heapPeak - before) / pairs : 0;
    benchmark::DoNotOptimize(result.get());
  }
  state.counters["pairs"] = pairs;
  state.counters["peak_B_per_pair"] = peakPerPair;
}

void BM_Compose(benchmark::State& state) {
  Run(state, [](const BinaryRelation& a, const BinaryRelation& b) { return OpCompose(a, b); });
}
void BM_Union(benchmark::State& state) {
  Run(state, [](const BinaryRelation& a, const BinaryRelation& b) { return OpUnion(a, b); });
}
void BM_Intersection(benchmark::State& state) {
  Run(state, [](const BinaryRelation& a, const BinaryRelation& b) { return OpIntersection(a, b); });
}
void BM_Difference(benchmark::State& state) {
  Run(state, [](const BinaryRelation& a, const BinaryRelation& b) { return OpDifference(a, b); });
}
// a * sqrt: every left pair asks the function at both of its positions.
void BM_ComposeFunction(benchmark::State& state) {
  PrepareDataSet(static_cast<int>(state.range(0)), true);
  const BuiltinRelation root(FindAbstract("sqrt"));
  Run(state,
      [&root](const BinaryRelation& a, const BinaryRelation&) { return OpCompose(a, root); });
}
// (/a) * sum: N/10 groups made from a, then the total of every group.
void BM_GroupAndSum(benchmark::State& state) {
  PrepareDataSet(static_cast<int>(state.range(0)), true);
  const BuiltinRelation sum(FindAbstract("sum"));
  Run(state, [&sum](const BinaryRelation& a, const BinaryRelation&) {
    const auto groups = OpGroup(a);
    return OpCompose(*groups, sum);
  });
}

// The data set for N triples as a literal file ("a", a tab, left, a tab,
// right per line) and as a saved database. The store holds the data set
// afterwards.
struct DataSetFiles {
  std::string literal;
  std::string database;
};
DataSetFiles FilesOf(int n) {
  PrepareDataSet(n, true);
  DataSetFiles files;
  const Ternary& base = *env.ternary;
  for (int i = 0; i < base.count; ++i) {
    const tuple& t = base.items[i];
    env.vocab->DecodeInto(t.rel, files.literal);
    files.literal += '\t';
    env.vocab->DecodeInto(t.left, files.literal);
    files.literal += '\t';
    env.vocab->DecodeInto(t.right, files.literal);
    files.literal += '\n';
  }
  std::ostringstream saved;
  env.Save(saved);
  files.database = saved.str();
  return files;
}

// Literal import into an empty store with room for the data set, as the
// timing script imports it.
void BM_ImportLiteral(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string literal = FilesOf(n).literal;
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStore(n + 1000, n + 1000);
    std::istringstream in(literal);
    state.ResumeTiming();
    benchmark::DoNotOptimize(env.ImportLiteral(in));
  }
  prepared = -1;
  state.SetItemsProcessed(state.iterations() * n);
}
// Opening the saved data set.
void BM_Open(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string database = FilesOf(n).database;
  for (auto _ : state) {
    std::istringstream in(database);
    benchmark::DoNotOptimize(env.Open(in));
  }
  prepared = -1;
  state.SetItemsProcessed(state.iterations() * n);
}

#define NOREK_SCALES Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
// The CPU time of the tenfold steps is the whole process's: the operators
// share their sorts with a second thread.
#define NOREK_TENFOLDS \
  Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()

BENCHMARK(BM_Compose)->NOREK_TENFOLDS;
BENCHMARK(BM_Union)->NOREK_TENFOLDS;
BENCHMARK(BM_Intersection)->NOREK_TENFOLDS;
BENCHMARK(BM_Difference)->NOREK_TENFOLDS;
BENCHMARK(BM_ImportLiteral)->NOREK_TENFOLDS;
BENCHMARK(BM_Open)->NOREK_TENFOLDS;
// One call on a fresh data set per run, as in one run of the command line:
// a second call would find the words and group names of the first in the
// vocabulary.
BENCHMARK(BM_ComposeFunction)->NOREK_SCALES->Iterations(1);
BENCHMARK(BM_GroupAndSum)->NOREK_SCALES->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
