#include "app/sim/headless_session.h"

#include "engine/files/file_store.h"
#include "engine/headless/memory_file_store.h"
#include "engine/time/time_zone.h"
#include "game/data/account/enums.h"
#include "game/data/data_manager.h"
#include "game/scene/game.h"

namespace sim {

std::unique_ptr<HeadlessSession> HeadlessSession::Create(const Options& options, std::string& error) {
  auto zone = engine::PosixRuleZone::Parse(options.timeZoneRule);
  if (!zone) {
    error = "not a time-zone rule: " + options.timeZoneRule;
    return nullptr;
  }
  auto sharedZone = std::make_shared<const engine::PosixRuleZone>(std::move(*zone));
  auto start = engine::DateTime::Parse(options.startClock, engine::DateTimeKind::Unspecified);
  if (!start) {
    error = "not a date-time (YYYY-MM-DDTHH:MM:SS): " + options.startClock;
    return nullptr;
  }
  std::unique_ptr<engine::FileStore> files;
  if (options.dataDir) {
    files = std::make_unique<engine::DiskFileStore>(*options.dataDir);
  } else {
    files = std::make_unique<engine::MemoryFileStore>();
  }
  engine::FakeClock clock(sharedZone, engine::UtcTicksFromLocal(*sharedZone, *start));

  std::unique_ptr<HeadlessSession> session(new HeadlessSession());
  session->m_platform = std::make_unique<engine::HeadlessPlatform>(std::move(files), std::move(clock));
  // The scripted provider answers only as the script says: `ads` lines.
  session->m_platform->GetAdvertising().Configure({"quorvane-headless", "scripted-rewarded", "scripted-interstitial"});
  session->m_engine = std::make_unique<engine::Engine>(*session->m_platform);
  session->m_engine->GetRandom().Seed(options.seed);
  if (options.bKorean) session->m_platform->Device().systemLanguage = static_cast<int>(game::SystemLanguage::Korean);
  // Each session is a run of the game of its own: its registry, clock, sound
  // and files belong to it alone.
  session->m_registry =
      std::make_unique<game::DataManager>(options.tables, session->m_platform->Device().GetSystemLanguage());
  game::InstallGame(*session->m_engine, *session->m_registry);
  return session;
}

// Once the engine is gone, the remaining members go in reverse order of declaration: the registry,
// then the platform.
HeadlessSession::~HeadlessSession() {
  m_engine.reset();  // the scene's behaviours still use the registry while they go
}

}  // namespace sim
