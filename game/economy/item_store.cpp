/*
 * Builds the store panel with its car page and item page, sells the items and carries out what
 * they do. A press on a row's buy button reaches OnPressBuyItem through the handler given to
 * InitItemList. It finds the item by the row's name label and passes it to BuyItem, which takes
 * the payment, updates the ledger, applies the effect, unlocks further items and redraws the rows.
 * The ledger holds the owned and locked state; the rows only show it. BuildSceneObjects has to run
 * before InitStore and the press handlers, and RegisterItemStoreResources before the item rows are
 * made.
 */
#include "game/economy/item_store.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/economy/car_shop.h"
#include "game/economy/payments.h"
#include "game/play/parking_lot.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/caption_texts.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr const char* kRowAsset = "UI/SelectBuyItem";
// Item IDs run on from here in index order, so 1001 is index 0 and 1013 is index 12.
constexpr int kFirstItemID = 1001;
// Charged instead of the item table's price when OnPressBuyItem is called without a button.
constexpr int kTutorialItemPrice = 20;

// What each item does when bought, by index.
enum class ItemEffect { e_ProfitRate, e_CarOffRate, e_OfflineProfit, e_ParkingSlot };
struct ItemEffectRow {
  ItemEffect eEffect;
  // Stays 0 for the parking slot items, whose effect does not read it.
  float fRate = 0.0F;
};
// The position is the item's index, and the kinds repeat every four entries, which is what makes
// item i + 4 the next tier of item i: 0, 4 and 8 raise the profit rate by 1.05, 1.1 and 1.2.
// Moving an entry changes both what an item does and what it opens.
constexpr std::array<ItemEffectRow, Contents::MAX_ITEM> kItemEffects{{
    {ItemEffect::e_ProfitRate, 1.05F},
    {ItemEffect::e_CarOffRate, 0.95F},
    {ItemEffect::e_OfflineProfit, 1.02F},
    {ItemEffect::e_ParkingSlot},
    {ItemEffect::e_ProfitRate, 1.1F},
    {ItemEffect::e_CarOffRate, 0.9F},
    {ItemEffect::e_OfflineProfit, 1.05F},
    {ItemEffect::e_ParkingSlot},
    {ItemEffect::e_ProfitRate, 1.2F},
    {ItemEffect::e_CarOffRate, 0.8F},
    {ItemEffect::e_OfflineProfit, 1.1F},
    {ItemEffect::e_ParkingSlot},
    {ItemEffect::e_ParkingSlot},
}};
// Owning item i opens item i + 4 for the first two tiers; the last slot
// item opens after the one before it.
constexpr int kTierWidth = 4;
// The last index with a higher tier above it: 7 + 4 = 11.
constexpr int kLastTieredItem = 7;
constexpr int kSecondLastItem = 11;

// The panel stands over the board and the bottom bar, under the notice.
constexpr int kStoreDepth = 70;
constexpr int kBottomBarDepth = 30;
constexpr glm::vec2 kListSize{680.0F, 860.0F};
// The step from one row to the next. The row's plate is 150 high, which leaves a gap of 10.
constexpr float kRowHeight = 160.0F;
constexpr glm::vec3 kListPosition{0.0F, 20.0F, 0.0F};
constexpr glm::vec2 kTabSize{320.0F, 90.0F};
constexpr int kCloseText = 1033;
constexpr int kCarTabText = 1051;
constexpr int kItemTabText = 1052;

// A row of 660 × 150 units: the picture on the left, name and comment in the
// middle, the buy button with the gem price on the right.
void BuildItemRow(engine::GameObject& root) {
  // The plate lies at 72, the buy button at 73, and the price and gem at 74, because those two are
  // drawn on top of the button.
  constexpr int depth = kStoreDepth + 2;
  AddSprite(root, "sprRowBack", "store_row_bg", {0.0F, 0.0F, 0.0F}, {660.0F, 150.0F}, depth);
  AddLabel(root, "lbName", {-20.0F, 40.0F, 0.0F}, {300.0F, 44.0F}, 30, depth + 1);
  AddLabel(root, "lbComment", {-20.0F, -25.0F, 0.0F}, {300.0F, 80.0F}, 20, depth + 1);
  AddButtonLabel(root, "lbPrice", {245.0F, 0.0F, 0.0F}, {130.0F, 44.0F}, 26, depth + 2);
  AddSprite(root, "sprItem", "", {-245.0F, 0.0F, 0.0F}, {120.0F, 120.0F}, depth + 1);
  AddSprite(root, "sprGem", "coin_gem", {165.0F, 0.0F, 0.0F}, {44.0F, 44.0F}, depth + 2);
  engine::GameObject& buy = root.AddChild("btnBuyItem");
  // Centred at 225 and 190 wide, the button spans x = 130 to 320, which takes in the gem (143 to
  // 187) and the price (180 to 310).
  buy.SetLocalPosition({225.0F, 0.0F, 0.0F});
  auto& button = buy.AddComponent<engine::Button>();
  button.SetSize({190.0F, 110.0F});
  button.SetDepth(depth + 1);
}

