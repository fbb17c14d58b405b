// Turbo: the bank of boost time, its frame step, the turbo button and panel,
// the fills for gems and for an advert, and what a running turbo changes.

#include "game/economy/turbo.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/ads/adverts.h"
#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/contents.h"
#include "game/economy/payments.h"
#include "game/economy/turbo_effect.h"
#include "game/play/race_track.h"
#include "game/presentation/instance_message.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"
#include "game/presentation/caption_texts.h"

namespace game {
namespace {

// Serves as the upper limit of the bank, the clamp for the time text and the full mark of the
// gauge.
constexpr float kMaxTurboTime = Contents::MAX_TURBOTIME;
constexpr const char* kEmptyTime = "00:00";

// The button sits at the right of the bottom bar; the panel stands over the
// board like the store; the celebration plays over the lot, under panels.
constexpr int kBottomBarDepth = 30;
constexpr glm::vec3 kButtonPosition{265.0F, -605.0F, 0.0F};
constexpr glm::vec2 kButtonSize{170.0F, 70.0F};
constexpr int kPanelDepth = 75;
constexpr int kEffectDepth = 65;
constexpr glm::vec2 kGaugeSize{460.0F, 44.0F};
constexpr glm::vec2 kFillSize{250.0F, 110.0F};

constexpr int kTitleText = 1060;
constexpr int kFiveMinutesText = 1061;
constexpr int kCloseText = 1033;

// A fill button: its picture, the price beside it where there is one, and
// the five minutes it buys below.
engine::Button& AddFillButton(engine::GameObject& panel, const char* name, float fX, const char* picture,
                              const char* price, const std::string& minutes) {
  // Returns the button without a press handler; the caller attaches its own through the reference.
  engine::GameObject& object = panel.AddChild(name);
  object.SetLocalPosition({fX, -110.0F, 0.0F});
  auto& button = object.AddComponent<engine::Button>();
  button.SetSize(kFillSize);
  button.SetDepth(kPanelDepth + 2);
  // An empty price string means no price label, and the picture moves to the centre instead of
  // standing 40 units to the left.
  const bool priced = *price != '\0';
  AddSprite(object, "sprFillIcon", picture, {priced ? -40.0F : 0.0F, 12.0F, 0.0F}, {60.0F, 60.0F}, kPanelDepth + 3);
  if (priced) AddButtonLabel(object, "lbFillPrice", {30.0F, 12.0F, 0.0F}, {80.0F, 50.0F}, 34, kPanelDepth + 3).SetText(price);
  AddButtonLabel(object, "lbFillTime", {0.0F, -32.0F, 0.0F}, {230.0F, 36.0F}, 24, kPanelDepth + 3).SetText(minutes);
  return button;
}

}  // namespace

void FormatTurboTime(float fSeconds, char (&text)[6]) {
  // Also a figure that is not a number reads as empty.
  const float clamped = fSeconds > 0.0F ? std::min(fSeconds, kMaxTurboTime) : 0.0F;
  // The clamp to one hour keeps the minutes to two digits, so a full bank reads "60:00" and the
  // text exactly fills its six characters. For 65.7 s the whole seconds are 65, which split into 1
  // and 5.
  const int seconds = static_cast<int>(clamped);  // truncated
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  text[0] = static_cast<char>('0' + minutes / 10);
  text[1] = static_cast<char>('0' + minutes % 10);
  text[2] = ':';
  text[3] = static_cast<char>('0' + rest / 10);
  text[4] = static_cast<char>('0' + rest % 10);
  text[5] = '\0';
}

Turbo::Turbo(PlayContext& context, Payments& payments, RaceTrack& raceTrack, Adverts& adverts)
    : m_context(&context), m_payments(&payments), m_raceTrack(&raceTrack), m_adverts(&adverts) {
  // The grant holds this object's address, so the turbo object must not move or go away while
  // adverts may still call it.
  adverts.SetGrant(ADS_REWARD::e_TURBO, [this] { AddTurboTime(); });
}

// Has to run before InitTurbo, UpdateTurbo and the press handlers, which use the widget pointers
// without checking them.
void Turbo::BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& bottomBar) {
  engine::GameObject& open = bottomBar.AddChild("btnTurboBoost");
  open.SetLocalPosition(kButtonPosition);
  auto& openButton = open.AddComponent<engine::Button>();
  openButton.SetSize(kButtonSize);
  openButton.SetDepth(kBottomBarDepth);
  openButton.SetOnPress([this] { OnPressTurboBoost(); });
  AddSprite(open, "sprTurboIcon", "ui_turbo", {-55.0F, 0.0F, 0.0F}, {56.0F, 56.0F}, kBottomBarDepth + 1);
  m_lbTurboButtonTime =
      &AddButtonLabel(open, "lbTurboButtonTime", {25.0F, 0.0F, 0.0F}, {110.0F, 50.0F}, 28, kBottomBarDepth + 1);
  // Fetched before the celebration is built further down, because its label shows the same
  // caption.
  m_strTurboCaption = m_context->GetText(CaptionText::TURBO);
  m_lbTurboButtonTime->SetText(m_strTurboCaption);

  engine::GameObject& panel = AddPanel(uiRoot, "objTurbo", "sprTurboBack", kPanelDepth);
  m_objTurbo = &panel;
  AddSprite(panel, "sprTurboBG", "popup_bg", {0.0F, 0.0F, 0.0F}, {620.0F, 640.0F}, kPanelDepth + 1);
  AddLabel(panel, "lbTurboTitle", {0.0F, 250.0F, 0.0F}, {560.0F, 60.0F}, 44, kPanelDepth + 2)
      .SetText(m_context->GetText(kTitleText));
  // Left without text here; OnPressTurboBoost writes the message at each opening.
  m_lbTurboMessage = &AddLabel(panel, "lbTurboMessage", {0.0F, 160.0F, 0.0F}, {540.0F, 100.0F}, 26, kPanelDepth + 2);
  AddSprite(panel, "sprTurboGaugeBack", "turbo_gauge_back", {0.0F, 50.0F, 0.0F}, kGaugeSize, kPanelDepth + 2);
  m_sprTurboGauge = &AddSprite(panel, "sprTurboGauge", "turbo_gauge", {0.0F, 50.0F, 0.0F}, kGaugeSize, kPanelDepth + 3);
  m_lbTurboTime = &AddLabel(panel, "lbTurboTime", {0.0F, 50.0F, 0.0F}, {200.0F, 44.0F}, 30, kPanelDepth + 4);
  m_lbTurboTime->SetText(kEmptyTime);
  const std::string minutes = m_context->GetText(kFiveMinutesText);
  AddFillButton(panel, "btnAddTurbo", -135.0F, "coin_gem", "3", minutes).SetOnPress([this] { OnPressAddTurbo(); });
  AddFillButton(panel, "btnAddFreeTurbo", 135.0F, "coin_free_video", "", minutes).SetOnPress([this] {
    OnPressAddFreeTurbo();
  });
  engine::Label* caption = nullptr;
  AddCloseButton(panel, "btnTurboClose", "lbTurboClose", {0.0F, -250.0F, 0.0F}, kPanelDepth + 2,
                 m_context->GetText(kCloseText), caption)
      .SetOnPress([this] { OnPressTurboClose(); });

  engine::GameObject& on = uiRoot.AddChild("objTurboON");
  m_objTurboON = &on;
  TurboEffect::Parts parts;
  parts.lbTurbo = &AddLabel(on, "lbTurbo", {0.0F, 200.0F, 0.0F}, {600.0F, 120.0F}, 96, kEffectDepth + 2);
  parts.lbTurbo->SetText(m_strTurboCaption);
  // The label, the ball and the car each start hidden, separately from their parent, so activating
  // objTurboON alone shows none of them.
  parts.lbTurbo->SetEnabled(false);
  parts.objEffectBall =
      &AddSprite(on, "objEffectBall", "ef_turbo_ball", {0.0F, 0.0F, 0.0F}, {520.0F, 520.0F}, kEffectDepth)
           .GetGameObject();
  parts.objEffectCar =
      &AddSprite(on, "objEffectCar", "ef_turbo_car", {0.0F, 0.0F, 0.0F}, {200.0F, 300.0F}, kEffectDepth + 1)
           .GetGameObject();
  parts.objEffectBall->SetActive(false);
  parts.objEffectCar->SetActive(false);
  // Looked up by name at this moment, so the parking zone must already be under the root.
  parts.objParkingZone = uiRoot.Find("objParkingZone");
  m_TurboEffect = &on.AddComponent<TurboEffect>(parts);
}

