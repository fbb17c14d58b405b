// The helicopter bonus: the helicopter's button over the board, what holds
// it back, its bonus panel and the pay of four special boxes.

#include "game/economy/helicopter.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/ads/adverts.h"
#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"
#include "game/economy/drop_boxes.h"
#include "game/economy/payments.h"
#include "game/play/levels.h"
#include "game/play/merging.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// It flies above the board and the bars and under the turbo's celebration
// and every panel; it sets out from the upper left.
constexpr int kHelicopterDepth = 62;
// In interface units this is (-320, 320), a corner of the square the way-points are drawn from,
// because kWayPointRange is also half a world unit.
constexpr glm::vec3 kStartPosition{-0.5F * HelicopterManager::kWorldUnit, 0.5F * HelicopterManager::kWorldUnit, 0.0F};
constexpr glm::vec2 kTouchSize{130.0F, 130.0F};
// The shadow lies on the ground below and behind the body.
constexpr glm::vec3 kBodyLift{-10.0F, 18.0F, 0.0F};
constexpr glm::vec2 kBodySize{150.0F, 150.0F};
constexpr glm::vec2 kRotorSize{140.0F, 140.0F};

constexpr int kPanelDepth = 75;
constexpr glm::vec2 kBoxSize{110.0F, 100.0F};
// Measured from centre to centre: with boxes 110 wide it leaves a gap of 20.
constexpr float kBoxSpacing = 130.0F;
constexpr glm::vec2 kPayButtonSize{250.0F, 110.0F};

constexpr int kTitleText = 1080;
constexpr int kMessageText = 1081;
constexpr int kBoxesText = 1082;
constexpr int kCloseText = 1083;

// A pay button: its picture with the price beside it where there is one,
// and what it buys below.
engine::Button& AddPayButton(engine::GameObject& panel, const char* name, float fX, const char* picture,
                             const char* price, const std::string& caption) {
  engine::GameObject& object = panel.AddChild(name);
  object.SetLocalPosition({fX, -120.0F, 0.0F});
  auto& button = object.AddComponent<engine::Button>();
  button.SetSize(kPayButtonSize);
  button.SetDepth(kPanelDepth + 2);
  // An empty price means the button shows no price: the label is left out and the icon sits in the
  // centre instead of 40 units to the left.
  const bool priced = *price != '\0';
  AddSprite(object, "sprPayIcon", picture, {priced ? -40.0F : 0.0F, 12.0F, 0.0F}, {60.0F, 60.0F}, kPanelDepth + 3);
  if (priced) AddButtonLabel(object, "lbPayPrice", {30.0F, 12.0F, 0.0F}, {80.0F, 50.0F}, 34, kPanelDepth + 3).SetText(price);
  AddButtonLabel(object, "lbPayBoxes", {0.0F, -32.0F, 0.0F}, {230.0F, 36.0F}, 24, kPanelDepth + 3).SetText(caption);
  return button;
}

}  // namespace

// The grant handed to adverts captures this, so the Helicopter has to stay at its address for as
// long as adverts may call it.
Helicopter::Helicopter(PlayContext& context, Levels& levels, Merging& merging, Payments& payments,
                       DropBoxes& dropBoxes, Adverts& adverts)
    : m_context(&context),
      m_levels(&levels),
      m_merging(&merging),
      m_payments(&payments),
      m_dropBoxes(&dropBoxes),
      m_adverts(&adverts) {
  // A video watched after the panel was paid for gems pays no second bonus.
  adverts.SetGrant(ADS_REWARD::e_HELICOPTER, [this] {
    // TakeBonus closes the panel, so the open panel is itself the sign that the bonus is still to
    // be paid.
    if (IsActiveHelicopter()) TakeBonus();
  });
}

