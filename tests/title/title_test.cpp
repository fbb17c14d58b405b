// The title scene: what its start reads, reports and stores, the prompt that
// waits and then blinks, the touch that starts play only once it may, and
// the race views over the title's own cars.

#include "game/title/title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/recording_audio.h"
#include "engine/ui/label.h"
#include "game/cameras/camera_controller.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_file.h"
#include "game/play/first_start.h"
#include "game/title/location_code.h"
#include "game/title/title_scene.h"
#include "tests/support/game_session.h"
#include "tests/support/require.h"

namespace game {
namespace {

class TitleScene : public testing::Test {
 protected:
  void SetUp() override { session = testsupport::NewSession(); }

  engine::Engine& Engine() { return session->GetEngine(); }
  engine::HeadlessDevice& Device() { return session->GetPlatform().Device(); }
  DataManager& Registry() { return session->GetRegistry(); }
  engine::Scene& Scene() { return testsupport::RequireActiveScene(Engine()); }
  Title& Controller() { return testsupport::Require<Title>(Scene(), "UI Root"); }
  bool Shown(const std::string& path) { return testsupport::Require(Scene(), path).IsActiveSelf(); }
  const std::vector<std::string>& Asked() { return session->GetPlatform().Http().GetRequestedUrls(); }

  // A save as an earlier run of the game left it.
  void Save(std::int32_t nPlayCount, const std::string& strLocation) {
    Account account = Account::Create(Registry().GetTables(), static_cast<std::int32_t>(SystemLanguage::English));
    GrantFirstStart(account, "saved-device");
    account.m_nPlayCount = nPlayCount;
    account.SetLocation(strLocation);
    ASSERT_TRUE(SaveGameData(Engine().GetFiles(), account));
  }
  void Open() { ASSERT_TRUE(Engine().LoadSceneNow(TITLE_SCENE)); }
  void Run(float fSeconds, float fFrame = 1.0F / 60.0F) {
    for (float f = 0.0F; f < fSeconds; f += fFrame) session->Frame(fFrame);
  }
  // A finger on the middle of the screen, far from the camera button.
  void Touch() {
    Engine().PostPress({540.0F, 1300.0F});
    session->Frame(1.0F / 60.0F);
    Engine().PostRelease();
    session->Frame(1.0F / 60.0F);
  }

