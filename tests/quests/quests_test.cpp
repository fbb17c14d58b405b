// The quest panel in the real play scene: the daily reset at a scene start,
// claims and their refusals, the button's notice, and what the rows show.

#include "game/quests/quests.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/value_bar.h"
#include "game/data/save/save_binding.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// In seconds, the unit that Clock().Jump takes.
constexpr double kDay = 24.0 * 3600.0;

class QuestsScene : public BoardScene {
 protected:
  Quests& Panel() { return Manager().GetQuests(); }
  engine::FakeClock& Clock() { return session->GetPlatform().Clock(); }
  // A ledger out of m_GameMode. The normal mode is not among the ones used here: its quests are in
  // the account itself, reached by Live().
  Ledger& Mode(GAME_MODE eMode) { return *(*Live().m_GameMode)[static_cast<std::size_t>(eMode)]; }
  Account SavedAccount() {
    auto read = DeserializeAccount(*session->GetPlatform().GetFiles().Read(Save::FILE, Save::MAX_BYTES));
    EXPECT_TRUE(read) << read.GetError().Describe();
    return read.GetValue();
  }
  // Progress and a claim in a ledger's daily quests, as a day of play leaves them.
  static void PlayADay(Ledger& ledger) {
    // Quest 0 is left short of its target of 30, quest 1 stands at its target of 5 and is claimed,
    // so a reset has both kinds of state to clear.
    ledger.GetDailyQuest(0).SetCurCondition(7);
    ledger.GetDailyQuest(1).SetCurCondition(5);
    ledger.GetDailyQuest(1).SetAcquired(true);
  }
  // Looks at the daily quests only. A claim without progress already makes a ledger not fresh.
  static bool Fresh(const Ledger& ledger) {
    for (int i = 0; i < Contents::MAX_DAYQUEST; ++i) {
      if (ledger.GetDailyQuest(i).GetCurCondition() != 0 || ledger.GetDailyQuest(i).GetAcquired()) return false;
    }
    return true;
  }
  // Makes a quest claimable without claiming it.
  void Reach(QuestRecord& quest) { quest.SetCurCondition(quest.GetCondition()); }
  std::string Text(const std::string& path) { return Widget<engine::Label>(path).GetText(); }
};

TEST_F(QuestsScene, ALaterDaysFirstStartResetsEveryModeOnceAndSavesIt) {
  PlayADay(Board());
  PlayADay(Mode(GAME_MODE::e_SNOW));
  PlayADay(Mode(GAME_MODE::e_HALLOWEEN));  // a mode not played today
  // LoadPlayScene brings the account back from the save, so the progress has to be written before
  // it.
  Context().SaveGame();
  const engine::DateTime lastReset = Live().m_tQuestDate;

  // An hour on, which must not pass midnight from where the fixture's clock stands.
  Clock().Jump(3600.0);
  LoadPlayScene();
  EXPECT_FALSE(Fresh(Board())) << "later the same day";
  EXPECT_EQ(Live().m_tQuestDate, lastReset);

  Clock().Jump(kDay);
  LoadPlayScene();
  // Nothing was saved by hand since the load, so a fresh ledger in the file proves that the reset
  // saves itself.
  const Account saved = SavedAccount();
  EXPECT_TRUE(Fresh(Live()));
  EXPECT_TRUE(Fresh(Mode(GAME_MODE::e_SNOW)));
  EXPECT_TRUE(Fresh(Mode(GAME_MODE::e_HALLOWEEN)));
  EXPECT_TRUE(Fresh(ActiveLedger(saved)));
  EXPECT_EQ(saved.m_tQuestDate, Clock().Now()) << "the reset is in the file";

  // New progress on the day already reset: a start that reset again would wipe it.
  PlayADay(Board());
  Context().SaveGame();
  LoadPlayScene();
  EXPECT_FALSE(Fresh(Board())) << "a second start on the new day resets nothing";
}

// Turning the clock back and forth must not make two days out of one.
TEST_F(QuestsScene, AClockSetBackResetsNothingAndTheDayStaysTheMark) {
  // Makes a reset first, so that its date is a known mark for the jumps below.
  Clock().Jump(kDay);
  LoadPlayScene();
  const engine::DateTime reset = Live().m_tQuestDate;
  PlayADay(Board());
  Context().SaveGame();
  // With the mark on day D, the jumps lead to D-2 and back to D, and neither is later than the
  // mark. Had the start on D-2 moved the mark back, the return to D would count as a new day and
  // clear the quests.
  for (const double jump : {-2.0 * kDay, 2.0 * kDay}) {
    Clock().Jump(jump);
    LoadPlayScene();
    EXPECT_FALSE(Fresh(Board())) << "after a jump of " << jump / kDay << " days";
    EXPECT_EQ(Live().m_tQuestDate, reset);
  }
}

