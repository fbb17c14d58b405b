#pragma once

#include <functional>
#include <string>

#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"
#include "engine/headless/scripted_advertising.h"
#include "game/data/account/enums.h"
#include "game/scene/play_commands.h"
#include "game/title/title_scene.h"
#include "tests/play/play_fixture.h"

namespace game {

// The play scene shown to a player panel by panel, in a chosen language: the
// board with a lap's income over it, the new-model panel, the level-up
// panel, the store on both tabs, turbo, the rank list and its registration,
// a message box, a notice, the race cameras, the free rewards counting down,
// the offline panel, the quests, the helicopter and its bonus, a mode
// change, the Christmas event's join message, reward panel and end panel,
// and the title. At each stop the test sees the frame's draw list.
class PanelWalk : public BoardScene {
 protected:
  void SetUp() override {}

  using Look = std::function<void(const std::string& stop, const engine::DrawList& list)>;

  void Walk(SystemLanguage eLanguage, const Look& look) {
    NewGame();
    // A day of the Christmas event, so that its button shows.
    ASSERT_TRUE(session->GetPlatform().Clock().SetLocal(
        *engine::DateTime::FromCivil({2026, 12, 1, 10, 0, 0, 0}, engine::DateTimeKind::Local)));
    Live().m_eLanguageOption = static_cast<std::int32_t>(eLanguage);
    LoadPlayScene();
    Commands().FinishTutorial();
    Run(0.5F);
    const auto stop = [&](const std::string& name) {
      Frame();
      look(name, engine::DrawList::Build(Scene()));
    };
    PutOnTrack(3, 1002);
    Park({{0, 1001}, {1, 1001}});
    // Round the first lap, to the moment its income shows over the car.
    for (int frame = 0; frame < 60 * 40 && !Widget<engine::Label>("objGoalProfit/lbProfit").IsEnabled(); ++frame) Frame();
    Run(0.2F);  // the coins on their way
    stop("board");
    Drag(Slot(0), Slot(1));
    Run(3.0F);
    stop("new model");
    Tap("btnMergeClose");
    Board().SetExp(Registry().GetMaxExp(Board().GetLevel()));
    Run(0.5F);
    stop("level up");
    Tap("btnLevelUpClose");
    Tap("btnStoreOpen");
    stop("store cars");
    Tap("btnOtherTab");
    stop("store items");
    Tap("btnStoreClose");
    Tap("btnTurboBoost");
    stop("turbo");
    Tap("btnTurboClose");
    Tap("btnRank");
    Run(0.5F);
    stop("rank");
    Tap("btnRegist");
    stop("registration");
    Tap("btnRegistNameClose");
    Tap("btnRankClose");
    Context().GetMessageBox().SetMessageBox(true, MessageBoxType::e_YESNO, Registry().GetText(1003), {},
                                            MESSAGE_TYPE::e_None);
    stop("message box");
    Tap("btn_No");
    Context().GetNotice().SetInstanceMessage(Registry().GetText(1004));
    stop("notice");
    Tap("btnCamera");
    stop("free camera");
    Tap("btnCamera");
    stop("back camera");
    Tap("btnCamera");
    WalkTimedPanels(stop);
    WalkModes(stop);
    ASSERT_TRUE(Engine().LoadSceneNow(TITLE_SCENE));
    Run(1.0F);
    look("title", engine::DrawList::Build(Scene()));
  }

 private:
  using Stop = std::function<void(const std::string& name)>;

  // The panels that come with time: free rewards, the offline panel, the
  // quests and the helicopter.
  void WalkTimedPanels(const Stop& stop) {
    engine::ScriptedAdvertising& ads = session->GetPlatform().Ads();
    ads.QueueLoadOutcome(true);
    Frame();
    EXPECT_TRUE(Commands().PressFreeReward(PlayCommands::FreeReward::e_Gold).IsDone());
    EXPECT_TRUE(ads.Watch());
    Run(0.5F);
    PlayCommands::FreeRewardState rewards;
    EXPECT_TRUE(Commands().GetFreeRewards(rewards).IsDone() && rewards.nGoldLeft > 0) << "gold counts down";
    stop("free rewards counting down");
    Engine().PostPause(true);
    Engine().DeliverEvents();
    session->GetPlatform().Clock().Jump(4.0 * 3600.0);  // long enough to earn an offer
    Engine().PostPause(false);
    Engine().PostFocus(true);
    Engine().DeliverEvents();
    Frame();
    PlayCommands::OfflineState offline;
    EXPECT_TRUE(Commands().GetOffline(offline).IsDone() && offline.bOpen) << "the offline panel shows";
    stop("offline");
    EXPECT_TRUE(Commands().TakeOffline(false).IsDone());
    Run(0.5F);
    // One daily quest reached, so that a row offers its claim.
    QuestRecord& daily = Board().GetDailyQuest(0);
    daily.SetCurCondition(daily.GetCondition());
    EXPECT_TRUE(Commands().OpenQuests().IsDone());
    EXPECT_TRUE(Commands().GetQuests().bOpen);
    stop("quests");
    EXPECT_TRUE(Commands().ClaimQuest(2001).IsDone());
    Run(0.5F);
    stop("quest claimed");
    EXPECT_TRUE(Commands().CloseQuests().IsDone());
    Board().SetMaxCarLevel(4);
    Run(55.0F, 0.1F);
    EXPECT_TRUE(Commands().GetHelicopter().value_or(PlayCommands::HelicopterView{}).bVisible) << "it flies";
    stop("helicopter");
    EXPECT_TRUE(Commands().TapHelicopter().IsDone());
    EXPECT_TRUE(Commands().GetHelicopter().value_or(PlayCommands::HelicopterView{}).bPanelOpen);
    stop("helicopter bonus");
    EXPECT_TRUE(Commands().CloseHelicopterBonus().IsDone());
  }

  // The mode buttons through a change, and the Christmas event from its
  // join message to its end.
  void WalkModes(const Stop& stop) {
    Tap("btnModeSnow");
    Tap("btnModeSnow");
    EXPECT_TRUE(Commands().GetModeView().bPending);
    stop("mode change");
    Run(6.0F);
    EXPECT_EQ(Scene().GetName(), "PlaySnowScene");
    stop("snow");
    Tap("btnEvent");
    Tap("btnEvent");
    Run(6.0F);
    EXPECT_TRUE(Object("objEventMessage").IsActiveInHierarchy());
    stop("event join");
    Tap("objEventMessage/btnEventMessage");
    Board().SetMaxCarLevel(12);  // the event car park worth gems
    Tap("btnEventReward");
    EXPECT_TRUE(Object("objEventReward").IsActiveInHierarchy());
    stop("event reward");
    Tap("objEventReward/btnEventContinue");
    ASSERT_TRUE(session->GetPlatform().Clock().SetLocal(
        *engine::DateTime::FromCivil({2027, 2, 1, 10, 0, 0, 0}, engine::DateTimeKind::Local)));
    ASSERT_TRUE(Engine().LoadSceneNow("PlayScene"));
    Run(0.2F);
    EXPECT_TRUE(Object("objEventCloseMessage").IsActiveInHierarchy());
    stop("event end");
    Tap("objEventCloseMessage/btnEventClose");
  }
};

}  // namespace game
