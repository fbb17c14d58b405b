/*
 * Prices and sells cars in two ways: a quick-buy button that parks a car directly for gold, and
 * store rows that deliver through drop boxes. The free functions hold the price and offer rules
 * and depend only on their arguments; CarShop feeds them from the ledger, account and registry. A
 * purchase first looks for room, then takes the payment, and only then raises the price and hands
 * over the car. The free car takes a detour: the tap remembers its id and asks for an advert, and
 * the grant registered in the constructor delivers it later. BuildSceneObjects has to run before
 * the first quick-buy refresh.
 */
#include "game/economy/car_shop.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/device/clock.h"
#include "game/ads/adverts.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/thousand_comma.h"
#include "game/economy/car_store_list.h"
#include "game/economy/drop_boxes.h"
#include "game/economy/payments.h"
#include "game/play/gold_arithmetic.h"
#include "game/play/parking_lot.h"
#include "game/presentation/instance_message.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/timed_effect.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// Serves two rules in GetCarRowOffer: from this highest level on, one gem row can turn free, and
// the two newest models are locked instead of one.
constexpr int kFreeCarFromLevel = 7;
constexpr float kQuickBuyPeriod = 0.5F;
constexpr const char* kSparkAsset = "Effect/BuyCarSpark";
constexpr float kSparkLife = 0.8F;
constexpr int kSparkDepth = 16;
// The quick-buy button sits in the middle of the bottom bar, under the lot.
constexpr glm::vec3 kQuickBuyPosition{40.0F, -605.0F, 0.0F};
constexpr glm::vec2 kQuickBuySize{240.0F, 70.0F};
constexpr int kBottomBarDepth = 30;

// The price rises, single-precision factors as the table has them, widened.
constexpr double kRise[] = {static_cast<double>(1.145F), static_cast<double>(1.1F), static_cast<double>(1.09F),
                            static_cast<double>(Contents::CAR_BUY_INCREASE_COST_RATE)};
// Purchases after which each car group steps down to the next factor: the
// first five models, the next five, the next five, and the rest.
constexpr std::array<std::array<int, 3>, 4> kRiseSteps{{{20, 25, 30}, {10, 15, 20}, {5, 10, 15}, {2, 5, 10}}};

// Finds the factor by counting the thresholds already reached. Index 7 with 15 purchases is in the
// second group, {10, 15, 20}, has passed two of them and gets 1.09. With all three passed the
// index is 3, the last entry of kRise, so kRise needs one entry more than a group has steps.
double GetRiseFactor(int nIndex, int nBuyCount) {
  const auto group = static_cast<std::size_t>(nIndex < 5 ? 0 : nIndex < 10 ? 1 : nIndex < 15 ? 2 : 3);
  const std::array<int, 3>& steps = kRiseSteps[group];
  std::size_t factor = 0;
  while (factor < steps.size() && nBuyCount >= steps[factor]) ++factor;
  return kRise[factor];
}

// A highest level from a damaged file counts as the nearest one a player
// can reach.
int ReachableLevel(int nMaxCarLevel) { return std::clamp(nMaxCarLevel, 1, Contents::MAX_LEVEL); }

// The gem prices of the rows just below the highest level M, lowest row
// first; the table widens as M grows.
std::span<const int> GetGemPrices(int nMaxCarLevel) {
  // The arrays are static because the returned span only points at them; local ones would be gone
  // by the time the caller reads the prices.
  static constexpr int k2[] = {3};
  static constexpr int k3[] = {3, 5};
  static constexpr int k5[] = {3, 5, 30};
  static constexpr int k10[] = {3, 5, 10, 30};
  static constexpr int k15[] = {3, 5, 10, 30, 50};
  static constexpr int k20[] = {3, 5, 10, 30, 50, 100};
  static constexpr int k25[] = {3, 5, 10, 30, 50, 100, 200};
  if (nMaxCarLevel >= 25) return k25;
  if (nMaxCarLevel >= 20) return k20;
  if (nMaxCarLevel >= 15) return k15;
  if (nMaxCarLevel >= 10) return k10;
  if (nMaxCarLevel >= 5) return k5;
  if (nMaxCarLevel >= 3) return k3;
  if (nMaxCarLevel == 2) return k2;
  // At highest level 1 there is no gem row, and GetCarRowOffer then treats the row as gold.
  return {};
}

