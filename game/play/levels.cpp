/*
 * Raises the player's level and pays for it in two separate steps. The periodic check fills the
 * experience bar, and on a full bar it raises the level and sets a flag; the second update waits
 * with that flag until no full-screen merge is showing, then opens the panel and pays the reward.
 * The scene objects must be built first, since both steps use the widgets without checking them.
 */
#include "game/play/levels.h"

#include <cstdint>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/play/merging.h"
#include "game/play/parking_lot.h"
#include "game/presentation/caption_texts.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr float kCheckPeriod = 0.35F;
constexpr int kLevelUpText = 1007;
constexpr float kRewardRow = -290.0F;

// What a new level pays, and where its icons stand: 0 the gems, 1 the track
// place, 2 the parking slot. Up to level 9 the lot grows; level 9 shows no
// track icon, yet grants the place all the same.
struct Reward {
  int nGems = 0;
  bool bGrowLot = false;
  std::array<bool, Levels::kRewards> bShown{};
  std::array<float, Levels::kRewards> fIconX{};
};

// Takes the level just reached, not the one left: reaching 29 pays 5 gems, reaching 30 pays 10.
Reward RewardOf(int nLevel) {
  if (nLevel <= 8) return {3, true, {true, true, true}, {-200.0F, 0.0F, 200.0F}};
  // Two icons stand closer to the middle than three. bGrowLot covers the slot and the track place
  // together, so the place needs no icon to be granted.
  if (nLevel == 9) return {3, true, {true, false, true}, {-120.0F, 0.0F, 120.0F}};
  if (nLevel < 30) return {5, false, {true, false, false}, {0.0F, 0.0F, 0.0F}};
  return {10, false, {true, false, false}, {0.0F, 0.0F, 0.0F}};
}

constexpr int kPanelDepth = 160;
constexpr int kCloseCaptionText = 1033;
constexpr glm::vec2 kLineSize{600.0F, 60.0F};
constexpr const char* kRewardIcons[Levels::kRewards] = {"ingame_gemcoins", "ingame_trackplace", "ingame_parkingslot"};

}  // namespace

// Reads its captions through m_context, which must be set by then.
void Levels::BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& topBar) {
  AddSprite(topBar, "sprLevelBadge", "ui_level_badge", {-300.0F, 505.0F, 0.0F}, {64.0F, 64.0F}, 49);
  m_lbLevel = &AddLabel(topBar, "lbLevel", {-300.0F, 505.0F, 0.0F}, {56.0F, 44.0F}, 28, 50);
  m_sprExp = &AddSprite(topBar, "sprExp", "ui_exp_bar", {-110.0F, 505.0F, 0.0F}, {260.0F, 24.0F}, 50);

  constexpr int depth = kPanelDepth;
  engine::GameObject& panel = AddPanel(uiRoot, "objLevelUp", "sprLevelUpBack", depth);
  m_objLevelUp = &panel;
  AddPanelPlate(panel, "sprLevelUpBG", {0.0F, -110.0F, 0.0F}, {640.0F, 920.0F}, depth);
  AddPanelTitle(panel, "lbLevelUpTitle", m_context->GetText(CaptionText::LEVEL_UP_TITLE), 350.0F, depth + 1);
  m_lbLevelUpLv = &AddLabel(panel, "lbLevelUpLv", {0.0F, 200.0F, 0.0F}, kLineSize, 72, depth + 1);
  m_lbLevelUpMessage = &AddLabel(panel, "lbLevelUpMessage", {0.0F, 60.0F, 0.0F}, kLineSize, 32, depth + 1);
  for (std::size_t i = 0; i < kRewards; ++i) {
    // The icons all start at x = 0; PayReward spreads them out for the level at hand.
    engine::GameObject& reward = AddSprite(panel, IndexedName("objLevelUpReward", i), kRewardIcons[i],
                                           {0.0F, kRewardRow, 0.0F}, {120.0F, 120.0F}, depth + 1)
                                     .GetGameObject();
    m_objLevelUpReward[i] = &reward;
    // A child of its icon, so it moves and hides with it.
    m_lbLevelUpReward[i] =
        &AddLabel(reward, IndexedName("lbLevelUpReward", i), {0.0F, -95.0F, 0.0F}, {190.0F, 70.0F}, 26, depth + 2);
  }
  engine::Label* caption = nullptr;
  engine::Button& close = AddCloseButton(panel, "btnLevelUpClose", "lbLevelUpClose", {0.0F, -470.0F, 0.0F}, depth + 3,
                                         m_context->GetText(kCloseCaptionText), caption);
  // The button keeps this object's address, so the object must outlive any press.
  close.SetOnPress([this] { OnPressLevelUpClose(); });
}

