/*
 * Reads, checks and writes the player's settings as key = value text. Parsing starts from the
 * default values and lets inih pull lines through one callback and hand each pair to another; both
 * share a LineReader, which is how a warning knows its line. Each pair ends in ApplySetting, which
 * checks a value before storing it. Tables of member pointers tie key names to fields for reading
 * and writing alike, so the two directions agree. Loading also makes sure that a device key
 * exists, saving the file when it had to make one.
 */
#include "app/desktop/platform/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <utility>

#include <ini.h>

#include "engine/files/file_store.h"

namespace desktop {
namespace {

constexpr int kLanguageKorean = 23;
constexpr int kLanguageEnglish = 10;
// The messages in ApplySetting spell out the limits for windows, volumes and text size as plain
// numbers, so a change to one of these needs the same change there.
constexpr int kSmallestWindow = 180;
constexpr int kLargestWindow = 8192;
constexpr int kLoudest = 100;
constexpr int kSmallestText = 100;
constexpr int kLargestText = 200;

// Takes the value only if the whole of it is a number and both limits are inclusive. from_chars
// stops at the first character that is no digit, so "540px" ends at the p and is refused by the
// end check; an empty text or a number too large for int comes back as an error.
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
  // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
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

// Gives the field that belongs to the key, as a pointer to member that works on whichever Settings
// the caller holds, or null when the key is not in the table.
std::string Settings::* FindAdId(const std::string& key) {
  for (const auto& [name, member] : kAdIds) {
    if (key == name) return member;
  }
  return nullptr;
}

// The remappable keys by their keys in the file.
constexpr std::pair<const char*, std::string KeyBindings::*> kKeyNames[] = {
    {"key_quick_buy", &KeyBindings::quickBuy}, {"key_store", &KeyBindings::store},
    {"key_rank", &KeyBindings::rank},          {"key_camera", &KeyBindings::camera},
    {"key_carry", &KeyBindings::carry},        {"key_help", &KeyBindings::help},
    {"key_settings", &KeyBindings::settings},
};

std::string KeyBindings::* FindKeyName(const std::string& key) {
  for (const auto& [name, member] : kKeyNames) {
    if (key == name) return member;
  }
  return nullptr;
}

// A key's name: 1 to 24 letters, digits, spaces and punctuation, as SDL
// names keys; whether SDL knows it is checked where the window opens.
bool IsKeyName(const std::string& value) {
  if (value.empty() || value.size() > 24) return false;
  // The range is printable ASCII. Bytes of other UTF-8 characters fail it whether char is signed
  // (below the space) or unsigned (above the tilde).
  return std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// The yes-or-no settings by their keys in the file.
constexpr std::pair<const char*, bool Settings::*> kFlags[] = {
    {"full_screen", &Settings::bFullScreen},
    {"reduced_motion", &Settings::bReducedMotion},
    {"high_contrast", &Settings::bHighContrast},
};

bool Settings::* FindFlag(const std::string& key) {
  for (const auto& [name, member] : kFlags) {
    if (key == name) return member;
  }
  return nullptr;
}

// The match is exact and case counts, so "Yes" gives nothing. Format writes yes and no, which are
// both read back here.
std::optional<bool> ParseYesNo(const std::string& value) {
  if (value == "yes" || value == "true" || value == "1") return true;
  if (value == "no" || value == "false" || value == "0") return false;
  return std::nullopt;
}

bool IsHexKey(const std::string& value) {
  if (value.size() < 32 || value.size() > 128) return false;
  return value.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Eight draws of eight digits each make 64 digits, within the 32 to 128 that IsHexKey accepts when
// the file is read again. The zero padding keeps the length fixed: a draw of 0x1f is written as
// "0000001f", not "1f".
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

// Hands inih one line of the text at a time, so that each warning can name
// its line, and keeps a line too long for inih's buffer from being read as
// two.
struct LineReader {
  std::istringstream lines;
  // Number of the line handed out last. It goes up before any use, so the first line is 1.
  int nLine = 0;
  // Borrowed from the caller of Parse, which must keep it alive while inih runs.
  std::vector<std::string>* warnings;
};

// Stands in for fgets: fills the buffer with one terminated line, and null tells inih that the
// text has ended.
char* ReadLine(char* buffer, int nSize, void* stream) {
  auto& reader = *static_cast<LineReader*>(stream);
  std::string line;
  if (!std::getline(reader.lines, line)) return nullptr;
  ++reader.nLine;
  // The two extra bytes leave room for the terminator and one to spare. With a buffer of 200, a
  // line of 198 characters passes and one of 199 is reported.
  if (line.size() + 2 > static_cast<std::size_t>(nSize)) {
    reader.warnings->push_back("settings line " + std::to_string(reader.nLine) + ": longer than " +
                               std::to_string(nSize - 2) + " characters");
    // An empty line is still handed over. Returning null would end the file here, and skipping
    // ahead would put inih's own line count, which Parse uses in a warning, out of step with
    // nLine.
    line.clear();
  }
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  return buffer;
}

// What inih carries to OnSetting through its user pointer: the settings being filled, and the
// reader for the current line number and the warnings.
struct ParseState {
  Settings settings;
  LineReader* reader;
};

// inih calls this while it handles a line, before it asks for the next, so nLine is still the line
// of this pair. The section is empty until a [header] appears; after one, each pair is refused
// with its own warning.
int OnSetting(void* user, const char* section, const char* name, const char* value) {
  auto& state = *static_cast<ParseState*>(user);
  const std::string why = *section != '\0' ? std::string("settings have no section [") + section + "]"
                                            : ApplySetting(state.settings, name, value);
  if (!why.empty()) state.reader->warnings->push_back("settings line " + std::to_string(state.reader->nLine) + ": " + why);
  return 1;  // a bad value is skipped, never the rest of the file
}

}  // namespace

// Each branch returns its message before it assigns, which is what leaves the settings untouched
// on a bad value. When a key appears twice in a file, the last valid value stays.
std::string ApplySetting(Settings& settings, const std::string& key, const std::string& value) {
  if (key == "server_url") {
    // rfind with position 0 looks at the start only, so this is a prefix test, and case counts.
    if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) return "server_url must start with http:// or https://";
    settings.serverUrl = value;
  } else if (key == "social_url") {
    if (!game::DataManager::IsWebAddress(value)) return "social_url must be a web address: http:// or https:// and no spaces";
    settings.socialUrl = value;
  } else if (key == "window_width" || key == "window_height") {
    const auto size = ParseWhole(value, kSmallestWindow, kLargestWindow);
    if (!size) return key + " must be a whole number from 180 to 8192";
    (key == "window_width" ? settings.windowWidth : settings.windowHeight) = *size;
  } else if (key == "language") {
    if (value != "auto" && value != "en" && value != "ko") return "language must be auto, en or ko";
    settings.language = value;
  } else if (key == "renderer") {
    const auto renderer = engine::ParseRenderer(value);
    if (!renderer) return "renderer must be auto, gpu or software";
    settings.renderer = *renderer;
  } else if (key == "music_volume" || key == "effects_volume") {
    const auto volume = ParseWhole(value, 0, kLoudest);
    if (!volume) return key + " must be a whole number from 0 to 100";
    (key == "music_volume" ? settings.volumes.nMusic : settings.volumes.nEffects) = *volume;
  } else if (key == "text_size") {
    const auto size = ParseWhole(value, kSmallestText, kLargestText);
    if (!size) return "text_size must be a whole number from 100 to 200";
    settings.nTextSize = *size;
  } else if (bool Settings::*flag = FindFlag(key)) {
    const auto yes = ParseYesNo(value);
    if (!yes) return key + " must be yes or no";
    settings.*flag = *yes;
  } else if (std::string KeyBindings::*keyName = FindKeyName(key)) {
    if (!IsKeyName(value)) return key + " must be a key's name, such as Q, Space or F1";
    settings.keys.*keyName = value;
  } else if (key == "device_key") {
    if (!IsHexKey(value)) return "device_key must be 32 to 128 lower-case hexadecimal digits";
    settings.deviceKey = value;
  } else if (std::string Settings::*adId = FindAdId(key)) {
    if (!IsAdId(value)) return key + " must be 1 to 128 letters, digits and - _ . : / ~";
    settings.*adId = value;
  } else {
    return "unknown setting " + key;
  }
  return {};
}

Settings Settings::Parse(const std::string& text, std::vector<std::string>& warnings) {
  LineReader reader{std::istringstream(text), 0, &warnings};
  ParseState state{Settings(), &reader};
  // inih answers the first line it could not read as key = value; the ones
  // after it are skipped the same way, unnamed.
  const int nBadLine = ini_parse_stream(ReadLine, &reader, OnSetting, &state);
  // Zero means that every line could be read. This warning is added after the parse, so it follows
  // those for single values even when its line comes earlier.
  if (nBadLine > 0) warnings.push_back("settings line " + std::to_string(nBadLine) + ": not key = value");
  return state.settings;
}

// The text is built from the fields alone, so comments a player added and unknown keys do not
// survive a save. A new setting outside the tables needs a line here and a branch in ApplySetting.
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
       << "# auto draws with the GPU unless its OpenGL driver draws on the processor.\n"
       << "renderer = " << engine::RendererName(renderer) << '\n'
       << "# Per cent of full loudness; 0 is silent.\n"
       << "music_volume = " << volumes.nMusic << '\n'
       << "effects_volume = " << volumes.nEffects << '\n'
       << "# Per cent of the usual text size, 100 to 200.\n"
       << "text_size = " << nTextSize << '\n';
  // ApplySetting looks its keys up in the same table, so a new row is both written and read
  // without a change to either function.
  for (const auto& [name, member] : kFlags) text << name << " = " << (this->*member ? "yes" : "no") << '\n';
  text << "# Keys, by name (Q, Space, F1, ...); Tab, the arrows, Enter and Esc stay as they are.\n";
  for (const auto& [name, member] : kKeyNames) text << name << " = " << keys.*member << '\n';
  text << "# Salts the device identifier sent to the game server; keep it private.\n"
       << "device_key = " << deviceKey << '\n'
       << "# The advertising app and unit ids.\n";
  for (const auto& [name, member] : kAdIds) text << name << " = " << this->*member << '\n';
  return text.str();
}

std::filesystem::path DefaultSettingsFile() {
  // Only an absolute path counts; an empty or relative value falls through to HOME, and without
  // HOME the path starts at the working directory.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    return std::filesystem::path(config) / "quorvane" / "settings.ini";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "quorvane" / "settings.ini";
}

Settings LoadSettings(const std::filesystem::path& file, std::vector<std::string>& warnings) {
  std::ifstream in(file);
  std::ostringstream text;
  // A file that cannot be opened leaves the text empty, which parses to the defaults without a
  // warning.
  if (in) text << in.rdbuf();
  Settings settings = Settings::Parse(text.str(), warnings);
  // A device_key that ApplySetting refused is empty here too, so it is replaced by a new one and
  // the file is rewritten.
  if (!settings.deviceKey.empty()) return settings;
  settings.deviceKey = NewDeviceKey();
  if (!SaveSettings(file, settings)) warnings.push_back("cannot write " + file.string() + "; the device key lasts this run only");
  return settings;
}

bool SaveSettings(const std::filesystem::path& file, const Settings& settings) {
  const std::string formatted = settings.Format();
  // The store works on a folder, so the path is split into its parent and the bare file name.
  engine::DiskFileStore folder(file.parent_path());
  return folder.WriteAtomic(file.filename().string(), engine::Bytes(formatted.begin(), formatted.end()));
}

int ChooseLanguage(const std::string& setting, const std::optional<std::string>& lcAll,
                   const std::optional<std::string>& lcMessages, const std::optional<std::string>& lang) {
  if (setting == "ko") return kLanguageKorean;
  if (setting == "en") return kLanguageEnglish;
  // The first locale variable that is set and not empty decides, as the C
  // library orders them.
  for (const auto& value : {lcAll, lcMessages, lang}) {
    // LC_ALL "ko_KR.UTF-8" gives 23. LC_ALL "C" gives 10 even when LANG is Korean, because the
    // search ends at the first value that is not empty.
    if (value && !value->empty()) return value->rfind("ko", 0) == 0 ? kLanguageKorean : kLanguageEnglish;
  }
  return kLanguageEnglish;
}

// An unset variable becomes an empty optional, so the choice itself never touches the environment
// and depends on its arguments alone.
int ChooseLanguageFromEnvironment(const std::string& setting) {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  };
  return ChooseLanguage(setting, variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"));
}

}  // namespace desktop
