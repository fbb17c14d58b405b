#pragma once

#include <array>

#include "game/data/contents.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
class ValueBar;
}  // namespace engine

namespace game {

class MergeManager;
class PlayContext;

// Two equal cars becoming the next model, and the full-screen event that
// presents a model never reached before: the two copies shake for a second,
// slide together and make way for the new car with its name and bars.
class Merging {
 public:
  static constexpr int kLastCarID = 1000 + Contents::MAX_CAR;  // cannot merge
  static constexpr float kMergeStartPos = 250.0F;

  explicit Merging(PlayContext& context) : m_context(&context) {}

  // Builds the event panel and, on each parking slot, the slot's merge
  // animation; slotPictures are the slots' car pictures, which the
  // animations dim and show.
  void BuildSceneObjects(engine::GameObject& uiRoot,
                         const std::array<engine::Sprite*, Contents::MAX_PARKZONE>& slotPictures);

  // The car of slot nSource merges into the equal car of slot nTarget. False,
  // and nothing changed, when the two are not a pair that can merge.
  bool Merge(int nSource, int nTarget);

  // Starts (or restarts) the full-screen event for a pair of car nID.
  void SetMerge(int nID);
  // Frame step.
  void UpdateMergeEvent(float fDeltaTime);
  void OnPressMergeClose();
  // A merge event is running, and its panel covers the screen.
  bool IsActiveMerge() const { return m_bActiveMerge; }
  bool IsFullScreenMergeEvent() const { return m_bFullScreenMergeEvent; }
  // Where the event's animation stands: the shake's time, the copies' x.
  float GetMergeDelayTime() const { return m_fMergeDelayTime; }
  float GetMergePos() const { return m_fMergePos; }
  // Opens car nID in the car store.
  void SetUnLockStoreCarInfo(int nID);

 private:
  // Wired by the scene: the slot animations and the event panel.
  std::array<MergeManager*, Contents::MAX_PARKZONE> m_MergeManager{};
  engine::GameObject* m_objMergeCar = nullptr;
  std::array<engine::Sprite*, 2> m_sprMergeCar{};
  engine::Sprite* m_sprCompleteCar = nullptr;
  engine::Label* m_lbCompleteCarName = nullptr;
  engine::ValueBar* m_sldMergeSpeed = nullptr;
  engine::ValueBar* m_sldMergeCorner = nullptr;
  // The speed caption and number, then the cornering caption and number.
  std::array<engine::Label*, 4> m_lbMergeStats{};
  engine::Button* m_btnMergeClose = nullptr;
  engine::Label* m_lbMergeClose = nullptr;
  engine::GameObject* m_objMergeStartEffect = nullptr;
  engine::GameObject* m_objMergeEffect = nullptr;
  engine::GameObject* m_objMergeCompleteEffect = nullptr;

  bool m_bFullScreenMergeEvent = false;
  bool m_bActiveMerge = false;
  float m_fMergeDelayTime = 0.0F;
  float m_fMergePos = kMergeStartPos;
  float m_fMergeTiltPos = 0.0F;

  void StartSlotAnimation(int nTarget, int nID, bool bRecord);
  void CompleteMergeEvent();
  void ShowResult(bool bShow);
  void PlaceCopies();

  PlayContext* m_context;
};

}  // namespace game
