/*
 * Writes account files into the session's file store, opens the play scene on them and compares
 * the live account with what is back on file. SetUp begins a new game, Start loads the scene, and
 * a further Start stands for reopening the game. A file has to be written before the Start that is
 * meant to read it. FileAccount and WriteFile go through the game's own serializer, while the
 * damaged-file test replaces the raw bytes beneath it.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/data/account/account.h"
#include "game/data/account/gold_key_for_tools.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_file.h"
#include "game/scene/play_manager.h"
#include "tests/play/play_fixture.h"
#include "tests/support/game_session.h"
#include "tests/support/require.h"

namespace game {
namespace {

// Starts of the play scene over one save folder, as a player sees them when
// the game is closed and opened again.
class LoadedStart : public PlayScene {
 protected:
  void SetUp() override { NewGame(); }
  void Start() { LoadPlayScene(); }
  engine::FileStore& Files() { return Engine().GetFiles(); }
  Account FileAccount() {
    // A save must already be on file, since the result of Read is dereferenced at once; call this
    // after a Start or a WriteFile.
    auto read = DeserializeAccount(*Files().Read(Save::FILE, Save::MAX_BYTES));
    EXPECT_TRUE(read) << read.GetError().Describe();
    return read.GetValue();
  }
  // A failed ASSERT leaves this helper alone, so the calling test records the failure and still
  // runs on.
  void WriteFile(const Account& account) { ASSERT_TRUE(SaveGameData(Files(), account)); }
};

TEST_F(LoadedStart, FirstStartSavesBeforeCountingThePlay) {
  Start();
  const Account saved = FileAccount();
  // The file keeps the values from before the count, 0 and 999, while the live account already
  // stands at 1 and 998.
  EXPECT_EQ(saved.m_nPlayCount, 0);
  EXPECT_EQ(saved.m_nCount, 999);
  EXPECT_EQ(saved.GetFreeCash(), 25);
  EXPECT_EQ(saved.m_tSaveTime.Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(Live().m_nPlayCount, 1);
  EXPECT_EQ(Live().m_nCount, 998);
}

// A file written without the device's identifier (null or empty) would send
// "id=" to the server, which refuses every such request.
TEST_F(LoadedStart, AFileWithoutAnIdentifierGetsThisDevicesOne) {
  Start();
  const std::string device = Registry().GetIdentifier();
  ASSERT_FALSE(device.empty());
  for (const Text& stored : {Text{}, Text{""}}) {
    Account account = FileAccount();
    account.m_strdeviceUniqueIdentifier = stored;
    WriteFile(account);
    Start();
    EXPECT_EQ(Live().m_strdeviceUniqueIdentifier, device);
  }
  Account account = FileAccount();
  account.m_strdeviceUniqueIdentifier = "another-device";
  WriteFile(account);
  Start();
  EXPECT_EQ(Live().m_strdeviceUniqueIdentifier, "another-device") << "an identifier of its own stays";
}

TEST_F(LoadedStart, SecondStartLoadsTheFileAndCountsThePlay) {
  Start();
  session->Frame(1.0F / 60.0F);
  Start();  // the scene again: a loaded start
  // No save followed the first start's count, so the file still says 0 and 999 and counting from
  // it gives 1 and 998 again, not 2 and 997.
  EXPECT_EQ(Live().m_nPlayCount, 1);
  EXPECT_EQ(Live().m_nCount, 998);
  EXPECT_EQ(Live().GetFreeCash(), 25) << "no second grant of gems";
  // The tutorial is not done, so the starting gold is granted again.
  EXPECT_EQ(Manager().GetMoneyCounter().GetBalance(), ActiveLedger(FileAccount()).GetGold() + 20000);
}

// Restarting during the tutorial tops the gold up to the starting gold and
// never adds it to gold that a save in between kept.
TEST_F(LoadedStart, TheStartingGoldIsGrantedOncePerAccount) {
  Start();
  struct Case {
    std::int64_t saved;
    std::int64_t after;
  };
  for (const Case c : {Case{20277, 20277}, Case{500, 20000}, Case{0, 20000}, Case{900000, 900000}}) {
    Account account = FileAccount();
    account.SetGold(c.saved, GoldKeyForTools::Get());
    WriteFile(account);
    // Writing the live account back between restarts would expose a grant that adds: 500 would
    // become 20500 and then 40500, where topping up stays at 20000.
    for (int restart = 0; restart < 3; ++restart) {
      Start();
      EXPECT_EQ(Manager().GetMoneyCounter().GetBalance(), c.after) << c.saved << " saved, restart " << restart;
      EXPECT_EQ(Board().GetGold(), c.after) << c.saved;
      WriteFile(Live());  // a save during the tutorial
    }
  }
}

TEST_F(LoadedStart, CountNeverFallsBelowZero) {
  Account account = Account::Create(*testsupport::ShippedTables(), 10);
  // A start takes one off this count, so from 0 it would reach -1 without a lower stop.
  account.m_nCount = 0;
  account.SetTutorial(true);
  WriteFile(account);
  Start();
  EXPECT_EQ(Live().m_nCount, 0);
  EXPECT_EQ(Manager().GetMoneyCounter().GetBalance(), 0) << "no starting grant once the tutorial is done";
}

TEST_F(LoadedStart, OlderFileGetsItsModesAndIsSavedAtOnce) {
  Account account = Account::Create(*testsupport::ShippedTables(), 10);
  account.m_GameMode.reset();
  account.m_bGameModeStart.reset();
  account.m_nGameModeStart.reset();
  account.m_nPrestigeCount.reset();
  WriteFile(account);
  Start();
  ASSERT_TRUE(Live().m_GameMode.has_value());
  EXPECT_EQ(Live().m_GameMode->size(), 20U);
  // Read back with no further save call, so the filled-in modes can only have reached the file
  // during the start itself.
  const Account saved = FileAccount();
  ASSERT_TRUE(saved.m_GameMode.has_value());
  for (const auto& mode : *saved.m_GameMode) EXPECT_EQ(mode->GetGold(), 20000);
  EXPECT_EQ(saved.m_bGameModeStart->size(), 20U);
}

TEST_F(LoadedStart, TheSceneDecidesTheMode) {
  Account account = Account::Create(*testsupport::ShippedTables(), 10);
  account.m_eGAME_MODE = GAME_MODE::e_XMAS;
  WriteFile(account);
  Start();
  EXPECT_EQ(Live().m_eGAME_MODE, GAME_MODE::e_NORMAL);
}

struct Away {
  double seconds;
  bool show;
};

TEST_F(LoadedStart, OfflineIncomeIsDetectedFromTheSaveTime) {
  // One car on the track earning well over 50 gold a second.
  const int car = 1006;
  const auto& cars = testsupport::ShippedTables()->m_CarData;
  const auto perSecond = static_cast<std::int64_t>(static_cast<double>(cars.GetProfit(car)) / cars.GetLap(car));
  // Ties the test to the shipped table: the rate must be at least 48 a second, as 47 * 21 is 987
  // and 48 * 21 is 1008, and at most 50000. The two cases then differ in nothing but the time
  // away.
  ASSERT_GT(perSecond * 21, 1000);
  ASSERT_LE(perSecond * 20, 1'000'000);
  for (const Away away : {Away{21, true}, Away{20, false}}) {
    NewGame();
    Account account = Account::Create(*testsupport::ShippedTables(), 10);
    ParkingZone& slot = account.GetParkingZone(0);
    slot.SetID(car);
    slot.SetTrackCar(true);
    account.AddRaceCar();
    // The save time is taken before the clock jumps, so the start sees exactly the jump as time
    // away.
    account.m_tSaveTime = session->GetPlatform().Clock().Now();
    WriteFile(account);
    session->GetPlatform().Clock().Jump(away.seconds);
    Start();
    EXPECT_EQ(Manager().GetOfflineIncome().IsOffered(), away.show) << away.seconds << " s away";
    EXPECT_EQ(Manager().GetOfflineIncome().GetOfflineTime(), static_cast<int>(away.seconds));
    // This is the rate per second and not the total, hence the same figure for 20 and 21 seconds.
    EXPECT_EQ(Manager().GetOfflineIncome().GetOfflineProfit(), perSecond);
  }
}

TEST_F(LoadedStart, DamagedFileIsToldOnceAndKept) {
  struct Case {
    bool goodBackup;
    bool noFile;  // as a start killed while it restored may leave it
    LoadOutcome::Status status;
    int text;
  };
  for (const Case c : {Case{true, false, LoadOutcome::Status::e_Restored, 1048},
                       Case{true, true, LoadOutcome::Status::e_Restored, 1048},
                       Case{false, false, LoadOutcome::Status::e_Lost, 1049}}) {
    NewGame();
    Account account = Account::Create(*testsupport::ShippedTables(), 10);
    account.m_nPlayCount = 41;
    WriteFile(account);
    if (c.goodBackup) WriteFile(account);  // the second save keeps the first as the backup
    // Goes past SaveGameData, which would turn the good file into the backup and hide the damage.
    ASSERT_TRUE(c.noFile ? Files().Remove(Save::FILE) : Files().WriteAtomic(Save::FILE, {0, 1, 0, 0, 0}));
    Start();
    PlayManager& manager = Manager();
    EXPECT_EQ(manager.GetLoadStatus(), c.status);
    EXPECT_TRUE(manager.GetMessageBox().IsShowing());
    EXPECT_EQ(Widget<engine::Label>("lbMessage").GetText(), session->GetRegistry().GetText(c.text));
    // A restored account counts this start on top of its 41 plays; a lost one begins anew and
    // counts its first.
    EXPECT_EQ(Live().m_nPlayCount, c.goodBackup ? 42 : 1);
    Start();
    EXPECT_FALSE(Manager().GetMessageBox().IsShowing()) << "told once";
  }
}

}  // namespace
}  // namespace game
