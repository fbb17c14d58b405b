#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"
#include "game/data/contents.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class CameraController;
class DataManager;

// The race view that the title's random change picks for a draw r of 0 to
// 99, as SetChangeCamera takes it: the free view (1) for 70 of the hundred
// draws, the back view (0) for the rest.
[[nodiscard]] int TitleViewForDraw(int r);

// The title scene's controller, on its interface root. Its start takes the
// device identifier, loads the saved account if there is one, reports the
// login with the play count, stores the location code of the system
// language and shows the race through the race views, where the title's own
// cars drive. Three seconds on, a blinking prompt offers the start: a touch
// anywhere then loads the normal mode's play scene.
class Title : public engine::Behaviour {
 public:
  static constexpr int MAX_RACE_CAR = Contents::MAX_PARKZONE;
  static constexpr float START_DELAY = 3.0F;
  static constexpr float BLINK_TIME = 0.5F;
  static constexpr float CAMERA_TIME = 5.0F;
  // The backdrop's cars leave the start one after another, this far apart,
  // so that they spread round the course instead of driving as one.
  static constexpr float CAR_RELEASE_TIME = 1.5F;
  static constexpr int TEXT_TOUCH_TO_START = 3001;

  explicit Title(engine::GameObject& owner) : Behaviour(owner) {}

  // The race view with its cameras and the decoration in the scene; the
  // title's logo, the start touch over the whole screen, the prompt and the
  // camera button under the interface root.
  void BuildSceneObjects(engine::GameObject& uiRoot);

  void Start() override;
  void Update() override;

  void OnPressToStart();
  void OnPressChangeCamera();
  // The prompt and the camera button's caption in the account's language;
  // again whenever that language changes.
  void ShowCaptions();
  // Backdrop car nIndex (0 to 14) once it has left the start, else null.
  engine::GameObject* GetRaceCar(int nIndex) const;
  // 1 the free view, 0 the back view; any other value does nothing.
  void SetChangeCamera(int nMode);

  bool IsStart() const { return m_bStart; }
  const CameraController& GetController() const { return *m_CameraController; }

 private:
  DataManager& Registry() const;
  // The saved account, when there is a playable one, becomes the live one;
  // the play count to report, this start included.
  std::int32_t LoadAccount();
  void ReportLogin(std::int32_t nPlayCount);
  void StoreLocation();
  void LoadSound();

  void UpdateRaceCar();
  void UpdateCamera();
  void UpdateStart();
  void ReleaseRaceCar();
  void ShowRaceView(Camera_MODE eMode);
  void ShowTitleView();

  std::array<engine::GameObject*, MAX_RACE_CAR> m_objRaceCar{};
  int m_nRaceCar = 0;  // cars released so far
  float m_fReleaseTime = 0.0F;
  CameraController* m_CameraController = nullptr;
  engine::GameObject* m_objCameraView = nullptr;
  engine::GameObject* m_objRaceDeco = nullptr;
  engine::Label* m_lbTouchtoStart = nullptr;
  engine::Label* m_lbCameraMode = nullptr;
  bool m_bStart = false;
  float m_fStartTime = 0.0F;
  float m_fBlinkTime = 0.0F;
  float m_fCameraTime = CAMERA_TIME;
  // The car park's start and stop sounds, loaded with the title's start;
  // the title plays neither itself.
  engine::AudioClip m_acSndStartEngine;
  engine::AudioClip m_acSndStopCar;
};

}  // namespace game
