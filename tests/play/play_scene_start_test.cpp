/*
 * Checks the state the play scene is in right after it loads: the account and its save time, the
 * parking slots, the screen layout and the effect clips. Each test prepares a game without a
 * scene, changes the account or the device if it needs to, and then loads the scene and reads the
 * result. The last test goes on to pause and resume the game and watches the save time to see
 * whether a save took place.
 */
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/scene/play_manager.h"
#include "tests/play/play_fixture.h"
#include "tests/support/game_session.h"
#include "tests/support/require.h"

namespace game {
namespace {

// SetUp stops short of loading the scene, because some tests must change the ledger or the screen
// first. A test has to call Start before it uses Object, Context or Manager, which need an active
// scene.
class PlaySceneStart : public PlayScene {
 protected:
  void SetUp() override { NewGame(); }
  void Start() { LoadPlayScene(); }
};

TEST_F(PlaySceneStart, FirstStartGrantsGemsAndStampsTheSave) {
  Start();
  Account& account = Live();
  // The sum is compared, so the test doesn't depend on how the 25 are split between the two
  // balances.
  EXPECT_EQ(account.GetCash() + account.GetFreeCash(), 25);
  EXPECT_EQ(account.m_strdeviceUniqueIdentifier, session->GetPlatform().Device().identifier);
  EXPECT_EQ(session->GetRegistry().GetIdentifier(), session->GetPlatform().Device().identifier);
  // Counted after the first save, so they reach the file with the next one.
  EXPECT_EQ(account.m_nPlayCount, 1);
  EXPECT_EQ(account.m_nCount, 998);
  SaveData& holder = session->GetRegistry().GetSaveData();
  // Compares addresses: the save data must hold the live account itself, since a copy would miss
  // later changes.
  EXPECT_EQ(&holder.GetAccount(), &account);
  EXPECT_EQ(account.m_tSaveTime, session->GetPlatform().Clock().Now());
  EXPECT_EQ(account.m_tSaveTime.Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(session->GetRegistry().GetMaxExp(20), 671'992);
}

TEST_F(PlaySceneStart, LaysOutTheFourStartingSlots) {
  Start();
  const std::pair<float, float> expected[] = {{-90, 100}, {90, 100}, {-90, -30}, {90, -30}};
  // Goes through all 15 buttons, so the ones past the fourth must exist in the scene and be
  // inactive, not merely be absent.
  for (int slot = 1; slot <= 15; ++slot) {
    char name[64];
    std::snprintf(name, sizeof name, "UI Root/objParkingZone/objParkingBays/btn_Parking_%02d", slot);
    engine::GameObject& button = Object(name);
    EXPECT_EQ(button.IsActiveSelf(), slot <= 4) << name;
    EXPECT_FALSE(testsupport::Require<engine::Sprite>(button, "sprParkingCar").IsEnabled()) << name;
    if (slot <= 4) {
      const auto [x, y] = expected[slot - 1];
      EXPECT_EQ(button.GetLocalPosition(), glm::vec3(x, y, 0.0F)) << name;
    }
  }
}

TEST_F(PlaySceneStart, ShowsTheCarsParkedInTheLedger) {
  // Written before Start, so the picture has to come from the load itself. Zone indices start at 0
  // and button names at 01, hence zone 2 and btn_Parking_03.
  ActiveLedger(Live()).GetParkingZone(2).SetID(1003);
  Start();
  const auto& picture = testsupport::Require<engine::Sprite>(Object("btn_Parking_03/sprParkingCar"));
  EXPECT_TRUE(picture.IsEnabled());
  EXPECT_EQ(picture.GetSpriteName(), session->GetRegistry().GetCarData().GetPicture(1003));
}

struct ScreenCase {
  int width;
  int height;
  float top;
  float bottom;
  float fieldOfView;
};

TEST_F(PlaySceneStart, AdjustsToTheScreenShape) {
  const ScreenCase cases[] = {{1080, 1920, 0, 0, 60}, {1080, 2160, 40, -40, 64}, {1080, 2400, 60, -60, 69}};
  for (const ScreenCase& c : cases) {
    // Each shape gets its own game, because the screen size has to be in place before the scene
    // loads.
    NewGame();
    session->GetPlatform().Device().screen = {c.width, c.height};
    Start();
    EXPECT_EQ(Object("UI Root/objTopUI").GetLocalPosition(), glm::vec3(0, c.top, 0)) << c.height;
    EXPECT_EQ(Object("UI Root/objBottomUI").GetLocalPosition(), glm::vec3(0, c.bottom, 0)) << c.height;
    EXPECT_EQ(testsupport::Require<engine::Camera>(Object("MainCamera")).GetFieldOfView(), c.fieldOfView) << c.height;
  }
}

TEST_F(PlaySceneStart, LoadsTheEffectClips) {
  Start();
  const InterfaceClips& clips = Context().GetClips();
  const std::pair<const engine::AudioClip*, const char*> expected[] = {
      {&clips.m_acSndLevelup, "Sound/snd_levelup"},         {&clips.m_acSndMergeEvent, "Sound/snd_mergeevent"},
      {&clips.m_acSndLightning, "Sound/snd_lightning"},     {&clips.m_acSndTurbo, "Sound/snd_turbo"},
      {&clips.m_acSndUIMsgError, "Sound/snd_ui_msg_error"}, {&clips.m_acSndUIMsgGold, "Sound/snd_ui_msg_gold"},
      {&clips.m_acSndUIButton, "Sound/snd_ui_button"},      {&clips.m_acSndUIClose, "Sound/snd_ui_close"}};
  for (const auto& [clip, path] : expected) EXPECT_EQ(clip->path, path);
}

TEST_F(PlaySceneStart, PauseSavesOnlyOnceTheTutorialIsDone) {
  Start();
  const engine::DateTime firstSave = Live().m_tSaveTime;
  // Moves the clock on by a minute, so that a save made from here on would carry a time different
  // from firstSave.
  session->GetPlatform().Clock().Jump(60.0);
  session->GetEngine().PostPause(true);
  session->GetEngine().DeliverEvents();
  EXPECT_EQ(Live().m_tSaveTime, firstSave) << "saved during the tutorial";

  Live().SetTutorial(true);
  // The tutorial is done by now, so an unchanged time shows that resuming itself doesn't save.
  session->GetEngine().PostPause(false);
  session->GetEngine().DeliverEvents();
  EXPECT_EQ(Live().m_tSaveTime, firstSave) << "resuming saves nothing";
  session->GetEngine().PostPause(true);
  session->GetEngine().DeliverEvents();
  EXPECT_EQ(Live().m_tSaveTime, session->GetPlatform().Clock().Now());
}

}  // namespace
}  // namespace game
