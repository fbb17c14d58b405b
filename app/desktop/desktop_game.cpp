/*
 * Puts the desktop game together and runs its frame loop. Create builds the parts in the order
 * they need each other: catalogue, platform, registry, engine, then the keyboard and the settings
 * panel. In Run, each pass drains the SDL events, offering each first to the desktop's own
 * controls and then to the engine, refreshes the overlay, ticks the engine and sleeps out the rest
 * of the frame. Once the title scene has loaded, the loop ends by the close path, whether the
 * window was closed or the time limit ran out.
 */
#include "app/desktop/desktop_game.h"

#include <SDL.h>

#include <algorithm>

#include "app/desktop/advert_words.h"
#include "app/desktop/art/game_catalogue.h"
#include "app/desktop/interface_skin.h"
#include "app/desktop/platform/close_path.h"
#include "engine/base/log.h"
#include "engine/curl/curl_http.h"
#include "engine/sdl/sdl_events.h"
#include "game/scene/game.h"
#include "game/title/title_scene.h"

namespace desktop {
namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
// Longer than this between frames is a stall (a suspended laptop, a dragged
// window): the game moves on by one frame, not by the whole gap.
constexpr double kLongestFrame = 0.25;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

std::unique_ptr<DesktopGame> DesktopGame::Create(const RunOptions& options,
                                                 std::shared_ptr<const game::GameTables> tables, std::string& error) {
  std::unique_ptr<DesktopGame> game(new DesktopGame());
  game->m_catalogue = art::BuildGameCatalogue();
  game->m_platform = engine::sdl::SdlPlatform::Create(options.window, options.facts, options.dataFolder,
                                                      engine::MakeCurlHttpClient(), game->m_catalogue,
                                                      GameInterfaceSkin(), error);
  // From here on a failure returns null with the reason in error, and the half-built game is torn
  // down by its destructor, which copes with an engine not yet made.
  if (!game->m_platform) return nullptr;
  HearVolumes(game->m_platform->Mixer(), options.volumes);
  game->m_platform->SetClockOffset(options.clockOffset);
  game->m_platform->GetAdvertising().Configure(options.ads);
  game->m_registry = std::make_unique<game::DataManager>(std::move(tables), options.facts.systemLanguage);
  game->m_registry->SetServerURL(options.serverUrl);
  if (!game->m_registry->SetSocialURL(options.socialUrl)) {
    error = "the social page is not a web address: " + options.socialUrl;
    return nullptr;
  }
  game->m_engine = std::make_unique<engine::Engine>(*game->m_platform);
  // The counter differs from launch to launch, and so does the run of random numbers.
  game->m_engine->GetRandom().Seed(static_cast<std::uint64_t>(SDL_GetPerformanceCounter()));
  game->m_platform->Attach(*game->m_engine);
  game::InstallGame(*game->m_engine, *game->m_registry);
  game->m_quitAfter = options.quitAfterSeconds;
  std::vector<std::string> warnings;
  game->m_keys = std::make_unique<KeyboardPlay>(options.keys, warnings);
  // A key that cannot be used is only logged; it does not stop the launch.
  for (const std::string& warning : warnings) engine::Log("settings: " + warning);
  game->m_settings = std::make_unique<SettingsScreen>(options.settings, options.settingsFile);
  return game;
}

DesktopGame::~DesktopGame() {
  // Done by hand, this also puts the engine's end ahead of the keyboard's and the settings
  // panel's, which reverse member order would destroy first.
  m_engine.reset();  // the scene's behaviours still use the registry while they go
}

bool DesktopGame::WaitWhileMinimised() {
  if ((SDL_GetWindowFlags(&m_platform->Window()) & SDL_WINDOW_MINIMIZED) == 0) return false;
  // Put away, the game stands still as on a phone; the pause it heard has
  // saved, and the focus it gets back counts the time away as offline.
  m_engine->DeliverEvents();
  // With a null pointer SDL leaves the event in its queue, so the next pass of Run polls it as
  // usual. The 200 ms limit lets Run check its time limit even when nothing happens.
  SDL_WaitEventTimeout(nullptr, 200);
  return true;
}

bool DesktopGame::OnDesktopInput(const SDL_Event& event) {
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) m_keys->OnPointer();
  // While an advert shows, neither the settings panel nor the shortcuts see the event; all but
  // dropped files go on to the engine's translation.
  if (m_platform->Adverts().GetShowing() != nullptr) {
    // A file dropped on an advert is not taken; SDL leaves its name to us.
    if (event.type == SDL_DROPFILE) SDL_free(event.drop.file);
    return event.type == SDL_DROPFILE;
  }
  if (m_settings->OnEvent(event, *m_platform, *m_engine, *m_registry)) return true;
  if (event.type != SDL_KEYDOWN) return false;
  const bool bTaken = m_keys->OnKey(event.key, *m_engine);
  // OnKey only raises a flag for the settings key, so it is collected here straight away. Help
  // closes first, as both use the overlay's one card.
  if (m_keys->TakeSettingsRequest()) {
    m_keys->HideHelp();
    m_settings->Open();
  }
  return bTaken;
}