// The level of the lowest gem row: the gem rows end at M up to level 4, at
// level 5 for M 5 and 6, and two below M from 7 on, where M and M - 1 are
// locked.
int GetLowestGemLevel(int nMaxCarLevel, int nGemRows) {
  // At M 4 with two prices the lowest row is level 3, so levels 3 and 4 cost 3 and 5 gems.
  if (nMaxCarLevel <= 4) return nMaxCarLevel - nGemRows + 1;
  if (nMaxCarLevel <= 6) return 3;
  // At M 10 with four prices this is level 5, so levels 5 to 8 sell for gems and 9 and 10 stay
  // locked.
  return nMaxCarLevel - 1 - nGemRows;
}

}  // namespace

void RegisterCarShopResources(engine::Resources& resources) {
  resources.Register(kSparkAsset, [](engine::GameObject& root) {
    BuildTimedEffect(root, "ef_buycar_spark", {170.0F, 130.0F}, kSparkDepth, kSparkLife);
  });
  RegisterCarStoreListResources(resources);
}

// A price of 1000 with discount 20 and multiplier 1 comes to 800. The discount is a percentage,
// and the fraction is cut once, at the end, so that no gold is lost between the two reductions.
std::int64_t OffCost(std::int64_t nPrice, int nDiscount, float fCarOffRate) {
  const double discounted = static_cast<double>(nPrice) * (100.0 - static_cast<double>(nDiscount)) / 100.0;
  return TruncateToGold(discounted * static_cast<double>(fCarOffRate));
}

// nBuyCount excludes the purchase being made: for the first five models, counts 0 to 19 raise by
// 1.145 and count 20 is the first to use 1.1.
std::int64_t RaiseCarPrice(std::int64_t nPrice, int nIndex, int nBuyCount) {
  return TruncateToGold(static_cast<double>(nPrice) * GetRiseFactor(nIndex, nBuyCount));
}

int GetQuickBuyCarID(int nMaxCarLevel) {
  nMaxCarLevel = ReachableLevel(nMaxCarLevel);
  if (nMaxCarLevel < 8) return Contents::FIRST_CAR_ID;
  // The distance grows by one just after 15, 20, 25 and 30, so the offer pauses there but never
  // falls back: levels 15 and 16 both give 1009, and levels 20 and 21 both give 1013.
  const int back = nMaxCarLevel <= 15   ? 6
                   : nMaxCarLevel <= 20 ? 7
                   : nMaxCarLevel <= 25 ? 8
                   : nMaxCarLevel <= 30 ? 9
                                        : 10;
  return 1000 + nMaxCarLevel - back;
}

// Checks the locked rows first, then places the level among the gem rows; whatever lies outside
// them is gold. That includes levels above the highest one, so a caller has to make sure that the
// car is open before acting on the answer.
CarRowOffer GetCarRowOffer(int nMaxCarLevel, int nLevel, bool bFreeCarReady) {
  nMaxCarLevel = ReachableLevel(nMaxCarLevel);
  const bool locked = nMaxCarLevel >= kFreeCarFromLevel ? nLevel == nMaxCarLevel || nLevel == nMaxCarLevel - 1
                                                        : nMaxCarLevel == 6 && nLevel == 6;
  if (locked) return {CarOffer::e_Locked, 0};
  const std::span<const int> prices = GetGemPrices(nMaxCarLevel);
  const int lowest = GetLowestGemLevel(nMaxCarLevel, static_cast<int>(prices.size()));
  const int row = nLevel - lowest;
  if (row < 0 || row >= static_cast<int>(prices.size())) return {CarOffer::e_Gold, 0};
  const int gems = prices[static_cast<std::size_t>(row)];
  // The free row is the second lowest gem row, level 6 at M 10. It keeps its gem price of 5 in the
  // result, which applies again whenever the free car is not ready.
  const bool freeRow = nMaxCarLevel >= kFreeCarFromLevel && row == 1;
  return {freeRow && bFreeCarReady ? CarOffer::e_FreeVideo : CarOffer::e_Gem, gems};
}

CarShop::CarShop(PlayContext& context, Payments& payments, ParkingLot& parkingLot, DropBoxes& dropBoxes,
                 Adverts& adverts)
    : m_context(&context), m_payments(&payments), m_parkingLot(&parkingLot), m_dropBoxes(&dropBoxes),
      m_adverts(&adverts) {
  // The grant captures this, so the shop has to stay at the same address for as long as the
  // adverts may call it.
  adverts.SetGrant(ADS_REWARD::e_FREECAR, [this] { GrantFreeCar(); });
}

