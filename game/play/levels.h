#pragma once

#include <array>
#include <string>

#include "game/data/contents.h"

namespace engine {
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class Merging;
class ParkingLot;
class PlayContext;

// The player's level and experience: a check every 0.35 s that shows both and
// raises the level by one once the experience fills the bar, and the panel
// that then presents and pays the level's reward, after any merge event.
//
// The last level has nowhere to go: a full bar there stays full, the
// experience is kept, and no panel and no reward follow.
class Levels {
 public:
  static constexpr int kRewards = Contents::MAX_REWARD;

  Levels(PlayContext& context, ParkingLot& parkingLot, const Merging& merging)
      : m_context(&context), m_parkingLot(&parkingLot), m_merging(&merging) {}

  // Builds the level and experience display on the top bar and the level-up
  // panel under the interface root, and wires them.
  void BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& topBar);

  // Frame steps, in this order.
  void UpdateLevel(float fDeltaTime);
  void UpdateLevelUpEvent();
  void OnPressLevelUpClose();
  // The level-up panel is open.
  bool IsActiveLevelUp() const { return m_bActiveLevelUp; }
  // A level reached whose panel and reward wait for the merge panel to close.
  bool IsLevelUpWaiting() const { return m_bFullScreeLevelUpEvent; }

 private:
  // Wired by the scene.
  engine::Label* m_lbLevel = nullptr;
  engine::Sprite* m_sprExp = nullptr;
  engine::GameObject* m_objLevelUp = nullptr;
  engine::Label* m_lbLevelUpLv = nullptr;
  engine::Label* m_lbLevelUpMessage = nullptr;
  std::array<engine::GameObject*, kRewards> m_objLevelUpReward{};
  std::array<engine::Label*, kRewards> m_lbLevelUpReward{};

  float m_fLevelCheckTime = 0.0F;
  bool m_bFullScreeLevelUpEvent = false;  // a level-up waits to be shown and paid
  bool m_bActiveLevelUp = false;

  void LevelUp();
  void PayReward(int nLevel);
  // "+3 gems": an amount and what it is, in the account's language.
  std::string RewardText(int nAmount, int nWhatText) const;

  PlayContext* m_context;
  ParkingLot* m_parkingLot;
  const Merging* m_merging;
};

}  // namespace game
