// The title's start-up, its backdrop through the race views, and the start
// prompt that a touch answers.

#include "game/title/title.h"

#include <cassert>

#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/cameras/camera_controller.h"
#include "game/cameras/race_view.h"
#include "game/context/mode_rules.h"
#include "game/data/account/encoded_amount.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_file.h"
#include "game/online/php.h"
#include "game/online/protocol.h"
#include "game/play/race_course.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"
#include "game/title/location_code.h"
#include "game/presentation/caption_texts.h"

namespace game {
namespace {

constexpr glm::vec2 kFullScreen{720.0F, 2000.0F};
constexpr int kLogoDepth = 20;
constexpr glm::vec3 kLogoPosition{0.0F, 330.0F, 0.0F};
constexpr glm::vec2 kLogoSize{640.0F, 320.0F};
// The name on the logo's banner, which lies a little above the logo's middle.
constexpr const char* kGameName = "QUORVANE";
constexpr glm::vec3 kTitleNamePosition{0.0F, 15.0F, 0.0F};
constexpr glm::vec2 kTitleNameSize{500.0F, 130.0F};
constexpr int kTitleNameFontSize = 92;
constexpr glm::vec3 kPromptPosition{0.0F, -380.0F, 0.0F};
constexpr glm::vec2 kPromptSize{640.0F, 110.0F};
constexpr int kPromptFontSize = 52;
// A dark band across the screen behind the prompt keeps it readable over
// whatever the race view shows there, white kerbs too.
constexpr glm::vec2 kPromptBandSize{720.0F, 110.0F};
constexpr float kPromptBandAlpha = 0.55F;
constexpr int kButtonDepth = 60;
constexpr glm::vec3 kCameraButtonPosition{-280.0F, 560.0F, 0.0F};
constexpr glm::vec2 kCameraButtonSize{120.0F, 70.0F};

// The backdrop runs the models from the fastest down, every other one, so
// the first cars out draw away from those that follow.
int BackdropLevel(int nIndex) { return Contents::MAX_CAR - 2 * nIndex; }

constexpr int kFreeViewFrom = 30;

}  // namespace

int TitleViewForDraw(int r) { return r >= kFreeViewFrom ? 1 : 0; }

void Title::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::Scene& scene = uiRoot.GetScene();
  m_CameraController = &BuildRaceView(scene, [this](int nIndex) { return GetRaceCar(nIndex); });
  m_objCameraView = &m_CameraController->GetGameObject();
  m_objRaceDeco = &BuildRaceDeco(scene);

  engine::Sprite& logo = AddSprite(uiRoot, "sprTitleLogo", "title_logo", kLogoPosition, kLogoSize, kLogoDepth);
  AddLabel(logo.GetGameObject(), "lbTitleName", kTitleNamePosition, kTitleNameSize, kTitleNameFontSize, kLogoDepth + 1)
      .SetText(kGameName);
  // The start touch takes the whole screen. It carries a clear picture of
  // its own, so that nothing draws a button's plate over the race.
  engine::Sprite& touch = AddSprite(uiRoot, "btnTouchtoStart", "popup_dim", {0.0F, 0.0F, 0.0F}, kFullScreen, 0);
  touch.SetAlpha(0.0F);
  auto& start = touch.GetGameObject().AddComponent<engine::Button>();
  start.SetSize(kFullScreen);
  start.SetOnPress([this] { OnPressToStart(); });
  AddSprite(uiRoot, "sprTouchtoStartBand", "popup_dim", kPromptPosition, kPromptBandSize, kLogoDepth - 1)
      .SetAlpha(kPromptBandAlpha);
  m_lbTouchtoStart = &AddLabel(uiRoot, "lbTouchtoStart", kPromptPosition, kPromptSize, kPromptFontSize, kLogoDepth);

  engine::Button& camera = AddCaptionButton(uiRoot, "btnCamera", "lbCameraMode", kCameraButtonPosition,
                                            kCameraButtonSize, kButtonDepth, m_lbCameraMode);
  m_lbCameraMode->SetFontSize(24);
  camera.SetOnPress([this] { OnPressChangeCamera(); });
}

DataManager& Title::Registry() const { return DataManager::Of(GetEngine()); }

void Title::Start() {
  engine::Device& device = GetEngine().GetDevice();
  device.SetKeepAwake(true);
  Registry().SetIdentifier(device.GetDeviceUniqueIdentifier());
  ReportLogin(LoadAccount());
  StoreLocation();
  LoadSound();
  ShowCaptions();
  m_lbTouchtoStart->GetGameObject().SetActive(false);
  ReleaseRaceCar();
  SetChangeCamera(1);
}

