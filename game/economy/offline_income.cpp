// Offline income: the detection of time away, the amount it pays with its
// 20-hour cap, and the panel that offers it once or doubled for an advert.

#include "game/economy/offline_income.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/device/clock.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ads/adverts.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/account/encoded_amount.h"
#include "game/data/account/ledger.h"
#include "game/data/contents.h"
#include "game/data/save/latest_time.h"
#include "game/data/thousand_comma.h"
#include "game/play/gold_arithmetic.h"
#include "game/play/money_counter.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// Over the store and the turbo panel, under the rank list and message boxes.
constexpr int kPanelDepth = 90;
// 64-bit, so the cap in seconds is worked out in 64 bits: 20 hours become 72,000 seconds.
constexpr std::int64_t kSecondsPerHour = 3600;

// A save time of the minimum date (never saved) is billions of seconds ago;
// the count saturates instead of wrapping into a negative number.
int WholeSeconds(double fSeconds) {
  // Both int limits are exact as doubles, so these comparisons do not round. They have to come
  // before the cast, because converting a double outside the int range is undefined behaviour.
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  if (fSeconds >= kMax) return std::numeric_limits<int>::max();
  if (fSeconds <= kMin) return std::numeric_limits<int>::min();
  // Rounds toward zero: 20.9 s counts as 20, and -0.5 s as 0.
  return static_cast<int>(std::trunc(fSeconds));
}

}  // namespace

// Seconds and profit are filled in even when bShow stays false, since DetectOffline uses them to
// enlarge an offer that already stands.
OfflineResult DetectOfflineIncome(engine::DateTime tSaveTime, engine::DateTime now, std::int64_t nProfit) {
  OfflineResult result;
  result.nSeconds = WholeSeconds((now - tSaveTime).TotalSeconds());
  result.nProfit = nProfit;
  // Testing the seconds first also guarantees a positive divisor below.
  if (result.nSeconds > Contents::OFFLINE_TIME_SEC && nProfit > 0) {
    // p x t > 1000 exactly when p > floor(1000 / t); dividing cannot
    // overflow where a large profit times a long absence would.
    constexpr std::int64_t kThreshold = 1000;
    // At 30 s the quotient is 33, so a profit of 34 (1020 gold) shows the offer and 33 (990 gold)
    // does not. Beyond 1000 s the quotient is 0 and one gold per second is enough.
    result.bShow = nProfit > kThreshold / result.nSeconds;
  }
  return result;
}

// Prices the absence at the profit stored at detection, but caps it with the current profit. With
// an account multiplier of 1, 100 gold per second over 3600 s gives 360,000 of income and about
// 324,000 earned, far below the cap of about 6,480,000.
OfflineOffer GetOfflineOffer(float fOfflineRate, std::int64_t nProfitThen, int nSeconds, std::int64_t nProfitNow) {
  if (nSeconds <= 0 || nProfitThen <= 0) return {};
  const float k = fOfflineRate * Contents::OFFLINE_PROFIT_RATE;
  const std::int64_t income = SaturatingMul(nProfitThen, std::int64_t{nSeconds});
  const std::int64_t earned = TruncateToGold(static_cast<double>(k) * static_cast<double>(income));
  const auto capSeconds = static_cast<std::int64_t>(Contents::OFFLINE_PROFIT_MAX_TIME) * kSecondsPerHour;
  // A negative current profit counts as zero, which makes the cap zero too. The cap is multiplied
  // in float and widened afterwards, so a large one keeps only about seven significant digits,
  // while the earned amount is multiplied in double.
  const float capIncome = static_cast<float>(SaturatingMul(std::max<std::int64_t>(nProfitNow, 0), capSeconds));
  const std::int64_t cap = TruncateToGold(static_cast<double>(k * capIncome));
  // Earning exactly the cap does not count as capped; the flag needs strictly more.
  return {std::max<std::int64_t>(std::min(earned, cap), 0), earned > cap};
}

