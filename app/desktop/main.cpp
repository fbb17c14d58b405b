// quorvane: the game in a window. Settings come from the settings file and
// the flags; on a machine without a display it says so in one line and plays
// the short headless session instead.

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/desktop/desktop_game.h"
#include "app/desktop/platform/device_identity.h"
#include "app/desktop/platform/settings.h"
#include "app/sim/headless_session.h"
#include "app/sim/script_runner.h"
#include "engine/curl/curl_http.h"
#include "engine/device/system_clock.h"
#include "engine/files/file_store.h"
#include "game/data/tables/game_tables.h"

namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

// The short session a player without a display gets, against the same game
// server the window would have used.
int PlayHeadless(std::shared_ptr<const game::GameTables> tables, const std::string& serverUrl) {
  const std::filesystem::path path = game::DefaultAssetDir() / "scripts" / "first_session.qvs";
  std::ifstream in(path);
  if (!in) {
    std::cerr << "quorvane: cannot read " << path << '\n';
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  sim::HeadlessSession::Options options;
  options.tables = std::move(tables);
  std::string error;
  auto session = sim::HeadlessSession::Create(options, error);
  if (!session) {
    std::cerr << "quorvane: " << error << '\n';
    return 1;
  }
  sim::ScriptRunner runner(*session, std::cout, [] { return engine::MakeCurlHttpClient(); });
  error = runner.UseServer(serverUrl);
  if (error.empty() && runner.Run(sim::ParseScript(text.str()), error)) return 0;
  std::cerr << "quorvane: " << error << '\n';
  return 1;
}

bool IsSet(const char* name) {
  const auto value = Environment(name);
  return value && !value->empty();
}

// A desktop session names its display; a video driver named by hand (tests,
// benchmarks) is taken at its word.
bool DisplayNamed() { return IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

// SDL falls back on drivers that draw nowhere; those count as a display only
// when asked for by name.
bool DrawsSomewhere() {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current != nullptr ? current : "";
  return IsSet("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

void Fail(const std::string& message) {
  std::cerr << "quorvane: " << message << '\n';
  // Also in a box, for a player who started the game from a menu.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvane", message.c_str(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quorvane: buy, merge and race cars"};
  std::filesystem::path settingsFile = desktop::DefaultSettingsFile();
  app.add_option("--settings", settingsFile, "Settings file (default: $XDG_CONFIG_HOME/quorvane/settings.ini)");
  std::optional<std::string> serverUrl;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<std::string> language;
  std::string dataDir;
  bool fullScreen = false;
  bool software = false;
  std::optional<std::string> renderer;
  std::optional<double> quitAfter;
  std::optional<std::string> clockStart;
  // The last one counts, so that a launcher's default can be overridden.
  app.add_option("--server-url", serverUrl, "Game server address (default: http://127.0.0.1:8470)")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--width", width, "Window width in pixels")->check(CLI::Range(180, 8192));
  app.add_option("--height", height, "Window height in pixels")->check(CLI::Range(180, 8192));
  app.add_option("--language", language, "auto (from the locale), en or ko")->check(CLI::IsMember({"auto", "en", "ko"}));
  app.add_option("--data-dir", dataDir, "Save folder (default: $XDG_DATA_HOME/quorvane)");
  app.add_flag("--fullscreen", fullScreen, "Start in full screen (F11 toggles)");
  app.add_option("--renderer", renderer,
                 "auto (the GPU unless OpenGL draws on the processor), gpu or software (default: the settings file)")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  app.add_flag("--software", software, "The same as --renderer software");
  app.add_option("--quit-after", quitAfter, "Close by itself after this many seconds")->check(CLI::PositiveNumber);
  app.add_option("--clock", clockStart, "Run the game's clock from this local time, YYYY-MM-DDTHH:MM:SS");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> warnings;
  desktop::Settings settings = desktop::LoadSettings(settingsFile, warnings);
  for (const std::string& warning : warnings) std::cerr << "quorvane: " << warning << '\n';
  // The settings panel edits the file's settings: a flag stays for its run.
  const desktop::Settings fileSettings = settings;
  if (serverUrl) settings.serverUrl = *serverUrl;
  if (language) settings.language = *language;
  if (renderer) settings.renderer = engine::ParseRenderer(*renderer).value_or(engine::RENDERER::e_AUTO);
  if (software) settings.renderer = engine::RENDERER::e_SOFTWARE;
  if (fullScreen) settings.bFullScreen = true;

  auto loaded = game::LoadGameTables(game::DefaultAssetDir());
  if (!loaded.tables) {
    Fail("game data error: " + loaded.error);
    return 1;
  }
  if (!DisplayNamed() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !DrawsSomewhere()) {
    std::cout << "quorvane: no display here; playing the headless session instead\n";
    SDL_Quit();
    return PlayHeadless(loaded.tables, settings.serverUrl);
  }

  desktop::RunOptions options;
  options.window.width = width.value_or(settings.windowWidth);
  options.window.height = height.value_or(settings.windowHeight);
  options.window.bFullScreen = settings.bFullScreen;
  options.window.renderer = settings.renderer;
  options.facts.identifier = desktop::DeviceIdentifier(desktop::ReadMachineId(), settings.deviceKey);
  options.facts.systemLanguage = desktop::ChooseLanguageFromEnvironment(settings.language);
  options.dataFolder = dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(dataDir);
  options.serverUrl = settings.serverUrl;
  options.ads = {settings.adsAppId, settings.adsRewardedUnit, settings.adsInterstitialUnit};
  options.volumes = settings.volumes;
  options.socialUrl = settings.socialUrl;
  options.quitAfterSeconds = quitAfter;
  options.keys = settings.keys;
  options.settings = fileSettings;
  options.settingsFile = settingsFile;
  if (clockStart) {
    const std::optional<engine::DateTime> start = engine::DateTime::Parse(*clockStart, engine::DateTimeKind::Local);
    if (!start) {
      Fail("--clock wants YYYY-MM-DDTHH:MM:SS, not " + *clockStart);
      SDL_Quit();
      return 2;
    }
    options.clockOffset = engine::TimeSpan(start->Ticks() - engine::SystemClock().Now().Ticks());
  }

  std::string error;
  auto game = desktop::DesktopGame::Create(options, loaded.tables, error);
  if (!game) {
    Fail(error);
    SDL_Quit();
    return 1;
  }
  const int code = game->Run();
  game.reset();
  SDL_Quit();
  return code;
}
