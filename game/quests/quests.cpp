#include "game/quests/quests.h"

#include <charconv>
#include <string>

#include "engine/device/clock.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/presentation/message_box.h"
#include "game/presentation/notice_blink.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"
#include "game/quests/daily_reset.h"

namespace game {
namespace {

constexpr float kCheckPeriod = 2.5F;
constexpr int kAdvertQuest = 1;  // the daily quest of watched adverts

// The panel covers the board like the store, which is never open with it.
constexpr int kQuestDepth = 70;
constexpr int kButtonDepth = 60;
constexpr glm::vec3 kListPosition{0.0F, -185.0F, 0.0F};
constexpr glm::vec2 kListSize{660.0F, 460.0F};
constexpr float kRowHeight = 90.0F;

constexpr int kTextGemsReceived = 1009;
constexpr int kTextOK = 1033;
constexpr int kTextQuests = 1071;
constexpr int kTextDaily = 1072;
constexpr int kTextAchievements = 1073;

void AddHeading(engine::GameObject& panel, const char* name, float fY, int nFontSize, const std::string& text) {
  AddLabel(panel, name, {0.0F, fY, 0.0F}, {640.0F, 50.0F}, nFontSize, kQuestDepth + 2).SetText(text);
}

}  // namespace

Quests::Quests(PlayContext& context) : m_context(&context), m_QuestAddList(context) {
  context.GetEvents().Listen([this](const PlayEventInfo& info) { Hear(info); });
}

void Quests::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::Label* caption = nullptr;
  engine::Button& open =
      AddCaptionButton(uiRoot, "btnQuest", "lbQuestButton", {280.0F, 150.0F, 0.0F}, {150.0F, 70.0F}, kButtonDepth,
                       caption);
  caption->SetText(m_context->GetText(kTextQuests));
  caption->SetFontSize(28);
  open.SetOnPress([this] { OnPressQuest(); });
  m_sprQuestNotify =
      &AddSprite(open.GetGameObject(), "sprQuestNotify", "quest_notify", {54.0F, 28.0F, 0.0F}, {38.0F, 38.0F},
                 kButtonDepth + 2);
  m_sprQuestNotify->SetEnabled(false);

  engine::GameObject& panel = AddPanel(uiRoot, "objQuest", "sprQuestBack", kQuestDepth);
  m_objQuest = &panel;
  AddSprite(panel, "sprQuestBG", "store_bg", {0.0F, 0.0F, 0.0F}, {700.0F, 1180.0F}, kQuestDepth + 1);
  AddHeading(panel, "lbQuestTitle", 530.0F, 40, m_context->GetText(kTextQuests));
  AddHeading(panel, "lbDailyTitle", 420.0F, 28, m_context->GetText(kTextDaily));
  AddHeading(panel, "lbAchieveTitle", 75.0F, 28, m_context->GetText(kTextAchievements));
  m_objQuestGrid =
      &AddScrollGrid(panel, "svQuestList", "objQuestGrid", kListPosition, kListSize, kRowHeight, kQuestDepth + 1);
  m_QuestAddList.BuildSceneObjects(
      panel, *m_objQuestGrid, [this](const engine::Button& button) { OnPressDayQuestAcquire(button); },
      [this](const engine::Button& button) { OnPressAchieveAcquire(button); });
  AddCloseButton(panel, "btnQuestClose", "lbQuestClose", {0.0F, -510.0F, 0.0F}, kQuestDepth + 2,
                 m_context->GetText(kTextOK), caption)
      .SetOnPress([this] { OnPressQuestClose(); });
}

// Quests that stood fresh lose nothing, so their new day reaches the file
// with the next save: a new player's first start saves once, before the
// play is counted. Progress and claims reach the file only with a save,
// which then holds the new day too, so no day is reset twice.
void Quests::InitDayQuest() {
  Account& account = m_context->GetAccount();
  const engine::DateTime now = m_context->GetEngine().GetClock().Now();
  if (!IsNewQuestDay(account.m_tQuestDate, now)) return;
  if (ResetDailyQuests(account, now)) m_context->SaveGame();
}

void Quests::UpdateQuest(float fDeltaTime) {
  m_fQuestCheckTime += fDeltaTime;
  if (m_fQuestCheckTime > kCheckPeriod) {
    m_fQuestCheckTime = 0.0F;
    m_sprQuestNotify->SetEnabled(HasReward());
  }
  if (m_sprQuestNotify->IsEnabled()) BlinkNotice(*m_sprQuestNotify, m_bQuestNotifyBlink, fDeltaTime, m_context->GetRegistry().IsReducedMotion());
  m_QuestAddList.UpdateNotify(fDeltaTime);
}