void DesktopGame::UpdateOverlay() {
  // Built afresh each frame, so a card or ring that is no longer wanted goes away without being
  // cleared.
  engine::sdl::Overlay overlay;
  overlay.focusRing = m_keys->GetRing(*m_engine);
  const Settings& settings = m_settings->GetSettings();
  // The setting is a percentage: 150 gives a scale of 1.5.
  overlay.fTextScale = static_cast<float>(settings.nTextSize) / 100.0F;
  overlay.bHighContrast = settings.bHighContrast;
  m_registry->SetReducedMotion(settings.bReducedMotion);
  overlay.advert = GetAdvertWords(*m_registry);
  // The settings panel wins over the help card and also hides the focus ring.
  if (m_settings->IsOpen()) {
    overlay.focusRing.reset();
    overlay.cardLines = m_settings->Lines(*m_registry);
    overlay.nSelected = m_settings->SelectedLine();
  } else if (m_keys->IsHelpShown()) {
    overlay.cardLines = m_keys->HelpLines(*m_registry);
  }
  m_platform->SetOverlay(std::move(overlay));
}

int DesktopGame::Run() {
  SDL_StopTextInput();  // on until a text field takes the focus
  if (!m_engine->LoadSceneNow(game::TITLE_SCENE)) return 1;
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  bool running = true;
  while (running) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event event;
    // A quit request ends the draining at once and leaves later events unread.
    while (running && SDL_PollEvent(&event)) {
      if (OnDesktopInput(event)) continue;
      running = engine::sdl::Translate(event, *m_platform, *m_engine) != engine::sdl::WindowRequest::Quit;
    }
    if (m_quitAfter && Seconds(frameStart - start) >= *m_quitAfter) running = false;
    if (!running) break;
    if (WaitWhileMinimised()) {
      // Restarts the frame clock, so the time spent minimised is not counted as one long frame.
      last = SDL_GetPerformanceCounter();
      continue;
    }
    double deltaTime = Seconds(frameStart - last);
    last = frameStart;
    // A gap of 0.3 s becomes 1/60 s, while 0.2 s passes unchanged. Zero is replaced too, so Tick
    // gets a positive step.
    if (deltaTime > kLongestFrame || deltaTime <= 0.0) deltaTime = kFramePeriod;
    UpdateOverlay();
    m_engine->Tick(static_cast<float>(deltaTime));
    if (!m_settings->IsTyping()) engine::sdl::FollowTextFocus(*m_engine);
    const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart);
    // After 6 ms of work about 10.67 ms remain, and the cast waits 10. The test keeps a negative
    // remainder from being cast to an unsigned number.
    if (spent < kFramePeriod) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000.0));
  }
  RunClosePath(*m_engine);
  return 0;
}

}  // namespace desktop
