// A change of language while the game runs: every caption on the screen in
// the new language at once, and the player's game as it was.
#include "game/scene/language_change.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/headless/memory_file_store.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"
#include "game/title/title.h"
#include "game/title/title_scene.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

constexpr auto kKorean = static_cast<std::int32_t>(SystemLanguage::Korean);
constexpr auto kEnglish = static_cast<std::int32_t>(SystemLanguage::English);

// What of the account a reload must keep, board and purse.
struct Holding {
  std::int64_t nGold = 0;
  std::int64_t nGems = 0;
  std::int32_t nLevel = 0;
  std::int64_t nExp = 0;
  std::vector<ParkingZone> slots;  // cars, boxes, the cars on the track
  bool operator==(const Holding&) const = default;
};

Holding HoldingOf(Account& account) {
  Ledger& ledger = ActiveLedger(account);
  Holding holding{ledger.GetGold(), account.GetCash() + account.GetFreeCash(), ledger.GetLevel(), ledger.GetExp(), {}};
  for (int i = 0; i < Contents::MAX_PARKZONE; ++i) holding.slots.push_back(ledger.GetParkingZone(i));
  return holding;
}

class LanguageChangeTest : public PlayScene {
 protected:
  // The play scene is built again at the end of the next frame, and starts
  // with the one after.
  void ChangeInPlay(std::int32_t nLanguage) {
    ASSERT_TRUE(ChangeLanguage(Engine(), nLanguage));
    Frame();
    Frame();
  }
  std::shared_ptr<Account> SavedAccount() {
    return ReadSaveFile(session->GetPlatform().GetFiles(), Save::FILE).account;
  }

  // The captions on the screen, by what they say.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    const engine::DrawList list = engine::DrawList::Build(Scene());
    for (const engine::DrawItem& item : list.Items()) {
      const auto* label = dynamic_cast<const engine::Label*>(item.widget);
      if (label != nullptr && !label->GetText().empty()) captions.push_back(label->GetText());
    }
    return captions;
  }
  // Those that are a whole sentence of the table in the other language than
  // `bKorean`, and how many are one in that language.
  void CountCaptions(bool bKorean, std::vector<std::string>& foreign, int& nOwn) {
    std::set<std::string> own;
    std::set<std::string> other;
    for (const TextLayers& row : Registry().GetTextData().Rows()) {
      if (!row.strComment || !row.strComment_kr || *row.strComment == *row.strComment_kr) continue;
      (bKorean ? own : other).insert(*row.strComment_kr);
      (bKorean ? other : own).insert(*row.strComment);
    }
    nOwn = 0;
    for (const std::string& caption : Captions()) {
      if (other.contains(caption)) foreign.push_back(caption);
      if (own.contains(caption)) ++nOwn;
    }
  }
  void ExpectCaptionsIn(bool bKorean, int nAtLeast = 4) {
    std::vector<std::string> foreign;
    int nOwn = 0;
    CountCaptions(bKorean, foreign, nOwn);
    EXPECT_TRUE(foreign.empty()) << "left in the other language: " << testing::PrintToString(foreign);
    EXPECT_GE(nOwn, nAtLeast) << "the screen shows sentences of the table";
  }
};

TEST_F(LanguageChangeTest, TheBoardComesBackInTheNewLanguageWithNothingLostOrDoubled) {
  StartSettled();
  Commands().FinishTutorial();
  ASSERT_TRUE(Commands().GrantGold(123456).IsDone());
  ASSERT_TRUE(Commands().GrantGems(40).IsDone());
  Park({{0, 1003}, {1, 1003}, {4, 1001}});
  PutOnTrack(2, 1005);
  Run(1.0F);  // the gold counted, the race car on its way
  Tap("btnStoreOpen");
  ASSERT_TRUE(Context().GetPanels().IsOpen(PANEL::e_STORE));
  const Holding before = HoldingOf(Live());
  ExpectCaptionsIn(false);

  ChangeInPlay(kKorean);

  EXPECT_EQ(Live().m_eLanguageOption, kKorean);
  EXPECT_FALSE(Context().GetPanels().IsOpen(PANEL::e_STORE)) << "a new scene, its panels closed";
  EXPECT_FALSE(Manager().GetOfflineIncome().IsOffered()) << "saved just now: no time away";
  EXPECT_EQ(HoldingOf(Live()), before);
  ASSERT_NE(Manager().GetRaceTrack().GetRaceCar(2), nullptr) << "the car on the track races again";
  const std::shared_ptr<Account> saved = SavedAccount();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->m_eLanguageOption, kKorean);
  EXPECT_EQ(HoldingOf(*saved), before);
  Run(1.0F);
  EXPECT_EQ(Money().GetCountedGold(), before.nGold) << "the counter counts the same gold up, once";
  ExpectCaptionsIn(true);

  ChangeInPlay(kEnglish);
  ExpectCaptionsIn(false);
  EXPECT_EQ(HoldingOf(Live()).slots, before.slots);
}

