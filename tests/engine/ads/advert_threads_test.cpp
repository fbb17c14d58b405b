/*
 * Raises advert events on a second thread and checks that the main thread hears them during
 * Engine::Tick, once each and in order. Report raises an event for the load id that BeginLoad
 * kept, and the fixture's handlers write to the log when a tick delivers it. The log is therefore
 * written by the ticking thread alone and needs no lock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/advertising.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/memory_file_store.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A provider that, like a real one, reports from a thread of its own.
class ThreadedProvider final : public Advertising {
 public:
  AdId nLoadId = 0;

  void Report(AdId nId, AdEvent eEvent) { Raise(nId, eEvent); }

 private:
  void StartProvider(const std::string&) override {}
  void BeginLoad(AdId nId, AdKind, const std::string&) override { nLoadId = nId; }
  void BeginShow(AdId, AdKind) override {}
  void Discard(AdId) override {}
};

class ThreadedPlatform final : public HeadlessPlatform {
 public:
  ThreadedPlatform() : HeadlessPlatform(std::make_unique<MemoryFileStore>(), FakeClock(nullptr, 0)) {}
  Advertising& GetAdvertising() override { return ads; }
  ThreadedProvider ads;
};

class AdvertsFromAnotherThread : public ::testing::Test {
 protected:
  AdvertsFromAnotherThread() {
    RewardedVideoEvents events;
    events.onLoaded = [this] { log.push_back("loaded"); };
    events.onOpened = [this] { log.push_back("opened"); };
    events.onStarted = [this] { log.push_back("started"); };
    events.onLeftApplication = [this] { log.push_back("left"); };
    m_binding = Video().Bind(std::move(events));
    // Asked before a test starts its thread, so that nLoadId is set by the time the thread reads
    // it.
    Video().LoadAd(AdRequest{}, "unit");
  }

  RewardedVideo& Video() { return m_platform.ads.GetRewardedVideo(); }

  ThreadedPlatform m_platform;
  Engine m_engine{m_platform};
  std::vector<std::string> log;

 private:
  // Declared last and so destroyed first: the handlers are unbound while the log and the engine
  // still exist.
  AdBinding m_binding;
};

TEST_F(AdvertsFromAnotherThread, AreDeliveredAtTheNextEventStepInOrder) {
  std::thread provider([this] {
    m_platform.ads.Report(m_platform.ads.nLoadId, AdEvent::e_Loaded);
    m_platform.ads.Report(m_platform.ads.nLoadId, AdEvent::e_LeftApplication);
  });
  // Joined before the checks, so both events are surely raised and an empty log means they are
  // held back for the tick.
  provider.join();
  EXPECT_THAT(log, IsEmpty()) << "raised, not yet delivered";
  EXPECT_FALSE(Video().IsLoaded());
  m_engine.Tick(1.0F / 60.0F);
  EXPECT_THAT(log, ElementsAre("loaded", "left"));
  EXPECT_TRUE(Video().IsLoaded());
}

// Raised while the main thread runs frames: each event comes once, in the
// order raised, whatever frame it falls in.
TEST_F(AdvertsFromAnotherThread, KeepTheirOrderWhileFramesRun) {
  const AdEvent cycle[] = {AdEvent::e_Opened, AdEvent::e_Started, AdEvent::e_LeftApplication};
  const char* names[] = {"opened", "started", "left"};
  constexpr int kEvents = 3000;
  std::atomic<bool> bDone = false;
  std::thread provider([&] {
    for (int i = 0; i < kEvents; ++i) m_platform.ads.Report(m_platform.ads.nLoadId, cycle[i % 3]);
    bDone = true;
  });
  while (!bDone) m_engine.Tick(1.0F / 60.0F);
  provider.join();
  // The loop may end on a tick that ran before the last events were raised, so one more tick
  // delivers what is left.
  m_engine.Tick(1.0F / 60.0F);
  ASSERT_EQ(log.size(), static_cast<std::size_t>(kEvents));
  for (int i = 0; i < kEvents; ++i) ASSERT_EQ(log[static_cast<std::size_t>(i)], names[i % 3]) << "event " << i;
}

}  // namespace
}  // namespace engine
