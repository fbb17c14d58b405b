/*
 * Checks Payments::CalcBuyItem, which charges gems when its second argument is true and gold when
 * it is false. Gems come out of two pools on the account. Gold has two figures: the counted gold,
 * which follows over the next frames, and the balance, which changes at once. A refusal leaves the
 * funds untouched, and a successful payment is saved unless the tutorial is still running.
 */
#include "engine/ui/label.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class PaymentsTest : public BoardScene {
 protected:
  Payments& Pay() { return Manager().GetPayments(); }
  std::string Notice() { return Widget<engine::Label>("lbInstanceMsg").GetText(); }
};

// The price is 64-bit because one case goes beyond what an int holds.
struct GemCase {
  const char* name;
  int freeGems;
  int mainGems;
  std::int64_t price;
  bool paid;
  int freeAfter;
  int mainAfter;
};

// With 4 free and 20 main gems, a price of 10 takes the 4 and then 6 more, leaving 14. The price
// 4294967296 would become 0 if cut to 32 bits, and its two pools together overflow an int, so the
// comparison has to be made in 64 bits.
TEST_F(PaymentsTest, GemsComeFromTheFreePoolFirstAndARefusalTakesNothing) {
  const GemCase cases[] = {
      {"free gems cover it", 12, 20, 10, true, 2, 20},
      {"the rest from the main pool", 4, 20, 10, true, 0, 14},
      {"all of both pools", 4, 6, 10, true, 0, 0},
      {"one gem short", 4, 5, 10, false, 4, 5},
      {"a price past any 32-bit pool", 3000, 2147483647, 4294967296LL, false, 3000, 2147483647},
      {"a negative price", 4, 5, -10, false, 4, 5},
  };
  for (const GemCase& c : cases) {
    Start();
    Live().SetFreeCash(c.freeGems);
    Live().SetCash(c.mainGems);
    ForgetSave();

    EXPECT_EQ(Pay().CalcBuyItem(c.price, true), c.paid) << c.name;

    EXPECT_EQ(Live().GetFreeCash(), c.freeAfter) << c.name;
    EXPECT_EQ(Live().GetCash(), c.mainAfter) << c.name;
    EXPECT_EQ(Saved(), c.paid) << c.name;
    // A negative price is refused silently; only a real shortage shows the notice.
    const bool told = c.price >= 0 && !c.paid;
    EXPECT_EQ(Notice(), told ? "Not enough gems." : "") << c.name;
  }
}

TEST_F(PaymentsTest, GoldIsCheckedAgainstTheCountedGoldAndTakenFromTheBalance) {
  Run(0.5F);  // the starting 20000 counted up
  ASSERT_EQ(Money().GetCountedGold(), 20000);

  EXPECT_FALSE(Pay().CalcBuyItem(20001, false));
  EXPECT_EQ(Notice(), "Not enough gold.");
  EXPECT_EQ(Target(), 20000);

  ForgetSave();
  EXPECT_TRUE(Pay().CalcBuyItem(20000, false));
  EXPECT_TRUE(Saved());
  EXPECT_EQ(Target(), 0);
  EXPECT_EQ(Board().GetGold(), 0);
  // The balance is already 0 here, while the counted gold needs a frame to follow it.
  Frame();
  EXPECT_EQ(Money().GetCountedGold(), 0);
}

TEST_F(PaymentsTest, ACreditStillCountingUpCannotBeSpent) {
  Run(0.5F);
  Money().Credit(1000);
  // The balance is 21000 but only 20000 is counted so far, so 20500 is refused until the count
  // catches up.
  EXPECT_FALSE(Pay().CalcBuyItem(20500, false));
  EXPECT_EQ(Target(), 21000);
  Run(0.2F);
  EXPECT_TRUE(Pay().CalcBuyItem(20500, false));
  EXPECT_EQ(Target(), 500);
}

// Two touches can arrive between frames; the second payment must see the
// first one's gold gone, not the gold shown before it.
TEST_F(PaymentsTest, TwoPaymentsInOneFrameCannotSpendMoreThanTheBalance) {
  Run(0.5F);
  ASSERT_TRUE(Pay().CalcBuyItem(15000, false));
  // No frame has run since the first payment, so the check must use the 5000 left in the balance.
  EXPECT_FALSE(Pay().CalcBuyItem(15000, false));
  EXPECT_EQ(Notice(), "Not enough gold.");
  EXPECT_EQ(Target(), 5000);
  EXPECT_TRUE(Pay().CalcBuyItem(5000, false));
  EXPECT_EQ(Target(), 0);
}

TEST_F(PaymentsTest, DuringTheTutorialAPaymentIsNotSaved) {
  // False means that the tutorial is not finished yet.
  Live().SetTutorial(false);
  Run(0.5F);
  ForgetSave();
  EXPECT_TRUE(Pay().CalcBuyItem(100, false));
  EXPECT_TRUE(Pay().CalcBuyItem(5, true));
  EXPECT_FALSE(Saved());
  EXPECT_EQ(Live().GetFreeCash(), 20);
}

}  // namespace
}  // namespace game
