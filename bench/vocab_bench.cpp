// Growth of the vocabulary with the number and the length of its words:
// literal import, Encode and opening a saved database of n distinct words
// arriving in sorted or in random order, and Encode of single words of
// 1,000 to 100,000 characters.
//
// Words and their order come from a fixed seed, so runs compare. Each
// iteration starts from an emptied store sized for its words; every size
// runs once to keep a run short (repeat with --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BenchStore.h"
#include "Environment.h"

namespace {

constexpr unsigned kSeed = 20261216;

// n distinct words of 14 characters ("word" and ten digits, three entries
// each), in ascending order or shuffled.
std::vector<std::string> DistinctWords(int n, bool sorted) {
  std::mt19937 random(kSeed);
  std::vector<std::string> words;
  words.reserve(n);
  // Spread the numbers so that neighbours differ in every piece.
  const long long step = 9999999967LL / n;
  for (int i = 0; i < n; ++i) {
    std::string digits = std::to_string(i * step);
    words.push_back("word" + std::string(10 - digits.size(), '0') + digits);
  }
  if (!sorted) std::shuffle(words.begin(), words.end(), random);
  return words;
}

// A literal file of n tuples (named, word, x), one for each of n distinct
// words.
std::string NamingText(int n, bool sorted) {
  std::string text;
  for (const std::string& w : DistinctWords(n, sorted)) text += "named\t" + w + "\tx\n";
  return text;
}

void BM_EncodeDistinct(benchmark::State& state, bool sorted) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> words = DistinctWords(n, sorted);
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStore(3 * n, 1);
    state.ResumeTiming();
    for (const std::string& w : words) benchmark::DoNotOptimize(env.vocab->Encode(w.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ImportLiteralDistinct(benchmark::State& state, bool sorted) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = NamingText(n, sorted);
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStore(3 * n + 1, n);
    std::istringstream in(text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(env.ImportLiteral(in));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Opening a database file of n tuples that name n distinct words (made by
// a literal import and Save).
void BM_OpenDistinct(benchmark::State& state, bool sorted) {
  const int n = static_cast<int>(state.range(0));
  PrepareStore(3 * n + 1, n);
  const std::string file = SavedDatabase(NamingText(n, sorted));
  for (auto _ : state) {
    std::istringstream in(file);
    benchmark::DoNotOptimize(env.Open(in));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// One word of range(0) characters: random letters, or one letter repeated
// (every piece alike, the hardest case for the order).
void BM_EncodeLongWord(benchmark::State& state, bool repeated) {
  const int length = static_cast<int>(state.range(0));
  std::mt19937 random(kSeed);
  std::string word(length, 'x');
  if (!repeated) {
    for (char& c : word) c = static_cast<char>('a' + random() % 26);
  }
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStore(length / 4 + 1, 1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(env.vocab->Encode(word.c_str()));
  }
  state.SetBytesProcessed(state.iterations() * length);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_EncodeDistinct, sorted, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EncodeDistinct, random, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ImportLiteralDistinct, sorted, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ImportLiteralDistinct, random, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenDistinct, sorted, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenDistinct, random, false)->Apply(Sizes);
void Lengths(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_EncodeLongWord, random, false)->Apply(Lengths);
BENCHMARK_CAPTURE(BM_EncodeLongWord, repeated, true)->Apply(Lengths);

}  // namespace

BENCHMARK_MAIN();