constexpr const char* kTabShown = "button";
constexpr const char* kTabHidden = "ui_tab_idle";

engine::Button& AddTab(engine::GameObject& panel, const char* name, const char* captionName, float fX,
                       const std::string& caption) {
  engine::Label* label = nullptr;
  engine::Button& tab =
      AddCaptionButton(panel, name, captionName, {fX, 520.0F, 0.0F}, kTabSize, kStoreDepth + 2, label);
  label->SetText(caption);
  // The plate sits on the tab's own object, where BuildSceneObjects fetches it with GetComponent
  // so that ShowPage can swap its picture.
  auto& plate = tab.GetGameObject().AddComponent<engine::Sprite>();
  plate.SetSize(kTabSize);
  plate.SetDepth(kStoreDepth + 2);
  plate.SetSpriteName(kTabShown);
  return tab;
}

}  // namespace

// AddItemList instantiates rows by this same name, so the registration has to come first.
void RegisterItemStoreResources(engine::Resources& resources) { resources.Register(kRowAsset, BuildItemRow); }

// Meant to run once per grid, since each call adds a full set of rows. OnPressOtherTab guards it
// with IsItemList.
void StoreItemAddList::InitItemList(engine::GameObject& grid, const BuyHandler& onBuy) {
  for (int index = 0; index < kRows; ++index) AddItemList(grid, index, onBuy);
  LayOutList(grid);
}

void StoreItemAddList::AddItemList(engine::GameObject& grid, int nIndex, const BuyHandler& onBuy) {
  engine::GameObject* object =
      m_context->GetEngine().GetResources().Instantiate(kRowAsset, m_context->GetScene(), &grid);
  // Without an object the row's entry in m_rows is not filled in, which is why SetItemOwned checks
  // for a missing price label.
  if (object == nullptr) return;
  const DataManager& registry = m_context->GetRegistry();
  const ItemData& items = registry.GetItemData();
  const int nID = items.GetID(nIndex);
  object->SetName("SelectBuyItem_" + std::to_string(nID));
  // Rows run downwards from the grid's origin: index 2 lies at y = -320.
  object->SetLocalPosition({0.0F, -kRowHeight * static_cast<float>(nIndex), 0.0F});
  // This label is also the key of the row: OnPressBuyItem turns its text back into the item's ID.
  // The name has to be shown exactly as the table has it, and no two items may share one.
  RowPart<engine::Label>(*object, "lbName").SetText(items.GetName(nID).value_or(std::string()));
  const Text comment = registry.IsKorean() ? items.GetComment_kr(nID) : items.GetComment(nID);
  RowPart<engine::Label>(*object, "lbComment").SetText(comment.value_or(std::string()));
  RowPart<engine::Sprite>(*object, "sprItem").SetSpriteName(items.GetPicture(nID).value_or(std::string()));
  ItemRow row{&RowPart<engine::Label>(*object, "lbPrice"), &RowPart<engine::Sprite>(*object, "sprGem"),
              &RowPart<engine::Button>(*object, "btnBuyItem")};
  const engine::Button& button = *row.btnBuyItem;
  // The reference is to the button component, not to the local row, so it outlives this function.
  // The handler itself is copied into the press callback.
  row.btnBuyItem->SetOnPress([onBuy, &button] { onBuy(button); });
  const auto index = static_cast<std::size_t>(nIndex);
  m_objItemList[index] = object;
  // Stored before SetItemOwned, which reads the row back from m_rows.
  m_rows[index] = row;
  SetItemOwned(nIndex);
}

void StoreItemAddList::SetItemList() {
  for (int index = 0; index < kRows; ++index) SetItemOwned(index);
}

