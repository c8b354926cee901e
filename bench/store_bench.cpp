// Speed of the store: encoding and decoding words, literal import of a full
// store, saving and opening a database file, and counting relations.
//
// Each benchmark takes n, the number of tuples (and words) it works with.
// n = 250 is the shipped capacity; larger n raise the capacities of the one
// environment with SetCapacity (the vocabulary's tree compares through that
// environment, so the benchmark grows it instead of making another).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "BenchStore.h"
#include "Environment.h"

namespace {

// The store emptied and sized for n tuples and n long words.
void PrepareStoreFor(int n) { PrepareStore(2 * n + 16, n); }

// Distinct words: four characters ("w" + number in base 36) or, when
// `longWords`, twelve characters that take two vocabulary entries each.
std::vector<std::string> Words(int n, bool longWords) {
  std::vector<std::string> words;
  words.reserve(n);
  for (int i = 0; i < n; ++i) {
    std::string w = "w";
    for (int v = i, k = 0; k < 3; ++k, v /= 36) w += "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36];
    if (longWords) w += "-longsuffix"[i % 2 == 0 ? 0 : 1] + std::string("-tail");
    words.push_back(w);
  }
  return words;
}

// A literal file of n tuples over n / 10 relation names and long words.
std::string LiteralText(int n) {
  const std::vector<std::string> words = Words(n, true);
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "relation" + std::to_string(i % (n / 10 + 1)) + "\t" + words[i] + "\t" +
            words[(i * 7) % n] + "\n";
  }
  return text;
}

void BM_EncodeNew(benchmark::State& state, bool longWords) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> words = Words(n, longWords);
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStoreFor(n);
    state.ResumeTiming();
    for (const std::string& w : words) benchmark::DoNotOptimize(env.vocab->Encode(w.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_EncodeKnown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> words = Words(n, true);
  PrepareStoreFor(n);
  for (const std::string& w : words) env.vocab->Encode(w.c_str());
  for (auto _ : state)
    for (const std::string& w : words) benchmark::DoNotOptimize(env.vocab->Encode(w.c_str()));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Decode(benchmark::State& state, bool longWords) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> words = Words(n, longWords);
  PrepareStoreFor(n);
  std::vector<token> tokens;
  for (const std::string& w : words) tokens.push_back(env.vocab->Encode(w.c_str()));
  for (auto _ : state)
    for (const token& t : tokens) benchmark::DoNotOptimize(env.vocab->Decode(t));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ImportLiteral(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = LiteralText(n);
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStoreFor(n);
    std::istringstream in(text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(env.ImportLiteral(in));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Save(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrepareStoreFor(n);
  std::istringstream in(LiteralText(n));
  env.ImportLiteral(in);
  for (auto _ : state) {
    std::ostringstream out;
    env.Save(out);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Open(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrepareStoreFor(n);
  const std::string file = SavedDatabase(LiteralText(n));
  for (auto _ : state) {
    std::istringstream in(file);
    benchmark::DoNotOptimize(env.Open(in));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_RelationCount(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrepareStoreFor(n);
  std::istringstream in(LiteralText(n));
  env.ImportLiteral(in);
  for (auto _ : state) benchmark::DoNotOptimize(env.RelationCount());
  state.SetItemsProcessed(state.iterations() * n);
}

constexpr int kShipped = 250;
constexpr int kLarge = 100000;

BENCHMARK_CAPTURE(BM_EncodeNew, short, false)->Arg(kShipped)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_EncodeNew, long, true)->Arg(kShipped / 2)->Arg(kLarge);
BENCHMARK(BM_EncodeKnown)->Arg(kShipped / 2)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_Decode, short, false)->Arg(kShipped)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_Decode, long, true)->Arg(kShipped / 2)->Arg(kLarge);
BENCHMARK(BM_ImportLiteral)->Arg(kShipped)->Arg(10000)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Arg(kShipped)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open)->Arg(kShipped)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelationCount)->Arg(kShipped)->Arg(10000)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