// Hours are neither padded nor limited: 3725 s gives "1:02:05". The largest int gives six hour
// digits, so the text fits the buffer with room to spare.
std::string FormatTimeAway(int nSeconds) {
  const int seconds = std::max(nSeconds, 0);
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

OfflineIncome::OfflineIncome(PlayContext& context, Adverts& adverts) : m_context(&context), m_adverts(&adverts) {
  // The grant captures this object's address, so the object must stay in place for as long as
  // adverts may call it.
  adverts.SetGrant(ADS_REWARD::e_OFF2XPROFIT, [this] { SetOfflineProfit(2); });
}

// Fills the widget pointers that the other methods use without a null check, so it has to run
// before InitOffline or CheckOffline.
void OfflineIncome::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::GameObject& panel = AddPanel(uiRoot, "objOffLineProfit", "sprOffLineBack", kPanelDepth);
  m_objOffLineProfit = &panel;
  AddSprite(panel, "sprOffLineBG", "popup_bg", {0.0F, 0.0F, 0.0F}, {620.0F, 720.0F}, kPanelDepth + 1);
  m_ldOfflineProfitTitle =
      &AddLabel(panel, "lbOfflineProfitTitle", {0.0F, 300.0F, 0.0F}, {560.0F, 60.0F}, 44, kPanelDepth + 2);
  AddSprite(panel, "sprOffLineIcon", "ui_offline_moon", {0.0F, 190.0F, 0.0F}, {130.0F, 130.0F}, kPanelDepth + 2);
  m_lbOfflineAway = &AddLabel(panel, "lbOfflineAway", {0.0F, 100.0F, 0.0F}, {540.0F, 40.0F}, 28, kPanelDepth + 2);
  m_ldOfflineProfitText =
      &AddLabel(panel, "lbOfflineProfitText", {0.0F, 30.0F, 0.0F}, {540.0F, 80.0F}, 26, kPanelDepth + 2);
  AddSprite(panel, "sprOffLineCoin", "coin_gold", {-170.0F, -55.0F, 0.0F}, {64.0F, 64.0F}, kPanelDepth + 2);
  m_ldOfflineProfit = &AddLabel(panel, "lbOfflineProfit", {30.0F, -55.0F, 0.0F}, {360.0F, 70.0F}, 52, kPanelDepth + 2);
  m_lbOfflineCapped = &AddLabel(panel, "lbOfflineCapped", {0.0F, -125.0F, 0.0F}, {540.0F, 36.0F}, 24, kPanelDepth + 2);

  // The video mark stands at the left of the double button, its caption beside it.
  engine::Button& twice =
      AddCaptionButton(panel, "btnOfflineProfit2X", "lbOfflineProfit2X", {-135.0F, -250.0F, 0.0F}, {290.0F, 100.0F},
                       kPanelDepth + 2, m_ldOfflineProfit2X);
  twice.SetOnPress([this] { OnPressGet2XOfflineProfit(); });
  // AddCaptionButton has just set this label pointer. The caption is narrowed and moved right to
  // make room for the video mark.
  m_ldOfflineProfit2X->SetFontSize(26);
  m_ldOfflineProfit2X->SetSize({200.0F, 90.0F});
  m_ldOfflineProfit2X->GetGameObject().SetLocalPosition({30.0F, 0.0F, 0.0F});
  AddSprite(twice.GetGameObject(), "sprOffLineVideo", "coin_free_video", {-105.0F, 0.0F, 0.0F}, {56.0F, 56.0F}, kPanelDepth + 4);
  AddCaptionButton(panel, "btnOfflineProfit", "lbOfflineProfitClose", {155.0F, -250.0F, 0.0F}, {220.0F, 100.0F},
                   kPanelDepth + 2, m_ldOfflineProfitClose)
      .SetOnPress([this] { OnPressGetOfflineProfit(); });
}

// Resets only the panel; the stored time and profit are left as they are.
void OfflineIncome::InitOffline() {
  m_objOffLineProfit->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_OFFLINE);
}

