/*
 * Shows daily quests and achievements as rows of one shared layout. BuildSceneObjects comes first:
 * it makes the daily rows and keeps the grid and claim handler that InitAchieveList needs for the
 * achievement rows. FindParts stores pointers to a row's widgets, and SetQuest writes a ledger
 * record into them, both at first and on each refresh. UpdateNotify then blinks the notices that
 * SetQuest has enabled.
 */
#include "game/quests/quest_list.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/value_bar.h"
#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"
#include "game/presentation/notice_blink.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// Achievement rows are instantiated under this name, while daily rows call the same builder
// directly, so both kinds have the same parts.
constexpr const char* kRowAsset = "UI/QuestList";
// A row is 84 high, which leaves a gap of 6 units between neighbours.
constexpr float kRowHeight = 90.0F;
constexpr int kClaimText = 1070;
// Rows lie on the quest panel, which stands at depth 70.
constexpr int kRowDepth = 72;
// The daily rows stand in the panel's upper half, one under the other.
constexpr float kFirstDailyRowY = 330.0F;

// A row of 640 × 84 units: the quest's text over its bar and progress on the
// left, the gem reward in the middle, the claim button on the right with its
// notice over it, and the mark that stands in the button's place once the
// reward is claimed. The id label is kept, not shown: a claim reads it.
void BuildQuestRow(engine::GameObject& root) {
  constexpr int depth = kRowDepth;
  // The part names here must match those that FindParts asks for, since RowPart stops the program
  // on a missing one.
  AddSprite(root, "sprRowBack", "quest_row_bg", {0.0F, 0.0F, 0.0F}, {640.0F, 84.0F}, depth);
  AddLabel(root, "lbQuest", {-95.0F, 16.0F, 0.0F}, {410.0F, 36.0F}, 22, depth + 1)
      .SetAlignment(engine::TextAlignment::Left);
  AddLabel(root, "lbQuestID", {0.0F, 0.0F, 0.0F}, {10.0F, 10.0F}, 10, depth + 1).SetEnabled(false);
  AddLabel(root, "lbProgress", {60.0F, -20.0F, 0.0F}, {100.0F, 28.0F}, 20, depth + 1);
  AddLabel(root, "lbReward", {172.0F, 0.0F, 0.0F}, {70.0F, 40.0F}, 24, depth + 1)
      .SetAlignment(engine::TextAlignment::Left);
  auto& bar = root.AddChild("sldProgress").AddComponent<engine::ValueBar>();
  bar.GetGameObject().SetLocalPosition({-160.0F, -20.0F, 0.0F});
  bar.SetSize({280.0F, 18.0F});
  bar.SetDepth(depth + 1);
  AddSprite(root, "sprGem", "coin_gem", {116.0F, 0.0F, 0.0F}, {36.0F, 36.0F}, depth + 1);
  engine::Label* caption = nullptr;
  AddCaptionButton(root, "btnAcquire", "lbAcquire", {255.0F, 0.0F, 0.0F}, {116.0F, 64.0F}, depth + 1, caption);
  caption->SetFontSize(24);
  // The button stands at depth + 1 and its caption at depth + 2, so the notice needs depth + 3 to
  // lie over both.
  AddSprite(root, "sprAcquireNotify", "quest_claim_notice", {255.0F, 0.0F, 0.0F}, {132.0F, 80.0F}, depth + 3);
  AddSprite(root, "sprClaimed", "quest_claimed", {255.0F, 0.0F, 0.0F}, {60.0F, 60.0F}, depth + 1);
}

float Progress(const QuestRecord& quest) {
  // A quest that asks for nothing counts as full, which also avoids a division by zero. Otherwise
  // 3 of 5 gives 0.6; the casts keep the division from being done in integers.
  if (quest.GetCondition() <= 0) return 1.0F;
  return static_cast<float>(quest.GetCurCondition()) / static_cast<float>(quest.GetCondition());
}

}  // namespace

// This must run before InitAchieveList, which creates its rows by the registered name.
void RegisterQuestListResources(engine::Resources& resources) { resources.Register(kRowAsset, BuildQuestRow); }

QuestAddList::QuestRow QuestAddList::FindParts(engine::GameObject& row, const ClaimHandler& onClaim) {
  QuestRow parts{&RowPart<engine::Label>(row, "lbQuest"),          &RowPart<engine::Label>(row, "lbQuestID"),
                 &RowPart<engine::Label>(row, "lbProgress"),       &RowPart<engine::Label>(row, "lbReward"),
                 &RowPart<engine::ValueBar>(row, "sldProgress"),   &RowPart<engine::Button>(row, "btnAcquire"),
                 &RowPart<engine::Sprite>(row, "sprAcquireNotify"), &RowPart<engine::Sprite>(row, "sprClaimed")};
  const engine::Button& button = *parts.btnAcquire;
  // The handler is copied into the lambda, so one handler can serve many rows. The reference binds
  // to the button in the scene, not to the local `parts`, and so outlives this call.
  parts.btnAcquire->SetOnPress([onClaim, &button] { onClaim(button); });
  // The notice stays off until SetQuest finds a finished, unclaimed quest.
  parts.sprNotify->SetEnabled(false);
  return parts;
}

