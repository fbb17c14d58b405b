#include "game/play/money_counter.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/thousand_comma.h"
#include "game/play/gold_arithmetic.h"
#include "game/presentation/caption_texts.h"

namespace game {
namespace {

// The account display: gold with the profit per second below it on the left
// of the top bar, gems with the cars on the track below them on the right.
struct AccountLabel {
  const char* name;
  glm::vec2 position;
  int fontSize;
};
constexpr AccountLabel kGoldLabel{"lbGold", {-170.0F, 600.0F}, 36};
constexpr AccountLabel kProfitLabel{"lbProfit", {-170.0F, 556.0F}, 26};
constexpr AccountLabel kGemLabel{"lbGem", {200.0F, 600.0F}, 36};
constexpr AccountLabel kTrackCountLabel{"lbTrackCount", {200.0F, 556.0F}, 26};
constexpr glm::vec2 kLabelSize{300.0F, 44.0F};
constexpr int kLabelDepth = 50;

// The plates the amounts stand on, so that they read over any scenery, and
// an icon before each amount saying what it counts.
struct AccountIcon {
  const char* name;
  const char* picture;
  glm::vec2 position;
  float size;
};
constexpr AccountIcon kIcons[] = {
    {"sprGoldIcon", "icon_gold", {-318.0F, 600.0F}, 50.0F},
    {"sprProfitIcon", "icon_profit", {-318.0F, 554.0F}, 34.0F},
    {"sprGemIcon", "coin_gem", {52.0F, 600.0F}, 50.0F},
    {"sprTrackIcon", "ingame_trackplace", {52.0F, 554.0F}, 36.0F},
};
constexpr glm::vec2 kPlateSize{356.0F, 104.0F};
constexpr float kPlateY = 577.0F;

void AddAccountPlates(engine::GameObject& topBar) {
  for (const float x : {-176.0F, 192.0F}) {
    engine::GameObject& object = topBar.AddChild(x < 0.0F ? "sprGoldPlate" : "sprGemPlate");
    object.SetLocalPosition({x, kPlateY, 0.0F});
    auto& plate = object.AddComponent<engine::Sprite>();
    plate.SetSpriteName("ui_topbar");
    plate.SetSize(kPlateSize);
    plate.SetDepth(kLabelDepth - 2);
  }
  for (const AccountIcon& icon : kIcons) {
    engine::GameObject& object = topBar.AddChild(icon.name);
    object.SetLocalPosition({icon.position, 0.0F});
    auto& sprite = object.AddComponent<engine::Sprite>();
    sprite.SetSpriteName(icon.picture);
    sprite.SetSize(glm::vec2(icon.size));
    sprite.SetDepth(kLabelDepth);
  }
}

engine::Label* AddAccountLabel(engine::GameObject& topBar, const AccountLabel& entry) {
  engine::GameObject& object = topBar.AddChild(entry.name);
  object.SetLocalPosition({entry.position, 0.0F});
  auto& label = object.AddComponent<engine::Label>();
  label.SetSize(kLabelSize);
  label.SetFontSize(entry.fontSize);
  label.SetDepth(kLabelDepth);
  return &label;
}

}  // namespace

void MoneyCounter::BuildSceneObjects(engine::GameObject& topBar) {
  AddAccountPlates(topBar);
  m_lbGold = AddAccountLabel(topBar, kGoldLabel);
  m_lbProfit = AddAccountLabel(topBar, kProfitLabel);
  m_lbGem = AddAccountLabel(topBar, kGemLabel);
  m_strPerSecond = m_context->GetText(CaptionText::PER_SECOND);
  m_lbTrackCount = AddAccountLabel(topBar, kTrackCountLabel);
}

void MoneyCounter::AddProfit(std::int64_t nProfit) {
  m_nAddProfit = SaturatingAdd(m_nAddProfit, nProfit);
  WriteBalance();
}

void MoneyCounter::SetProfitAddSpeed(std::int64_t nProfit) {
  m_nProfitSpeed = SaturatingAdd(m_nProfitSpeed, nProfit);
  m_fProfitSpeed = std::max(1.0, static_cast<double>(m_nProfitSpeed) / 10.0);
}

// The counted gold drops with the balance at once: it is what the next
// payment is checked against, and that may come before the next count step
// (two touches in one frame). The label still follows at that step.
void MoneyCounter::RemoveProfit(std::int64_t nProfit) {
  m_nAddProfit = std::max<std::int64_t>(SaturatingSub(m_nAddProfit, nProfit), 0);
  m_nProfit = std::min(m_nProfit, m_nAddProfit);
  WriteBalance();
}

void MoneyCounter::WriteBalance() const { m_context->GetLedger().SetGold(m_nAddProfit, GoldKey{}); }

void MoneyCounter::UpdateCounter(float fDeltaTime) {
  const float hundredths = fDeltaTime * 100.0F;
  const std::int64_t step = TruncateToGold(m_fProfitSpeed * static_cast<double>(hundredths));
  m_nProfit = SaturatingAdd(m_nProfit, step);
  m_nProfitSpeed = SaturatingSub(m_nProfitSpeed, step);
  // Also where a payment lowered the balance below the counted gold.
  if (m_nProfit >= m_nAddProfit) m_nProfit = m_nAddProfit;
  if (m_nProfitSpeed < 1) m_nProfitSpeed = 0;
}

void MoneyCounter::UpdateLabels(std::int64_t nTurboProfit) {
  const Account& account = m_context->GetAccount();
  const Ledger& ledger = m_context->GetLedger();
  // Gems are the account's, shared by every mode.
  const Shown now{m_nProfit, SaturatingMul(ledger.GetProfit(), nTurboProfit), ledger.GetRaceCar(),
                  ledger.GetTrackCount(), std::int64_t{account.GetCash()} + std::int64_t{account.GetFreeCash()}};
  if (now == m_shown) return;
  if (now.nGold != m_shown.nGold) m_lbGold->SetText(FormatThousandComma(now.nGold).View());
  if (now.nProfit != m_shown.nProfit) {
    MoneyText profit = FormatThousandComma(now.nProfit);
    profit.Append(m_strPerSecond);
    m_lbProfit->SetText(profit.View());
  }
  if (now.nRaceCar != m_shown.nRaceCar || now.nTrackCount != m_shown.nTrackCount) {
    m_lbTrackCount->SetText(std::to_string(now.nRaceCar) + "/" + std::to_string(now.nTrackCount));
  }
  if (now.nGems != m_shown.nGems) m_lbGem->SetText(FormatThousandComma(now.nGems).View());
  m_shown = now;
}

}  // namespace game