void CarShop::BuildSceneObjects(engine::GameObject& bottomBar) {
  engine::GameObject& object = bottomBar.AddChild("btnQuickBuyCar");
  object.SetLocalPosition(kQuickBuyPosition);
  auto& button = object.AddComponent<engine::Button>();
  button.SetSize(kQuickBuySize);
  button.SetDepth(kBottomBarDepth);
  button.SetOnPress([this] { OnPressQuickBuyCar(); });
  m_sprQuickBuyCar =
      &AddSprite(object, "sprQuickBuyCar", "", {-70.0F, 0.0F, 0.0F}, {90.0F, 60.0F}, kBottomBarDepth + 1);
  m_lbQuickBuyCarPrice =
      &AddButtonLabel(object, "lbQuickBuyCarPrice", {40.0F, 0.0F, 0.0F}, {150.0F, 60.0F}, 28, kBottomBarDepth + 1);
}

void CarShop::BuildStoreList(engine::GameObject& carGrid) {
  m_StoreCarAddList = &carGrid.AddComponent<StoreCarAddList>(*m_context, *this);
}

std::int64_t CarShop::OffCost(std::int64_t nPrice, int nDiscount) const {
  // The game:: prefix is needed: inside the class the member of the same name hides the free
  // function.
  return game::OffCost(nPrice, nDiscount, m_context->GetAccount().GetCarOffRate());
}

CarRowOffer CarShop::GetRowOffer(int nLevel) const {
  return GetCarRowOffer(m_context->GetLedger().GetMaxCarLevel(), nLevel, m_context->GetRegistry().IsFreeCarRecover());
}

// The number is gems or gold depending on the offer, so it has to be read together with
// GetLeveltoGem. Levels count from 1 and ledger cars from 0, hence the minus one.
std::int64_t CarShop::GetLeveltoPrice(int nLevel) const {
  const CarRowOffer offer = GetRowOffer(nLevel);
  if (offer.eOffer != CarOffer::e_Gold) return offer.nGems;
  const Cars& car = m_context->GetLedger().GetCar(nLevel - 1);
  return OffCost(car.GetPrice(), car.GetDiscount());
}

// True for locked and free rows too, and a locked row's price is 0, so locked rows have to be
// turned away before this is used to charge.
bool CarShop::GetLeveltoGem(int nLevel) const { return GetRowOffer(nLevel).eOffer != CarOffer::e_Gold; }

bool CarShop::BuyCartoADS(int nLevel) const { return GetRowOffer(nLevel).eOffer == CarOffer::e_FreeVideo; }

void CarShop::UpdateQuickBuyCar(float fDeltaTime) {
  m_fQuickBuyCarTime += fDeltaTime;
  if (m_fQuickBuyCarTime <= kQuickBuyPeriod) return;
  // Starting from zero drops the overshoot, so the period is slightly longer than half a second
  // and a long frame causes one refresh, not several.
  m_fQuickBuyCarTime = 0.0F;
  m_nQuickBuyCarID = GetQuickBuyCarID(m_context->GetLedger().GetMaxCarLevel());
  m_dropBoxes->SetQuickBuyCarID(m_nQuickBuyCarID);
  const Cars& car = m_context->GetLedger().GetCar(m_nQuickBuyCarID - Contents::FIRST_CAR_ID);
  m_sprQuickBuyCar->SetSpriteName(m_context->GetRegistry().GetCarData().GetPictureName(m_nQuickBuyCarID));
  m_lbQuickBuyCarPrice->SetText(GetThousandCommaText(OffCost(car.GetPrice(), car.GetDiscount())));
}

// The payment saves before the car is parked; the car is saved right after,
// so that no moment exists at which the gold is gone from the file and the
// car is not in it.
void CarShop::OnPressQuickBuyCar() {
  // The slot is sought before the payment, so a full lot costs the player nothing.
  const int slot = m_parkingLot->FindFreeSlot();
  if (slot < 0) {
    m_context->GetNotice().SetInstanceMessage(m_context->GetText(kNoFreeSlotText));
    return;
  }
  const int nID = m_nQuickBuyCarID;
  const int index = nID - Contents::FIRST_CAR_ID;
  const Cars& car = m_context->GetLedger().GetCar(index);
  // The price is worked out again from the ledger instead of read from the label, and false asks
  // for gold. A refused payment leaves the lot, the ledger and the price as they were.
  if (!m_payments->CalcBuyItem(OffCost(car.GetPrice(), car.GetDiscount()), false)) return;
  m_parkingLot->SetParkingZoneCar(slot, nID);
  m_context->GetLedger().ParkCar(slot, nID);
  ShowBuyCarEffect(slot);
  // Comes after the payment, which has to charge the price from before the rise.
  RaisePrice(index);
  m_context->GetSound().PlayQuickBuyCarSound();
  m_context->SaveGameUnlessTutorial();
}

