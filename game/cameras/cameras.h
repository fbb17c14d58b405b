#pragma once

#include "game/context/camera_switch.h"
#include "game/data/contents.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class CameraController;
class PlayContext;
class RaceTrack;

// The play scene's cameras: the camera button, which cycles the game camera
// over the parking lot, the free view and the back view; the race-view
// object with its cameras, which watch the race track's cars; the race
// decoration; and the social button, which the race views show. It answers
// the rank panel's switches (CameraSwitch).
class Cameras : public CameraSwitch {
 public:
  Cameras(PlayContext& context, RaceTrack& raceTrack) : m_context(&context), m_raceTrack(&raceTrack) {}

  // The buttons under the interface root, the race view and the decoration
  // in the scene; the parking lot `parkingZone` gives way to the race views.
  void BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& parkingZone);
  // The scene start: the game camera, whatever an earlier scene left.
  void InitCamera();

  void OnPressChangeCamera();
  void OnPressFaceBook();

  void SwitchFreeCamera() override;
  void SwitchGameCamera() override;
  void ShowCameraButton(bool bShow) override;

  const CameraController& GetController() const { return *m_CameraController; }

 private:
  void ShowRaceView(Camera_MODE eMode, bool bSocialButton);
  void ShowGameView();

  PlayContext* m_context;
  RaceTrack* m_raceTrack;
  CameraController* m_CameraController = nullptr;
  engine::GameObject* m_objCameraView = nullptr;
  engine::GameObject* m_objRaceDeco = nullptr;
  engine::GameObject* m_objParkingZone = nullptr;
  engine::Label* m_lbCameraMode = nullptr;
  engine::Button* m_btnCamera = nullptr;
  engine::Button* m_btnFaceBook = nullptr;
};

}  // namespace game
