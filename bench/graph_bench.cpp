// Speed of relation pictures: the graph of a relation of n arrows laid out
// and rendered as the graph window shows it (PNG) and as norek --graph
// writes it (SVG). The relation is a tree with cross links, each word i
// pointing at i/3 and at 7i mod n, so that dot has ranks and crossings to
// work out. The grouped variant sends every fifth arrow to one of five
// groups of four members.
//
// The layout runs in a child process, whose CPU time the benchmark's CPU
// column leaves out: the real time is the figure.
#include <benchmark/benchmark.h>

#include <memory>

#include "AbstractRegistry.h"
#include "BenchStore.h"
#include "Environment.h"
#include "GraphDrawing.h"
#include "GraphPicture.h"
#include "Group.h"
#include "TemporaryRelation.h"

namespace {

std::unique_ptr<TemporaryRelation> Relation(int arrows, bool grouped = false) {
  PrepareStore(4 * arrows + 100, 250);
  RegisterAbstracts();
  auto t = std::make_unique<TemporaryRelation>();
  const auto group = [](int g) { return env.vocab->Encode(String("_G") + String(g)); };
  for (int i = 0; i < arrows; ++i) {
    const int word = i / 2 + 1;
    const int target = i % 2 == 0 ? word / 3 : 7 * word % (arrows / 2 + 1);
    const token to = grouped && i % 5 == 4 ? group(i % 25 / 5) : env.vocab->Encode(String(target));
    t->AddPair(tpair{env.vocab->Encode(String(word)), to});
  }
  if (grouped) {
    for (int g = 4; g >= 0; --g) {
      Group members(group(g));
      List<token>::Iter tail(members);
      for (int m = 0; m < 4; ++m)
        tail.InsertBefore(env.vocab->Encode(String("m") + String(g * 4 + m)));
      t->groups.Detach();
      List<Group>::Iter first(t->groups);
      first.InsertBefore(members);
    }
  }
  return t;
}

void BM_GraphWindowPicture(benchmark::State& state) {
  const auto relation = Relation(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    GraphPicture picture(state.range(0));
    picture.Follow(relation.get());
    benchmark::DoNotOptimize(picture.Png().size());
  }
}
BENCHMARK(BM_GraphWindowPicture)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GraphSvg(benchmark::State& state) {
  const auto relation = Relation(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    GraphDrawing drawing(RelationGraph(*relation, state.range(0)));
    benchmark::DoNotOptimize(drawing.Render(PictureFormat::Svg).size());
  }
}
BENCHMARK(BM_GraphSvg)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GraphGroupedSvg(benchmark::State& state) {
  const auto relation = Relation(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    GraphDrawing drawing(RelationGraph(*relation, state.range(0)));
    benchmark::DoNotOptimize(drawing.Render(PictureFormat::Svg).size());
  }
}
BENCHMARK(BM_GraphGroupedSvg)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
