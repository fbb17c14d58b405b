// The camera button's cycle, the race views shown over the board, and the
// social button.

#include "game/cameras/cameras.h"

#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/cameras/camera_controller.h"
#include "game/cameras/race_view.h"
#include "game/context/play_context.h"
#include "game/data/data_manager.h"
#include "game/play/race_track.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"
#include "game/presentation/caption_texts.h"

namespace game {
namespace {

constexpr int kButtonDepth = 60;
constexpr glm::vec2 kButtonSize{120.0F, 70.0F};
constexpr glm::vec3 kCameraButtonPosition{-280.0F, 420.0F, 0.0F};
// Shares its x with the camera button and sits 85 lower, which leaves a gap of 15 between buttons
// 70 high.
constexpr glm::vec3 kSocialButtonPosition{-280.0F, 335.0F, 0.0F};

}  // namespace

// Has to run before any other method here, as they use the pointers it fills without checking
// them.
void Cameras::BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& parkingZone) {
  m_objParkingZone = &parkingZone;
  engine::Scene& scene = uiRoot.GetScene();
  // The lookup captures the race track's pointer, not this object, and asks it afresh at each
  // call, so the track must outlive the race view.
  m_CameraController =
      &BuildRaceView(scene, [raceTrack = m_raceTrack](int nIndex) { return raceTrack->GetRaceCar(nIndex); });
  m_objCameraView = &m_CameraController->GetGameObject();
  m_objRaceDeco = &BuildRaceDeco(scene);
  m_btnCamera = &AddCaptionButton(uiRoot, "btnCamera", "lbCameraMode", kCameraButtonPosition, kButtonSize, kButtonDepth,
                                  m_lbCameraMode);
  m_lbCameraMode->SetFontSize(24);
  // The handler holds this object's address, so it must not move or go away while the button can
  // be pressed.
  m_btnCamera->SetOnPress([this] { OnPressChangeCamera(); });
  // A local is enough, since this caption is set once, while the camera button's changes with the
  // mode.
  engine::Label* caption = nullptr;
  m_btnFaceBook =
      &AddCaptionButton(uiRoot, "btnFaceBook", "lbFaceBook", kSocialButtonPosition, kButtonSize, kButtonDepth, caption);
  caption->SetFontSize(24);
  caption->SetText(m_context->GetText(CaptionText::SOCIAL));
  m_btnFaceBook->SetOnPress([this] { OnPressFaceBook(); });
}

// Sets the registry's mode as well as the objects, so the next press of the camera button starts
// the cycle from the game view.
void Cameras::InitCamera() { ShowGameView(); }

void Cameras::OnPressChangeCamera() {
  // With cars on the track, presses go from game to free to back to game; with none, free leads
  // straight to game. The car count dates from entering the free view, so a car that joined later
  // is not seen here.
  Camera_MODE eMode = NextCameraMode(m_context->GetRegistry().GetCameraMode());
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
  // The back view needs a car to ride behind; the last collection decides.
  if (eMode == Camera_MODE::e_BACK && m_CameraController->GetRaceCarMaxIndex() == 0) eMode = Camera_MODE::e_GAME;
  if (eMode == Camera_MODE::e_GAME) {
    ShowGameView();
  } else {
    ShowRaceView(eMode, true);
  }
}

void Cameras::ShowRaceView(Camera_MODE eMode, bool bSocialButton) {
  // The mode goes into the registry before InitRaceCar, whose ChangeTarget reads it there to
  // choose the camera; set later, the view would open with the previous mode's choice.
  m_context->GetRegistry().SetCameraMode(eMode);
  m_objRaceDeco->SetActive(true);
  m_objParkingZone->SetActive(false);
  m_objCameraView->SetActive(true);
  m_CameraController->InitRaceCar();
  m_lbCameraMode->SetText(
      m_context->GetText(eMode == Camera_MODE::e_FREE ? CaptionText::FREE_VIEW : CaptionText::BACK_VIEW));
  // False leaves the button as it was rather than hiding it; only ShowGameView hides it.
  if (bSocialButton) m_btnFaceBook->GetGameObject().SetActive(true);
}

void Cameras::ShowGameView() {
  m_context->GetRegistry().SetCameraMode(Camera_MODE::e_GAME);
  // Returns the back-view camera to its rest pose, so it does not keep the place of the last car
  // it followed. The other cameras keep their enabled state under the inactive view until the next
  // InitRaceCar switches them off.
  m_CameraController->InitBackViewCamera();
  m_objCameraView->SetActive(false);
  m_objRaceDeco->SetActive(false);
  m_objParkingZone->SetActive(true);
  m_lbCameraMode->SetText(m_context->GetText(CaptionText::GAME_VIEW));
  m_btnFaceBook->GetGameObject().SetActive(false);
}

// The address is a setting of the program, kept to web pages by the registry.
void Cameras::OnPressFaceBook() { m_context->GetEngine().GetDevice().OpenURL(m_context->GetRegistry().GetSocialURL()); }

// Skips the button's cycle and its check for cars, as the free view also works on an empty track.
void Cameras::SwitchFreeCamera() { ShowRaceView(Camera_MODE::e_FREE, false); }

void Cameras::SwitchGameCamera() { ShowGameView(); }

// Affects the button alone: the current view and the social button stay as they are.
void Cameras::ShowCameraButton(bool bShow) { m_btnCamera->GetGameObject().SetActive(bShow); }

}  // namespace game
