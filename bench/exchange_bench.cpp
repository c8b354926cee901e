// Import and export of triples in the exchange formats: N-Triples through
// serd and CSV through libcsv, over triples of 15-character IRIs as the
// timing script makes them (scripts/time-exchange.sh).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "BenchStore.h"
#include "CsvTriples.h"
#include "Environment.h"
#include "RdfExport.h"
#include "RdfImport.h"

namespace {

// `n` triples of IRIs "http://x.y/" + four characters: subjects and
// objects spread over many words, predicates over a hundred.
std::string NTriples(int n) {
  static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  auto iri = [&](unsigned v) {
    std::string s = "<http://x.y/";
    for (int k = 0; k < 4; ++k, v /= 36) s += digits[v % 36];
    return s + ">";
  };
  std::string text;
  unsigned seed = 12345;
  for (int i = 0; i < n; ++i) {
    // A linear congruential step. The unsigned arithmetic wraps modulo 2^32, so the fixed seed
    // yields the same text on every run.
    seed = seed * 1103515245u + 12345u;
    // The predicate comes from i % 100, giving the hundred predicates. Subject and object come
    // from different shifts of the seed, and (seed >> 4) * 7 wraps as unsigned.
    text += iri(seed >> 8) + " " + iri(static_cast<unsigned>(i % 100)) + " " +
            iri((seed >> 4) * 7u) + " .\n";
  }
  return text;
}

void BM_ImportNTriples(benchmark::State& state) {
  const std::string text = NTriples(static_cast<int>(state.range(0)));
  const TermWords words;
  for (auto _ : state) {
    // Emptying and resizing the store is left out of the timing, so only the import is measured.
    // The vocabulary gets room for ten entries per triple.
    state.PauseTiming();
    PrepareStore(10 * static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    state.ResumeTiming();
    ImportRdfText(text, "bench.nt", RdfSyntax::NTriples, words);
  }
  // Throughput counts the N-Triples input once per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportNTriples)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ExportNTriples(benchmark::State& state) {
  const std::string text = NTriples(static_cast<int>(state.range(0)));
  PrepareStore(10 * static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  const TermWords words;
  // The store is filled once, outside the loop, so every iteration exports the same contents.
  ImportRdfText(text, "bench.nt", RdfSyntax::NTriples, words);
  for (auto _ : state) {
    std::ostringstream out;
    ExportRdf(*env.ternary, out, RdfSyntax::NTriples, words);
    // DoNotOptimize on the stream position keeps the export from being discarded as unused.
    benchmark::DoNotOptimize(out.tellp());
  }
  // Bytes are counted from the N-Triples input text, not from the exported output.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ExportNTriples)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CsvRoundTrip(benchmark::State& state) {
  PrepareStore(10 * static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  ImportRdfText(NTriples(static_cast<int>(state.range(0))), "bench.nt", RdfSyntax::NTriples,
                TermWords());
  // The CSV text is made once from the imported triples. Each iteration then empties the store,
  // imports that text and exports it again, all within the timing.
  std::ostringstream csv;
  ExportCsv(*env.ternary, csv);
  for (auto _ : state) {
    PrepareStore(10 * static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    std::istringstream in(csv.str());
    ImportCsvTriples(in, "bench.csv");
    std::ostringstream out;
    ExportCsv(*env.ternary, out);
    benchmark::DoNotOptimize(out.tellp());
  }
  // Throughput counts the CSV text once per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * csv.str().size()));
}
BENCHMARK(BM_CsvRoundTrip)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same triples as Turtle under a declared prefix, into a database that
// keeps it: every word is read as `x:abcd`, and export spells it out again.
void BM_ImportTurtleKeepingPrefixes(benchmark::State& state) {
  // The prefix line is prepended so the Turtle reader sees every IRI fall under x:.
  std::string text = "@prefix x: <http://x.y/> .\n" + NTriples(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStore(10 * static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    state.ResumeTiming();
    // Passing &env.prefixes lets the import record the declared prefix in the store, so its words
    // are kept in prefixed form.
    ImportRdfText(text, "bench.ttl", RdfSyntax::Turtle,
                  TermWords(TermWords::kDefaultBase, &env.prefixes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportTurtleKeepingPrefixes)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ExportNTriplesOfPrefixedWords(benchmark::State& state) {
  const std::string text =
      "@prefix x: <http://x.y/> .\n" + NTriples(static_cast<int>(state.range(0)));
  PrepareStore(10 * static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  // The same TermWords, bound to env.prefixes, serves both import and export, so the export can
  // expand each x: word back to its full IRI.
  const TermWords words(TermWords::kDefaultBase, &env.prefixes);
  ImportRdfText(text, "bench.ttl", RdfSyntax::Turtle, words);
  for (auto _ : state) {
    std::ostringstream out;
    ExportRdf(*env.ternary, out, RdfSyntax::NTriples, words);
    benchmark::DoNotOptimize(out.tellp());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ExportNTriplesOfPrefixedWords)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// BENCHMARK_MAIN defines main, which parses the benchmark flags and runs every registered
// benchmark.
BENCHMARK_MAIN();
