// Our side of the save-file cross-check with BinaryFormatter (AccountCheck.cs).
//
//   account_interop check-unusual FILE   FILE was written by BinaryFormatter: we read the
//                                        values it holds, and our writer gives its bytes
//   account_interop repair FOLDER        FOLDER/mg.bin is of the older layout: a play
//                                        scene start repairs and saves it
//   account_interop impossible FOLDER    FOLDER/mg.bin holds cars that the car table does
//                                        not hold and more cars racing than places: a
//                                        play scene start plays and saves them repaired

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/headless_session.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_file.h"
#include "game/data/save/save_game.h"
#include "game/data/tables/game_tables.h"

namespace {

// Counts failed expectations over the whole run; main turns any count above zero into exit code 1.
int failures = 0;

// Records a mismatch and goes on, so that one run lists them all. It doesn't stop the caller,
// which has to return or branch by itself before using a value that failed.
void Expect(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "mismatch: %s\n", what.c_str());
  ++failures;
}

// A file that cannot be opened gives an empty vector, not an error; the failure then shows up in
// the parse or comparison that follows.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The raw form keeps the ticks in the low 62 bits and the kind of time in the top two, so
// comparing it checks both at once.
std::uint64_t Raw(const engine::DateTime& value) { return value.ToRaw(); }

void CheckUnusual(const std::string& path) {
  const auto bytes = ReadFile(path);
  auto read = game::DeserializeAccount(bytes);
  // The only failure that ends this check early, because there is no account to look at; the
  // expectations below all run, whatever the earlier ones found.
  if (!read) {
    Expect(false, "cannot read: " + read.GetError().Describe());
    return;
  }
  const game::Account& a = read.GetValue();
  Expect(!a.m_strName.has_value(), "null name");
  Expect(a.GetGold() == 9'000'000'000'000'000'000, "gold " + std::to_string(a.GetGold()));
  Expect(a.GetProfit() == 1234 && a.GetFreeCash() == 3000 && a.m_strCash == "", "amounts");
  Expect(a.m_nLevel == 34 && a.m_nExp == std::numeric_limits<std::int64_t>::max(), "level and experience");
  // In the top two bits, 1 stands for UTC, 2 for local time and 3 for local time in the hour that
  // repeats when daylight saving ends. The last date, further below, has neither bit set, so its
  // kind is unspecified.
  Expect(Raw(a.m_tAttendanceDate) == (630822816000000000ULL | (1ULL << 62)), "UTC date");
  Expect(Raw(a.m_tQuestDate) == (638700000000000000ULL | (2ULL << 62)), "local date");
  Expect(Raw(a.m_tSaveTime) == (638359020000000000ULL | (3ULL << 62)), "repeated-hour date");
  Expect(Raw(a.m_tAddGoldTime) == 3155378975999999999ULL, "last tick");
  Expect(a.m_fTurboTime == 123.456F && a.m_nAttendanceCount == -7, "turbo and attendance");
  // Places 13 and 41 are null and 12 and 40 are not, so a reader that miscounted a run of nulls
  // would shift the items and be caught here.
  Expect(a.GetLocation() == "KR" && a.m_bTutorial && !a.m_bFirstAdsGem, "location and flags");
  Expect(a.m_Items->size() == 100 && (*a.m_Items)[12] && !(*a.m_Items)[13] && (*a.m_Items)[40] && !(*a.m_Items)[41],
         "item gaps");
  Expect((*a.m_Items)[2]->m_bOwned && (*a.m_Items)[40]->m_nID == 1041, "item values");
  // 100 shifted by 33 is 858,993,459,200, which does not fit in 32 bits and so shows a price cut
  // short.
  Expect(!(*a.m_Cars)[10] && (*a.m_Cars)[33] && (*a.m_Cars)[33]->m_nPrice == (100LL << 33), "car gap and values");
  // Compared exactly, not within a tolerance: the file holds the float's own bits, so reading must
  // not change the value.
  Expect((*a.m_Cars)[5]->m_fSpeed == 1.0F + 5 * 0.05F, "car speed");
  Expect((*a.m_ParkingZone)[7]->m_bBox && (*a.m_ParkingZone)[7]->m_nBoxID == 1003 && (*a.m_ParkingZone)[4]->m_bTrackCar,
         "slots");
  Expect(a.m_nParkZoneCount == 15 && a.m_nTrackCount == 10 && a.m_nMaxCarLevel == 34, "lot");
  Expect(a.m_fProfitRate == 1.05F && a.m_fCarOffRate == 0.9F && a.m_fOfflineProfit == 1.2F, "multipliers");
  Expect(a.m_strdeviceUniqueIdentifier == "d\u00e9vice-\ud55c\uae00", "non-ASCII identifier");
  Expect(a.m_nPlayCount == std::numeric_limits<std::int32_t>::max() && a.m_nCount == 0, "counters");
  Expect(a.m_strPur == "MA==" && a.GetADS() == 42, "advert counter");
  Expect(!a.m_bMusicOption && a.m_bSoundOption, "options");
  Expect(a.m_eLanguageOption == 23 && a.m_eGAME_MODE == game::GAME_MODE::e_SNOW, "enumerations");
  Expect(a.m_GameMode->size() == 20 && !(*a.m_GameMode)[3] && (*a.m_GameMode)[6]->GetGold() == 123456789, "modes");
  Expect(Raw((*a.m_GameMode)[19]->m_tSaveTime) == ((638700000000000000ULL + 19) | (2ULL << 62)), "mode save time");
  Expect((*a.m_bGameModeStart)[7] && !(*a.m_bGameModeStart)[6] && (*a.m_nPrestigeCount)[19] == -1, "mode flags");
  Expect(a.m_bChristmas && a.m_nChristmasEventCount == 2 && a.m_bSummerEvent && !a.m_bHalloWeenEvent, "events");

  // Writing the account back covers what the checks above don't name, such as the order of records
  // and the fields left out there. The test of ours comes first because GetValue needs a result.
  auto ours = game::SerializeAccount(a);
  Expect(ours && ours.GetValue() == bytes, "our writer gives other bytes for the graph BinaryFormatter wrote");
}

