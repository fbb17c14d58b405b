/*
 * Builds and refreshes the car store's rows from the car data, the ledger and the car shop's
 * offers. A row asset is registered first; InitItemList then instantiates it per model, fills it
 * and keeps pointers to its parts in m_rows. SetItemList later rewrites those parts in place,
 * without building or finding anything again. Both paths write the plain gold price first and end,
 * for an open row, in SetLeveltoPrice, which lets the shop's offer override icon, price and
 * button. Update only blinks the notice that the free offer last switched on.
 */
#include "game/economy/car_store_list.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/value_bar.h"
#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"
#include "game/data/thousand_comma.h"
#include "game/economy/car_shop.h"
#include "game/presentation/notice_blink.h"
#include "game/presentation/caption_texts.h"
#include "game/presentation/car_stats.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr const char* kRowAsset = "UI/SelectBuyCar";
constexpr glm::vec3 kBlack{0.0F, 0.0F, 0.0F};
constexpr glm::vec3 kFullColour{1.0F, 1.0F, 1.0F};
// Rows lie on the store panel, which stands at depth 70.
constexpr int kRowDepth = 72;

engine::ValueBar& AddBar(engine::GameObject& row, const char* name, glm::vec3 position) {
  engine::GameObject& object = row.AddChild(name);
  object.SetLocalPosition(position);
  auto& bar = object.AddComponent<engine::ValueBar>();
  bar.SetSize({110.0F, 16.0F});
  bar.SetDepth(kRowDepth + 1);
  return bar;
}

// A row of 660 × 150 units: the car with its level on the left, name and
// bars with their numbers in the middle, the buy button with the price on
// the right.
void BuildCarRow(engine::GameObject& root) {
  // Depths stack the row: background 72, texts, bars, car and button 73, badges, coin and price
  // 74, badge texts and the free notice 75. The names given here are the ones FindParts and
  // AddCarList look up, so a rename must be made in both places.
  AddSprite(root, "sprRowBack", "store_row_bg", {0.0F, 0.0F, 0.0F}, {660.0F, 150.0F}, kRowDepth);
  AddLabel(root, "lbSpeed", {-85.0F, -15.0F, 0.0F}, {120.0F, 30.0F}, 18, kRowDepth + 1);
  AddLabel(root, "lbCorner", {-85.0F, -50.0F, 0.0F}, {120.0F, 30.0F}, 18, kRowDepth + 1);
  AddLabel(root, "lbSpeedValue", {110.0F, -15.0F, 0.0F}, {44.0F, 30.0F}, 16, kRowDepth + 1);
  AddLabel(root, "lbCornerValue", {110.0F, -50.0F, 0.0F}, {44.0F, 30.0F}, 16, kRowDepth + 1);
  AddLabel(root, "lbName", {-20.0F, 40.0F, 0.0F}, {260.0F, 44.0F}, 30, kRowDepth + 1);
  AddSprite(root, "sprCar", "", {-230.0F, 0.0F, 0.0F}, {180.0F, 110.0F}, kRowDepth + 1);
  AddSprite(root, "sprLevelBadge", "ui_level_badge", {-300.0F, -42.0F, 0.0F}, {44.0F, 44.0F}, kRowDepth + 2);
  AddLabel(root, "lbLevelBadge", {-300.0F, -42.0F, 0.0F}, {44.0F, 44.0F}, 22, kRowDepth + 3);
  AddBar(root, "sldSpeed", {30.0F, -15.0F, 0.0F});
  AddBar(root, "sldCorner", {30.0F, -50.0F, 0.0F});
  AddLabel(root, "lbDiscount", {-290.0F, 45.0F, 0.0F}, {70.0F, 50.0F}, 16, kRowDepth + 3);
  AddSprite(root, "sprDiscount", "store_discount_badge", {-290.0F, 45.0F, 0.0F}, {70.0F, 70.0F}, kRowDepth + 2);
  engine::GameObject& buy = root.AddChild("btnBuyCarBox");
  buy.SetLocalPosition({225.0F, 0.0F, 0.0F});
  auto& button = buy.AddComponent<engine::Button>();
  button.SetSize({190.0F, 110.0F});
  button.SetDepth(kRowDepth + 1);
  // Coin, price and notice are children of the row, not of the button, and are drawn above it by
  // depth. The notice shares the button's position and is 10 units larger each way.
  AddSprite(root, "sprCoin", "coin_gold", {165.0F, 0.0F, 0.0F}, {44.0F, 44.0F}, kRowDepth + 2);
  AddButtonLabel(root, "lbPrice", {245.0F, 0.0F, 0.0F}, {130.0F, 44.0F}, 26, kRowDepth + 2);
  AddSprite(root, "sprFreeCarNotice", "store_free_notice", {225.0F, 0.0F, 0.0F}, {200.0F, 120.0F}, kRowDepth + 3);
}

}  // namespace

void RegisterCarStoreListResources(engine::Resources& resources) { resources.Register(kRowAsset, BuildCarRow); }