// Acts only once more than 0.35 s have gathered, so the badge, the bar and a level gained can lag
// by that much.
void Levels::UpdateLevel(float fDeltaTime) {
  m_fLevelCheckTime += fDeltaTime;
  if (m_fLevelCheckTime <= kCheckPeriod) return;
  m_fLevelCheckTime = 0.0F;

  const Ledger& ledger = m_context->GetLedger();
  const int level = ledger.GetLevel();
  // The need of the current level alone, not a total since level 1, as LevelUp sets the experience
  // back to 0.
  const std::int64_t need = m_context->GetRegistry().GetMaxExp(level);
  m_lbLevel->SetText(std::to_string(level));
  // A level outside the table (a damaged file) has no need to fill.
  if (need <= 0) {
    // Returning here also avoids a division by zero and keeps such a level from rising.
    m_sprExp->SetFillAmount(0.0F);
    return;
  }
  // Divided in double, compared in single precision: near the top of the
  // curve a few hundred points short already read as a full bar.
  const auto fill = static_cast<float>(static_cast<double>(ledger.GetExp()) / static_cast<double>(need));
  m_sprExp->SetFillAmount(fill);
  // At the top level the bar stays full and nothing more is gained.
  if (fill < 1.0F || level >= Contents::MAX_LEVEL) return;
  LevelUp();
}

// One level per check: experience past the need is dropped.
void Levels::LevelUp() {
  Ledger& ledger = m_context->GetLedger();
  // Raised before the event goes out, so a listener that reads the ledger finds the new level.
  ledger.AddLevel();
  ledger.SetExp(0);
  // Only asks for the panel; UpdateLevelUpEvent opens it and pays.
  m_bFullScreeLevelUpEvent = true;
  m_lbLevelUpLv->SetText(std::to_string(ledger.GetLevel()));
  m_context->GetEvents().Raise(PlayEvent::e_LevelReached, ledger.GetLevel());
  m_context->SaveGameUnlessTutorial();
}

// Does nothing until LevelUp has set the flag. While a merge fills the screen the flag stays set,
// so the panel is delayed and not lost.
void Levels::UpdateLevelUpEvent() {
  if (!m_bFullScreeLevelUpEvent || m_merging->IsFullScreenMergeEvent()) return;
  m_objLevelUp->SetActive(true);
  m_bActiveLevelUp = true;
  // The level comes from the ledger, where LevelUp has already raised it.
  PayReward(m_context->GetLedger().GetLevel());
  m_lbLevelUpMessage->SetText(m_context->GetText(kLevelUpText));
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndLevelup, false);
  // Cleared in the same call that pays, or the next update would pay again.
  m_bFullScreeLevelUpEvent = false;
  // The reward is in the ledger now; a save here keeps it from being lost
  // with the scene.
  m_context->SaveGameUnlessTutorial();
}

// Sets up the icons and books the reward in one go, so it must run once for each panel shown.
void Levels::PayReward(int nLevel) {
  const Reward reward = RewardOf(nLevel);
  for (std::size_t i = 0; i < kRewards; ++i) {
    m_objLevelUpReward[i]->SetActive(reward.bShown[i]);
    // A hidden icon keeps its old place, which the next level that shows it sets anew.
    if (reward.bShown[i]) m_objLevelUpReward[i]->SetLocalPosition({reward.fIconX[i], kRewardRow, 0.0F});
  }
  if (reward.bGrowLot) {
    // The ledger's track count and the parking lot grow as a pair.
    m_context->GetLedger().AddTrackCount(1);
    m_parkingLot->AddParkingSlot();
  }
  // All three texts are written each time; those of hidden icons are simply not seen.
  m_lbLevelUpReward[0]->SetText(RewardText(reward.nGems, CaptionText::REWARD_GEMS));
  m_lbLevelUpReward[1]->SetText(RewardText(1, CaptionText::REWARD_TRACK_PLACE));
  m_lbLevelUpReward[2]->SetText(RewardText(1, CaptionText::REWARD_SLOT));
  // Gems go to the account, whereas the track place above went to the ledger.
  m_context->GetAccount().AddFreeCash(reward.nGems);
}

std::string Levels::RewardText(int nAmount, int nWhatText) const {
  // Number and text are joined without a space, so any gap has to come from the text.
  return "+" + std::to_string(nAmount) + m_context->GetText(nWhatText);
}

// Closing takes no part in the payment, which was made when the panel opened.
void Levels::OnPressLevelUpClose() {
  m_objLevelUp->SetActive(false);
  m_bFullScreeLevelUpEvent = false;
  m_bActiveLevelUp = false;
}

}  // namespace game
