// The frame loop of a started play scene, and the table load at start: an
// empty board, the full board (12 slots filled, 10 cars racing) with the heap
// allocations of a steady frame, the same with turbo running, with a
// helicopter flying and watched through the race views, and a week of play
// for memory that grows.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/sim/headless_session.h"
#include "bench/alloc_counter.h"
#include "engine/device/clock.h"
#include "engine/files/file_store.h"
#include "engine/physics/trigger.h"
#include "engine/scene/scene.h"
#include "game/data/account/account.h"
#include "game/data/contents.h"
#include "game/data/save/save_file.h"
#include "game/data/tables/game_tables.h"
#include "game/scene/play_commands.h"

namespace {

constexpr float kFrame = 1.0F / 60.0F;
constexpr int kFullSlots = 12;
constexpr int kRacingCars = 10;

std::unique_ptr<sim::HeadlessSession> NewSession(benchmark::State& state) {
  sim::HeadlessSession::Options options;
  options.tables = game::LoadGameTables(QUORVANE_BENCH_ASSET_DIR).tables;
  std::string error;
  auto session = sim::HeadlessSession::Create(options, error);
  if (!session) state.SkipWithError(error.c_str());
  return session;
}

// A returning player's save: tutorial done, twelve slots of rising models,
// ten of them out on the track, saved just now so that no offline income
// waits at the start.
game::Account FullBoardAccount(const game::GameTables& tables, engine::DateTime now, int nMaxCarLevel) {
  game::Account account = game::Account::Create(tables, 10);
  account.SetTutorial(true);
  game::Ledger& ledger = account;
  ledger.SetMaxCarLevel(nMaxCarLevel);
  ledger.SetParkZoneCount(kFullSlots);
  ledger.SetTrackCount(kRacingCars);
  for (int slot = 0; slot < kFullSlots; ++slot) {
    ledger.GetParkingZone(slot).SetID(1001 + slot);
    if (slot < kRacingCars) {
      ledger.GetParkingZone(slot).SetTrackCar(true);
      ledger.AddRaceCar();
    }
  }
  ledger.m_tSaveTime = now;
  return account;
}

// The full board, loaded from its save and run for five minutes so that the
// start's one-off work (money counted up, first laps, every list grown to
// its size) is behind it. The highest car level reached is the account's
// own (1) unless given: the helicopter comes from level 4.
std::unique_ptr<sim::HeadlessSession> FullBoard(benchmark::State& state, int nMaxCarLevel = 1) {
  auto session = NewSession(state);
  if (!session) return nullptr;
  const auto tables = game::LoadGameTables(QUORVANE_BENCH_ASSET_DIR).tables;
  engine::FileStore& files = session->GetPlatform().GetFiles();
  if (!game::SaveGameData(files, FullBoardAccount(*tables, session->GetEngine().GetClock().Now(), nMaxCarLevel)) ||
      !session->GetEngine().LoadSceneNow("PlayScene")) {
    state.SkipWithError("the full board cannot be loaded");
    return nullptr;
  }
  for (int i = 0; i < 5 * 60 * 60; ++i) session->Frame(kFrame);
  return session;
}

void BM_LoadGameTables(benchmark::State& state) {
  for (auto _ : state) {
    auto loaded = game::LoadGameTables(QUORVANE_BENCH_ASSET_DIR);
    benchmark::DoNotOptimize(loaded.tables);
  }
}
BENCHMARK(BM_LoadGameTables);

void BM_PlaySceneFrame(benchmark::State& state) {
  auto session = NewSession(state);
  if (!session) return;
  session->GetEngine().LoadSceneNow("PlayScene");
  for (auto _ : state) session->Frame(kFrame);
}
BENCHMARK(BM_PlaySceneFrame);

// The cars on the course, each of which carries a trigger body.
int CarsRacing(sim::HeadlessSession& session) {
  int count = 0;
  session.GetEngine().GetActiveScene()->ForEach<engine::TriggerBody>(
      [&count](engine::TriggerBody& body) { count += body.IsActiveAndEnabled() ? 1 : 0; });
  return count;
}

// The timed frames, each after beforeFrame(): items_per_second is frames per
// second; allocs_per_frame should read 0.
template <class BeforeFrame>
void TimeFrames(benchmark::State& state, sim::HeadlessSession& session, BeforeFrame beforeFrame) {
  const bench::HeapCount before = bench::CountHeap();
  for (auto _ : state) {
    beforeFrame();
    session.Frame(kFrame);
  }
  const bench::HeapCount after = bench::CountHeap();
  const auto frames = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(after.nAllocations - before.nAllocations) / frames;
}

void BM_FullBoardFrame(benchmark::State& state) {
  auto session = FullBoard(state);
  if (!session) return;
  state.counters["cars_racing"] = CarsRacing(*session);
  TimeFrames(state, *session, [] {});
}
BENCHMARK(BM_FullBoardFrame);

// The full board with turbo running: every car faster with its flame on, the
// labels showing the bank's minutes and seconds. The bank is topped up
// before it could run out, as a run may last more than its hour of frames.
void BM_FullBoardTurboFrame(benchmark::State& state) {
  constexpr int kTopUpFrames = 30 * 60 * 60;
  auto session = FullBoard(state);
  if (!session) return;
  const game::PlayCommands commands(session->GetEngine());
  if (!commands.FillTurbo(game::Contents::MAX_TURBOTIME).IsDone()) state.SkipWithError("no turbo");
  for (int i = 0; i < 60; ++i) session->Frame(kFrame);  // the cars see it within half a second
  int frames = 0;
  TimeFrames(state, *session, [&] {
    if (++frames < kTopUpFrames) return;
    frames = 0;
    static_cast<void>(commands.FillTurbo(game::Contents::MAX_TURBOTIME));
  });
}
BENCHMARK(BM_FullBoardTurboFrame);

// The full board with a helicopter flying over it, its rotor turning. It
// flies for 30 s (nothing on this board holds it back); before it goes, the
// frames until the next one is out run untimed, so every timed frame has
// one in the air.
void BM_FullBoardHelicopterFrame(benchmark::State& state) {
  constexpr int kFlyingFrames = 29 * 60;
  auto session = FullBoard(state, kFullSlots);
  if (!session) return;
  const game::PlayCommands commands(session->GetEngine());
  const auto untilOut = [&] {
    for (int i = 0; i < 90 * 60 && !commands.GetHelicopter()->bOut; ++i) session->Frame(kFrame);
  };
  untilOut();
  if (!commands.GetHelicopter()->bOut) state.SkipWithError("no helicopter came");
  int frames = 0;
  TimeFrames(state, *session, [&] {
    if (++frames < kFlyingFrames) return;
    frames = 0;
    state.PauseTiming();
    for (int i = 0; i < 2 * 60; ++i) session->Frame(kFrame);  // past its 30 s
    untilOut();
    state.ResumeTiming();
  });
}
BENCHMARK(BM_FullBoardHelicopterFrame);

// The same board watched through a race view: the free view (1 press of the
// camera button), which cuts to another camera every 5 s, or the back view
// (2 presses), which rides behind its car.
void BM_FullBoardFrameRaceCamera(benchmark::State& state) {
  auto session = FullBoard(state);
  if (!session) return;
  const game::PlayCommands commands(session->GetEngine());
  for (std::int64_t press = 0; press < state.range(0); ++press) {
    if (!commands.ChangeCamera().IsDone()) state.SkipWithError("the camera button cannot be pressed");
  }
  state.SetLabel(commands.GetCameraView().strCamera);
  for (int i = 0; i < 60; ++i) session->Frame(kFrame);
  TimeFrames(state, *session, [] {});
}
BENCHMARK(BM_FullBoardFrameRaceCamera)->ArgName("presses")->Arg(1)->Arg(2);

// Seven simulated days of the full board at 60 frames a second. Flat memory
// shows as the same live heap and resident size at the start and the end.
void BM_FullBoardSevenDays(benchmark::State& state) {
  constexpr std::int64_t kFramesPerDay = 24LL * 60 * 60 * 60;
  constexpr std::int64_t kDays = 7;
  auto session = FullBoard(state);
  if (!session) return;
  const bench::HeapCount start = bench::CountHeap();
  const std::size_t nStartResident = bench::ResidentBytes();
  for (auto _ : state) {
    for (std::int64_t i = 0; i < kDays * kFramesPerDay; ++i) session->Frame(kFrame);
  }
  const bench::HeapCount end = bench::CountHeap();
  const std::size_t nEndResident = bench::ResidentBytes();
  // A week's gold spells out longer than at the start: a last minute shows
  // whether a steady frame still allocates then.
  constexpr int kLastMinute = 60 * 60;
  for (int i = 0; i < kLastMinute; ++i) session->Frame(kFrame);
  state.counters["allocs_per_frame_at_end"] =
      static_cast<double>(bench::CountHeap().nAllocations - end.nAllocations) / kLastMinute;
  constexpr double kMiB = 1024.0 * 1024.0;
  state.counters["live_heap_start_MiB"] = static_cast<double>(start.nLiveBytes) / kMiB;
  state.counters["live_heap_end_MiB"] = static_cast<double>(end.nLiveBytes) / kMiB;
  state.counters["resident_start_MiB"] = static_cast<double>(nStartResident) / kMiB;
  state.counters["resident_end_MiB"] = static_cast<double>(nEndResident) / kMiB;
  state.counters["allocs_per_day"] = static_cast<double>(end.nAllocations - start.nAllocations) / kDays;
}
BENCHMARK(BM_FullBoardSevenDays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
