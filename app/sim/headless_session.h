#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "game/data/data_manager.h"
#include "game/data/tables/game_tables.h"

namespace sim {

// The real game on the headless back end: a fake clock that moves with frame
// time, seeded random, recorded sound, scripted adverts, and a save folder on
// disk or in memory.
// Sessions are independent: several may play side by side in one process.
class HeadlessSession {
 public:
  struct Options {
    std::shared_ptr<const game::GameTables> tables;
    std::optional<std::filesystem::path> dataDir;  // none: files stay in memory
    std::uint64_t seed = 1;
    std::string startClock = "2026-03-02T09:00:00";  // local wall time
    std::string timeZoneRule = "UTC0";               // POSIX TZ rule
    bool bKorean = false;                            // the device's language: Korean, else English
  };

  // Null, with a reason, when an option is not valid.
  static std::unique_ptr<HeadlessSession> Create(const Options& options, std::string& error);
  ~HeadlessSession();

  engine::Engine& GetEngine() { return *m_engine; }
  engine::HeadlessPlatform& GetPlatform() { return *m_platform; }
  game::DataManager& GetRegistry() { return *m_registry; }
  void Frame(float fDeltaTime) { m_engine->Tick(fDeltaTime); }

 private:
  HeadlessSession() = default;
  std::unique_ptr<engine::HeadlessPlatform> m_platform;
  std::unique_ptr<game::DataManager> m_registry;
  std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace sim
