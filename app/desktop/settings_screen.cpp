/*
 * Turns window events into calls on a SettingsPanel and carries the results to the settings file,
 * the mixer, the game and the save. OnEvent passes keys to OnKey and left clicks to OnClick, which
 * use Keep for a changed value and Carry for a request. The panel exists only while the screen is
 * open; m_settings holds what was last kept, and CarryOut compares it with the values before. An
 * import takes two steps: Preview puts a playable save in m_pending, then Enter replaces the
 * current save with it or Esc drops it.
 */
#include "app/desktop/settings_screen.h"

#include <cstdlib>
#include <utility>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/files/file_store.h"
#include "engine/sdl/sdl_platform.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_file.h"
#include "game/data/thousand_comma.h"
#include "game/scene/language_change.h"
#include "game/title/title_scene.h"

namespace desktop {
namespace {

// Text numbers for DataManager::GetText. The gap from 5053 to 5055 belongs to the panel's own
// notes, which share the numbering.
constexpr int kWrittenText = 5047;
constexpr int kCopiedText = 5048;
constexpr int kNotImportedText = 5049;
constexpr int kLevelText = 5050;
constexpr int kConfirmText = 5051;
constexpr int kImportedText = 5052;
constexpr int kGoldText = 5056;
constexpr int kGemsText = 5057;
constexpr int kCarsText = 5058;
constexpr int kNotWrittenText = 5059;
constexpr int kLanguageNotKeptText = 5060;
// What a change of the effects volume plays, at the new volume.
constexpr const char* kEffectsSample = "Sound/snd_ui_button";

// Zero-padded fields keep the width fixed, so names sort by time: 9 hours, 5 minutes and 7 seconds
// end in "090507". The 15 characters and the terminator fit the buffer.
std::string Stamp(engine::DateTime now) {
  const engine::CivilTime t = now.ToCivil();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return stamp;
}

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  // HOME counts only as an absolute path; unset, empty or relative, it gives way to the default
  // data folder.
  return home != nullptr && *home == '/' ? std::filesystem::path(home) : engine::DefaultDataFolder();
}

// Reads the save from the game's file store, so an export holds what was last written there, and
// puts it through the same import check as a foreign save.
game::SaveImport CurrentSave(engine::Engine& engine) {
  return game::ImportSaveBytes(game::ReadSaveBytes(engine.GetFiles(), game::Save::FILE));
}

}  // namespace

void HearVolumes(engine::sdl::SdlAudio& mixer, const sound::Volumes& volumes) {
  // The callback holds its own copy of the volumes, so a later change is heard only after another
  // call.
  mixer.SetClipGain([volumes](const std::string& path) { return sound::GainOf(volumes, path); });
}

void SettingsScreen::Open() {
  // A fresh panel starts from the kept settings, on the first row and without status lines.
  m_panel.emplace(m_settings);
  m_pending.reset();
}

void SettingsScreen::Close() {
  m_panel.reset();
  m_pending.reset();
  // Text input was started for the server row and may still be on when the screen closes.
  SDL_StopTextInput();
}

std::vector<std::string> SettingsScreen::Lines(const game::DataManager& registry) const {
  if (!m_panel) return {};
  return m_panel->Lines([&registry](int nID) { return registry.GetText(nID); });
}

int SettingsScreen::SelectedLine() const {
  return m_panel ? SettingsPanel::FIRST_ROW_LINE + static_cast<int>(m_panel->GetSelected()) : -1;
}

bool SettingsScreen::OnEvent(const SDL_Event& event, engine::sdl::SdlPlatform& platform, engine::Engine& engine,
                             const game::DataManager& registry) {
  if (event.type == SDL_DROPFILE) {
    // A save file dropped on the window: read with the save's own bound.
    const std::filesystem::path path(event.drop.file);
    // SDL leaves the dropped name to the receiver to free; `path` has its own copy by now.
    SDL_free(event.drop.file);
    // Preview writes into the panel, so one must exist. Opening has to come first also because
    // Open clears m_pending.
    if (!m_panel) Open();
    const engine::DiskFileStore folder(path.parent_path());
    Preview(game::ImportSaveBytes(game::ReadSaveBytes(folder, path.filename().string())), registry);
    return true;
  }
  if (!m_panel) return false;
  // Player input ends here while the panel is open, even where it does nothing, so that the game
  // does not react to it. Other events, such as a window's, go back to the caller as not handled.
  switch (event.type) {
    case SDL_KEYDOWN:
      return OnKey(event.key, platform, engine, registry);
    case SDL_TEXTINPUT:
      m_panel->Type(event.text.text);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes out of touches carry SDL_TOUCH_MOUSEID and press nothing here.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        OnClick(platform.ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}), platform,
                engine, registry);
      }
      return true;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_TEXTEDITING:
      return true;
    default:
      return false;
  }
}