  std::unique_ptr<sim::HeadlessSession> session;
};

TEST_F(TitleScene, StartKeepsAwakeTakesTheIdentifierAndReportsTheLoginWithThisStartsCount) {
  struct Case {
    const char* name;
    std::optional<std::int32_t> savedPlayCount;
    const char* count;
  };
  const std::vector<Case> cases{{"no save: a new player", std::nullopt, "1"},
                                {"the tenth start", 9, "10"},
                                {"a count at its limit stays there", 2147483647, "2147483647"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session = testsupport::NewSession();
    Device().identifier = "phone 7";
    if (c.savedPlayCount) Save(*c.savedPlayCount, "fr");
    Open();
    EXPECT_TRUE(Device().bKeepAwake);
    EXPECT_EQ(Registry().GetIdentifier(), "phone 7");
    ASSERT_EQ(Asked().size(), 1U);
    EXPECT_EQ(Asked()[0], std::string(DataManager::DEFAULT_SERVER_URL) +
                              "/quorvane/loginAccount.php?id=phone%207&ver=1.0.0&count=" + c.count + "&device=android");
    // The report awaits nothing: no timeout runs behind the title.
    Run(40.0F, 0.5F);
    EXPECT_EQ(Asked().size(), 1U);
  }
}

TEST_F(TitleScene, SavedAccountBecomesTheLiveOneAndTakesTheLocationOfTheSystemLanguage) {
  struct Case {
    const char* name;
    SystemLanguage eLanguage;
    const char* location;
  };
  const std::vector<Case> cases{{"Korean", SystemLanguage::Korean, "kr"},
                                {"Chinese (Traditional) stores none", SystemLanguage::ChineseTraditional, "fr"},
                                {"a language the device cannot name stores none", SystemLanguage::Unknown, "fr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session = testsupport::NewSession();
    Device().systemLanguage = static_cast<int>(c.eLanguage);
    Save(4, "fr");
    Open();
    EXPECT_EQ(Registry().GetAccount().m_nPlayCount, 4);
    EXPECT_EQ(Registry().GetAccount().m_strdeviceUniqueIdentifier, "saved-device");
    EXPECT_EQ(Registry().GetAccount().GetLocation(), c.location);
  }
}

TEST_F(TitleScene, NewPlayerKeepsTheFreshAccountWithTheLocation) {
  const std::shared_ptr<Account> fresh = Registry().GetAccountPtr();
  Device().systemLanguage = static_cast<int>(SystemLanguage::Japanese);
  Open();
  EXPECT_EQ(Registry().GetAccountPtr(), fresh);
  EXPECT_EQ(fresh->GetLocation(), "jp");
}

// A file that cannot be played is the play scene's to restore and tell of:
// the title leaves it in place and reports a new player.
TEST_F(TitleScene, DamagedSaveIsLeftInPlace) {
  const engine::Bytes damaged{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  ASSERT_TRUE(Engine().GetFiles().WriteAtomic(Save::FILE, damaged));
  Open();
  EXPECT_NE(Asked().at(0).find("&count=1&"), std::string::npos);
  EXPECT_EQ(Engine().GetFiles().Read(Save::FILE, Save::MAX_BYTES), damaged);
}

TEST(LocationCodes, EachLanguageHasItsCodeAndTheRestNone) {
  struct Case {
    std::int32_t nLanguage;
    std::optional<std::string_view> code;
  };
  const std::vector<Case> cases{
      {static_cast<std::int32_t>(SystemLanguage::Afrikaans), "africa"},
      {static_cast<std::int32_t>(SystemLanguage::Arabic), "Arab"},
      {static_cast<std::int32_t>(SystemLanguage::Chinese), "cn"},
      {static_cast<std::int32_t>(SystemLanguage::English), "us"},
      {static_cast<std::int32_t>(SystemLanguage::Hugarian), "hu"},
      {static_cast<std::int32_t>(SystemLanguage::Korean), "kr"},
      {static_cast<std::int32_t>(SystemLanguage::SerboCroatian), "sh"},
      {static_cast<std::int32_t>(SystemLanguage::Slovenian), "si"},
      {static_cast<std::int32_t>(SystemLanguage::Ukrainian), "uk"},
      {static_cast<std::int32_t>(SystemLanguage::Vietnamese), "vi"},
      {static_cast<std::int32_t>(SystemLanguage::ChineseSimplified), "Unknown"},
      {static_cast<std::int32_t>(SystemLanguage::ChineseTraditional), std::nullopt},
      {static_cast<std::int32_t>(SystemLanguage::Unknown), std::nullopt},
      {-1, std::nullopt},
      {1000, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LocationCode(c.nLanguage), c.code) << c.nLanguage;
}

TEST_F(TitleScene, StartLoadsTheTitlesClipsAndPlaysNone) {
  Open();
  Run(1.0F);
  std::vector<std::string> loaded;
  for (const auto& event : session->GetPlatform().Audio().Events()) {
    if (event.kind == engine::RecordingAudio::Kind::Load) loaded.push_back(event.path);
    if (event.kind != engine::RecordingAudio::Kind::Load) {
      EXPECT_NE(event.path, "Sound/snd_startengine");
      EXPECT_NE(event.path, "Sound/snd_stopcar");
    }
  }
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), "Sound/snd_startengine"), loaded.end());
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), "Sound/snd_stopcar"), loaded.end());
}

// Quarter-second frames add up exactly: the prompt stays hidden for 3 s,
// shows in the frame that passes them, and from then on turns over in the
// frame that passes each half second.
TEST_F(TitleScene, PromptWaitsThreeSecondsThenBlinks) {
  Open();
  EXPECT_EQ(testsupport::Require<engine::Label>(Scene(), "lbTouchtoStart").GetText(), "Touch to Start");
  std::string seen;
  for (int i = 0; i < 24; ++i) {
    session->Frame(0.25F);
    seen += Shown("lbTouchtoStart") ? '1' : '0';
  }
  EXPECT_EQ(seen, "000000000000111000111000");
}

// Under reduced motion the prompt comes at the same time and stays.
TEST_F(TitleScene, UnderReducedMotionThePromptDoesNotBlink) {
  Registry().SetReducedMotion(true);
  Open();
  std::string seen;
  for (int i = 0; i < 24; ++i) {
    session->Frame(0.25F);
    seen += Shown("lbTouchtoStart") ? '1' : '0';
  }
  EXPECT_EQ(seen, "000000000000111111111111");
}