// The later of the ledger's save time and its mode's latest one: a clock set
// back before the last save would otherwise count the same hours again.
void OfflineIncome::DetectOffline() {
  const Ledger& ledger = m_context->GetLedger();
  const engine::DateTime now = m_context->GetEngine().GetClock().Now();
  const engine::DateTime latest =
      LatestTimes::Read(m_context->GetEngine().GetFiles()).Get(m_context->GetAccount().m_eGAME_MODE);
  const OfflineResult offline = DetectOfflineIncome(std::max(ledger.m_tSaveTime, latest), now, ledger.GetProfit());
  if (IsOffered()) {
    // An offer still open grows by the new time away; none is lost.
    if (offline.nSeconds > 0) m_nOffLineTime = SaturatingAdd(m_nOffLineTime, offline.nSeconds);
    // The whole combined time is paid at the higher of the two profits: 600 s at 50 followed by
    // 300 s at 80 becomes 900 s at 80.
    m_nOffLineProfit = std::max(m_nOffLineProfit, offline.nProfit);
    return;
  }
  // With no offer standing the figures are replaced, not added to, so several short absences never
  // add up to an offer.
  m_nOffLineTime = offline.nSeconds;
  m_nOffLineProfit = offline.nProfit;
  // The flag is only raised here. VisibleOfflineProfit lowers it once the panel is open.
  if (offline.bShow) m_bOffLineUI = true;
}

void OfflineIncome::CheckOffline() {
  DetectOffline();
  if (m_bOffLineUI) VisibleOfflineProfit();
}

// Computed afresh on each call, so a change in the current profit or the account's multiplier can
// still alter the amount until it is taken.
OfflineOffer OfflineIncome::GetOffer() const {
  return GetOfflineOffer(m_context->GetAccount().GetOffineProfit(), m_nOffLineProfit, m_nOffLineTime,
                         m_context->GetLedger().GetProfit());
}

bool OfflineIncome::IsPanelOpen() const { return m_context->GetPanels().IsOpen(PANEL::e_OFFLINE); }

void OfflineIncome::VisibleOfflineProfit() {
  m_objOffLineProfit->SetActive(true);
  m_context->GetPanels().Open(PANEL::e_OFFLINE);
  // Cleared only after the panel is registered as open, so IsOffered holds throughout the handover
  // from waiting to shown.
  m_bOffLineUI = false;
  m_ldOfflineProfitTitle->SetText(m_context->GetText(kTitleText));
  m_ldOfflineProfitText->SetText(m_context->GetText(kBodyText));
  m_ldOfflineProfit2X->SetText(m_context->GetText(kDoubleText));
  m_ldOfflineProfitClose->SetText(m_context->GetText(kTakeText));
  const OfflineOffer offer = GetOffer();
  m_ldOfflineProfit->SetText("+" + GetThousandCommaText(offer.nAmount));
  m_lbOfflineAway->SetText(m_context->GetText(kAwayText) + FormatTimeAway(m_nOffLineTime));
  m_lbOfflineCapped->SetText(m_context->GetText(kCappedText));
  m_lbOfflineCapped->SetEnabled(offer.bCapped);
}

void OfflineIncome::OnPressGetOfflineProfit() {
  SetOfflineProfit(1);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

void OfflineIncome::OnPressGet2XOfflineProfit() {
  // Pays nothing itself: the grant registered in the constructor calls SetOfflineProfit(2).
  m_adverts->OnClickShowRewardVideo(ADS_REWARD::e_OFF2XPROFIT);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

void OfflineIncome::SetOfflineProfit(std::int64_t nRate) {
  // The amount must be read before the figures are cleared, since GetOffer derives it from them.
  // Once they are zero, a further call credits 0.
  const std::int64_t amount = SaturatingMul(GetOffer().nAmount, nRate);
  m_context->GetMoney().Credit(amount);
  m_nOffLineProfit = 0;
  m_nOffLineTime = 0;
  m_objOffLineProfit->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_OFFLINE);
  // Saved last, after the credit and the cleared offer.
  m_context->SaveGame();
}

}  // namespace game
