#include "app/desktop/platform/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/files/file_store.h"

namespace desktop {
namespace {

constexpr int kLanguageKorean = 23;
constexpr int kLanguageEnglish = 10;
constexpr int kSmallestWindow = 180;
constexpr int kLargestWindow = 8192;
constexpr int kLoudest = 100;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::optional<int> ParseWhole(const std::string& value, int nSmallest, int nLargest) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (number < nSmallest || number > nLargest) return std::nullopt;
  return number;
}

// An advertising id: 1 to 128 letters, digits and - _ . : / ~, nothing that a
// log line or a provider's request could take for something else.
bool IsAdId(const std::string& value) {
  if (value.empty() || value.size() > 128) return false;
  return std::all_of(value.begin(), value.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("-_.:/~").find(c) != std::string_view::npos;
  });
}

// The advertising ids by their keys in the file.
constexpr std::pair<const char*, std::string Settings::*> kAdIds[] = {
    {"ads_app_id", &Settings::adsAppId},
    {"ads_rewarded_unit", &Settings::adsRewardedUnit},
    {"ads_interstitial_unit", &Settings::adsInterstitialUnit},
};

std::string Settings::* FindAdId(const std::string& key) {
  for (const auto& [name, member] : kAdIds) {
    if (key == name) return member;
  }
  return nullptr;
}

bool IsHexKey(const std::string& value) {
  if (value.size() < 32 || value.size() > 128) return false;
  return value.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string NewDeviceKey() {
  std::random_device source;
  std::ostringstream key;
  key << std::hex;
  for (int i = 0; i < 8; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", source());
    key << part;
  }
  return key.str();
}

}  // namespace

Settings Settings::Parse(const std::string& text, std::vector<std::string>& warnings) {
  Settings settings;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto equals = line.find('=');
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = equals == std::string::npos ? std::string() : Trim(line.substr(equals + 1));
    const auto warn = [&](const std::string& why) {
      warnings.push_back("settings line " + std::to_string(number) + ": " + why);
    };
    if (equals == std::string::npos) {
      warn("not key = value");
    } else if (key == "server_url") {
      if (value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0) {
        settings.serverUrl = value;
      } else {
        warn("server_url must start with http:// or https://");
      }
    } else if (key == "social_url") {
      if (game::DataManager::IsWebAddress(value)) {
        settings.socialUrl = value;
      } else {
        warn("social_url must be a web address: http:// or https:// and no spaces");
      }
    } else if (key == "window_width" || key == "window_height") {
      const auto size = ParseWhole(value, kSmallestWindow, kLargestWindow);
      if (!size) {
        warn(key + " must be a whole number from 180 to 8192");
      } else {
        (key == "window_width" ? settings.windowWidth : settings.windowHeight) = *size;
      }
    } else if (key == "language") {
      if (value == "auto" || value == "en" || value == "ko") {
        settings.language = value;
      } else {
        warn("language must be auto, en or ko");
      }
    } else if (key == "music_volume" || key == "effects_volume") {
      const auto volume = ParseWhole(value, 0, kLoudest);
      if (!volume) {
        warn(key + " must be a whole number from 0 to 100");
      } else {
        (key == "music_volume" ? settings.volumes.nMusic : settings.volumes.nEffects) = *volume;
      }
    } else if (key == "device_key") {
      if (IsHexKey(value)) {
        settings.deviceKey = value;
      } else {
        warn("device_key must be 32 to 128 lower-case hexadecimal digits");
      }
    } else if (std::string Settings::*adId = FindAdId(key)) {
      if (IsAdId(value)) {
        settings.*adId = value;
      } else {
        warn(key + " must be 1 to 128 letters, digits and - _ . : / ~");
      }
    } else {
      warn("unknown setting " + key);
    }
  }
  return settings;
}

std::string Settings::Format() const {
  std::ostringstream text;
  text << "# Quorvane settings; command-line flags override them for one run.\n"
       << "server_url = " << serverUrl << '\n'
       << "# The page that the race views' social button opens in the browser.\n"
       << "social_url = " << socialUrl << '\n'
       << "window_width = " << windowWidth << '\n'
       << "window_height = " << windowHeight << '\n'
       << "# auto follows the system locale; en or ko choose.\n"
       << "language = " << language << '\n'
       << "# Per cent of full loudness; 0 is silent.\n"
       << "music_volume = " << volumes.nMusic << '\n'
       << "effects_volume = " << volumes.nEffects << '\n'
       << "# Salts the device identifier sent to the game server; keep it private.\n"
       << "device_key = " << deviceKey << '\n'
       << "# The advertising app and unit ids.\n";
  for (const auto& [name, member] : kAdIds) text << name << " = " << this->*member << '\n';
  return text.str();
}

std::filesystem::path DefaultSettingsFile() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    return std::filesystem::path(config) / "quorvane" / "settings.ini";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "quorvane" / "settings.ini";
}

Settings LoadSettings(const std::filesystem::path& file, std::vector<std::string>& warnings) {
  std::ifstream in(file);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  Settings settings = Settings::Parse(text.str(), warnings);
  if (!settings.deviceKey.empty()) return settings;
  settings.deviceKey = NewDeviceKey();
  const std::string formatted = settings.Format();
  engine::DiskFileStore folder(file.parent_path());
  if (!folder.WriteAtomic(file.filename().string(), engine::Bytes(formatted.begin(), formatted.end()))) {
    warnings.push_back("cannot write " + file.string() + "; the device key lasts this run only");
  }
  return settings;
}

int ChooseLanguage(const std::string& setting, const std::optional<std::string>& lcAll,
                   const std::optional<std::string>& lcMessages, const std::optional<std::string>& lang) {
  if (setting == "ko") return kLanguageKorean;
  if (setting == "en") return kLanguageEnglish;
  // The first locale variable that is set and not empty decides, as the C
  // library orders them.
  for (const auto& value : {lcAll, lcMessages, lang}) {
    if (value && !value->empty()) return value->rfind("ko", 0) == 0 ? kLanguageKorean : kLanguageEnglish;
  }
  return kLanguageEnglish;
}

}  // namespace desktop
