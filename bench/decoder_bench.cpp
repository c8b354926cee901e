// Decoding throughput: statements per second of a long macro file run by
// the macro runner, for statements of three shapes: pairs stored in
// registers, operator chains over stored relations, and statements wrapped
// in comments and parentheses.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "AbstractRegistry.h"
#include "BenchStore.h"
#include "Environment.h"
#include "LineReader.h"
#include "Macro.h"

namespace {

const char* const kShapes[] = {
    "r%d = w%d , x%d ;\n",
    "r1 = ~(parent * parent) | (parent & ~parent) - age ; // chain %d %d %d\n",
    "/* note %d */ r2 = ((w%d , x%d) | r3) ; // tail\n",
};

// A macro file of `statements` lines of one shape, in the temporary folder.
std::string WriteMacro(int shape, int statements) {
  const std::string path = "/tmp/norek_decoder_bench_" + std::to_string(::getpid()) + "_" +
                           std::to_string(shape) + ".txt";
  std::ofstream out(path, std::ios::binary);
  char line[160];
  for (int i = 0; i < statements; ++i) {
    std::snprintf(line, sizeof line, kShapes[shape], i % 10, i % 97, i % 89);
    out << line;
  }
  return path;
}

// The store at the shipped capacities holding a few facts of `parent` and
// `age`.
void PrepareFacts() {
  PrepareStore(250, 250);
  RegisterAbstracts();
  const char* facts[][3] = {{"parent", "tom", "bob"}, {"parent", "bob", "ann"},
                            {"parent", "ann", "kim"}, {"age", "tom", "81"},
                            {"age", "bob", "55"},     {"age", "ann", "30"}};
  for (const auto& f : facts)
    env.ternary->Append(
        tuple{env.vocab->Encode(f[0]), env.vocab->Encode(f[1]), env.vocab->Encode(f[2])});
}

void BM_MacroStatements(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  const int statements = 2000;
  const std::string path = WriteMacro(shape, statements);
  PrepareFacts();
  for (auto _ : state) {
    LineReader file(path.c_str());
    benchmark::DoNotOptimize(RunMacroFile(file));
  }
  state.SetItemsProcessed(state.iterations() * statements);
  std::remove(path.c_str());
}

BENCHMARK(BM_MacroStatements)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