void CarShop::ShowBuyCarEffect(int nSlot) {
  const auto index = static_cast<std::size_t>(nSlot);
  // A reference to the array entry, so that the effect made on a slot's first purchase is kept and
  // reused by later ones.
  engine::GameObject*& spark = m_objBuyCarEffect[index];
  engine::GameObject& slot = m_parkingLot->GetSlotButtons()[index]->GetGameObject();
  if (spark == nullptr) {
    spark = m_context->GetEngine().GetResources().Instantiate(kSparkAsset, m_context->GetScene(), &slot);
    if (spark == nullptr) return;
  }
  spark->SetActive(true);
  spark->SetWorldPosition(m_parkingLot->GetSlotPictures()[index]->GetGameObject().GetWorldPosition());
}

void CarShop::RaisePrice(int nIndex) {
  Cars& car = m_context->GetLedger().GetCar(nIndex);
  // The price has to be raised before the count, because the factor depends on the purchases made
  // so far. Swapping the two lines would move every step down one purchase earlier.
  car.SetPrice(RaiseCarPrice(car.GetPrice(), nIndex, car.GetBuyCount()));
  car.AddBuyCount();
}

void CarShop::OnPressBuyCarBox(const engine::Button& button) {
  const engine::Label* name = FindRowName(button);
  if (name == nullptr) return;
  // The row is identified by the name it displays, so the label has to carry the table's strName
  // exactly. An unmatched name gives id 0 and level -1000, which the range check stops before
  // GetCar is given an index.
  const int nID = m_context->GetRegistry().GetCarData().GetID(name->GetText());
  const int level = nID - 1000;
  // A locked row's name ("RaceCar13") matches no car, nor does a row whose
  // car the table no longer has.
  if (level < 1 || level > Contents::MAX_CAR || !m_context->GetLedger().GetCar(level - 1).GetOpen()) return;
  // The offer is worked out afresh at the tap, so what is sold follows the current highest level
  // and free-car state, not what the row last drew.
  switch (GetRowOffer(level).eOffer) {
    case CarOffer::e_Locked:
      return;
    case CarOffer::e_FreeVideo:
      BuyForAdvert(nID);
      return;
    default:
      BuyIntoBox(nID);
  }
}

bool CarShop::OnPressFreeCar() {
  const Ledger& ledger = m_context->GetLedger();
  // Bounded by MAX_CAR as well, because the ledger's highest level is used here without the clamp
  // that the offer rules apply.
  for (int level = 1; level <= ledger.GetMaxCarLevel() && level <= Contents::MAX_CAR; ++level) {
    if (!ledger.GetCar(level - 1).GetOpen() || !BuyCartoADS(level)) continue;
    BuyForAdvert(1000 + level);
    return true;
  }
  return false;
}

// The advert's reward delivers the car; until then nothing is given.
void CarShop::BuyForAdvert(int nID) {
  // Stored before the advert is requested, as the grant takes no argument and reads the car from
  // this field. A later request replaces it.
  m_nFreeCarID = nID;
  m_adverts->OnClickShowRewardVideo(ADS_REWARD::e_FREECAR);
}

void CarShop::GrantFreeCar() {
  m_context->GetLedger().m_tFreeCarTime = m_context->GetEngine().GetClock().Now();
  // Cleared before the list is refreshed, so that the row is drawn with its gem price again.
  m_context->GetRegistry().SetFreeCarRecover(false);
  m_dropBoxes->QueueCar(m_nFreeCarID, DropBoxes::kSpecialBox);
  RefreshStoreList();
}

// Refused before any money is taken when the box would have to wait.
void CarShop::BuyIntoBox(int nID) {
  const int level = nID - 1000;
  if (!m_dropBoxes->HasRoomForPaidBox()) {
    m_context->GetNotice().SetInstanceMessage(m_context->GetText(kNoRoomForBoxText));
    return;
  }
  // Gold and gem purchases part here: only gold raises the price and the purchase count, so buying
  // with gems never makes a model dearer.
  const bool gems = GetLeveltoGem(level);
  if (!m_payments->CalcBuyItem(GetLeveltoPrice(level), gems)) return;
  if (!gems) {
    RaisePrice(level - 1);
    m_context->GetSound().PlayQuickBuyCarSound();
    RefreshStoreList();
  }
  m_dropBoxes->QueuePaidCar(nID);
}

void CarShop::RefreshStoreList() {
  if (m_StoreCarAddList != nullptr && m_StoreCarAddList->IsCarList()) m_StoreCarAddList->SetItemList();
}

}  // namespace game
