#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "game/data/contents.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Resources;
class Sprite;
class ValueBar;
}  // namespace engine

namespace game {

class CarShop;
class PlayContext;

// The store row asset "UI/SelectBuyCar".
void RegisterCarStoreListResources(engine::Resources& resources);

// The car store's list: a row for each of the 34 models, built the first
// time the list is shown and refreshed whenever prices or offers may have
// changed. A model not yet reached shows black and locked under a number
// instead of its name; a reached one shows its price and what it sells for
// (the car shop's offer), and the free car's row blinks.
class StoreCarAddList : public engine::Behaviour {
 public:
  static constexpr int kRows = Contents::MAX_CAR;

  StoreCarAddList(engine::GameObject& owner, PlayContext& context, CarShop& shop);

  // The list's start, the first time it is shown: builds the rows.
  void Start() override { InitItemList(); }
  // The free car's notice blinks.
  void Update() override;

  void InitItemList();
  // Refreshes every row from the ledger.
  void SetItemList();
  void AddCarList(int nIndex, const std::string& strName, const std::string& strPic, float fSpeed, float fCorner,
                  std::int64_t nPrice, int nDiscount, bool bOpen);
  void SetCarOpen(int nIndex, const std::string& strName, bool bOpen);
  void SetPrice(int nIndex, std::int64_t nPrice, int nDiscount, bool bOpen);
  // The offer of an open row: its icon, its price text and whether it sells.
  void SetLeveltoPrice(int nIndex);
  // Whether the rows have been built.
  bool IsCarList() const { return m_objCarList[0] != nullptr; }

 private:
  std::array<engine::GameObject*, kRows> m_objCarList{};
  engine::Sprite* m_sprFreeCarNotice = nullptr;
  bool m_bFreeCarNotifyBlink = false;

  // The parts of a row that the list writes.
  struct CarRow {
    engine::Label* lbName = nullptr;
    engine::Label* lbPrice = nullptr;
    engine::Label* lbDiscount = nullptr;
    engine::Sprite* sprCar = nullptr;
    engine::Sprite* sprCoin = nullptr;
    engine::Sprite* sprDiscount = nullptr;
    engine::Sprite* sprFreeCarNotice = nullptr;
    engine::ValueBar* sldSpeed = nullptr;
    engine::ValueBar* sldCorner = nullptr;
    engine::Button* btnBuyCarBox = nullptr;
  };
  static CarRow FindParts(engine::GameObject& row);
  void ShowDiscount(const CarRow& row, int nDiscount);
  void ShowLocked(const CarRow& row, int nIndex);
  std::int64_t GetRowPrice(int nIndex) const;

  std::array<CarRow, kRows> m_rows{};
  PlayContext* m_context;
  CarShop* m_shop;
};

}  // namespace game