TEST_F(TitleScene, PromptIsInTheAccountsLanguage) {
  Save(0, "kr");
  Registry().GetAccount().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Korean);
  Open();  // the saved account, in English, replaces the Korean one before the prompt is set
  EXPECT_EQ(testsupport::Require<engine::Label>(Scene(), "lbTouchtoStart").GetText(), "Touch to Start");
  session = testsupport::NewSession();
  Registry().GetAccount().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Korean);
  Open();
  EXPECT_EQ(testsupport::Require<engine::Label>(Scene(), "lbTouchtoStart").GetText(), "터치하여 시작");
}

TEST_F(TitleScene, TouchStartsPlayOnlyOnceThePromptHasCome) {
  Open();
  Run(2.0F);
  Touch();
  Run(0.1F);
  EXPECT_EQ(Scene().GetName(), TITLE_SCENE);
  Run(1.0F);
  ASSERT_TRUE(Controller().IsStart());
  Touch();
  EXPECT_EQ(Scene().GetName(), "PlayScene");
}

// Frames of 1.5 s: a car leaves the start with each, and the race views
// collect the cars at the first frame's change and again once 5 s have passed.
TEST_F(TitleScene, RaceViewsCutInTheFirstFrameAndEveryFiveSeconds) {
  Open();
  EXPECT_EQ(Registry().GetCameraMode(), Camera_MODE::e_FREE);
  EXPECT_TRUE(Shown("objCameraView"));
  EXPECT_TRUE(Shown("objRaceDeco"));
  std::vector<int> collected{Controller().GetController().GetRaceCarMaxIndex()};
  for (int i = 0; i < 5; ++i) {
    session->Frame(1.5F);
    collected.push_back(Controller().GetController().GetRaceCarMaxIndex());
    EXPECT_NE(Registry().GetCameraMode(), Camera_MODE::e_GAME);
    EXPECT_GE(Controller().GetController().GetActiveCamera(), 0);
  }
  EXPECT_EQ(collected, (std::vector<int>{1, 2, 2, 2, 2, 6}));
  Run(30.0F, 1.5F);
  EXPECT_EQ(Controller().GetRaceCar(Title::MAX_RACE_CAR - 1) != nullptr, true);
  EXPECT_EQ(Controller().GetRaceCar(Title::MAX_RACE_CAR), nullptr);
  EXPECT_EQ(Controller().GetRaceCar(-1), nullptr);
}

TEST(TitleViews, SeventyDrawsInAHundredPickTheFreeView) {
  const std::vector<std::pair<int, int>> cases{{0, 0}, {29, 0}, {30, 1}, {99, 1}};
  for (const auto& [r, view] : cases) EXPECT_EQ(TitleViewForDraw(r), view) << r;
}

TEST_F(TitleScene, SetChangeCameraTakesOnlyTheTwoRaceViews) {
  Open();
  Title& title = Controller();
  const std::vector<std::pair<int, Camera_MODE>> cases{
      {0, Camera_MODE::e_BACK}, {2, Camera_MODE::e_BACK}, {1, Camera_MODE::e_FREE}, {-1, Camera_MODE::e_FREE}};
  for (const auto& [nMode, eExpected] : cases) {
    title.SetChangeCamera(nMode);
    EXPECT_EQ(Registry().GetCameraMode(), eExpected) << nMode;
  }
}

// The camera button cycles without a sound; the title's own view hides the
// race views, which the random change brings back.
TEST_F(TitleScene, CameraButtonCyclesTheViewsSilently) {
  Open();
  Run(0.1F);
  Title& title = Controller();
  title.SetChangeCamera(1);
  session->GetPlatform().Audio().ClearEvents();
  const std::vector<Camera_MODE> cycle{Camera_MODE::e_BACK, Camera_MODE::e_GAME, Camera_MODE::e_FREE};
  for (Camera_MODE eExpected : cycle) {
    title.OnPressChangeCamera();
    EXPECT_EQ(Registry().GetCameraMode(), eExpected);
    EXPECT_EQ(Shown("objCameraView"), eExpected != Camera_MODE::e_GAME);
    EXPECT_EQ(Shown("objRaceDeco"), eExpected != Camera_MODE::e_GAME);
  }
  for (const auto& event : session->GetPlatform().Audio().Events()) {
    EXPECT_EQ(event.kind, engine::RecordingAudio::Kind::Load) << event.path;
  }
  title.OnPressChangeCamera();
  title.OnPressChangeCamera();
  ASSERT_EQ(Registry().GetCameraMode(), Camera_MODE::e_GAME);
  Run(5.1F);
  EXPECT_NE(Registry().GetCameraMode(), Camera_MODE::e_GAME);
}

}  // namespace
}  // namespace game