// The price, or the owned mark without the gem once bought; only an unlocked item
// not yet owned can be bought.
void StoreItemAddList::SetItemOwned(int nIndex) {
  const ItemRow& row = m_rows[static_cast<std::size_t>(nIndex)];
  if (row.lbPrice == nullptr) return;
  const Items& item = m_context->GetLedger().GetItem(nIndex);
  const ItemData& items = m_context->GetRegistry().GetItemData();
  // Written first for every item and replaced below if the item is owned. A locked item keeps its
  // price on show and only has its button disabled.
  row.lbPrice->SetText(std::to_string(items.GetPrice(items.GetID(nIndex))));
  row.sprGem->SetEnabled(!item.GetOwned());
  if (item.GetOwned()) row.lbPrice->SetText(m_context->GetText(CaptionText::OWNED));
  row.btnBuyItem->SetButtonEnabled(!item.GetLocked() && !item.GetOwned());
}

void ItemStore::BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& bottomBar) {
  // The free car's notice is placed on this object, which free_rewards.h refers to by name, so a
  // new name has to be carried over there.
  engine::GameObject& open = bottomBar.AddChild("btnStoreOpen");
  open.SetLocalPosition({-230.0F, -605.0F, 0.0F});
  auto& openButton = open.AddComponent<engine::Button>();
  openButton.SetSize({160.0F, 70.0F});
  openButton.SetDepth(kBottomBarDepth);
  openButton.SetOnPress([this] { OnPressStoreOpen(); });
  AddSprite(open, "sprStoreIcon", "ui_store", {0.0F, 0.0F, 0.0F}, {70.0F, 70.0F}, kBottomBarDepth + 1);

  engine::GameObject& panel = AddPanel(uiRoot, "objStore", "sprStoreBack", kStoreDepth);
  m_objStore = &panel;
  AddSprite(panel, "sprStoreBG", "store_bg", {0.0F, 0.0F, 0.0F}, {700.0F, 1180.0F}, kStoreDepth + 1);
  AddPanelTitle(panel, "lbStoreTitle", m_context->GetText(CaptionText::STORE_TITLE), 600.0F, kStoreDepth + 2);
  // With tabs 320 wide, centres at -170 and 170 leave a gap of 20 between them.
  engine::Button& carTab = AddTab(panel, "btnCarTab", "lbCarTab", -170.0F, m_context->GetText(kCarTabText));
  carTab.SetOnPress([this] { OnPressCarTab(); });
  m_sprCarTab = carTab.GetGameObject().GetComponent<engine::Sprite>();
  engine::Button& otherTab = AddTab(panel, "btnOtherTab", "lbOtherTab", 170.0F, m_context->GetText(kItemTabText));
  otherTab.SetOnPress([this] { OnPressOtherTab(); });
  m_sprOtherTab = otherTab.GetGameObject().GetComponent<engine::Sprite>();
  m_objCarStore = &panel.AddChild("objCarStore");
  m_objCarGrid =
      &AddScrollGrid(*m_objCarStore, "svCarList", "objCarGrid", kListPosition, kListSize, kRowHeight, kStoreDepth + 1);
  m_objOtherStore = &panel.AddChild("objOtherStore");
  // The item grid stays empty here; its rows are made on the first press of the item tab.
  m_objOtherGrid = &AddScrollGrid(*m_objOtherStore, "svItemList", "objOtherGrid", kListPosition, kListSize, kRowHeight,
                                  kStoreDepth + 1);
  engine::Label* caption = nullptr;
  AddCloseButton(panel, "btnStoreClose", "lbStoreClose", {0.0F, -520.0F, 0.0F}, kStoreDepth + 2,
                 m_context->GetText(kCloseText), caption)
      .SetOnPress([this] { OnPressStoreClose(); });
}

// Goes back to the car page, so the page chosen last is remembered only until the next call.
void ItemStore::InitStore() {
  ShowPage(true);
  m_objStore->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_STORE);
}

// Switches both pages and both plates together, so that exactly one page is active and its tab is
// the one drawn as shown.
void ItemStore::ShowPage(bool bCars) {
  m_objCarStore->SetActive(bCars);
  m_objOtherStore->SetActive(!bCars);
  m_sprCarTab->SetSpriteName(bCars ? kTabShown : kTabHidden);
  m_sprOtherTab->SetSpriteName(bCars ? kTabHidden : kTabShown);
}

