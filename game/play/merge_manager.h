#pragma once

#include <array>

#include "engine/scene/component.h"
#include "game/presentation/sparkle_burst.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

class PlayContext;

// The merge animation of one parking slot: two copies of the merged car fly
// apart and back together over the slot's own picture, which is dimmed
// meanwhile; when they meet, the pair's experience is granted. A sparkle may
// burst beside it for half a second.
class MergeManager : public engine::Behaviour {
 public:
  // How far each copy flies out, in interface units.
  static constexpr float kMergeDefaultPos = 90.0F;

  MergeManager(engine::GameObject& owner, PlayContext& context, int nParkZoneIndex);

  void Start() override;
  void Update() override;

  // Starts (or restarts, dropping the unfinished pair's experience) the
  // animation for a pair of car nID.
  void SetMerge(int nID, bool bMerge);
  void SetEffect(bool bEnable);
  // The scene's objects it animates: the two copies, the slot's car picture
  // (the result) and the sparkle.
  void Wire(const std::array<engine::Sprite*, 2>& copies, engine::Sprite& result, engine::Sprite& sparkle);

  bool IsMerging() const { return m_bMerge; }
  const engine::GameObject& GetSparkle() const { return *m_objMergeEffect; }
  const engine::Sprite& GetCopy(int nCopy) const { return *m_sprMergeCar.at(static_cast<std::size_t>(nCopy)); }

 private:
  std::array<engine::Sprite*, 2> m_sprMergeCar{};
  engine::Sprite* m_sprCompleteCar = nullptr;
  engine::GameObject* m_objMergeEffect = nullptr;
  engine::Sprite* m_sprMergeEffect = nullptr;  // a burst that swells, drifts and fades over its half second
  SparkleRest m_SparkleRest;

  bool m_bMerge = false;
  bool m_bMergePos = false;  // second phase: the copies come back
  float m_fMergeDelay = 0.0F;
  float m_fMergeDefaultPos = kMergeDefaultPos;
  float m_fMergeEventPos = 0.0F;
  bool m_bEnableEffect = false;
  float m_fEffectTime = 0.0F;
  int m_nMergeID = 0;

  void UpdateMerge(float fDeltaTime);
  void UpdateEffect(float fDeltaTime);
  void EndMerge();
  void ShowCopies(bool bShow);
  void PlaceCopies();

  PlayContext* m_context;
  int m_nParkZoneIndex;  // the slot whose picture this animates
};

}  // namespace game