// The real game over the save folder, its play scene not started yet, with
// its clock at `startClock` (local time) where one is given.
std::unique_ptr<sim::HeadlessSession> GameOver(const std::string& folder, const std::string& startClock = {}) {
  auto loaded = game::LoadGameTables(game::DefaultAssetDir());
  // Every failure in here is recorded before null is returned, so callers can simply leave on null
  // and the exit code still tells.
  if (!loaded.tables) {
    Expect(false, loaded.error);
    return nullptr;
  }
  sim::HeadlessSession::Options options;
  options.tables = loaded.tables;
  options.dataDir = folder;
  // Without a start clock the option keeps its default.
  if (!startClock.empty()) options.startClock = startClock;
  std::string error;
  auto session = sim::HeadlessSession::Create(options, error);
  Expect(session != nullptr, error);
  return session;
}

// On the day of the file's last daily reset: a new day's reset would save
// again, after the start has counted the play, and this checks the save of
// the repair alone.
void Repair(const std::string& folder) {
  auto session = GameOver(folder, "2024-12-17T12:00:00");
  if (!session) return;
  // Read after the session is created and before the scene starts, so a difference from the later
  // read can come only from the scene start.
  const auto before = ReadFile(folder + "/mg.bin");
  Expect(session->GetEngine().LoadSceneNow("PlayScene"), "the play scene starts");
  const game::Account& live = session->GetRegistry().GetAccount();
  Expect(live.m_GameMode && live.m_GameMode->size() == 20, "the live account has its modes");
  const auto after = ReadFile(folder + "/mg.bin");
  // Nothing here asks for a save, unlike in Impossible, so the new bytes must have been written by
  // the scene start itself.
  Expect(after != before, "the repaired account was saved at once");
  const game::ParsedSave saved = game::ParseSaveFile(after);
  Expect(saved.account && saved.account->m_GameMode, "the saved file has its modes: " + saved.strProblem);
}

void Impossible(const std::string& folder) {
  auto session = GameOver(folder);
  if (!session) return;
  Expect(session->GetEngine().LoadSceneNow("PlayScene"), "the play scene starts");
  // Run on the live account and again on the saved one, so both must show the same repaired slots;
  // the second argument tells them apart in the messages.
  const auto check = [](const game::Account& a, const std::string& where) {
    for (int i = 1; i <= 3; ++i) {
      // Equal to a default-made slot, so no part of the impossible car may be left behind, not
      // just its ID.
      Expect(a.GetParkingZone(i) == game::ParkingZone{}, where + ": slot " + std::to_string(i) + " is emptied");
    }
    Expect(a.GetParkingZone(4).GetID() == 1004 && a.GetParkingZone(4).GetTrackCar(), where + ": slot 4 races");
    // Slot 4 is the one racing car that stays, which also shows that the repair doesn't simply
    // clear every slot.
    Expect(a.GetRaceCar() == 1, where + ": cars racing " + std::to_string(a.GetRaceCar()));
  };
  check(session->GetRegistry().GetAccount(), "the live account");
  Expect(game::SaveGame(session->GetRegistry(), session->GetEngine().GetClock(), session->GetEngine().GetFiles()),
         "the game saves");
  const game::ParsedSave saved = game::ParseSaveFile(ReadFile(folder + "/mg.bin"));
  Expect(saved.account != nullptr, "the saved file plays: " + saved.strProblem);
  // Expect does not stop on a null account, so the pointer is tested again before it is used.
  if (saved.account) {
    check(*saved.account, "the saved file");
    // Parsing repairs as it reads, so the slot checks alone would also pass on a file saved
    // unrepaired; an empty list shows that the file itself is right.
    Expect(saved.repairs.empty(), "the saved file needs no repair");
  }
}

}  // namespace

// Exit code 0 means that all expectations held, 1 that at least one failed, and 2 that the command
// line was wrong and nothing was checked.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: account_interop check-unusual FILE | repair FOLDER | impossible FOLDER\n");
    return 2;
  }
  const std::string command = argv[1];
  if (command == "check-unusual") {
    CheckUnusual(argv[2]);
  } else if (command == "repair") {
    Repair(argv[2]);
  } else if (command == "impossible") {
    Impossible(argv[2]);
  } else {
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
  }
  return failures == 0 ? 0 : 1;
}