bool SettingsScreen::OnKey(const SDL_KeyboardEvent& key, engine::sdl::SdlPlatform& platform, engine::Engine& engine,
                           const game::DataManager& registry) {
  bool bChanged = false;
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
      // A waiting import takes Esc before the panel does. Next Esc ends an address edit, and only
      // when there is neither does it close the screen.
      if (m_pending) {
        m_pending.reset();
        m_panel->SetStatus({});
      } else if (!m_panel->Cancel()) {
        Close();
      }
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
      // With an import waiting, Enter is its confirmation and does not reach the selected row.
      if (m_pending) {
        ReplaceWithPending(engine, registry);
        return true;
      }
      const PANEL_REQUEST request = m_panel->Activate(bChanged);
      if (m_panel->IsEditingServer()) SDL_StartTextInput();
      // Carry may close the screen and destroy the panel, so nothing may use m_panel after it.
      Carry(request, bChanged, platform, engine, registry);
      return true;
    }
    case SDLK_BACKSPACE:
      m_panel->Erase();
      return true;
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_TAB:
      m_panel->MoveSelection(key.keysym.sym == SDLK_UP || (key.keysym.mod & KMOD_SHIFT) != 0 ? -1 : 1);
      return true;
    case SDLK_LEFT:
    case SDLK_RIGHT:
      if (m_panel->Change(key.keysym.sym == SDLK_LEFT ? -1 : 1)) Keep(platform, engine);
      return true;
    case SDLK_F11:
      return false;  // full screen, as everywhere
    default:
      return true;
  }
}

void SettingsScreen::OnClick(glm::vec2 pixel, engine::sdl::SdlPlatform& platform, engine::Engine& engine,
                             const game::DataManager& registry) {
  const SDL_Rect viewport = platform.GetViewport();
  const SDL_Rect screen{0, 0, viewport.w, viewport.h};
  const std::vector<std::string> lines = Lines(registry);
  const std::vector<SDL_Rect> rects = engine::sdl::CardLineRects(screen, lines.size(), static_cast<float>(m_settings.nTextSize) / 100.0F);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const SDL_Rect& rect = rects[i];
    if (pixel.x < static_cast<float>(rect.x) || pixel.x >= static_cast<float>(rect.x + rect.w) ||
        pixel.y < static_cast<float>(rect.y) || pixel.y >= static_cast<float>(rect.y + rect.h)) {
      continue;
    }
    m_panel->Select(static_cast<int>(i) - SettingsPanel::FIRST_ROW_LINE);
    if (static_cast<int>(m_panel->GetSelected()) != static_cast<int>(i) - SettingsPanel::FIRST_ROW_LINE) return;
    // A click on the left third lowers a value, anywhere else raises it or
    // presses the row.
    const bool bLeft = pixel.x < static_cast<float>(rect.x + rect.w / 3);
    if (m_panel->Change(bLeft ? -1 : 1)) {
      Keep(platform, engine);
      return;
    }
    bool bChanged = false;
    const PANEL_REQUEST request = m_panel->Activate(bChanged);
    if (m_panel->IsEditingServer()) SDL_StartTextInput();
    Carry(request, bChanged, platform, engine, registry);
    return;
  }
}

void SettingsScreen::Carry(PANEL_REQUEST request, bool bChanged, engine::sdl::SdlPlatform& platform,
                           engine::Engine& engine, const game::DataManager& registry) {
  // Keeping comes before the request because it reads the panel, which e_CLOSE destroys.
  if (bChanged) Keep(platform, engine);
  switch (request) {
    case PANEL_REQUEST::e_EXPORT_FILE:
      ExportFile(engine, registry);
      break;
    case PANEL_REQUEST::e_EXPORT_TEXT:
      ExportText(engine, registry);
      break;
    case PANEL_REQUEST::e_IMPORT_TEXT: {
      // SDL allocates this text and the caller frees it, so it is copied first; null becomes an
      // empty string.
      char* text = SDL_GetClipboardText();
      const std::string copied = text != nullptr ? text : "";
      SDL_free(text);
      Preview(game::ImportSaveText(copied), registry);
      break;
    }
    case PANEL_REQUEST::e_CLOSE:
      Close();
      break;
    case PANEL_REQUEST::e_NONE:
      break;
  }
}

void SettingsScreen::Keep(engine::sdl::SdlPlatform& platform, engine::Engine& engine) {
  const Settings& wanted = m_panel->GetSettings();
  // The call flips the mode and does not set it, hence the comparison with the window's present
  // state.
  if (wanted.bFullScreen != platform.IsFullScreen()) platform.ToggleFullScreen();
  const Settings before = std::exchange(m_settings, wanted);
  // A failed write is only logged: the new value still takes effect for this run.
  if (!SaveSettings(m_file, m_settings)) engine::Log("settings: cannot write " + m_file.string());
  CarryOut(before, platform, engine);
}

