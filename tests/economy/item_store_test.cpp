/*
 * Drives the store's item tab through the same taps a player makes and checks what a purchase
 * changes. A purchase starts at a row's button, goes through ItemStore, and shows up in the
 * account (gems and rates), in the board (ownership, locks, slots) and in the row's own widgets.
 * The rates belong to the account while ownership belongs to the board of the current game mode,
 * so tests look at both. The store has to be opened and switched to the item tab before a row can
 * be read or tapped.
 */
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class ItemStoreTest : public BoardScene {
 protected:
  // The gems are set after the base set-up has built the scene. The 8000 in the two pools let the
  // purchase tests pay without running short.
  void SetUp() override {
    BoardScene::SetUp();
    Live().SetFreeCash(3000);
    Live().SetCash(5000);
  }
  ItemStore& Store() { return Manager().GetItemStore(); }
  static std::string Row(int nID) { return "SelectBuyItem_" + std::to_string(nID); }
  void OpenItems() {
    Tap("btnStoreOpen");
    Tap("btnOtherTab");
  }
  // Reads the button's enabled state, so it tells whether the row offers a purchase, not whether
  // the gems suffice: with 5 gems, item 1001 can still be tapped and is then refused with a
  // message.
  bool Buyable(int nID) { return Widget<engine::Button>(Row(nID) + "/btnBuyItem").IsButtonEnabled(); }
  // Items below the window are reached by scrolling, as a player would.
  void Buy(int nID) {
    auto& list = Widget<engine::ScrollList>("svItemList");
    // Rows are 160 units apart and the first five need no scrolling. Item 1013 gives 12 - 4 = 8
    // rows, a scroll of 1280; items 1001 to 1005 clamp to 0.
    list.SetScroll(160.0F * static_cast<float>(std::max(0, nID - 1001 - 4)));
    Tap(Row(nID) + "/btnBuyItem");
  }
  int Gems() { return Live().GetCash() + Live().GetFreeCash(); }
};

TEST_F(ItemStoreTest, ANewAccountCanBuyTheFirstTierOnly) {
  OpenItems();
  EXPECT_FALSE(Object("objCarStore").IsActiveSelf());
  EXPECT_TRUE(Object("objOtherStore").IsActiveSelf());
  // Only the first four items start unlocked; the later ones wait for a purchase in an earlier
  // tier.
  for (int nID = 1001; nID <= 1013; ++nID) EXPECT_EQ(Buyable(nID), nID <= 1004) << nID;
  EXPECT_EQ(Widget<engine::Label>(Row(1001) + "/lbName").GetText(), "Income Boost I");
  EXPECT_EQ(Widget<engine::Label>(Row(1001) + "/lbPrice").GetText(), "20");
  EXPECT_EQ(Widget<engine::Sprite>(Row(1001) + "/sprItem").GetSpriteName(), "item_01");
}

// The expected state after buying one item on a fresh account: 1.0 rates and 4 slots mean that the
// purchase left that value alone.
struct EffectCase {
  int nID;
  int nUnlocks;  // 0: none
  float fProfitRate;
  float fCarOffRate;
  float fOfflineProfit;
  int nSlots;
};

TEST_F(ItemStoreTest, EachItemSetsItsEffectAndOpensTheNextTier) {
  const EffectCase cases[] = {
      {1001, 1005, 1.05F, 1.0F, 1.0F, 4}, {1002, 1006, 1.0F, 0.95F, 1.0F, 4}, {1003, 1007, 1.0F, 1.0F, 1.02F, 4},
      {1004, 1008, 1.0F, 1.0F, 1.0F, 5},  {1005, 1009, 1.1F, 1.0F, 1.0F, 4},  {1006, 1010, 1.0F, 0.9F, 1.0F, 4},
      {1007, 1011, 1.0F, 1.0F, 1.05F, 4}, {1008, 1012, 1.0F, 1.0F, 1.0F, 5},  {1009, 0, 1.2F, 1.0F, 1.0F, 4},
      {1010, 0, 1.0F, 0.8F, 1.0F, 4},     {1011, 0, 1.0F, 1.0F, 1.1F, 4},     {1012, 1013, 1.0F, 1.0F, 1.0F, 5},
      {1013, 0, 1.0F, 1.0F, 1.0F, 5},
  };
  for (const EffectCase& c : cases) {
    // Starts over for each case, since effects and ownership left by the previous item would
    // otherwise mix into the next one's figures.
    SetUp();
    // Board items are indexed from 0, so item 1005 is index 4. Unlocking it directly saves buying
    // the tiers before it.
    Board().GetItem(c.nID - 1001).SetLocked(false);
    OpenItems();
    const int gems = Gems();
    // Clears the record of earlier saves, so that Saved() below answers for the purchase itself.
    ForgetSave();
    Buy(c.nID);
    EXPECT_TRUE(Board().GetItem(c.nID - 1001).GetOwned()) << c.nID;
    EXPECT_EQ(Gems(), gems - Registry().GetItemData().GetPrice(c.nID)) << c.nID;
    // Exact float comparison works because the rate is set to the item's own value, not reached by
    // arithmetic.
    EXPECT_EQ(Live().GetProfitRate(), c.fProfitRate) << c.nID;
    EXPECT_EQ(Live().GetCarOffRate(), c.fCarOffRate) << c.nID;
    EXPECT_EQ(Live().GetOffineProfit(), c.fOfflineProfit) << c.nID;
    EXPECT_EQ(Board().GetParkZoneCount(), c.nSlots) << c.nID;
    if (c.nUnlocks != 0) {
      EXPECT_TRUE(Buyable(c.nUnlocks)) << c.nID;
    }
    EXPECT_EQ(Widget<engine::Label>(Row(c.nID) + "/lbPrice").GetText(), "OWNED") << c.nID;
    EXPECT_FALSE(Widget<engine::Sprite>(Row(c.nID) + "/sprGem").IsEnabled()) << c.nID;
    EXPECT_FALSE(Buyable(c.nID)) << c.nID;
    EXPECT_TRUE(Saved()) << c.nID;
  }
}

