// Speed of the operand dialog's model: rebuilding the rows, title and size
// of a temporary relation of n pairs (every change of an operand dialog
// does this), and sorting it by a column. Words are decimal numbers below
// 10^6 with at most four digits packed, so the vocabulary needs room only
// for the longer ones; it is sized for them.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "AbstractRegistry.h"
#include "BenchStore.h"
#include "Environment.h"
#include "OperandModel.h"
#include "TemporaryRelation.h"

namespace {

// A dialog that shows nothing and runs no pair dialogs.
class NoDialog : public OperandHost {
 public:
  void PostOperandChanged() override {}
  void PostDatabaseChanged() override {}
  void InvalidateView() override {}
  void ShowMembers() override {}
  void RunEntryDialog() override {}
  bool RunEditDialog(String&, String&) override { return false; }
  bool RunSaveDialog(String&) override { return false; }
  void ShowMessage(const String&, Prompter::Icon) override {}
};

// {(i, 7i mod n)} for i < n, unsorted.
std::unique_ptr<TemporaryRelation> Relation(int n) {
  PrepareStore(4 * n + 100, 250);
  RegisterAbstracts();
  auto t = std::make_unique<TemporaryRelation>();
  for (int i = 0; i < n; ++i)
    t->AddPair(tpair{env.vocab->Encode(String(i)), env.vocab->Encode(String(7 * i % n))});
  return t;
}

void BM_OperandRefresh(benchmark::State& state) {
  const auto relation = Relation(static_cast<int>(state.range(0)));
  NoDialog host;
  OperandModel model(1, host, env);
  model.SetRelation(*relation);
  for (auto _ : state) {
    model.Refresh();
    std::size_t shown = model.rows.size();
    benchmark::DoNotOptimize(shown);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OperandRefresh)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);

void BM_OperandSortByColumn(benchmark::State& state) {
  const auto relation = Relation(static_cast<int>(state.range(0)));
  NoDialog host;
  OperandModel model(1, host, env);
  for (auto _ : state) {
    state.PauseTiming();
    model.SetRelation(*relation);
    state.ResumeTiming();
    model.SortByColumn(1);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OperandSortByColumn)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