// Has to run before InitHelicopter, UpdateHelicopter and GetManager, which use m_manager and
// m_objHelicopter without checking them.
void Helicopter::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::GameObject& button = uiRoot.AddChild("btnHelicopter");
  // Set before the manager is made further down: its constructor takes this position as its first
  // target, and so as the start of the first turn.
  button.SetLocalPosition(kStartPosition);
  auto& touch = button.AddComponent<engine::Button>();
  touch.SetSize(kTouchSize);
  touch.SetDepth(kHelicopterDepth);
  touch.SetOnPress([this] { OnPressHelicopter(); });
  auto& shadow = button.AddComponent<engine::Sprite>();
  shadow.SetSpriteName("helicopter_shadow");
  shadow.SetSize(kTouchSize);
  shadow.SetDepth(kHelicopterDepth);
  // A child of its own, because the manager moves the button but turns only this picture. The
  // shadow, a sprite on the button itself, therefore follows the flight without turning.
  engine::GameObject& picture =
      AddSprite(button, "Helicopter", "ui_helicopter", kBodyLift, kBodySize, kHelicopterDepth + 1).GetGameObject();
  // As a child of the picture, the rotor adds its own spin to the helicopter's heading.
  AddSprite(picture, "sprHelicopterRotor", "helicopter_rotor", {0.0F, 0.0F, 0.0F}, kRotorSize, kHelicopterDepth + 2)
      .GetGameObject()
      .AddComponent<RotorAni>();
  m_manager.emplace(m_context->GetEngine().GetRandom(), button, picture);

  engine::GameObject& panel = AddPanel(uiRoot, "objHelicopter", "sprHelicopterBack", kPanelDepth);
  m_objHelicopter = &panel;
  AddSprite(panel, "sprHelicopterBG", "popup_bg", {0.0F, 0.0F, 0.0F}, {620.0F, 620.0F}, kPanelDepth + 1);
  AddLabel(panel, "lbHelicopterTitle", {0.0F, 245.0F, 0.0F}, {560.0F, 60.0F}, 44, kPanelDepth + 2)
      .SetText(m_context->GetText(kTitleText));
  AddSprite(panel, "sprHelicopterIcon", "ui_helicopter", {-250.0F, 245.0F, 0.0F}, {80.0F, 80.0F}, kPanelDepth + 2);
  for (int i = 0; i < kBonusBoxes; ++i) {
    // Centres the row on the panel: with 4 boxes the middle index is 1.5, which gives x = -195,
    // -65, 65 and 195.
    const float x = (static_cast<float>(i) - 0.5F * static_cast<float>(kBonusBoxes - 1)) * kBoxSpacing;
    AddSprite(panel, IndexedName("sprHelicopterBox", static_cast<std::size_t>(i)), "box_car02", {x, 130.0F, 0.0F},
              kBoxSize, kPanelDepth + 2);
  }
  AddLabel(panel, "lbHelicopterMessage", {0.0F, 20.0F, 0.0F}, {540.0F, 100.0F}, 26, kPanelDepth + 2)
      .SetText(m_context->GetText(kMessageText));
  const std::string boxes = m_context->GetText(kBoxesText);
  // The "3" is only the text shown. The amount charged is kBonusGems, so the two have to be
  // changed together.
  AddPayButton(panel, "btnHelicopterBonus", -135.0F, "coin_gem", "3", boxes).SetOnPress([this] {
    OnPressHelicopterBonus();
  });
  AddPayButton(panel, "btnFreeHelicopterBonus", 135.0F, "coin_free_video", "", boxes).SetOnPress([this] {
    OnPressFreeHelicopterBonus();
  });
  engine::Label* caption = nullptr;
  AddCloseButton(panel, "btnHelicopterClose", "lbHelicopterClose", {0.0F, -245.0F, 0.0F}, kPanelDepth + 2,
                 m_context->GetText(kCloseText), caption)
      .SetOnPress([this] { OnPressHelicopterClose(); });
}

