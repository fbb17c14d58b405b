#pragma once

#include <array>
#include <functional>

#include "game/data/contents.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Resources;
class Sprite;
class ValueBar;
}  // namespace engine

namespace game {

class PlayContext;
struct QuestRecord;

// The quest row asset "UI/QuestList".
void RegisterQuestListResources(engine::Resources& resources);

// The quest panel's list: the eleven achievement rows, made from the row
// asset under the scrolling grid the first time the panel opens, and the
// three daily rows, which stand in the panel from the start. A row shows the
// quest's text, its progress against its target as a number and a bar, the
// reward, and a claim button that takes a press once the target is reached
// (its notice blinks then) and is gone once the reward is claimed.
class QuestAddList {
 public:
  static constexpr int kAchieveRows = Contents::MAX_QUESTLIST;
  static constexpr int kDailyRows = Contents::MAX_DAYQUEST;
  using ClaimHandler = std::function<void(const engine::Button&)>;

  explicit QuestAddList(PlayContext& context) : m_context(&context) {}

  // The daily rows at their places in the panel, and the grid that the
  // achievement rows go into; each row's claim button calls its handler.
  void BuildSceneObjects(engine::GameObject& panel, engine::GameObject& achieveGrid, ClaimHandler onDailyClaim,
                         ClaimHandler onAchieveClaim);

  // Builds the achievement rows and fills both lists from the ledger.
  void InitAchieveList();
  void InitDailyQuestList();
  // Refreshes the rows from the ledger.
  void SetAchieveList();
  void SetDailyQuestList();
  // The first achievement row, or null before the list is built.
  engine::GameObject* IsAchieveList() const { return m_objAchieveList[0]; }
  // The blink of the rows' claim notices, daily rows first.
  void UpdateNotify(float fDeltaTime);

 private:
  struct QuestRow {
    engine::Label* lbQuest = nullptr;
    engine::Label* lbQuestID = nullptr;
    engine::Label* lbProgress = nullptr;
    engine::Label* lbReward = nullptr;
    engine::ValueBar* sldProgress = nullptr;
    engine::Button* btnAcquire = nullptr;
    engine::Sprite* sprNotify = nullptr;
    engine::Sprite* sprClaimed = nullptr;
  };
  static QuestRow FindParts(engine::GameObject& row, const ClaimHandler& onClaim);
  void AddAchieveList(int nIndex);
  void SetQuest(const QuestRow& row, const QuestRecord& quest) const;

  std::array<engine::GameObject*, kAchieveRows> m_objAchieveList{};
  std::array<engine::GameObject*, kDailyRows> m_objDayQuest{};
  std::array<QuestRow, kAchieveRows> m_achieveRows{};
  std::array<QuestRow, kDailyRows> m_dailyRows{};
  std::array<bool, kAchieveRows> m_bAchieveNotifyBlink{};
  std::array<bool, kDailyRows> m_bDayQuestNotifyBlink{};
  engine::GameObject* m_objAchieveGrid = nullptr;
  ClaimHandler m_onAchieveClaim;
  PlayContext* m_context;
};

}  // namespace game