TEST_F(ItemStoreTest, MultipliersAreSetNotMultipliedAndHoldForEveryMode) {
  Board().GetItem(8).SetLocked(false);
  OpenItems();
  Buy(1009);
  Live().m_eGAME_MODE = GAME_MODE::e_XMAS;  // another ledger, the same account
  Store().OnPressBuyItem(nullptr);          // the tutorial's way: item 1001 for 20 gems
  // Item 1009 had set the rate to 1.2. Multiplying would give 1.26, but the later purchase
  // replaces it with 1.05, even though it was made in another mode.
  EXPECT_EQ(Live().GetProfitRate(), 1.05F);
  EXPECT_TRUE(Board().GetItem(0).GetOwned());
  Live().m_eGAME_MODE = GAME_MODE::e_NORMAL;
  // Back in the normal mode item 1001 is still unowned: ownership did not cross over with the
  // rate.
  EXPECT_FALSE(Board().GetItem(0).GetOwned());
}

// The car rows must exist before the item is bought, because the test is about repricing a row
// already built. The price is truncated, so 94.99999881 shows as 94.
TEST_F(ItemStoreTest, CheaperCarsRepriceTheCarStore) {
  Tap("btnStoreOpen");
  Frame();  // the car list builds
  Tap("btnOtherTab");
  Buy(1002);
  EXPECT_EQ(Widget<engine::Label>("SelectBuyCar_00/lbPrice").GetText(), "94");  // 100 x 0.9499999881
}

TEST_F(ItemStoreTest, AnExtraSlotOnAFullLotAddsNothingElseGoesThrough) {
  // The lot is already full at 15 slots, so the purchase cannot add a sixteenth, yet it still
  // counts as owned and opens item 1008.
  Board().SetParkZoneCount(15);
  OpenItems();
  Buy(1004);
  EXPECT_EQ(Board().GetParkZoneCount(), 15);
  EXPECT_TRUE(Board().GetItem(3).GetOwned());
  EXPECT_TRUE(Buyable(1008));
}

TEST_F(ItemStoreTest, TheNewSlotShowsAtTheNextRefresh) {
  OpenItems();
  Buy(1004);
  Tap("btnStoreClose");
  // Gives the board time to refresh. Slot(4) is the fifth slot, counted from 0, the one that the
  // purchase added to the starting four.
  Run(0.25F);
  EXPECT_TRUE(Object(Slot(4)).IsActiveSelf());
}

TEST_F(ItemStoreTest, RefusalsAndStaleRowsChangeNothing) {
  Live().SetFreeCash(5);
  Live().SetCash(0);
  OpenItems();
  Buy(1001);
  EXPECT_EQ(Widget<engine::Label>("lbInstanceMsg").GetText(), "Not enough gems.");
  EXPECT_FALSE(Board().GetItem(0).GetOwned());
  EXPECT_EQ(Gems(), 5);

  Live().SetCash(100);
  // Makes the row's text disagree with the item it stands for. The purchase is then refused, and
  // the total stays at 100 + 5 = 105 gems.
  Widget<engine::Label>(Row(1002) + "/lbName").SetText("Something Else");
  Buy(1002);
  EXPECT_FALSE(Board().GetItem(1).GetOwned());
  // A locked item's button does nothing, even pressed directly.
  Store().OnPressBuyItem(&Widget<engine::Button>(Row(1005) + "/btnBuyItem"));
  EXPECT_FALSE(Board().GetItem(4).GetOwned());
  EXPECT_EQ(Gems(), 105);
}

TEST_F(ItemStoreTest, ThePanelOpensOnTheLastTabAndCloses) {
  // The result is dropped on purpose: it empties the list, so the comparison below sees just the
  // four taps of this test.
  Sounds();
  OpenItems();
  Tap("btnStoreClose");
  EXPECT_FALSE(Object("objStore").IsActiveSelf());
  EXPECT_FALSE(Store().IsActiveStore());
  Tap("btnStoreOpen");
  EXPECT_TRUE(Store().IsActiveStore());
  EXPECT_TRUE(Object("objOtherStore").IsActiveSelf());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sound/snd_ui_button", "Sound/snd_ui_button", "Sound/snd_ui_close",
                                                "Sound/snd_ui_button"}));
  // The panel takes every touch: the board beneath it does not hear them.
  Board().ParkCar(0, 1001);
  Tap("btnQuickBuyCar");
  // Slot 1 staying empty shows that the tap on the quick-buy button bought no car while the panel
  // was open.
  EXPECT_EQ(Zone(1).GetID(), 0);
}

}  // namespace
}  // namespace game