StoreCarAddList::StoreCarAddList(engine::GameObject& owner, PlayContext& context, CarShop& shop)
    : Behaviour(owner), m_context(&context), m_shop(&shop) {}

// Looks the parts up by name once per row. The initialisers follow the field order of CarRow;
// swapping two of the same type would still compile and write to the wrong widget.
StoreCarAddList::CarRow StoreCarAddList::FindParts(engine::GameObject& row) {
  return CarRow{&RowPart<engine::Label>(row, "lbName"),
                &RowPart<engine::Label>(row, "lbPrice"),
                &RowPart<engine::Label>(row, "lbDiscount"),
                &RowPart<engine::Sprite>(row, "sprCar"),
                &RowPart<engine::Sprite>(row, "sprCoin"),
                &RowPart<engine::Sprite>(row, "sprDiscount"),
                &RowPart<engine::Sprite>(row, "sprFreeCarNotice"),
                &RowPart<engine::ValueBar>(row, "sldSpeed"),
                &RowPart<engine::ValueBar>(row, "sldCorner"),
                &RowPart<engine::Button>(row, "btnBuyCarBox")};
}

// The same zero-based index picks the ledger's car and the row, and the discount is applied by the
// shop, so first build and refresh show the same price.
std::int64_t StoreCarAddList::GetRowPrice(int nIndex) const {
  const Cars& car = m_context->GetLedger().GetCar(nIndex);
  return m_shop->OffCost(car.GetPrice(), car.GetDiscount());
}

void StoreCarAddList::InitItemList() {
  const CarData& cars = m_context->GetRegistry().GetCarData();
  const Ledger& ledger = m_context->GetLedger();
  for (int index = 0; index < kRows; ++index) {
    const int nID = cars.GetID(index);
    const Cars& car = ledger.GetCar(index);
    AddCarList(index, cars.GetName(nID).value_or(std::string()), cars.GetPictureName(nID), cars.GetSpeed(nID),
               cars.GetCorner(nID), GetRowPrice(index), car.GetDiscount(), car.GetOpen());
  }
  LayOutList(GetGameObject());
}

void StoreCarAddList::AddCarList(int nIndex, const std::string& strName, const std::string& strPic, float fSpeed,
                                 float fCorner, std::int64_t nPrice, int nDiscount, bool bOpen) {
  engine::GameObject* object = GetEngine().GetResources().Instantiate(kRowAsset, GetScene(), &GetGameObject());
  // A row that could not be created leaves its m_rows entry with null pointers, which SetCarOpen
  // and SetPrice test before writing.
  if (object == nullptr) return;
  const auto index = static_cast<std::size_t>(nIndex);
  object->SetName(IndexedName("SelectBuyCar", index));
  // A step of 160 for rows 150 high leaves a gap of 10: index 3 stands at y = -480.
  object->SetLocalPosition({0.0F, -160.0F * static_cast<float>(nIndex), 0.0F});
  const CarRow row = FindParts(*object);
  RowPart<engine::Label>(*object, "lbSpeed").SetText(m_context->GetText(CaptionText::SPEED));
  RowPart<engine::Label>(*object, "lbCorner").SetText(m_context->GetText(CaptionText::CORNERING));
  RowPart<engine::Label>(*object, "lbSpeedValue").SetText(StatText(fSpeed));
  RowPart<engine::Label>(*object, "lbCornerValue").SetText(StatText(fCorner));
  RowPart<engine::Label>(*object, "lbLevelBadge").SetText(std::to_string(nIndex + 1));
  row.lbName->SetText(strName);
  row.lbPrice->SetText(GetThousandCommaText(nPrice));
  ShowDiscount(row, nDiscount);
  row.sprFreeCarNotice->SetEnabled(false);
  row.sprCar->SetSpriteName(strPic);
  row.sprCar->SetColour(kFullColour);
  row.sprCoin->SetSpriteName("coin_gold");
  // Must come after the name, price, colour and coin above, because it overwrites all four for a
  // model that is not open.
  if (!bOpen) ShowLocked(row, nIndex);
  row.sprCoin->SetEnabled(true);
  const CarStatScale scale(m_context->GetRegistry().GetCarData());
  row.sldSpeed->SetValue(scale.SpeedFill(fSpeed));
  row.sldCorner->SetValue(scale.CornerFill(fCorner));
  engine::Button& button = *row.btnBuyCarBox;
  // The handler passes this row's own button, which tells the shop which row was pressed.
  button.SetOnPress([this, &button] { m_shop->OnPressBuyCarBox(button); });
  button.SetButtonEnabled(bOpen);
  m_objCarList[index] = object;
  m_rows[index] = row;
  // Reads the row back from m_rows, so the entry has to be stored first. It also has to follow
  // SetButtonEnabled, since a locked offer switches the button off again.
  if (bOpen) SetLeveltoPrice(nIndex);
}

