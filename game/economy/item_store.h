#pragma once

#include <array>
#include <functional>

#include "game/data/contents.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Resources;
class Sprite;
}  // namespace engine

namespace game {

class CarShop;
class ParkingLot;
class Payments;
class PlayContext;

// The item row asset "UI/SelectBuyItem".
void RegisterItemStoreResources(engine::Resources& resources);

// The item store's list: a row for each of the 13 items, built the first
// time the item tab is shown.
class StoreItemAddList {
 public:
  static constexpr int kRows = Contents::MAX_ITEM;
  using BuyHandler = std::function<void(const engine::Button&)>;

  explicit StoreItemAddList(PlayContext& context) : m_context(&context) {}

  // Builds the rows under the grid; their buttons call onBuy.
  void InitItemList(engine::GameObject& grid, const BuyHandler& onBuy);
  void AddItemList(engine::GameObject& grid, int nIndex, const BuyHandler& onBuy);
  // Refreshes every row from the ledger.
  void SetItemList();
  void SetItemOwned(int nIndex);
  bool IsItemList() const { return m_objItemList[0] != nullptr; }

 private:
  std::array<engine::GameObject*, kRows> m_objItemList{};

  struct ItemRow {
    engine::Label* lbPrice = nullptr;
    engine::Sprite* sprGem = nullptr;
    engine::Button* btnBuyItem = nullptr;
  };
  std::array<ItemRow, kRows> m_rows{};
  PlayContext* m_context;
};

// The store panel with its two tabs, the car store (the car shop's list)
// and the item store: thirteen permanent upgrades for gems, in tiers that
// unlock one another. The income, car price and offline multipliers are set
// (not multiplied) and hold for the whole account; ownership is the mode's.
class ItemStore {
 public:
  ItemStore(PlayContext& context, Payments& payments, CarShop& carShop, ParkingLot& parkingLot)
      : m_context(&context),
        m_payments(&payments),
        m_carShop(&carShop),
        m_parkingLot(&parkingLot),
        m_StoreItemAddList(context) {}

  // The store button on the bottom bar and the panel with its pages; the
  // car shop's list goes into m_objCarGrid.
  void BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& bottomBar);
  // Scene start: the panel closed, on the car page.
  void InitStore();

  void OnPressStoreOpen();
  void OnPressStoreClose();
  void OnPressCarTab();
  void OnPressOtherTab();
  bool IsActiveStore() const;
  // An item row's buy button; without a button (the tutorial) the first
  // item at 20 gems. A row whose name matches no buyable item does nothing.
  void OnPressBuyItem(const engine::Button* button);

  // The car page's list, which the car shop fills.
  engine::GameObject& GetCarGrid() const { return *m_objCarGrid; }

 private:
  void BuyItem(int nIndex, int nPrice);
  void ApplyEffect(int nIndex);
  void ApplyUnlocks();
  void ShowPage(bool bCars);

  engine::GameObject* m_objStore = nullptr;
  engine::GameObject* m_objCarStore = nullptr;
  engine::GameObject* m_objOtherStore = nullptr;
  // The tabs' plates: the page shown has the bright one.
  engine::Sprite* m_sprCarTab = nullptr;
  engine::Sprite* m_sprOtherTab = nullptr;
  engine::GameObject* m_objCarGrid = nullptr;
  engine::GameObject* m_objOtherGrid = nullptr;

  PlayContext* m_context;
  Payments* m_payments;
  CarShop* m_carShop;
  ParkingLot* m_parkingLot;
  StoreItemAddList m_StoreItemAddList;
};

}  // namespace game