// The page shown is the one last chosen.
void ItemStore::OnPressStoreOpen() {
  m_objStore->SetActive(true);
  // This entry, not the object's active state, is what IsActiveStore reads, and it also holds the
  // helicopter back while the store is open.
  m_context->GetPanels().Open(PANEL::e_STORE);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
  m_carShop->RefreshStoreList();
}

void ItemStore::OnPressStoreClose() {
  m_objStore->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_STORE);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIClose, false);
}

bool ItemStore::IsActiveStore() const { return m_context->GetPanels().IsOpen(PANEL::e_STORE); }

void ItemStore::OnPressCarTab() {
  ShowPage(true);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

void ItemStore::OnPressOtherTab() {
  ShowPage(false);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
  // The rows are made on the first visit and kept. They take their state from the ledger as they
  // are made, so purchases before that visit show correctly.
  if (!m_StoreItemAddList.IsItemList()) {
    m_StoreItemAddList.InitItemList(*m_objOtherGrid, [this](const engine::Button& button) { OnPressBuyItem(&button); });
  }
}

void ItemStore::OnPressBuyItem(const engine::Button* button) {
  // No button means a purchase made without a row: item 0 at the fixed price, with no lookup by
  // name and no owned or locked check.
  if (button == nullptr) {
    BuyItem(0, kTutorialItemPrice);
    return;
  }
  const engine::Label* name = FindRowName(*button);
  if (name == nullptr) return;
  const ItemData& items = m_context->GetRegistry().GetItemData();
  const int nID = items.GetID(name->GetText());
  // For example, ID 1006 gives index 5. The range check below keeps an ID outside the table from
  // being used as an index into the ledger or kItemEffects.
  const int index = nID - kFirstItemID;
  if (index < 0 || index >= Contents::MAX_ITEM) return;
  const Items& item = m_context->GetLedger().GetItem(index);
  // What the row's button allows, checked again: an owned or locked item is
  // never paid for.
  if (item.GetOwned() || item.GetLocked()) return;
  BuyItem(index, items.GetPrice(nID));
}

// The payment comes first, so a refusal leaves everything as it was. Ownership has to be set
// before ApplyUnlocks and SetItemList, which both read it from the ledger, and the save comes last
// so that it takes in all the changes.
void ItemStore::BuyItem(int nIndex, int nPrice) {
  if (!m_payments->CalcBuyItem(nPrice, true)) return;
  m_context->GetLedger().GetItem(nIndex).SetOwned(true);
  ApplyEffect(nIndex);
  ApplyUnlocks();
  // Until the item tab has been opened there are no rows to redraw.
  if (m_StoreItemAddList.IsItemList()) {
    m_StoreItemAddList.SetItemList();
    m_carShop->RefreshStoreList();
  }
  m_context->SaveGameUnlessTutorial();
}

// The table's rate is passed on as it stands, not multiplied here by the tier below: buying item 4
// after item 0 passes 1.1.
void ItemStore::ApplyEffect(int nIndex) {
  const ItemEffectRow& effect = kItemEffects[static_cast<std::size_t>(nIndex)];
  Account& account = m_context->GetAccount();
  switch (effect.eEffect) {
    case ItemEffect::e_ProfitRate:
      account.SetProfitRate(effect.fRate);
      break;
    case ItemEffect::e_CarOffRate:
      account.SetCarOffRate(effect.fRate);
      break;
    case ItemEffect::e_OfflineProfit:
      account.SetOffineProfit(effect.fRate);
      break;
    case ItemEffect::e_ParkingSlot:
      m_parkingLot->AddParkingSlot();
      break;
  }
}

// Goes through every owned item rather than just the one bought. Since it only ever clears locks,
// running it again does no harm. Buying item 2 opens item 6, and buying 6 opens 10; items 8 to 10
// open nothing.
void ItemStore::ApplyUnlocks() {
  Ledger& ledger = m_context->GetLedger();
  for (int index = 0; index <= kLastTieredItem; ++index) {
    if (ledger.GetItem(index).GetOwned()) ledger.GetItem(index + kTierWidth).SetLocked(false);
  }
  // Item 12 lies outside the tiers of four, so the loop above never reaches it; owning item 11
  // opens it.
  if (ledger.GetItem(kSecondLastItem).GetOwned()) ledger.GetItem(kSecondLastItem + 1).SetLocked(false);
}

}  // namespace game
