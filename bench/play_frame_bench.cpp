// The frame loop of a started play scene, and the table load at start.

#include <benchmark/benchmark.h>

#include "app/sim/headless_session.h"
#include "game/data/tables/game_tables.h"

namespace {

void BM_LoadGameTables(benchmark::State& state) {
  for (auto _ : state) {
    auto loaded = game::LoadGameTables(QUORVANE_BENCH_ASSET_DIR);
    benchmark::DoNotOptimize(loaded.tables);
  }
}
BENCHMARK(BM_LoadGameTables);

void BM_PlaySceneFrame(benchmark::State& state) {
  sim::HeadlessSession::Options options;
  options.tables = game::LoadGameTables(QUORVANE_BENCH_ASSET_DIR).tables;
  std::string error;
  auto session = sim::HeadlessSession::Create(options, error);
  if (!session) {
    state.SkipWithError(error.c_str());
    return;
  }
  session->GetEngine().LoadSceneNow("PlayScene");
  for (auto _ : state) session->Frame(1.0F / 60.0F);
}
BENCHMARK(BM_PlaySceneFrame);

}  // namespace
