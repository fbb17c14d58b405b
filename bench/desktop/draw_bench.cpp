// Drawing the full play scene with the software renderer: every slot full,
// ten cars racing, with the store closed (0) and open (1), and a whole frame
// watched through the race views. SDL's offscreen video driver gives a window without a
// display, so the figure is the renderer's own, not the display server's.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop/art/game_catalogue.h"
#include "app/desktop/interface_skin.h"
#include "engine/engine.h"
#include "engine/headless/scripted_http.h"
#include "engine/sdl/sdl_platform.h"
#include "game/data/data_manager.h"
#include "game/data/tables/game_tables.h"
#include "game/scene/game.h"
#include "game/scene/play_commands.h"
#include "game/scene/play_manager.h"

namespace {

constexpr float kFrame = 1.0F / 60.0F;

// The scene a benchmark measures must be the one it claims to measure.
void Check(const game::CommandResult& result) {
  if (result.IsDone()) return;
  std::fprintf(stderr, "benchmark set-up refused: %s\n", result.strProblem.c_str());
  std::abort();
}

struct FullScene {
  engine::AssetCatalogue catalogue = art::BuildGameCatalogue();
  std::unique_ptr<engine::sdl::SdlPlatform> platform;
  std::unique_ptr<game::DataManager> registry;
  std::unique_ptr<engine::Engine> engine;
  std::string error;

  FullScene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "quorvane-draw-bench";
    std::filesystem::remove_all(folder);
    engine::sdl::WindowOptions window;
    window.renderer = engine::RENDERER::e_SOFTWARE;
    platform = engine::sdl::SdlPlatform::Create(window, {"bench", 10}, folder,
                                                std::make_unique<engine::ScriptedHttp>(), catalogue,
                                                desktop::GameInterfaceSkin(), error);
    if (!platform) return;
    registry = std::make_unique<game::DataManager>(game::LoadGameTables(QUORVANE_BENCH_ASSET_DIR).tables, 10);
    engine = std::make_unique<engine::Engine>(*platform);
    platform->Attach(*engine);
    game::InstallGame(*engine, *registry);
    engine->LoadSceneNow("PlayScene");
    Fill();
  }
  ~FullScene() {
    engine.reset();
    platform.reset();
    SDL_Quit();
  }

  // Fifteen slots with a car each, the first ten on the track.
  void Fill() {
    const game::PlayCommands commands(*engine);
    Check(commands.OpenLot(15, 10));
    for (int slot = 0; slot < 15; ++slot) Check(commands.ParkCar(slot, 1001 + 2 * slot));
    for (int slot = 0; slot < 10; ++slot) Check(commands.SendToTrack(slot));
    for (int frame = 0; frame < 600; ++frame) engine->Tick(kFrame);  // cars spread round the course
  }
};

FullScene& Scene() {
  static FullScene scene;
  return scene;
}

// The store over the scene for one benchmark, closed again after it.
class StoreShown {
 public:
  StoreShown(FullScene& scene, bool bOpen) : m_store(&Manager(scene).GetItemStore()), m_bOpen(bOpen) {
    if (m_bOpen) m_store->OnPressStoreOpen();
    scene.engine->Tick(kFrame);
  }
  ~StoreShown() {
    if (m_bOpen) m_store->OnPressStoreClose();
  }
  StoreShown(const StoreShown&) = delete;
  StoreShown& operator=(const StoreShown&) = delete;

 private:
  static game::PlayManager& Manager(FullScene& scene) {
    return *scene.engine->GetActiveScene()->Find("UI Root")->GetComponent<game::PlayManager>();
  }
  game::ItemStore* m_store;
  bool m_bOpen;
};

void BM_DrawFullPlayScene(benchmark::State& state) {
  FullScene& scene = Scene();
  if (!scene.platform) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  const StoreShown store(scene, state.range(0) != 0);
  for (auto _ : state) scene.platform->Draw(*scene.engine->GetActiveScene());
}
BENCHMARK(BM_DrawFullPlayScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole frame: the game's steps and the drawing.
void BM_FullPlaySceneFrame(benchmark::State& state) {
  FullScene& scene = Scene();
  if (!scene.platform) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  const StoreShown store(scene, state.range(0) != 0);
  for (auto _ : state) scene.engine->Tick(kFrame);
}
BENCHMARK(BM_FullPlaySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole frame watched through a race view: the free view (1 press of the
// camera button) or the back view (2). The view moves every frame, so the
// backdrop is painted anew each time, and the scenery is sorted with the cars.
void BM_FullPlaySceneFrameRaceView(benchmark::State& state) {
  FullScene& scene = Scene();
  if (!scene.platform) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  const game::PlayCommands commands(*scene.engine);
  for (std::int64_t press = 0; press < state.range(0); ++press) Check(commands.ChangeCamera());
  scene.engine->Tick(kFrame);
  state.SetLabel(commands.GetCameraView().strCamera);
  for (auto _ : state) scene.engine->Tick(kFrame);
  // Round the cycle, back to the game camera.
  for (std::int64_t press = state.range(0); press < 3; ++press) Check(commands.ChangeCamera());
}
BENCHMARK(BM_FullPlaySceneFrameRaceView)->ArgName("presses")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