TEST_F(QuestsScene, OnlyAReachedUnclaimedQuestPays) {
  struct Case {
    const char* name;
    bool bDaily;
    int nIndex;
    int nProgress;  // -1: the target
    bool bClaimed;
    QuestClaim expected;
  };
  const Case cases[] = {
      {"a reached daily quest", true, 0, -1, false, QuestClaim::e_Claimed},
      {"a reached achievement", false, 3, -1, false, QuestClaim::e_Claimed},
      {"one short of the target", true, 2, 2, false, QuestClaim::e_NotReached},
      {"an achievement not begun", false, 10, 0, false, QuestClaim::e_NotReached},
      {"claimed already", true, 1, -1, true, QuestClaim::e_AlreadyClaimed},
      {"a daily index past the last", true, 3, 0, false, QuestClaim::e_NoSuchQuest},
      {"an achievement index past the last", false, 11, 0, false, QuestClaim::e_NoSuchQuest},
      {"a negative index", false, -1, 0, false, QuestClaim::e_NoSuchQuest},
  };
  for (const Case& c : cases) {
    Start();
    // A row with an index out of range has no record to prepare, so it skips the setup and goes
    // straight to the claim, which must refuse the index by itself.
    const bool exists = c.nIndex >= 0 && c.nIndex < (c.bDaily ? Contents::MAX_DAYQUEST : Contents::MAX_QUESTLIST);
    int reward = 0;
    if (exists) {
      QuestRecord& quest = c.bDaily ? static_cast<QuestRecord&>(Board().GetDailyQuest(c.nIndex))
                                    : static_cast<QuestRecord&>(Board().GetAchieve(c.nIndex));
      // -1 stands for the quest's own target, so those rows do not depend on the numbers in the
      // tables.
      quest.SetCurCondition(c.nProgress < 0 ? quest.GetCondition() : c.nProgress);
      quest.SetAcquired(c.bClaimed);
      reward = quest.GetReward();
    }
    const std::int32_t gems = Live().GetFreeCash();
    // Clears the memory of earlier saves, so Saved() below answers for the claim alone.
    ForgetSave();
    const QuestClaim claim = c.bDaily ? Panel().ClaimDailyQuest(c.nIndex) : Panel().ClaimAchieve(c.nIndex);
    EXPECT_EQ(claim, c.expected) << c.name;
    // Gems, save and message box go together: a paid claim has all three, a refused one none of
    // them.
    const bool paid = c.expected == QuestClaim::e_Claimed;
    EXPECT_EQ(Live().GetFreeCash(), gems + (paid ? reward : 0)) << c.name;
    EXPECT_EQ(Saved(), paid) << c.name;
    EXPECT_EQ(Manager().GetMessageBox().IsShowing(), paid) << c.name;
  }
}

TEST_F(QuestsScene, TwoPressesOfAClaimPayOnceAndTheClaimOutlivesARestart) {
  Reach(Board().GetDailyQuest(0));
  const int reward = Board().GetDailyQuest(0).GetReward();
  const std::int32_t gems = Live().GetFreeCash();
  Tap("btnQuest");
  const auto& button = Widget<engine::Button>("QuestList_2001/btnAcquire");
  // Calls the handler directly, as no frame may pass between the two presses. The button still
  // looks enabled at the second one, so the refusal has to come from the record and not from the
  // button.
  Panel().OnPressDayQuestAcquire(button);
  Panel().OnPressDayQuestAcquire(button);  // the same frame, before anything redraws
  EXPECT_EQ(Live().GetFreeCash(), gems + reward);
  EXPECT_TRUE(ActiveLedger(SavedAccount()).GetDailyQuest(0).GetAcquired());

  // The scene comes back from the file, so this holds only because the claim was saved together
  // with its gems.
  LoadPlayScene();
  EXPECT_EQ(Panel().ClaimDailyQuest(0), QuestClaim::e_AlreadyClaimed);
  EXPECT_EQ(Live().GetFreeCash(), gems + reward);
}

TEST_F(QuestsScene, AClaimInOneModeLeavesTheOthersQuests) {
  // Board() now means the snow mode's ledger, while Live() is still the account with the normal
  // mode's quests.
  ASSERT_TRUE(Engine().LoadSceneNow("PlaySnowScene"));
  Reach(Board().GetAchieve(6));
  EXPECT_EQ(Panel().ClaimAchieve(6), QuestClaim::e_Claimed);
  EXPECT_FALSE(Live().GetAchieve(6).GetAcquired()) << "the normal mode's achievement";
  EXPECT_EQ(Live().GetAchieve(6).GetCurCondition(), 0);
}

