/*
 * Checks what cars cost, what each store row asks for, and what a purchase changes. The price and
 * offer rules are called directly, without a scene; the fixture tests tap the real buttons on a
 * board with 20000 gold and then read the gold, the car's record, the slots and the labels. A
 * quick buy parks its car directly, while a store row delivers a box that falls into a slot. The
 * store builds its rows a frame after it opens, so OpenStore has to come before Buy. Refused
 * purchases are checked for leaving money, prices and slots as they were.
 */
#include <limits>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite.h"
#include "game/economy/car_store_list.h"
#include "game/play/gold_arithmetic.h"
#include "game/presentation/widget_builders.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// The float multiplier is widened to double and the product is cut, not rounded: 0.95F is really
// 0.94999998..., so 1000 gives 949, while 0.8F lies just above 0.8 and gives 800. The second
// argument is a percentage taken off: 10 leaves 900 of 1000.
TEST(CarPrices, OffCostTakesTheMultiplierWidenedFromSinglePrecision) {
  EXPECT_EQ(OffCost(1000, 0, 1.0F), 1000);
  EXPECT_EQ(OffCost(1000, 0, 0.95F), 949);
  EXPECT_EQ(OffCost(1000, 0, 0.9F), 899);
  EXPECT_EQ(OffCost(1000, 0, 0.8F), 800);
  EXPECT_EQ(OffCost(1000, 10, 1.0F), 900);
  EXPECT_EQ(OffCost(kMaxGold, 0, 1.0F), kMaxGold);  // stops at the limit instead of wrapping
}

TEST(CarPrices, APriceRisesByAFactorThatShrinksWithPurchases) {
  EXPECT_EQ(RaiseCarPrice(1000, 0, 0), 1144);  // 1.1449999809..., not 1.145
  std::int64_t price = 100;
  std::vector<std::int64_t> rises;
  // Each rise starts from the price already cut to a whole number, so the losses add up: 100 gives
  // 114.49, kept as 114, and 114 gives 130.53, kept as 130.
  for (int bought = 0; bought < 5; ++bought) rises.push_back(price = RaiseCarPrice(price, 0, bought));
  EXPECT_EQ(rises, (std::vector<std::int64_t>{114, 130, 148, 169, 193}));

  struct Case {
    int nIndex;
    int nBuyCount;
    std::int64_t expected;  // from 1000
  };
  // The factor steps down from 1.145 through 1.10 and 1.09 to 1.07, and dearer models get there
  // after fewer purchases. The first step comes at 20 bought for indexes 0 and 4, at 10 for 5 and
  // 9, at 5 for 10 and 14, and at 2 for 15; the rows on either side of it pin that edge.
  const Case cases[] = {
      {0, 19, 1144}, {0, 20, 1100}, {0, 25, 1090},  {0, 30, 1070},  {4, 24, 1100},  //
      {5, 9, 1144},  {5, 10, 1100}, {9, 15, 1090},  {9, 20, 1070},                  //
      {10, 4, 1144}, {10, 5, 1100}, {14, 10, 1090}, {14, 15, 1070},                 //
      {15, 1, 1144}, {15, 2, 1100}, {33, 5, 1090},  {33, 10, 1070},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaiseCarPrice(1000, c.nIndex, c.nBuyCount), c.expected) << c.nIndex << " bought " << c.nBuyCount;
  }
  // Seven eighths of the limit times 1.145 is about 1.002 times the limit, so this just passes it.
  EXPECT_EQ(RaiseCarPrice(kMaxGold / 8 * 7, 0, 0), kMaxGold);  // stops at the limit
}

// The offer trails the highest level by a gap that widens: level 8 offers car 2, six behind, level
// 16 car 9, seven behind, and level 31 car 21, ten behind. Up to level 7 it stays at the first
// car. The pairs sit on both sides of each change, which is why 15 and 16 share one car.
TEST(CarPrices, TheQuickBuyOfferFollowsTheHighestLevel) {
  const std::pair<int, int> cases[] = {{1, 1001},  {7, 1001},  {8, 1002},  {15, 1009}, {16, 1009}, {20, 1013},
                                       {21, 1013}, {25, 1017}, {26, 1017}, {30, 1021}, {31, 1021}, {34, 1024}};
  for (const auto& [level, car] : cases) EXPECT_EQ(GetQuickBuyCarID(level), car) << level;
  // A level no player reaches (a damaged file) counts as the nearest one.
  EXPECT_EQ(GetQuickBuyCarID(std::numeric_limits<int>::max()), 1024);
  // The level has to be clamped before any gap is subtracted, since taking even one from the
  // smallest int overflows.
  EXPECT_EQ(GetQuickBuyCarID(std::numeric_limits<int>::min()), 1001);
}