// Enable(false) hides the button and clears the lifetime and the wait but draws no way-point,
// hence the separate SetMoveObject.
void Helicopter::InitHelicopter() {
  m_objHelicopter->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_HELICOPTER_BONUS);
  m_manager->Enable(false);
  m_manager->SetMoveObject();
}

// The block is worked out once, so showing and spawning act on the same answer. UpdateVisible goes
// first, so that an open bonus panel ends the flight before the other steps look at it.
void Helicopter::UpdateHelicopter(float fDeltaTime) {
  const bool bBlocked = IsBlocked();
  m_manager->UpdateVisible(IsActiveHelicopter(), bBlocked);
  // While this is false the wait stands still but keeps what it has: 40 s gathered before the
  // store opens are still 40 s when it closes.
  m_manager->UpdateSpawn(fDeltaTime, !bBlocked && IsUnlocked());
  m_manager->UpdateLifeTime(fDeltaTime);
  m_manager->UpdateMove(fDeltaTime);
}

// Its own panel counts too, so the wait for the next helicopter does not run while the bonus is on
// offer.
bool Helicopter::IsBlocked() const {
  const OpenPanels& panels = m_context->GetPanels();
  return panels.IsOpen(PANEL::e_HELICOPTER_BONUS) || m_levels->IsActiveLevelUp() || m_merging->IsActiveMerge() ||
         panels.IsOpen(PANEL::e_STORE) || panels.IsOpen(PANEL::e_TURBO) || panels.IsOpen(PANEL::e_QUESTS) ||
         panels.IsOpen(PANEL::e_RANK) || m_context->GetRegistry().GetCameraMode() != Camera_MODE::e_GAME;
}

bool Helicopter::IsUnlocked() const { return m_context->GetLedger().GetMaxCarLevel() >= kFirstLevel; }

// A touch that lands between a panel opening and the frame that hides the
// helicopter finds it held back: it opens nothing.
void Helicopter::OnPressHelicopter() {
  if (!m_manager->IsVisible() || IsBlocked()) return;
  // Ends the flight rather than just hiding it. The wait starts from nothing here, so the
  // helicopter does not return when the panel closes, whether or not the bonus was taken.
  m_manager->Enable(false);
  m_objHelicopter->SetActive(true);
  // IsActiveHelicopter and IsBlocked read this entry, not the panel object's active state, so the
  // two have to be switched together, here and on closing.
  m_context->GetPanels().Open(PANEL::e_HELICOPTER_BONUS);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

void Helicopter::OnPressHelicopterBonus() {
  // The panel is checked first, so that a press arriving after it has closed never reaches the
  // payment. A refused payment leaves the panel open for another try.
  if (!IsActiveHelicopter() || !m_payments->CalcBuyItem(kBonusGems, true)) return;
  TakeBonus();
}

void Helicopter::OnPressFreeHelicopterBonus() {
  if (!IsActiveHelicopter()) return;
  // Nothing is paid here. The grant registered in the constructor calls TakeBonus, and the panel
  // stays open until then unless the player closes it or pays with gems.
  m_adverts->OnClickShowRewardVideo(ADS_REWARD::e_HELICOPTER);
}

// Boxes that find no free slot wait for one, as every queued box does.
void Helicopter::TakeBonus() {
  for (int i = 0; i < kBonusBoxes; ++i) m_dropBoxes->SetDropCarBox(DropBoxes::kSpecialBox);
  m_context->GetEvents().Raise(PlayEvent::e_HelicopterBonusTaken);
  // Closing is part of the pay: it makes a grant that arrives later find the panel shut and pay
  // nothing.
  OnPressHelicopterClose();
}

// Leaves the manager alone, since the tap that opened the panel has already ended the flight.
void Helicopter::OnPressHelicopterClose() {
  m_objHelicopter->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_HELICOPTER_BONUS);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIClose, false);
}

bool Helicopter::IsActiveHelicopter() const { return m_context->GetPanels().IsOpen(PANEL::e_HELICOPTER_BONUS); }

}  // namespace game
