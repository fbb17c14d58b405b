#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/desktop/keyboard_play.h"
#include "app/desktop/settings_screen.h"
#include "app/desktop/platform/settings.h"
#include "app/desktop/sound/volumes.h"
#include "engine/engine.h"
#include "engine/render/asset_catalogue.h"
#include "engine/sdl/sdl_platform.h"
#include "game/data/data_manager.h"

namespace desktop {

struct RunOptions {
  engine::sdl::WindowOptions window;
  engine::sdl::DesktopFacts facts;
  std::filesystem::path dataFolder;
  std::string serverUrl = game::DataManager::DEFAULT_SERVER_URL;
  engine::AdSettings ads;
  sound::Volumes volumes;
  std::string socialUrl = game::DataManager::DEFAULT_SOCIAL_URL;
  KeyBindings keys;
  // What the settings panel starts from and writes back to.
  Settings settings;
  std::filesystem::path settingsFile;
  // For tests and CI: leave by the close path after this many seconds.
  std::optional<double> quitAfterSeconds;
  // How far the game's clock runs from the machine's: a date set at launch.
  engine::TimeSpan clockOffset;
};

// The game in a window: the registry, the SDL back end and the engine, and
// the frame loop at 60 frames a second. Closing the window runs the pause
// that a phone sends an app it puts away, so whatever was under way (a drag,
// a purchase, a falling box) leaves the save the game last wrote, or the one
// the pause writes, and either loads.
class DesktopGame {
 public:
  // Null, with the reason, when the window or its fonts cannot be had.
  static std::unique_ptr<DesktopGame> Create(const RunOptions& options, std::shared_ptr<const game::GameTables> tables,
                                             std::string& error);
  ~DesktopGame();

  // Plays until the window closes; the exit code of the program.
  int Run();

 private:
  DesktopGame() = default;
  bool WaitWhileMinimised();
  // True when the desktop's own keys took the event.
  bool OnDesktopInput(const SDL_Event& event);
  void UpdateOverlay();

  engine::AssetCatalogue m_catalogue;
  std::unique_ptr<engine::sdl::SdlPlatform> m_platform;
  std::unique_ptr<game::DataManager> m_registry;
  std::unique_ptr<engine::Engine> m_engine;
  std::optional<double> m_quitAfter;
  std::unique_ptr<KeyboardPlay> m_keys;
  std::unique_ptr<SettingsScreen> m_settings;
};

}  // namespace desktop