// Writes the whole store as one line, a token per row from level 1 up: g for gold, a number for
// its gems, free for the advert and x for locked. Each token ends in a space, so the expected
// strings do too.
std::string Offers(int nMaxCarLevel, bool bFreeCarReady) {
  std::string text;
  for (int level = 1; level <= nMaxCarLevel; ++level) {
    const CarRowOffer offer = GetCarRowOffer(nMaxCarLevel, level, bFreeCarReady);
    switch (offer.eOffer) {
      case CarOffer::e_Gold:
        text += "g ";
        break;
      case CarOffer::e_Gem:
        text += std::to_string(offer.nGems) + " ";
        break;
      case CarOffer::e_FreeVideo:
        text += "free ";
        break;
      case CarOffer::e_Locked:
        text += "x ";
        break;
    }
  }
  return text;
}

// The dear rows sit at a fixed distance from the top. With highest level 12, rows 1 to 6 sell for
// gold, 7 to 10 cost 3, 5, 10 and 30 gems, and 11 and 12 are locked. A ready free car replaces the
// 5-gem offer, but only from level 7: at level 6 that row still costs 5.
TEST(CarPrices, StoreRowsSellForGoldGemsAnAdvertOrNotAtAllByTheHighestLevel) {
  EXPECT_EQ(Offers(1, true), "g ");
  EXPECT_EQ(Offers(2, true), "g 3 ");
  EXPECT_EQ(Offers(3, true), "g 3 5 ");
  EXPECT_EQ(Offers(4, true), "g g 3 5 ");
  EXPECT_EQ(Offers(5, true), "g g 3 5 30 ");
  EXPECT_EQ(Offers(6, true), "g g 3 5 30 x ");
  EXPECT_EQ(Offers(7, false), "g g 3 5 30 x x ");
  EXPECT_EQ(Offers(7, true), "g g 3 free 30 x x ");
  EXPECT_EQ(Offers(12, false), "g g g g g g 3 5 10 30 x x ");
  EXPECT_EQ(Offers(12, true), "g g g g g g 3 free 10 30 x x ");
  EXPECT_EQ(Offers(15, true), "g g g g g g g g 3 free 10 30 50 x x ");
  EXPECT_EQ(Offers(20, true), "g g g g g g g g g g g g 3 free 10 30 50 100 x x ");
  // Levels out of range count as the nearest real one: the lowest int acts as level 1, whose only
  // row is gold, and the highest as 34, whose last row is locked.
  EXPECT_EQ(GetCarRowOffer(std::numeric_limits<int>::min(), 1, true).eOffer, CarOffer::e_Gold);
  EXPECT_EQ(GetCarRowOffer(std::numeric_limits<int>::max(), 34, true).eOffer, CarOffer::e_Locked);
  EXPECT_EQ(Offers(34, false), "g g g g g g g g g g g g g g g g g g g g g g g g g 3 5 10 30 50 100 200 x x ");
}

class CarShopTest : public BoardScene {
 protected:
  void SetUp() override {
    BoardScene::SetUp();
    Run(0.6F);  // the starting gold counted, the quick-buy offer refreshed
  }
  CarShop& Shop() { return Manager().GetCarShop(); }
  std::string Notice() { return Widget<engine::Label>("lbInstanceMsg").GetText(); }
  std::string Text(const std::string& path) { return Widget<engine::Label>(path).GetText(); }
  // Car 1003 in each slot leaves no room; parking car 0 in a slot empties it again.
  void FillLot() {
    for (int i = 0; i < Board().GetParkZoneCount(); ++i) Board().ParkCar(i, 1003);
  }
  // Opens the store; its list builds in the next frame.
  void OpenStore() {
    Tap("btnStoreOpen");
    Frame();
  }
  // Rows count from 0 while car IDs start at 1001, so Buy(5) presses SelectBuyCar_05, the row of
  // car 1006.
  void Buy(int nIndex) { Tap(IndexedName("SelectBuyCar", static_cast<std::size_t>(nIndex)) + "/btnBuyCarBox"); }
};