// Only what changed: a flag of this run (its server, its language) stays
// until the player changes that very setting.
void SettingsScreen::CarryOut(const Settings& before, engine::sdl::SdlPlatform& platform, engine::Engine& engine) {
  game::DataManager& registry = game::DataManager::Of(engine);
  if (m_settings.volumes.nMusic != before.volumes.nMusic || m_settings.volumes.nEffects != before.volumes.nEffects) {
    HearVolumes(platform.Mixer(), m_settings.volumes);
  }
  // Runs after HearVolumes, so the sample is heard at the new gain. A change of the music alone
  // plays nothing, nor does any change while the account has sound off.
  if (m_settings.volumes.nEffects != before.volumes.nEffects && registry.GetAccount().m_bSoundOption) {
    engine::AudioDevice& audio = platform.GetAudio();
    audio.PlayOneShot(audio.LoadClip(kEffectsSample), 1.0F);
  }
  if (m_settings.serverUrl != before.serverUrl) registry.SetServerURL(m_settings.serverUrl);
  // "auto" may well be the language the account has already.
  const int nLanguage = ChooseLanguageFromEnvironment(m_settings.language);
  // The setting can change while the language does not: going from "auto" to "en" where "auto"
  // already chose English ends here, without rebuilding the scene.
  if (m_settings.language == before.language || registry.GetAccount().m_eLanguageOption == nLanguage) return;
  // What the panel told before was told in the other language.
  std::vector<std::string> status;
  if (!game::ChangeLanguage(engine, nLanguage)) status.push_back(registry.GetText(kLanguageNotKeptText));
  // On success the list is empty, which clears the old status lines.
  m_panel->SetStatus(std::move(status));
}

void SettingsScreen::ExportFile(engine::Engine& engine, const game::DataManager& registry) {
  const game::SaveImport save = CurrentSave(engine);
  // A save that fails the check is not exported; its problem is shown instead and no file is
  // written.
  if (!save.IsPlayable()) {
    m_panel->SetStatus({registry.GetText(kNotWrittenText), save.strProblem});
    return;
  }
  const std::filesystem::path folder = HomeFolder();
  const std::string name = "quorvane-save-" + Stamp(engine.GetClock().Now()) + ".bin";
  engine::DiskFileStore files(folder);
  if (!files.WriteAtomic(name, save.bytes)) {
    m_panel->SetStatus({registry.GetText(kNotWrittenText)});
    return;
  }
  m_panel->SetStatus({registry.GetText(kWrittenText), (folder / name).string()});
}

void SettingsScreen::ExportText(engine::Engine& engine, const game::DataManager& registry) {
  const game::SaveImport save = CurrentSave(engine);
  // The order of the tests leaves the clipboard as it was when the save is not playable. SDL
  // returns 0 on success.
  if (!save.IsPlayable() || SDL_SetClipboardText(game::SaveAsText(save.bytes).c_str()) != 0) {
    m_panel->SetStatus({registry.GetText(kNotWrittenText), save.strProblem});
    return;
  }
  m_panel->SetStatus({registry.GetText(kCopiedText)});
}

void SettingsScreen::Preview(game::SaveImport import, const game::DataManager& registry) {
  if (!import.IsPlayable()) {
    m_panel->SetStatus({registry.GetText(kNotImportedText), import.strProblem});
    // Drops an earlier candidate too, so that Enter cannot confirm a save whose preview is no
    // longer shown.
    m_pending.reset();
    return;
  }
  const game::SavePreview& preview = import.preview;
  m_panel->SetStatus({registry.GetText(kLevelText) + " " + std::to_string(preview.nLevel) + ", " +
                          game::GetThousandCommaText(preview.nGold) + " " + registry.GetText(kGoldText) + ", " +
                          std::to_string(preview.nGems) + " " + registry.GetText(kGemsText) + ", " +
                          std::to_string(preview.nCars) + " " + registry.GetText(kCarsText),
                      registry.GetText(kConfirmText)});
  // `preview` refers into `import`, so the move has to wait until the status text is built.
  m_pending = std::move(import);
}

void SettingsScreen::ReplaceWithPending(engine::Engine& engine, const game::DataManager& registry) {
  // The scene in play leaves first, with whatever it saves as it goes; the
  // title that opens after the import reads the imported save.
  if (!engine.LoadSceneNow(game::TITLE_SCENE)) return;
  std::string keptAs;
  const bool bReplaced = game::ReplaceSave(engine.GetFiles(), *m_pending, engine.GetClock().Now(), keptAs);
  m_pending.reset();
  if (!bReplaced) {
    m_panel->SetStatus({registry.GetText(kNotImportedText), registry.GetText(kNotWrittenText)});
    return;
  }
  // The title is loaded a second time because the one opened above came before the replacement.
  static_cast<void>(engine.LoadSceneNow(game::TITLE_SCENE));
  m_panel->SetStatus({registry.GetText(kImportedText), keptAs.empty() ? "-" : keptAs});
}

}  // namespace desktop
