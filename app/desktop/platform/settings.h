#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/sound/volumes.h"
#include "engine/render/renderer_choice.h"
#include "game/data/data_manager.h"

namespace desktop {

// What a player may set, in the settings file and as command-line flags (a
// flag wins over the file for that run). The device key salts the device
// identifier; it is made at the first start and kept in the file, so no key
// is built into the program.
// The keys of the actions a player may remap, by SDL's key names ("Q",
// "Space", "F1"); checked against the key names where the window opens.
struct KeyBindings {
  std::string quickBuy = "Q";
  std::string store = "S";
  std::string rank = "R";
  std::string camera = "C";
  std::string carry = "Space";  // picks a car up, puts it down
  std::string help = "F1";
  std::string settings = "F2";
};

struct Settings {
  std::string serverUrl = game::DataManager::DEFAULT_SERVER_URL;
  std::string socialUrl = game::DataManager::DEFAULT_SOCIAL_URL;  // a web page, http or https
  int windowWidth = 540;
  int windowHeight = 960;
  std::string language = "auto";  // auto, en or ko
  engine::RENDERER renderer = engine::RENDERER::e_AUTO;
  bool bFullScreen = false;
  sound::Volumes volumes;
  int nTextSize = 100;  // per cent
  bool bReducedMotion = false;  // no shakes or flashes
  bool bHighContrast = false;
  KeyBindings keys;
  std::string deviceKey;
  // The advertising app and unit ids; the adverts of our own take any.
  std::string adsAppId = "quorvane-desktop";
  std::string adsRewardedUnit = "local-rewarded";
  std::string adsInterstitialUnit = "local-interstitial";

  // Reads `key = value` lines (an INI file without sections). Comments are
  // lines starting with # or ;, and " ;" after a value; unknown keys and
  // values out of range are skipped, each with a line in `warnings`.
  static Settings Parse(const std::string& text, std::vector<std::string>& warnings);
  std::string Format() const;
};

// Sets one key from its text: empty when taken, else why not (the settings
// stay as they were).
[[nodiscard]] std::string ApplySetting(Settings& settings, const std::string& key, const std::string& value);

// $XDG_CONFIG_HOME/quorvane/settings.ini, else ~/.config/quorvane/settings.ini.
std::filesystem::path DefaultSettingsFile();

// The file's settings, or the defaults where there is none; a device key is
// made and the file written when it has none yet.
Settings LoadSettings(const std::filesystem::path& file, std::vector<std::string>& warnings);

// Writes the settings file whole, in place of the old one at once; false
// when it cannot be written.
[[nodiscard]] bool SaveSettings(const std::filesystem::path& file, const Settings& settings);

// The game's language number from the settings (ko: 23, en: 10) or, for
// "auto", from the locale variables: Korean for ko_*, else English.
int ChooseLanguage(const std::string& setting, const std::optional<std::string>& lcAll,
                   const std::optional<std::string>& lcMessages, const std::optional<std::string>& lang);
// The same, with this process's locale variables.
int ChooseLanguageFromEnvironment(const std::string& setting);

}  // namespace desktop
