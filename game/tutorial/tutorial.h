#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "game/context/play_events.h"
#include "game/tutorial/tutorial_overlay.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CarShop;
class Cameras;
class DropBoxes;
class ItemStore;
class Merging;
class ParkingLot;
class PlayContext;
class Turbo;

// The first-run tutorial: 51 steps that walk a new player through buying,
// merging, racing, a drop box, the store, the cameras and turbo, with the
// guide's remarks between them. It runs while the account's tutorial flag is
// clear and sets it at its end; its step is never saved, so a game quit
// half-way starts it again from the first step. The steps that wait for the
// player's own moves on the board hear them through the play events.
class Tutorial {
 public:
  static constexpr int kSteps = 51;  // 0..50; 51 is finished
  static constexpr int kFinished = kSteps;
  static constexpr float kTurboWait = 3.5F;

  Tutorial(PlayContext& context, ParkingLot& parkingLot, Merging& merging, DropBoxes& dropBoxes, CarShop& carShop,
           ItemStore& itemStore, Turbo& turbo, Cameras& cameras);

  // Built last, over everything else of the board.
  void BuildSceneObjects(engine::GameObject& uiRoot);
  // Scene start: hidden for a finished tutorial, else from step 0.
  void InitTutorial();
  // Frame step: the step's animation and what ends it.
  void UpdateTutorial(float fDeltaTime);
  // The bubble's and the press button's handler; a step that waits for no
  // press ignores it.
  void OnPressTutorialNext();
  // Takes the overlay away at once for a tutorial finished by other means
  // (the driver, a tool); the frame step would do it with the next frame.
  void CloseTutorial();

  [[nodiscard]] int GetTutorialStep() const { return m_nTutorialStep; }
  [[nodiscard]] const TutorialOverlay& GetOverlay() const { return m_Overlay; }

 private:
  void OnPlayEvent(const PlayEventInfo& info);
  void FinishStep();
  void FinishTalkStep();
  void FinishBoardStep();
  void FinishStoreStep();
  void FinishCameraStep();
  void FinishLastSteps();
  void Go(int nStep) { m_nTutorialStep = nStep; }

  // The board steps wait for moves that a lot without room, a refused
  // purchase or a full track can make impossible: those steps are then
  // left for the guide's next remark.
  [[nodiscard]] bool BoardStepCanHappen() const;
  void LeaveBoardSteps();
  [[nodiscard]] bool AwaitsMergePanel() const;

  void HideTalkShowControl();
  void ShowTalkHideControl();
  void Say(int nTextID);
  void PointAt(std::string_view strTarget);
  void PointAtObject(const engine::GameObject& target);
  void PointAtSlot(int nSlot);
  [[nodiscard]] glm::vec3 OnOverlay(const engine::GameObject& object) const;
  [[nodiscard]] const engine::GameObject* SlotObject(int nSlot) const;
  void AimMerge();
  void AimStartZone();
  void ChangeCamera();

  PlayContext* m_context;
  ParkingLot* m_parkingLot;
  Merging* m_merging;
  DropBoxes* m_dropBoxes;
  CarShop* m_carShop;
  ItemStore* m_itemStore;
  Turbo* m_turbo;
  Cameras* m_cameras;
  engine::GameObject* m_uiRoot = nullptr;

  TutorialOverlay m_Overlay;
  int m_nTutorialStep = kFinished;
  float m_fTutorialStepCount = 0.0F;
  // Where the finger slides to and how far the ring shrinks in a drag step.
  glm::vec3 m_vecFingerTarget{0.0F};
  float m_fSlideFocus = 2.0F;
  int m_nMergedSlot = -1;
  int m_nTrackSlot = -1;
};

}  // namespace game
