// The save file: serialising and parsing a full account, and a save to disk.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/files/file_store.h"
#include "game/data/account/account.h"
#include "game/data/account/gold_key_for_tools.h"
#include "nrbf/reader.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_file.h"
#include "game/data/tables/game_tables.h"

namespace {

// Every mode populated: 12 cars parked, some on the track, quests under way.
game::Account FullAccount() {
  const auto tables = game::LoadGameTables(QUORVANE_BENCH_ASSET_DIR).tables;
  game::Account account = game::Account::Create(*tables, 10);
  for (std::size_t mode = 0; mode <= game::Contents::MAX_GAMEMODE; ++mode) {
    game::Ledger& ledger = mode == 0 ? static_cast<game::Ledger&>(account) : *(*account.m_GameMode)[mode - 1];
    ledger.SetParkZoneCount(12);
    for (int slot = 0; slot < 12; ++slot) {
      ledger.GetParkingZone(slot).SetID(1001 + slot * 2);
      ledger.GetParkingZone(slot).SetTrackCar(slot < 4);
    }
    ledger.SetGold(123'456'789 + static_cast<std::int64_t>(mode), game::GoldKeyForTools::Get());
    ledger.GetDailyQuest(0).SetCurCondition(7);
    ledger.GetAchieve(3).SetCurCondition(2);
  }
  account.m_strName = "Benchmark Driver";
  return account;
}

// As the game saves: into the thread's save buffer, kept from save to save.
void BM_SerializeAccount(benchmark::State& state) {
  const game::Account account = FullAccount();
  for (auto _ : state) {
    auto bytes = game::SerializeAccountInPlace(account);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_SerializeAccount)->Unit(benchmark::kMicrosecond);

void BM_ParseAccount(benchmark::State& state) {
  const auto bytes = game::SerializeAccount(FullAccount()).GetValue();
  state.counters["bytes"] = static_cast<double>(bytes.size());
  // The side-by-side script times BinaryFormatter on this very file.
  if (const char* out = std::getenv("QUORVANE_BENCH_SAVE_OUT")) {
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  for (auto _ : state) {
    auto account = game::DeserializeAccount(bytes);
    benchmark::DoNotOptimize(account);
  }
}
BENCHMARK(BM_ParseAccount)->Unit(benchmark::kMicrosecond);

// The format alone: the same file into a general object graph.
void BM_ReadGraph(benchmark::State& state) {
  const auto bytes = game::SerializeAccount(FullAccount()).GetValue();
  state.counters["nodes"] = static_cast<double>(nrbf::Read(bytes).GetValue().GetNodeCount());
  for (auto _ : state) {
    auto graph = nrbf::Read(bytes);
    benchmark::DoNotOptimize(graph);
  }
}
BENCHMARK(BM_ReadGraph)->Unit(benchmark::kMicrosecond);

void BM_SaveToDisk(benchmark::State& state) {
  const game::Account account = FullAccount();
  const auto folder = std::filesystem::temp_directory_path() / "quorvane-bench-save";
  engine::DiskFileStore files(folder);
  for (auto _ : state) benchmark::DoNotOptimize(game::SaveGameData(files, account));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

// The floor under parsing: building (and freeing) the memory of a full
// account, which any reader pays.
void BM_CopyAccount(benchmark::State& state) {
  const game::Account account = FullAccount();
  for (auto _ : state) {
    game::Account copy = account;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyAccount)->Unit(benchmark::kMicrosecond);

}  // namespace
