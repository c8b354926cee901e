// Cost of a growing store and of writing decoded words: appends to a
// ternary base that doubles as it fills against one sized in advance, and
// decoding words into one text buffer against a String per word.
//
// Each benchmark takes n, the number of tuples or words.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchStore.h"
#include "Environment.h"

namespace {

// Appends n tuples to a base sized for them or, when `growable`, to one
// that starts at the shipped 250 and grows.
void BM_Append(benchmark::State& state, bool growable) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Ternary base(growable ? 250 : n, env.vocab.get());
    base.growable = growable;
    for (int i = 0; i < n; ++i) base.Append(tuple{token("r"), token("a"), token("b")});
    benchmark::DoNotOptimize(base.items.get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Tokens of n distinct words of nine to eleven characters (vocabulary
// references), stored in the emptied environment.
std::vector<token> StoredWords(int n) {
  PrepareStore(2 * n + 16, 1);
  std::vector<token> tokens;
  tokens.reserve(n);
  for (int i = 0; i < n; ++i)
    tokens.push_back(env.vocab->Encode(("word " + std::to_string(i)).c_str()));
  return tokens;
}

// Writes n decoded words, a line each, to one text buffer: straight into
// it or, when `toStrings`, through a String per word.
void BM_Decode(benchmark::State& state, bool toStrings) {
  const std::vector<token> tokens = StoredWords(static_cast<int>(state.range(0)));
  std::string buffer;
  for (auto _ : state) {
    buffer.clear();
    for (const token& t : tokens) {
      if (toStrings)
        buffer += static_cast<const char*>(env.vocab->Decode(t));
      else
        env.vocab->DecodeInto(t, buffer);
      buffer += '\n';
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Append, sized, false)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_Append, growing, true)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_Decode, IntoBuffer, false)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_Decode, ToStrings, true)->Arg(10000)->Arg(100000)->Arg(1000000);

BENCHMARK_MAIN();
