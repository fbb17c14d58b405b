// The settings panel in the window: F2 (or the settings key) opens it over
// the game, which hears nothing while it is open. Each change is written to
// the settings file and takes effect at once: the volumes on the sound that
// plays (a short effect tells the effects' new loudness), the language on
// every caption (the scene in play is saved and built again in it), the
// rank-list server on the next request, and full screen, reduced motion,
// high contrast and text size on the next frame. Its save rows export the save
// to a file in the home folder or to the clipboard as text, and import one
// from the clipboard or from a file dropped on the window: a preview first,
// and the replaced save kept under a dated name.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/platform/settings_panel.h"
#include "game/data/save/save_transfer.h"

namespace engine {
class Engine;
namespace sdl {
class SdlAudio;
class SdlPlatform;
}  // namespace sdl
}  // namespace engine

namespace game {
class DataManager;
}  // namespace game

namespace desktop {

// The mixer plays the music and the effects at the player's volumes, from
// now on and on the voices that play now.
void HearVolumes(engine::sdl::SdlAudio& mixer, const sound::Volumes& volumes);

class SettingsScreen {
 public:
  SettingsScreen(Settings settings, std::filesystem::path file) : m_settings(std::move(settings)), m_file(std::move(file)) {}

  bool IsOpen() const { return m_panel.has_value(); }
  void Open();
  void Close();
  // True when the event was the panel's (all input is while it is open; a
  // dropped file always is).
  [[nodiscard]] bool OnEvent(const SDL_Event& event, engine::sdl::SdlPlatform& platform, engine::Engine& engine,
               const game::DataManager& registry);
  // The card's lines while open.
  std::vector<std::string> Lines(const game::DataManager& registry) const;
  int SelectedLine() const;
  bool IsTyping() const { return m_panel && m_panel->IsEditingServer(); }
  const Settings& GetSettings() const { return m_settings; }

 private:
  bool OnKey(const SDL_KeyboardEvent& key, engine::sdl::SdlPlatform& platform, engine::Engine& engine,
             const game::DataManager& registry);
  void OnClick(glm::vec2 pixel, engine::sdl::SdlPlatform& platform, engine::Engine& engine,
               const game::DataManager& registry);
  void Carry(PANEL_REQUEST request, bool bChanged, engine::sdl::SdlPlatform& platform, engine::Engine& engine,
             const game::DataManager& registry);
  void Keep(engine::sdl::SdlPlatform& platform, engine::Engine& engine);
  // What changed from `before` reaches the game in play.
  void CarryOut(const Settings& before, engine::sdl::SdlPlatform& platform, engine::Engine& engine);
  void ExportFile(engine::Engine& engine, const game::DataManager& registry);
  void ExportText(engine::Engine& engine, const game::DataManager& registry);
  void Preview(game::SaveImport import, const game::DataManager& registry);
  void ReplaceWithPending(engine::Engine& engine, const game::DataManager& registry);

  Settings m_settings;
  std::filesystem::path m_file;
  std::optional<SettingsPanel> m_panel;
  std::optional<game::SaveImport> m_pending;
};

}  // namespace desktop
