#pragma once

#include "game/quests/quest_list.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class PlayContext;
struct PlayEventInfo;
struct QuestRecord;

// What a claim came to. Only a reached, unclaimed quest pays.
enum class QuestClaim { e_Claimed, e_AlreadyClaimed, e_NotReached, e_NoSuchQuest };

// The quest panel of a play scene: the button that opens it with its notice,
// which blinks while a reward waits, the panel with the achievement and daily
// rows, the claims, and the daily reset at the scene start. Everything is
// the active ledger's: each mode keeps its own quests and claims, while the
// gems are the account's.
class Quests {
 public:
  static constexpr int kFirstAchieveID = 1001;
  static constexpr int kFirstDailyID = 2001;

  explicit Quests(PlayContext& context);

  // The quest button under the rank button, and the panel, closed.
  void BuildSceneObjects(engine::GameObject& uiRoot);

  // Scene start: the first start of a new calendar day starts the daily
  // quests again in every mode, and saves what that took back.
  void InitDayQuest();
  // Frame step: every 2.5 s the notice shows whether a reward waits in the
  // active ledger; the notices blink.
  void UpdateQuest(float fDeltaTime);

  void OnPressQuest();
  void OnPressQuestClose();
  [[nodiscard]] bool IsQuest() const;
  // A row's claim button: the quest is the one whose id the row shows.
  void OnPressDayQuestAcquire(const engine::Button& button);
  void OnPressAchieveAcquire(const engine::Button& button);
  // The claims themselves, by index: the reward goes to the free gems, the
  // message box tells it, the rows show it and the game is saved.
  QuestClaim ClaimDailyQuest(int nIndex);
  QuestClaim ClaimAchieve(int nIndex);

  // Whether the notice stands on the quest button.
  [[nodiscard]] bool IsNotifyShown() const;

 private:
  void Hear(const PlayEventInfo& info);
  QuestClaim Claim(QuestRecord& quest);
  void AnnounceReward(int nReward) const;
  [[nodiscard]] bool HasReward() const;
  static int RowQuestID(const engine::Button& button);

  PlayContext* m_context;
  engine::GameObject* m_objQuest = nullptr;
  engine::GameObject* m_objQuestGrid = nullptr;
  engine::Sprite* m_sprQuestNotify = nullptr;
  bool m_bQuestNotifyBlink = false;
  float m_fQuestCheckTime = 0.0F;
  QuestAddList m_QuestAddList;
};

}  // namespace game