void StoreCarAddList::SetItemList() {
  const CarData& cars = m_context->GetRegistry().GetCarData();
  const Ledger& ledger = m_context->GetLedger();
  for (int index = 0; index < kRows; ++index) {
    const Cars& car = ledger.GetCar(index);
    // SetCarOpen goes before SetPrice: it enables an open row's button and hides the free notice,
    // and in the other order it would undo what the offer had just set. Before the rows are built
    // both calls return without effect.
    SetCarOpen(index, cars.GetName(cars.GetID(index)).value_or(std::string()), car.GetOpen());
    SetPrice(index, GetRowPrice(index), car.GetDiscount(), car.GetOpen());
  }
}

void StoreCarAddList::SetCarOpen(int nIndex, const std::string& strName, bool bOpen) {
  const CarRow& row = m_rows[static_cast<std::size_t>(nIndex)];
  if (row.lbName == nullptr) return;
  row.lbName->SetText(strName);
  row.sprFreeCarNotice->SetEnabled(false);
  row.sprCar->SetColour(bOpen ? kFullColour : kBlack);
  if (bOpen) {
    row.sprCoin->SetSpriteName("coin_gold");
  } else {
    ShowLocked(row, nIndex);
  }
  row.btnBuyCarBox->SetButtonEnabled(bOpen);
}

void StoreCarAddList::SetPrice(int nIndex, std::int64_t nPrice, int nDiscount, bool bOpen) {
  const CarRow& row = m_rows[static_cast<std::size_t>(nIndex)];
  // A closed row keeps the locked caption that ShowLocked wrote instead of a price.
  if (!bOpen || row.lbPrice == nullptr) return;
  row.lbPrice->SetText(GetThousandCommaText(nPrice));
  ShowDiscount(row, nDiscount);
  // Clears the notice of a row that was free at the last refresh; SetLeveltoPrice shows it again
  // only if the offer still stands.
  row.sprFreeCarNotice->SetEnabled(false);
  row.sprCoin->SetEnabled(true);
  SetLeveltoPrice(nIndex);
}

void StoreCarAddList::SetLeveltoPrice(int nIndex) {
  const CarRow& row = m_rows[static_cast<std::size_t>(nIndex)];
  // The shop counts rows from 1, the list from 0: index 0 asks for offer 1.
  const CarRowOffer offer = m_shop->GetRowOffer(nIndex + 1);
  switch (offer.eOffer) {
    case CarOffer::e_Gold:
      // The gold price text is already in place from the caller, so only the icon is set.
      row.sprCoin->SetSpriteName("coin_gold");
      break;
    case CarOffer::e_Gem:
      row.sprCoin->SetSpriteName("coin_gem");
      row.lbPrice->SetText(GetThousandCommaText(offer.nGems));
      break;
    case CarOffer::e_FreeVideo:
      row.sprCoin->SetSpriteName("coin_free_video");
      row.lbPrice->SetText(m_context->GetText(CaptionText::FREE));
      // One pointer serves the whole list, so the last row given this offer is the one that
      // blinks.
      m_sprFreeCarNotice = row.sprFreeCarNotice;
      m_sprFreeCarNotice->SetEnabled(true);
      break;
    case CarOffer::e_Locked:
      // An open car can still be unsellable: it keeps its name and full colour, unlike a row from
      // ShowLocked, but its button is disabled.
      row.sprCoin->SetSpriteName("coin_lock");
      row.lbPrice->SetText(m_context->GetText(CaptionText::LOCKED));
      row.btnBuyCarBox->SetButtonEnabled(false);
      break;
  }
}

void StoreCarAddList::ShowDiscount(const CarRow& row, int nDiscount) {
  const bool discounted = nDiscount > 0;
  row.lbDiscount->SetText(std::to_string(nDiscount) + "%\n" + m_context->GetText(CaptionText::OFF));
  // With no discount the text is still written, but label and badge are both hidden; 20 shows as
  // "20%" above the caption.
  row.lbDiscount->SetEnabled(discounted);
  row.sprDiscount->SetEnabled(discounted);
}

// A model not reached yet: black, under its number, and not for sale.
void StoreCarAddList::ShowLocked(const CarRow& row, int nIndex) {
  // The button is not touched here; AddCarList and SetCarOpen disable it themselves. Index 4 is
  // captioned with number 5, matching the level badge.
  row.sprCar->SetColour(kBlack);
  row.sprCoin->SetSpriteName("coin_lock");
  row.lbName->SetText(m_context->GetText(CaptionText::MODEL) + std::to_string(nIndex + 1));
  row.lbPrice->SetText(m_context->GetText(CaptionText::LOCKED));
}

void StoreCarAddList::Update() {
  // The pointer is kept after an offer ends, so the enabled test is what stops the blinking once a
  // refresh has hidden the notice.
  if (m_sprFreeCarNotice == nullptr || !m_sprFreeCarNotice->IsEnabled()) return;
  BlinkNotice(*m_sprFreeCarNotice, m_bFreeCarNotifyBlink, GetEngine().GetDeltaTime(),
              m_context->GetRegistry().IsReducedMotion());
}

}  // namespace game