// Leaves the bank alone. The running flag and the labels follow from it at the next UpdateTurbo.
void Turbo::InitTurbo() {
  m_objTurbo->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_TURBO);
  m_objTurboON->SetActive(false);
}

void Turbo::UpdateTurbo(float fDeltaTime) {
  // Returns before anything is derived, so the flag, factor and labels keep their last values
  // during a pause.
  if (m_bPaused) return;
  Ledger& ledger = m_context->GetLedger();
  // Also a bank that is not a number: it plays as an empty one.
  if (!(ledger.m_fTurboTime > 0.0F)) {
    // Written back to the ledger, so a negative or non-number bank does not stay there for
    // GetTurboTime or a save to pick up.
    ledger.m_fTurboTime = 0.0F;
    ShowTime(kEmptyTime);
    m_sprTurboGauge->SetFillAmount(0.0F);
    // With an empty bank the bottom bar button shows the turbo caption; with time in the bank it
    // shows the countdown.
    m_lbTurboButtonTime->SetText(m_strTurboCaption);
    SetTurbo(false);
    return;
  }
  // The last running frame leaves an empty bank rather than a negative one,
  // so that a save in between holds a bank within its range.
  ledger.m_fTurboTime = std::max(ledger.m_fTurboTime - fDeltaTime, 0.0F);
  char text[6];
  FormatTurboTime(ledger.m_fTurboTime, text);
  ShowTime(text);
  m_lbTurboButtonTime->SetText(text);
  // The gauge is the share of a full hour: 900 s fills a quarter.
  m_sprTurboGauge->SetFillAmount(ledger.m_fTurboTime / kMaxTurboTime);
  // The frame that drains the bank to zero still counts as running. With 0.01 s left and a 0.016 s
  // frame the text reads "00:00", and turbo stops on the next step.
  SetTurbo(true);
}