void QuestAddList::BuildSceneObjects(engine::GameObject& panel, engine::GameObject& achieveGrid,
                                     ClaimHandler onDailyClaim, ClaimHandler onAchieveClaim) {
  m_objAchieveGrid = &achieveGrid;
  // The achievement handler is stored because those rows are made later; the daily one is used up
  // in the loop below.
  m_onAchieveClaim = std::move(onAchieveClaim);
  const std::string claim = m_context->GetText(kClaimText);
  for (int index = 0; index < kDailyRows; ++index) {
    const auto at = static_cast<std::size_t>(index);
    engine::GameObject& row = panel.AddChild("QuestList_" + std::to_string(2001 + index));
    // The first row stands at 330, the second at 240, and so on down. The quest's own texts are
    // still missing here; SetDailyQuestList fills them in.
    row.SetLocalPosition({0.0F, kFirstDailyRowY - kRowHeight * static_cast<float>(index), 0.0F});
    BuildQuestRow(row);
    RowPart<engine::Label>(row, "btnAcquire/lbAcquire").SetText(claim);
    m_objDayQuest[at] = &row;
    m_dailyRows[at] = FindParts(row, onDailyClaim);
  }
}

// Every call adds new rows to the grid and removes none, so this is for the first filling; later
// changes go through SetAchieveList, which reuses the rows.
void QuestAddList::InitAchieveList() {
  for (int index = 0; index < kAchieveRows; ++index) AddAchieveList(index);
  LayOutList(*m_objAchieveGrid);
}

// The daily rows already exist from BuildSceneObjects, so starting them is the same as refreshing
// them.
void QuestAddList::InitDailyQuestList() { SetDailyQuestList(); }

void QuestAddList::AddAchieveList(int nIndex) {
  engine::GameObject* object =
      m_context->GetEngine().GetResources().Instantiate(kRowAsset, m_context->GetScene(), m_objAchieveGrid);
  if (object == nullptr) return;
  const Achieve& quest = m_context->GetLedger().GetAchieve(nIndex);
  object->SetName("QuestList_" + std::to_string(quest.GetID()));
  // This is a provisional place, row by row downwards; LayOutList arranges the rows on the grid
  // once they are all in.
  object->SetLocalPosition({0.0F, -kRowHeight * static_cast<float>(nIndex), 0.0F});
  RowPart<engine::Label>(*object, "btnAcquire/lbAcquire").SetText(m_context->GetText(kClaimText));
  const auto index = static_cast<std::size_t>(nIndex);
  m_objAchieveList[index] = object;
  m_achieveRows[index] = FindParts(*object, m_onAchieveClaim);
  SetQuest(m_achieveRows[index], quest);
}

void QuestAddList::SetAchieveList() {
  // SetQuest uses the row's widgets without testing them, so a refresh is skipped while there is
  // no achievement list.
  if (IsAchieveList() == nullptr) return;
  const Ledger& ledger = m_context->GetLedger();
  for (int index = 0; index < kAchieveRows; ++index) {
    SetQuest(m_achieveRows[static_cast<std::size_t>(index)], ledger.GetAchieve(index));
  }
}

// There is no such test here: BuildSceneObjects must have made the daily rows before this is
// called.
void QuestAddList::SetDailyQuestList() {
  const Ledger& ledger = m_context->GetLedger();
  for (int index = 0; index < kDailyRows; ++index) {
    SetQuest(m_dailyRows[static_cast<std::size_t>(index)], ledger.GetDailyQuest(index));
  }
}

// A claimed row still shows what it paid; the button goes and the mark
// stands in its place.
void QuestAddList::SetQuest(const QuestRow& row, const QuestRecord& quest) const {
  const DataManager& registry = m_context->GetRegistry();
  const QuestData& quests = registry.GetQuestData();
  const int nID = quest.GetID();
  const Text text = registry.IsKorean() ? quests.GetComment_kr(nID) : quests.GetComment(nID);
  // A quest without a comment in the chosen language gets an empty text.
  row.lbQuest->SetText(text.value_or(std::string()));
  row.lbQuestID->SetText(std::to_string(nID));
  row.lbProgress->SetText("(" + std::to_string(quest.GetCurCondition()) + "/" + std::to_string(quest.GetCondition()) +
                          ")");
  row.lbReward->SetText("+" + std::to_string(quest.GetReward()));
  row.sldProgress->SetValue(Progress(quest));
  const bool complete = quest.IsCondition();
  // An unfinished quest shows a disabled button, a finished one an enabled button under its
  // notice, and a claimed one only the mark.
  row.btnAcquire->SetButtonEnabled(complete);
  // Switching off the whole object takes the caption along. The notice is a sibling of the button,
  // not its child, so it needs its own switch below.
  row.btnAcquire->GetGameObject().SetActive(!quest.GetAcquired());
  row.sprNotify->SetEnabled(complete && !quest.GetAcquired());
  row.sprClaimed->SetEnabled(quest.GetAcquired());
}

// Each row has its own blink direction, so notices that appeared at different times keep their own
// rhythm. A step of 0.1 s moves the alpha by 0.2. With reduced motion the call still has to be
// made, as it is what sets the notice to full alpha.
void QuestAddList::UpdateNotify(float fDeltaTime) {
  const bool bStill = m_context->GetRegistry().IsReducedMotion();
  for (std::size_t i = 0; i < m_dailyRows.size(); ++i) {
    // Disabled notices are passed over and keep their alpha and direction until they are enabled
    // again.
    if (m_dailyRows[i].sprNotify != nullptr && m_dailyRows[i].sprNotify->IsEnabled()) {
      BlinkNotice(*m_dailyRows[i].sprNotify, m_bDayQuestNotifyBlink[i], fDeltaTime, bStill);
    }
  }
  for (std::size_t i = 0; i < m_achieveRows.size(); ++i) {
    if (m_achieveRows[i].sprNotify != nullptr && m_achieveRows[i].sprNotify->IsEnabled()) {
      BlinkNotice(*m_achieveRows[i].sprNotify, m_bAchieveNotifyBlink[i], fDeltaTime, bStill);
    }
  }
}

}  // namespace game
