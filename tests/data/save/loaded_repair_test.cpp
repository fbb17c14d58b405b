// Files written by another program, loaded by the real play scene: what the
// repair of a loaded account changes is what the player then plays and saves.

#include <gtest/gtest.h>

#include "game/data/account/account.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_file.h"
#include "tests/play/play_fixture.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// The account is saved before the play scene loads, so a test sees on the board what loading made
// of the file.
class LoadedRepair : public PlayScene {
 protected:
  void SetUp() override { NewGame(); }
  static Account Played() {
    Account account = Account::Create(*testsupport::ShippedTables(), 10);
    account.SetTutorial(true);
    return account;
  }
  void Start(const Account& account) {
    ASSERT_TRUE(SaveGameData(Engine().GetFiles(), account));
    LoadPlayScene();
  }
  Account FileAccount() {
    auto read = DeserializeAccount(*Engine().GetFiles().Read(Save::FILE, Save::MAX_BYTES));
    EXPECT_TRUE(read) << read.GetError().Describe();
    return read.GetValue();
  }
};

TEST_F(LoadedRepair, ACountPastThePlacesLeavesTheStartZoneOpen) {
  Account account = Played();
  // The file claims 15 racing cars while the test marks no zone as racing. If that count survived
  // loading, the drag would find no place left; instead it starts the car and the count ends at 1.
  account.m_nRaceCar = 15;
  account.GetParkingZone(0).SetID(1003);
  Start(account);

  Drag(Slot(0), "btn_StartZone");

  EXPECT_TRUE(Zone(0).GetTrackCar());
  EXPECT_EQ(Board().GetRaceCar(), 1);
}

TEST_F(LoadedRepair, CarsTheTableDoesNotHoldNeitherRaceNorComeBackInTheNextSave) {
  Account account = Played();
  account.m_nTrackCount = Contents::MAX_TRACK;
  // Only 1003, in slot 3, is in the car table. All four are marked as racing and counted, so the
  // count has to fall to 1 on loading.
  const int cars[] = {9999, 1035, -7, 1003};
  for (int i = 0; i < 4; ++i) {
    account.GetParkingZone(i).SetID(cars[i]);
    account.GetParkingZone(i).SetTrackCar(true);
    account.AddRaceCar();
  }
  Start(account);
  Run(0.5F);

  EXPECT_EQ(Board().GetRaceCar(), 1);
  Context().SaveGame();
  const Account saved = FileAccount();
  // Comparing with a default zone covers the whole record, the car's ID as well as its racing
  // mark.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(saved.GetParkingZone(i), ParkingZone{}) << "slot " << i;
  EXPECT_TRUE(saved.GetParkingZone(3).GetTrackCar());
  EXPECT_EQ(saved.m_nRaceCar, 1);
}

}  // namespace
}  // namespace game