void Turbo::ShowTime(const char* strTime) { m_lbTurboTime->SetText(strTime); }

// Keeps the flag, the profit factor and the race track in step. UpdateTurbo calls it on every
// unpaused frame, not just on a change, so whatever it calls has to tolerate repeats.
void Turbo::SetTurbo(bool bTurbo) {
  m_bTurbo = bTurbo;
  m_nTurboProfit = bTurbo ? kRunningProfitFactor : 1;
  m_raceTrack->SetTurbo(bTurbo);
  m_raceTrack->SetTurboEffect(bTurbo);
}

// Works with any bank, empty or not, and only opens the panel; time is added by the two fill
// buttons.
void Turbo::OnPressTurboBoost() {
  m_objTurbo->SetActive(true);
  m_context->GetPanels().Open(PANEL::e_TURBO);
  m_lbTurboMessage->SetText(m_context->GetText(kTurboMessageText));
  // The frame step puts the bank's own figures back while it holds time.
  ShowTime(kEmptyTime);
  m_sprTurboGauge->SetFillAmount(0.0F);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

void Turbo::OnPressAddTurbo() {
  // The gems are taken inside this call, so the bank may be filled only after it returns true. On
  // a refusal the panel stays open.
  if (!m_payments->CalcBuyItem(kTurboGems, true)) return;
  FillBank();
  // The payment saved the gems gone; this saves the time they bought.
  m_context->SaveGameUnlessTutorial();
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndLightning, false);
  // Also closes the panel, since Celebrate ends in OnPressTurboClose.
  Celebrate();
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

void Turbo::OnPressAddFreeTurbo() {
  // Adds no time here; AddTurboTime runs as the grant when the advert pays.
  m_adverts->OnClickShowRewardVideo(ADS_REWARD::e_TURBO);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

// Shares the fill and the celebration with the gem purchase, but takes no payment and does not
// save by itself.
void Turbo::AddTurboTime() {
  FillBank();
  Celebrate();
}

void Turbo::OnPressTurboClose() {
  m_objTurbo->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_TURBO);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIClose, false);
}

// Also a bank that is not a number fills from empty.
void Turbo::FillBank() {
  Ledger& ledger = m_context->GetLedger();
  // The comparison is false for a value that is not a number, which turns it into 0. Passed
  // straight to std::min, such a value would stay in the bank.
  const float bank = ledger.m_fTurboTime > 0.0F ? ledger.m_fTurboTime : 0.0F;
  // A bank of 120 s becomes 420 s, while 3400 s stops at 3600 s and loses the other 100 s.
  ledger.m_fTurboTime = std::min(bank + kTurboStep, kMaxTurboTime);
}

void Turbo::Celebrate() {
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndTurbo, false);
  // InitTurbo leaves this object inactive, so it is switched on before the effect starts.
  m_objTurboON->SetActive(true);
  m_TurboEffect->SetEffect();
  // Reuses the close handler, so each fill also plays the closing sound.
  OnPressTurboClose();
}

// Tells whether the panel is open, not whether turbo is running; that is IsTurbo.
bool Turbo::IsActiveTurbo() const { return m_context->GetPanels().IsOpen(PANEL::e_TURBO); }

// Read from the ledger each time and not cached, so it follows whichever ledger is active.
float Turbo::GetTurboTime() const { return m_context->GetLedger().m_fTurboTime; }

}  // namespace game