// The tutorial's board is never saved, so the file takes only the language,
// and the scene starts the tutorial again from the save, as any start
// during the tutorial does: its starting gold is granted once, not twice.
TEST_F(LanguageChangeTest, DuringTheTutorialOnlyTheLanguageReachesTheSave) {
  StartSettled();
  ASSERT_TRUE(Context().GetTutorial().IsRunning());
  const std::shared_ptr<Account> first = SavedAccount();
  ASSERT_NE(first, nullptr);
  Park({{0, 1001}});

  ChangeInPlay(kKorean);

  const std::shared_ptr<Account> saved = SavedAccount();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->m_eLanguageOption, kKorean);
  EXPECT_EQ(HoldingOf(*saved), HoldingOf(*first));
  EXPECT_TRUE(Context().GetTutorial().IsRunning());
  Run(1.0F);
  EXPECT_EQ(Money().GetCountedGold(), 20000);
  EXPECT_EQ(Zone(0).GetID(), 0);
  ExpectCaptionsIn(true);
}

// The title only reads the file, and writes its two captions anew in place;
// a new player's first start still comes, in the language chosen.
TEST_F(LanguageChangeTest, TheTitleSpeaksTheNewLanguageAndANewPlayerStartsInIt) {
  NewGame();
  ASSERT_TRUE(Engine().LoadSceneNow(TITLE_SCENE));
  Run(3.2F);  // the prompt shows
  ASSERT_TRUE(Object("lbTouchtoStart").IsActiveSelf());
  ExpectCaptionsIn(false, 2);
  Title* title = Scene().Find("UI Root")->GetComponent<Title>();

  ASSERT_TRUE(ChangeLanguage(Engine(), kKorean));

  EXPECT_EQ(Scene().Find("UI Root")->GetComponent<Title>(), title) << "the title goes on where it was";
  ExpectCaptionsIn(true, 2);
  EXPECT_FALSE(Saved()) << "no file for a player who has not played";
  LoadPlayScene();
  EXPECT_EQ(Live().GetFreeCash(), 25) << "the first start's grant";
  ExpectCaptionsIn(true);
  EXPECT_EQ(SavedAccount()->m_eLanguageOption, kKorean);

  Commands().FinishTutorial();
  ASSERT_TRUE(Commands().GrantGold(5000).IsDone());
  ASSERT_TRUE(Engine().LoadSceneNow(TITLE_SCENE));
  const Holding before = HoldingOf(*SavedAccount());
  ASSERT_TRUE(ChangeLanguage(Engine(), kEnglish));
  EXPECT_EQ(SavedAccount()->m_eLanguageOption, kEnglish);
  EXPECT_EQ(HoldingOf(*SavedAccount()), before);
  ExpectCaptionsIn(false, 1);
}

// The scene's new build waits while it holds what the account does not yet
// (an offline offer not taken) and comes once that is paid; boxes waiting for
// a free slot go with the scene and come back in the new one.
TEST_F(LanguageChangeTest, TheNewBuildWaitsUntilWhatTheSceneHoldsIsPaid) {
  StartSettled();
  Commands().FinishTutorial();
  Park({{0, 1001}, {1, 1002}, {2, 1003}, {3, 1004}});
  ASSERT_TRUE(Commands().DropBox(1005, 0).IsDone());
  ChangeInPlay(kKorean);
  Run(1.0F);
  EXPECT_FALSE(Manager().IsRebuildWaiting()) << "a new scene";
  EXPECT_EQ(Manager().GetDropBoxes().CountPending(), 1) << "the waiting box came back";
  ASSERT_TRUE(Commands().ParkCar(2, 0).IsDone());
  Run(1.0F);
  EXPECT_EQ(Zone(2).GetBoxID(), 1005) << "the box landed in the new scene";
  ExpectCaptionsIn(true);

  // Away for an hour with a car racing: the next start offers the time's gold.
  PutOnTrack(3, 1004);
  Context().SaveGame();
  session->GetPlatform().Clock().Advance(3600.0);
  LoadPlayScene();
  ASSERT_TRUE(Manager().GetOfflineIncome().IsOffered());
  ChangeInPlay(kEnglish);
  EXPECT_TRUE(Manager().GetOfflineIncome().IsOffered()) << "the offer stays until it is taken";
  const std::int64_t held = Money().GetBalance();
  ASSERT_TRUE(Commands().TakeOffline(false).IsDone());
  const std::int64_t paid = Money().GetBalance();
  ASSERT_GT(paid, held);
  Run(0.5F);
  EXPECT_FALSE(Manager().IsRebuildWaiting());
  EXPECT_EQ(Board().GetGold(), paid);
  EXPECT_EQ(SavedAccount()->m_eLanguageOption, kEnglish);
  ExpectCaptionsIn(false);
}

// Nothing to do, and a save that cannot keep the language: the scene stays
// as it is, in the language it had.
TEST_F(LanguageChangeTest, TheSceneStaysWhenThereIsNothingToChangeOrTheSaveFails) {
  StartSettled();
  Commands().FinishTutorial();
  Tap("btnStoreOpen");
  EXPECT_FALSE(ChangeLanguage(Engine(), kEnglish)) << "English already";
  EXPECT_TRUE(Context().GetPanels().IsOpen(PANEL::e_STORE));

  dynamic_cast<engine::MemoryFileStore&>(session->GetPlatform().GetFiles()).SetFull(true);
  EXPECT_FALSE(ChangeLanguage(Engine(), kKorean));
  EXPECT_EQ(Live().m_eLanguageOption, kEnglish);
  EXPECT_EQ(Widget<engine::Label>("lbInstanceMsg").GetText(), Context().GetText(5001))
      << "the player hears of the full disk, in the language the game stays in";
  EXPECT_TRUE(Context().GetPanels().IsOpen(PANEL::e_STORE));
  ExpectCaptionsIn(false);
}

}  // namespace
}  // namespace game