TEST_F(CarShopTest, AQuickBuyParksTheOfferInTheFirstFreeSlotAndRaisesItsPrice) {
  // Slot 0 holds a car and slot 1 only an unopened box. The box takes up its slot as well, so the
  // first free one is 2.
  Park({{0, 1005}});
  Zone(1).SetBox(true);
  Zone(1).SetBoxID(1002);
  // Reading the sounds and clearing the save mark discards what came before, so the checks below
  // see only what the tap caused.
  Sounds();
  ForgetSave();

  Tap("btnQuickBuyCar");

  EXPECT_EQ(Zone(2).GetID(), 1001);
  EXPECT_TRUE(Picture(2).IsEnabled());
  EXPECT_EQ(Picture(2).GetSpriteName(), "car_01");
  EXPECT_TRUE(Object(Slot(2) + "/BuyCarSpark").IsActiveSelf());
  EXPECT_EQ(Target(), 20000 - 100);
  EXPECT_EQ(Board().GetCar(0).GetPrice(), 114);
  EXPECT_EQ(Board().GetCar(0).GetBuyCount(), 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_quickbuycar"});
  EXPECT_TRUE(Saved());
  // The record's price changes with the purchase, but the label follows at the offer's next
  // refresh.
  Run(0.9F);
  EXPECT_EQ(Text("lbQuickBuyCarPrice"), "114");
  EXPECT_FALSE(Object(Slot(2) + "/BuyCarSpark").IsActiveSelf());  // it played and went away
}

TEST_F(CarShopTest, AQuickBuyWithoutAFreeSlotOrEnoughGoldTakesNothing) {
  FillLot();
  Tap("btnQuickBuyCar");
  EXPECT_EQ(Notice(), "No free parking space.");
  EXPECT_EQ(Target(), 20000);

  // With a slot free again, only the gold can stop the purchase: 20000 - 19950 leaves 50, and the
  // car costs 100.
  Board().ParkCar(3, 0);
  Money().RemoveProfit(19950);
  Frame();
  Tap("btnQuickBuyCar");
  EXPECT_EQ(Notice(), "Not enough gold.");
  EXPECT_EQ(Zone(3).GetID(), 0);
  EXPECT_EQ(Board().GetCar(0).GetPrice(), 100);
}

TEST_F(CarShopTest, TheQuickBuyPriceFollowsTheCheaperCarsMultiplier) {
  Live().SetCarOffRate(0.9F);
  Run(0.55F);
  EXPECT_EQ(Text("lbQuickBuyCarPrice"), "89");  // 100 x 0.8999999762
  Tap("btnQuickBuyCar");
  EXPECT_EQ(Target(), 20000 - 89);
  // A rise on the 89 paid would have given 101.
  EXPECT_EQ(Board().GetCar(0).GetPrice(), 114);  // the rise is on the record price
}

TEST_F(CarShopTest, TheStoreListShowsEveryModelByTheHighestLevel) {
  // Opens the models of levels 1 to 12, rows 0 to 11. Row 12 is the first one not reached, so it
  // shows a numbered name and a black picture.
  for (int i = 0; i < 12; ++i) Board().GetCar(i).SetOpen(true);
  Board().SetMaxCarLevel(12);
  Registry().SetFreeCarRecover(true);
  OpenStore();

  EXPECT_EQ(Text("SelectBuyCar_00/lbName"), "Budlo");
  EXPECT_EQ(Text("SelectBuyCar_00/lbPrice"), "100");
  EXPECT_EQ(Widget<engine::Sprite>("SelectBuyCar_00/sprCoin").GetSpriteName(), "coin_gold");
  EXPECT_EQ(Text("SelectBuyCar_06/lbPrice"), "3");
  EXPECT_EQ(Widget<engine::Sprite>("SelectBuyCar_06/sprCoin").GetSpriteName(), "coin_gem");
  EXPECT_EQ(Text("SelectBuyCar_07/lbPrice"), "FREE");
  EXPECT_EQ(Widget<engine::Sprite>("SelectBuyCar_07/sprCoin").GetSpriteName(), "coin_free_video");
  EXPECT_TRUE(Widget<engine::Sprite>("SelectBuyCar_07/sprFreeCarNotice").IsEnabled());
  EXPECT_EQ(Text("SelectBuyCar_09/lbPrice"), "30");
  for (const char* locked : {"SelectBuyCar_10", "SelectBuyCar_11"}) {
    EXPECT_EQ(Text(std::string(locked) + "/lbPrice"), "Locked") << locked;
    EXPECT_FALSE(Widget<engine::Button>(std::string(locked) + "/btnBuyCarBox").IsButtonEnabled()) << locked;
  }
  EXPECT_EQ(Text("SelectBuyCar_12/lbName"), "Model 13");
  EXPECT_EQ(Widget<engine::Sprite>("SelectBuyCar_12/sprCar").GetColour(), glm::vec3(0.0F));
  EXPECT_FALSE(Widget<engine::Button>("SelectBuyCar_12/btnBuyCarBox").IsButtonEnabled());

  // The notice blinks: down from full, then up again.
  auto& notice = Widget<engine::Sprite>("SelectBuyCar_07/sprFreeCarNotice");
  // Half a second takes the notice from full to nothing and another half brings it back, so it
  // passes 0.5 on the way down at 0.25 s and on the way up at 0.75 s.
  Run(0.25F);
  EXPECT_NEAR(notice.GetAlpha(), 0.5F, 0.05F);
  Run(0.5F);
  EXPECT_NEAR(notice.GetAlpha(), 0.5F, 0.05F);
}

TEST_F(CarShopTest, AGoldRowSellsIntoABoxThatFallsAtOnceAndRaisesThePrice) {
  OpenStore();
  Sounds();
  Buy(0);

  EXPECT_EQ(Target(), 20000 - 100);
  EXPECT_EQ(Board().GetCar(0).GetPrice(), 114);
  EXPECT_EQ(Text("SelectBuyCar_00/lbPrice"), "114");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_quickbuycar"});
  EXPECT_TRUE(Zone(0).GetBox());
  EXPECT_EQ(Zone(0).GetBoxID(), 1001);
  EXPECT_EQ(Zone(0).GetBoxType(), 1);
  EXPECT_EQ(Widget<engine::Sprite>(Slot(0) + "/sprBox").GetSpriteName(), "box_car02");
  // Nothing is left waiting straight after the tap: the box went into its slot without the
  // periodic placement step.
  EXPECT_EQ(Manager().GetDropBoxes().CountPending(), 0);
}

TEST_F(CarShopTest, AGemRowKeepsItsPrice) {
  Board().GetCar(1).SetOpen(true);
  Board().SetMaxCarLevel(2);
  OpenStore();
  Buy(1);
  EXPECT_EQ(Live().GetFreeCash(), 22);
  // Only a gold purchase raises a price and counts as bought; for gems both stay as they were.
  EXPECT_EQ(Board().GetCar(1).GetPrice(), 240);
  EXPECT_EQ(Board().GetCar(1).GetBuyCount(), 0);
  EXPECT_EQ(Zone(0).GetBoxID(), 1002);
}

TEST_F(CarShopTest, AStoreRowThePlayerCannotAffordGivesNoBoxAndKeepsItsPrice) {
  Board().GetCar(1).SetOpen(true);
  Board().SetMaxCarLevel(2);  // row 0 sells for gold, row 1 for 3 gems
  Money().RemoveProfit(19950);
  // The two gem pools together hold 2, one short of the row's price of 3.
  Live().SetFreeCash(2);
  Live().SetCash(0);
  Frame();
  OpenStore();
  const std::pair<int, const char*> cases[] = {{0, "Not enough gold."}, {1, "Not enough gems."}};
  for (const auto& [row, notice] : cases) {
    Buy(row);
    EXPECT_EQ(Notice(), notice) << row;
    EXPECT_EQ(Board().GetCar(row).GetBuyCount(), 0) << row;
  }
  EXPECT_EQ(Target(), 50);
  EXPECT_EQ(Live().GetFreeCash(), 2);
  EXPECT_EQ(Board().GetCar(0).GetPrice(), 100);
  EXPECT_EQ(Manager().GetDropBoxes().CountPending(), 0);
  EXPECT_FALSE(Zone(0).GetBox());
}

TEST_F(CarShopTest, AStorePurchaseWithoutRoomForItsBoxIsRefusedBeforeAnyPayment) {
  FillLot();
  Board().ParkCar(3, 0);
  Manager().GetDropBoxes().QueueCar(1002, 0);  // waiting for the one free slot
  OpenStore();
  ForgetSave();
  Buy(0);
  // One slot is free, but the waiting box already has a claim on it, so there is no room for a
  // second.
  EXPECT_EQ(Notice(), "No free parking space for this car. Nothing was charged.");
  EXPECT_EQ(Target(), 20000);
  EXPECT_EQ(Board().GetCar(0).GetPrice(), 100);
  EXPECT_FALSE(Saved());

  Board().ParkCar(2, 0);
  Buy(0);
  EXPECT_EQ(Target(), 20000 - 100);
  EXPECT_TRUE(Zone(2).GetBox());
  EXPECT_TRUE(Zone(3).GetBox());
  // The sum of 2003 checks that both boxes landed without fixing which slot holds which.
  EXPECT_EQ(Zone(2).GetBoxID() + Zone(3).GetBoxID(), 1001 + 1002);
}

TEST_F(CarShopTest, TheFreeCarRowAsksForAnAdvertAndGivesNothingWithoutOne) {
  for (int i = 0; i < 7; ++i) Board().GetCar(i).SetOpen(true);
  Board().SetMaxCarLevel(7);
  Registry().SetFreeCarRecover(true);
  OpenStore();
  const int gems = Live().GetFreeCash();
  Buy(3);
  EXPECT_EQ(Notice(), "No video is ready. Please try again later.");
  EXPECT_EQ(Shop().GetFreeCarID(), 1004);
  EXPECT_EQ(Live().GetFreeCash(), gems);
  EXPECT_EQ(Target(), 20000);
  // Time enough for a waiting box to fall, so an empty slot here means that none was given.
  Run(0.5F);
  EXPECT_FALSE(Zone(0).GetBox());

  // Taken a moment ago: not ready, and the same row sells for 5 gems.
  Board().m_tFreeCarTime = Engine().GetClock().Now();
  // Clearing the flag alone would not last: at level 7 a frame sets it again once the period has
  // run out, hence the fresh time as well.
  Registry().SetFreeCarRecover(false);
  Tap("btnStoreClose");
  OpenStore();
  EXPECT_EQ(Text("SelectBuyCar_03/lbPrice"), "5");
  Buy(3);
  EXPECT_EQ(Live().GetFreeCash(), gems - 5);
  EXPECT_EQ(Zone(0).GetBoxID(), 1004);
}

TEST_F(CarShopTest, ARowWhoseNameMatchesNoCarBuysNothing) {
  OpenStore();
  // The shop finds the car by the name shown in the row, so a text that matches no model must end
  // the purchase before payment.
  Widget<engine::Label>("SelectBuyCar_00/lbName").SetText("Nobody");
  Buy(0);
  EXPECT_EQ(Target(), 20000);
  EXPECT_FALSE(Zone(0).GetBox());
  // A model not reached: its button does nothing even when pressed directly.
  Shop().OnPressBuyCarBox(Widget<engine::Button>("SelectBuyCar_05/btnBuyCarBox"));
  // The direct call went past the disabled button, so the press handler itself has to refuse a
  // locked row.
  EXPECT_EQ(Target(), 20000);
  EXPECT_EQ(Manager().GetDropBoxes().CountPending(), 0);
}

TEST_F(CarShopTest, RowsOutOfTheWindowAreReachedByScrolling) {
  for (int i = 0; i < 6; ++i) Board().GetCar(i).SetOpen(true);
  const std::int64_t price = Board().GetCar(5).GetPrice();
  OpenStore();
  Buy(5);  // below the window: the tap lands on the panel
  EXPECT_EQ(Target(), 20000);
  // A tap lands where the row is drawn, so the list has to be scrolled until row 5 lies inside the
  // window.
  Widget<engine::ScrollList>("svCarList").SetScroll(160.0F);
  Buy(5);
  EXPECT_EQ(Zone(0).GetBoxID(), 1006);
  EXPECT_EQ(Target(), 20000 - price);
}

}  // namespace
}  // namespace game
