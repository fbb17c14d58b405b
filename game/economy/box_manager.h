#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Resources;
class Sprite;
}  // namespace engine

namespace game {

class PlayContext;

// The resources the drop boxes create while playing ("Effect/BoxOpenPoof").
void RegisterBoxResources(engine::Resources& resources);

// The drop box of one parking slot: it falls from high above, bounces twice,
// lands and, once the tutorial is over, shakes and opens by itself 5.5 s
// after landing (a tap opens it at any time, through the drop boxes). The
// box in the slot's record is the saved truth; this only plays it.
class BoxManager : public engine::Behaviour {
 public:
  static constexpr float kDropHeight = 900.0F;  // interface units above the slot
  static constexpr float kOpenTime = 5.5F;

  // sprBox: the slot's box picture, hidden until a box falls.
  BoxManager(engine::GameObject& owner, PlayContext& context, engine::Sprite& sprBox);

  // No start step: a manager is idle from the scene's building (its picture
  // hidden there), and a slot that is first shown after a box was placed
  // into it must not stop that box's fall.
  //
  // The fall step, then the auto-open step.
  void Update() override;

  // A new box starts to fall onto slot nZoneIndex.
  void SetDropBox(int nZoneIndex, int nCarID, int nType);
  // A box that already lies in the slot (restored from the save) shows on
  // the ground, ready to open; nothing while a box is shown.
  void SetVisibleBox(int nIndex, int nCarID, int nType);
  void DisableDropBox();
  // The opening puff, at the slot.
  void SetEffect();
  int GetCarID() const { return m_nCarID; }
  // Where the box stands: falling (with its bounce phase and height), or
  // landed and shaking before it opens.
  bool IsFalling() const { return m_bBoxDrop; }
  int GetBouncePhase() const { return m_nDropTiltLevel; }
  float GetHeight() const { return m_fDropPosY; }
  bool IsShaking() const { return m_bBoxOpen; }

 private:
  engine::Sprite* m_sprBox;
  engine::GameObject* m_objEffect = nullptr;  // made on first use

  bool m_bBoxDrop = false;
  float m_fDropPosX = 0.0F;
  float m_fDropPosY = kDropHeight;
  int m_nDropTiltLevel = 0;
  bool m_bBoxOpen = false;
  float m_fOpenTime = 0.0F;
  int m_nParkZoneIndex = 0;
  int m_nCarID = 0;

  void UpdateFall(float fDeltaTime);
  void UpdateAutoOpen(float fDeltaTime);
  void OpenByItself();
  void ShowBox(int nType);
  void PlaceBox();

  PlayContext* m_context;
};

}  // namespace game
