#pragma once

#include <array>
#include <cstdint>

#include "game/data/contents.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Resources;
class Sprite;
}  // namespace engine

namespace game {

class Adverts;
class DropBoxes;
class ParkingLot;
class Payments;
class PlayContext;
class StoreCarAddList;

// The resources the car shop creates while playing ("Effect/BuyCarSpark").
void RegisterCarShopResources(engine::Resources& resources);

// The price rules of the cars, the same for the quick buy and the store.

// The gold price shown and charged: the record price less its discount,
// times the cheaper-cars multiplier (single precision, widened), truncated.
[[nodiscard]] std::int64_t OffCost(std::int64_t nPrice, int nDiscount, float fCarOffRate);
// The record price after one more gold purchase of car index nIndex that had
// been bought nBuyCount times: the rise shrinks as a model sells more often,
// and sooner for the later models.
[[nodiscard]] std::int64_t RaiseCarPrice(std::int64_t nPrice, int nIndex, int nBuyCount);
// The car the quick-buy button offers at highest car level nMaxCarLevel.
[[nodiscard]] int GetQuickBuyCarID(int nMaxCarLevel);

// What a reached model's store row offers, by the highest car level: the
// older models sell for gold, the few below the highest for gems (one of them
// free for an advert while the free car is ready), and from level 6 on the
// newest one or two are not for sale.
enum class CarOffer { e_Gold, e_Gem, e_FreeVideo, e_Locked };
struct CarRowOffer {
  CarOffer eOffer = CarOffer::e_Gold;
  int nGems = 0;  // the gem price of a gem row
};
[[nodiscard]] CarRowOffer GetCarRowOffer(int nMaxCarLevel, int nLevel, bool bFreeCarReady);

// Buying cars: the quick-buy button, which puts the car it offers straight
// into the first free slot for gold, and the car store, whose rows sell the
// reached models for gold or gems into a drop box. Every gold purchase of a
// model raises its price.
class CarShop {
 public:
  static constexpr int kNoFreeSlotText = 1003;
  static constexpr int kNoAdvertText = 1005;
  static constexpr int kNoRoomForBoxText = 1050;

  // The free car's advert pays through adverts, which the shop hands its
  // grant to.
  CarShop(PlayContext& context, Payments& payments, ParkingLot& parkingLot, DropBoxes& dropBoxes, Adverts& adverts);

  // The quick-buy button on the bottom bar, and the car store's list in its
  // holder (the store panel's car page).
  void BuildSceneObjects(engine::GameObject& bottomBar);
  void BuildStoreList(engine::GameObject& carGrid);

  // OffCost with the account's multiplier.
  [[nodiscard]] std::int64_t OffCost(std::int64_t nPrice, int nDiscount) const;
  // The store row of car level nLevel: its price (gems or gold), whether it
  // sells for gems, and whether it is the free car for an advert now.
  [[nodiscard]] std::int64_t GetLeveltoPrice(int nLevel) const;
  [[nodiscard]] bool GetLeveltoGem(int nLevel) const;
  [[nodiscard]] bool BuyCartoADS(int nLevel) const;
  [[nodiscard]] CarRowOffer GetRowOffer(int nLevel) const;

  // Frame step: the quick-buy offer, every 0.5 s.
  void UpdateQuickBuyCar(float fDeltaTime);
  void OnPressQuickBuyCar();
  // A store row's buy button; a row whose name matches no car does nothing.
  void OnPressBuyCarBox(const engine::Button& button);
  // The store row offered free for an advert, as a tap on it; false when
  // no row is.
  bool OnPressFreeCar();
  // Refreshes every store row, once the list has been built.
  void RefreshStoreList();

  // The car of the free-car row last asked for, paid when its advert is.
  int GetFreeCarID() const { return m_nFreeCarID; }

 private:
  // Wired by the scene.
  engine::Sprite* m_sprQuickBuyCar = nullptr;
  engine::Label* m_lbQuickBuyCarPrice = nullptr;
  StoreCarAddList* m_StoreCarAddList = nullptr;

  int m_nQuickBuyCarID = 1001;
  float m_fQuickBuyCarTime = 0.0F;
  std::array<engine::GameObject*, Contents::MAX_PARKZONE> m_objBuyCarEffect{};
  int m_nFreeCarID = 0;

  void RaisePrice(int nIndex);
  void ShowBuyCarEffect(int nSlot);
  void BuyForAdvert(int nID);
  // The watched free-car advert: the car comes in a special box and the
  // free car's timer starts again.
  void GrantFreeCar();
  void BuyIntoBox(int nID);

  PlayContext* m_context;
  Payments* m_payments;
  ParkingLot* m_parkingLot;
  DropBoxes* m_dropBoxes;
  Adverts* m_adverts;
};

}  // namespace game
