/*
 * Exercises the text that records the latest time seen in each game mode, one line per mode with
 * its number, one space and a tick count. The first test parses fixed texts and looks two modes
 * up, with zero ticks standing for no time. The second goes through an in-memory store, where a
 * call to RememberLatestTime has to build on the file that earlier calls left, before Read
 * collects the result.
 */
#include "game/data/save/latest_time.h"

#include <gtest/gtest.h>

#include "engine/headless/memory_file_store.h"

namespace game {
namespace {

TEST(LatestTimes, ReadsEachModesLineAndPassesOverWhatIsNotOne) {
  struct Case {
    const char* text;
    std::int64_t nNormal;
    std::int64_t nSnow;
  };
  const Case cases[] = {
      {"0 100\n6 5\n", 100, 5},
      {"0 100", 100, 0},                       // no last line break
      {"0 9\n0 5\n", 9, 0},                    // the later of two
      {"x 5\n0\n0 5 6\n 0 5\n0 +5\n", 0, 0},   // not "MODE TICKS"
      {"11 5\n-1 5\n", 0, 0},                  // no such mode
      {"0 -5\n0 99999999999999999999\n", 0, 0},  // no such date
      {"0 3155378975999999999\n", 3'155'378'975'999'999'999, 0},  // the last date there is
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const LatestTimes times = LatestTimes::Parse(c.text);
    EXPECT_EQ(times.Get(GAME_MODE::e_NORMAL).Ticks(), c.nNormal) << c.text;
    EXPECT_EQ(times.Get(GAME_MODE::e_SNOW).Ticks(), c.nSnow) << c.text;
  }
  // Asking for e_MAX gives the same default DateTime as a mode without a recorded time.
  EXPECT_EQ(LatestTimes().Get(GAME_MODE::e_MAX), engine::DateTime());
}

TEST(LatestTimes, RememberingKeepsTheLaterTimeThroughTheFile) {
  engine::MemoryFileStore files;
  const auto at = [](const char* text) { return *engine::DateTime::Parse(text, engine::DateTimeKind::Local); };
  ASSERT_TRUE(RememberLatestTime(files, GAME_MODE::e_NORMAL, at("2026-06-01T12:00:00")));
  ASSERT_TRUE(RememberLatestTime(files, GAME_MODE::e_NORMAL, at("2026-05-31T12:00:00")));  // the clock set back
  ASSERT_TRUE(RememberLatestTime(files, GAME_MODE::e_XMAS, at("2026-12-24T20:00:00")));
  const LatestTimes times = LatestTimes::Read(files);
  EXPECT_EQ(times.Get(GAME_MODE::e_NORMAL), at("2026-06-01T12:00:00"));
  EXPECT_EQ(times.Get(GAME_MODE::e_XMAS), at("2026-12-24T20:00:00"));
  EXPECT_EQ(times.Get(GAME_MODE::e_SNOW), engine::DateTime());
  // Formatting and parsing again must reproduce the same text, so rewriting the file cannot shift
  // a time.
  EXPECT_EQ(LatestTimes::Parse(times.Format()).Format(), times.Format());
}

}  // namespace
}  // namespace game