// Only read: a damaged file stays where it is for the play scene, which
// restores the backup and tells the player.
std::int32_t Title::LoadAccount() {
  ParsedSave saved = ReadSaveFile(GetEngine().GetFiles(), Save::FILE);
  if (!saved.account) return 1;
  Registry().SetAccount(std::move(saved.account));
  return SaturatingAdd<std::int32_t>(Registry().GetAccount().m_nPlayCount, 1);
}

void Title::ReportLogin(std::int32_t nPlayCount) {
  PHP::Instance(GetScene()).SendPacket(LoginRequest(Registry().GetIdentifier(), nPlayCount), true);
}

void Title::StoreLocation() {
  if (const auto code = LocationCode(GetEngine().GetDevice().GetSystemLanguage())) {
    Registry().GetAccount().SetLocation(*code);
  }
}

void Title::ShowCaptions() {
  m_lbTouchtoStart->SetText(Registry().GetText(TEXT_TOUCH_TO_START));
  m_lbCameraMode->SetText(Registry().GetText(CaptionText::CAMERA));
}

void Title::LoadSound() {
  SoundManager& sound = SoundManager::Instance(GetScene());
  m_acSndStartEngine = sound.LoadAudioClip("Sound/snd_startengine");
  m_acSndStopCar = sound.LoadAudioClip("Sound/snd_stopcar");
}

void Title::Update() {
  UpdateRaceCar();
  UpdateCamera();
  UpdateStart();
}

void Title::UpdateRaceCar() {
  if (m_nRaceCar == MAX_RACE_CAR) return;
  m_fReleaseTime += GetEngine().GetDeltaTime();
  if (m_fReleaseTime < CAR_RELEASE_TIME) return;
  m_fReleaseTime = 0.0F;
  ReleaseRaceCar();
}

void Title::ReleaseRaceCar() {
  const auto index = static_cast<std::size_t>(m_nRaceCar);
  m_objRaceCar[index] = GetEngine().GetResources().Instantiate(RaceCarAsset(BackdropLevel(m_nRaceCar)), GetScene());
  assert(m_objRaceCar[index] != nullptr && "every car level has its asset");
  ++m_nRaceCar;
}

engine::GameObject* Title::GetRaceCar(int nIndex) const {
  if (nIndex < 0 || nIndex >= MAX_RACE_CAR) return nullptr;
  return m_objRaceCar[static_cast<std::size_t>(nIndex)];
}

void Title::UpdateCamera() {
  m_fCameraTime += GetEngine().GetDeltaTime();
  if (m_fCameraTime <= CAMERA_TIME) return;
  m_fCameraTime = 0.0F;
  SetChangeCamera(TitleViewForDraw(GetEngine().GetRandom().Range(0, 100)));
}

void Title::UpdateStart() {
  const float deltaTime = GetEngine().GetDeltaTime();
  engine::GameObject& prompt = m_lbTouchtoStart->GetGameObject();
  if (!m_bStart) {
    m_fStartTime += deltaTime;
    if (m_fStartTime <= START_DELAY) return;
    m_fStartTime = 0.0F;
    m_bStart = true;
    prompt.SetActive(true);
    return;
  }
  // Under reduced motion the prompt stays, unblinking.
  if (Registry().IsReducedMotion()) {
    prompt.SetActive(true);
    return;
  }
  m_fBlinkTime += deltaTime;
  if (m_fBlinkTime <= BLINK_TIME) return;
  m_fBlinkTime = 0.0F;
  prompt.SetActive(!prompt.IsActiveSelf());
}

void Title::OnPressToStart() {
  if (!m_bStart) return;
  static_cast<void>(GetEngine().GetScenes().LoadScene(FindModeRules(GAME_MODE::e_NORMAL)->strScene));
}

void Title::SetChangeCamera(int nMode) {
  if (nMode == 1) ShowRaceView(Camera_MODE::e_FREE);
  if (nMode == 0) ShowRaceView(Camera_MODE::e_BACK);
}

// As the play scene's button, without its sound; the random change keeps
// running and brings a race view back within its period.
void Title::OnPressChangeCamera() {
  Camera_MODE eMode = NextCameraMode(Registry().GetCameraMode());
  if (eMode == Camera_MODE::e_BACK && m_CameraController->GetRaceCarMaxIndex() == 0) eMode = Camera_MODE::e_GAME;
  if (eMode == Camera_MODE::e_GAME) {
    ShowTitleView();
  } else {
    ShowRaceView(eMode);
  }
}

void Title::ShowRaceView(Camera_MODE eMode) {
  Registry().SetCameraMode(eMode);
  m_objRaceDeco->SetActive(true);
  m_objCameraView->SetActive(true);
  m_CameraController->InitRaceCar();
}

void Title::ShowTitleView() {
  Registry().SetCameraMode(Camera_MODE::e_GAME);
  m_CameraController->InitBackViewCamera();
  m_objCameraView->SetActive(false);
  m_objRaceDeco->SetActive(false);
}

}  // namespace game