TEST_F(QuestsScene, TheFreeGemsOfAClaimStopAtTheirLimit) {
  // Leaves room for 2 gems. The part of the reward above that is lost, yet the claim counts as
  // made.
  Live().SetFreeCash(Account::MAX_FREE_CASH - 2);
  Reach(Board().GetAchieve(5));
  EXPECT_EQ(Panel().ClaimAchieve(5), QuestClaim::e_Claimed);
  EXPECT_EQ(Live().GetFreeCash(), Account::MAX_FREE_CASH);
}

TEST_F(QuestsScene, TheNoticeShowsAWaitingRewardAtTheNextCheck) {
  // The notice is worked out at intervals. No check falls between 2.6 and 4.6 seconds, so the
  // reached quest goes unnoticed there; one falls before 5.2, and the notice appears.
  Run(2.6F);
  EXPECT_FALSE(Panel().IsNotifyShown());
  Reach(Board().GetDailyQuest(2));
  Run(2.0F);
  EXPECT_FALSE(Panel().IsNotifyShown()) << "not before the check";
  Run(0.6F);
  EXPECT_TRUE(Panel().IsNotifyShown());
  // The alpha is compared across a single frame, since a blinking sprite changes it in each step.
  const float alpha = Widget<engine::Sprite>("btnQuest/sprQuestNotify").GetAlpha();
  Frame();
  EXPECT_NE(Widget<engine::Sprite>("btnQuest/sprQuestNotify").GetAlpha(), alpha) << "it blinks";

  EXPECT_EQ(Panel().ClaimDailyQuest(2), QuestClaim::e_Claimed);
  Run(2.6F);
  EXPECT_FALSE(Panel().IsNotifyShown()) << "gone within a check of the last claim";
}

// A row's number is its index plus 1001 for achievements and plus 2001 for daily quests, so
// QuestList_1008 is achievement 7.
TEST_F(QuestsScene, RowsShowProgressUnclampedTheClaimAndWhatWasClaimed) {
  Board().GetAchieve(0).SetCurCondition(4);  // four level-7 cars raced at once
  Board().GetDailyQuest(0).SetCurCondition(12);
  Reach(Board().GetAchieve(7));
  Board().GetAchieve(7).SetAcquired(true);
  Tap("btnQuest");
  EXPECT_TRUE(Panel().IsQuest());
  EXPECT_TRUE(Context().GetPanels().IsOpen(PANEL::e_QUESTS));

  // The label shows the raw count while the bar stops at full: 4 of 3 reads "(4/3)" and fills the
  // bar to 1.0. Below, 12 of 30 gives 0.4.
  EXPECT_EQ(Text("QuestList_1001/lbProgress"), "(4/3)");
  EXPECT_EQ(Widget<engine::ValueBar>("QuestList_1001/sldProgress").GetValue(), 1.0F);
  // The button and its marker follow the quest's state: enabled at or past the target, disabled
  // short of it, and the button gone once the quest is claimed.
  EXPECT_TRUE(Widget<engine::Button>("QuestList_1001/btnAcquire").IsButtonEnabled());
  EXPECT_TRUE(Widget<engine::Sprite>("QuestList_1001/sprAcquireNotify").IsEnabled());

  EXPECT_EQ(Text("QuestList_2001/lbQuest"), "Merge cars 30 times");
  EXPECT_EQ(Text("QuestList_2001/lbProgress"), "(12/30)");
  EXPECT_FLOAT_EQ(Widget<engine::ValueBar>("QuestList_2001/sldProgress").GetValue(), 0.4F);
  EXPECT_FALSE(Widget<engine::Button>("QuestList_2001/btnAcquire").IsButtonEnabled());
  EXPECT_FALSE(Widget<engine::Sprite>("QuestList_2001/sprAcquireNotify").IsEnabled());

  EXPECT_FALSE(Object("QuestList_1008/btnAcquire").IsActiveSelf()) << "a claimed row has no button";
  EXPECT_TRUE(Widget<engine::Sprite>("QuestList_1008/sprClaimed").IsEnabled());
  EXPECT_EQ(Text("QuestList_1008/lbReward"), "+20");

  Tap("btnQuestClose");
  EXPECT_FALSE(Panel().IsQuest());
}

// A watched advert counts on the advert quest, and the open panel shows it.
TEST_F(QuestsScene, AWatchedAdvertShowsOnTheOpenPanel) {
  Tap("btnQuest");
  // Raised with the panel already open and read without a frame in between, so the row must be
  // redrawn by the event. The value 2 still counts as one advert.
  Context().GetEvents().Raise(PlayEvent::e_AdvertWatched, 2);
  EXPECT_EQ(Text("QuestList_2002/lbProgress"), "(1/5)");
}

}  // namespace
}  // namespace game