bool Quests::HasReward() const {
  const Ledger& ledger = m_context->GetLedger();
  const auto waiting = [](const QuestRecord& quest) { return !quest.GetAcquired() && quest.IsCondition(); };
  for (int i = 0; i < Contents::MAX_QUESTLIST; ++i) {
    if (waiting(ledger.GetAchieve(i))) return true;
  }
  for (int i = 0; i < Contents::MAX_DAYQUEST; ++i) {
    if (waiting(ledger.GetDailyQuest(i))) return true;
  }
  return false;
}

bool Quests::IsNotifyShown() const { return m_sprQuestNotify->IsEnabled(); }

// The achievement rows are made the first time the panel opens; every
// opening shows the ledger as it is now.
void Quests::OnPressQuest() {
  m_objQuest->SetActive(true);
  m_context->GetPanels().Open(PANEL::e_QUESTS);
  if (m_QuestAddList.IsAchieveList() == nullptr) m_QuestAddList.InitAchieveList();
  m_QuestAddList.SetAchieveList();
  m_QuestAddList.SetDailyQuestList();
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

void Quests::OnPressQuestClose() {
  m_objQuest->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_QUESTS);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIClose, false);
}

bool Quests::IsQuest() const { return m_context->GetPanels().IsOpen(PANEL::e_QUESTS); }

int Quests::RowQuestID(const engine::Button& button) {
  const engine::GameObject* row = button.GetGameObject().GetParent();
  const engine::Label* id = row != nullptr ? FindPart<engine::Label>(*row, "lbQuestID") : nullptr;
  if (id == nullptr) return 0;
  const std::string& text = id->GetText();
  int nID = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), nID);
  return error == std::errc{} && end == text.data() + text.size() ? nID : 0;
}

void Quests::OnPressDayQuestAcquire(const engine::Button& button) { ClaimDailyQuest(RowQuestID(button) - kFirstDailyID); }

void Quests::OnPressAchieveAcquire(const engine::Button& button) { ClaimAchieve(RowQuestID(button) - kFirstAchieveID); }

QuestClaim Quests::ClaimDailyQuest(int nIndex) {
  if (nIndex < 0 || nIndex >= Contents::MAX_DAYQUEST) return QuestClaim::e_NoSuchQuest;
  DailyQuest& quest = m_context->GetLedger().GetDailyQuest(nIndex);
  const QuestClaim claim = Claim(quest);
  if (claim != QuestClaim::e_Claimed) return claim;
  m_QuestAddList.SetDailyQuestList();
  AnnounceReward(quest.GetReward());
  return claim;
}

QuestClaim Quests::ClaimAchieve(int nIndex) {
  if (nIndex < 0 || nIndex >= Contents::MAX_QUESTLIST) return QuestClaim::e_NoSuchQuest;
  Achieve& quest = m_context->GetLedger().GetAchieve(nIndex);
  const QuestClaim claim = Claim(quest);
  if (claim != QuestClaim::e_Claimed) return claim;
  m_QuestAddList.SetAchieveList();
  AnnounceReward(quest.GetReward());
  return claim;
}

// The claim is in the file at once: a restart cannot pay it again.
void Quests::AnnounceReward(int nReward) const {
  const std::string reward = std::to_string(nReward);
  m_context->GetMessageBox().SetMessageBox(true, MessageBoxType::e_GEM, reward + m_context->GetText(kTextGemsReceived),
                                           reward, MESSAGE_TYPE::e_None);
  m_context->SaveGame();
}

// The claim is marked before the gems are added, and a second press finds
// it marked: two presses in one frame pay once.
QuestClaim Quests::Claim(QuestRecord& quest) {
  if (quest.GetAcquired()) return QuestClaim::e_AlreadyClaimed;
  if (!quest.IsCondition()) return QuestClaim::e_NotReached;
  quest.SetAcquired(true);
  m_context->GetAccount().AddFreeCash(quest.GetReward());
  return QuestClaim::e_Claimed;
}

// A watched advert counts on the advert quest (the progress hears it first);
// its row shows the new count while the quest is unclaimed.
void Quests::Hear(const PlayEventInfo& info) {
  if (info.eEvent != PlayEvent::e_AdvertWatched) return;
  if (!m_context->GetLedger().GetDailyQuest(kAdvertQuest).GetAcquired()) m_QuestAddList.SetDailyQuestList();
}

}  // namespace game
