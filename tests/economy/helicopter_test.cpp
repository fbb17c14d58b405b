// The helicopter bonus: when a helicopter comes and what holds it back, its
// flight, and the bonus panel's pay of four special boxes, paid once.

#include "game/economy/helicopter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/headless/scripted_advertising.h"
#include "engine/ui/label.h"
#include "game/economy/drop_boxes.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

constexpr float kLongFrame = 0.1F;  // for the long waits: the rules count time, not frames
// Position of the helicopter quest among the daily quests; position 1 counts watched adverts.
constexpr int kHelicopterQuest = 2;

class HelicopterTest : public BoardScene {
 protected:
  Helicopter& Heli() { return Manager().GetHelicopter(); }
  const HelicopterManager& Flight() { return Heli().GetManager(); }
  engine::ScriptedAdvertising& Ads() { return session->GetPlatform().Ads(); }
  void Unlock(int nLevel = Helicopter::kFirstLevel) { Board().SetMaxCarLevel(nLevel); }
  void Wait(float fSeconds) { Run(fSeconds, kLongFrame); }
  // From a fresh wait, the first helicopter of the scene (it comes after
  // the fixed 50 s), out and shown.
  void SendOut() {
    // The level comes first, because no waiting time is counted below it.
    Unlock();
    Wait(Contents::HELICOPTER_DEFAULT_TIME + 0.1F);
    ASSERT_TRUE(Flight().IsEnable());
    ASSERT_TRUE(Flight().IsVisible());
  }
  void OpenBonusPanel() {
    SendOut();
    Tap("btnHelicopter");
    ASSERT_TRUE(Heli().IsActiveHelicopter());
  }
  void SetGems(int nFree, int nMain) {
    Live().SetFreeCash(nFree);
    Live().SetCash(nMain);
  }
  int HelicopterQuest() { return Board().GetDailyQuest(kHelicopterQuest).GetCurCondition(); }
  // The event list grows through the whole test, so this gives how often the bonus was paid and
  // not just whether it was.
  int BoxesTaken() {
    return static_cast<int>(std::count(events.begin(), events.end(), PlayEvent::e_HelicopterBonusTaken));
  }
  // The special boxes waiting and landed.
  int SpecialBoxes() {
    // A box moves from the ring to a slot while frames run. Counting both places gives the same
    // total at any moment, as long as none has been opened.
    int count = 0;
    for (int i = 0; i < DropBoxes::kBoxes; ++i) {
      const DropBox& box = Manager().GetDropBoxes().GetPendingBox(i);
      count += box.nID > 0 && box.nType == DropBoxes::kSpecialBox ? 1 : 0;
    }
    for (int i = 0; i < Contents::MAX_PARKZONE; ++i) {
      // The type counts only where a box actually lies.
      count += Zone(i).GetBox() && Zone(i).GetBoxType() == DropBoxes::kSpecialBox ? 1 : 0;
    }
    return count;
  }
  std::string Notice() { return Widget<engine::Label>("lbInstanceMsg").GetText(); }
};

TEST_F(HelicopterTest, TheFirstComesAfterFiftySecondsOfPlayFromCarLevelFour) {
  const struct {
    int level;
    bool comes;
  } cases[] = {{0, false}, {3, false}, {4, true}, {34, true}};
  for (const auto& c : cases) {
    Start();
    Unlock(c.level);
    // Stops just before the 50 s, and the next 0.2 s crosses them, so the pair of checks pins the
    // time from both sides.
    Wait(49.9F);
    EXPECT_FALSE(Flight().IsEnable()) << c.level;
    Wait(0.2F);
    EXPECT_EQ(Flight().IsEnable(), c.comes) << c.level;
    EXPECT_EQ(Object("btnHelicopter").IsActiveSelf(), c.comes) << c.level;
    if (!c.comes) {
      Wait(300.0F);
      EXPECT_FALSE(Flight().IsEnable()) << c.level << ": never";
      // Below level four the wait never even starts, so reaching it later does not bring a
      // helicopter at once.
      EXPECT_EQ(Flight().GetSpawnTime(), 0.0F) << c.level;
    }
  }
}

// Each helicopter that comes draws the extra wait of the next one; each
// coming and going starts the wait from nothing.
TEST_F(HelicopterTest, LaterOnesWaitFiftyToEightySecondsAfterTheLastWentAway) {
  SendOut();
  float shortest = 1e9F;
  float longest = 0.0F;
  for (int round = 0; round < 12; ++round) {
    // Outlasts the helicopter's whole lifetime, so it leaves by itself and the next wait begins.
    Wait(HelicopterManager::kMaxLifeTime + 0.2F);
    ASSERT_FALSE(Flight().IsEnable()) << round << ": it flies away unclaimed";
    const float wait = Flight().GetSpawnWait();
    EXPECT_GE(wait, 50.0F);
    EXPECT_LE(wait, 80.0F);
    shortest = std::min(shortest, wait);
    longest = std::max(longest, wait);
    // Part of the new wait has already passed since it left. With a wait of 63 s and 0.2 s
    // counted, the next line runs 62.6 s and stops 0.2 s short; the 0.4 s after that bring it out.
    const float waited = Flight().GetSpawnTime();
    Wait(wait - waited - 0.2F);
    EXPECT_FALSE(Flight().IsEnable()) << round;
    Wait(0.4F);
    ASSERT_TRUE(Flight().IsEnable()) << round << " after " << wait << " s";
  }
  // Twelve draws from a range of 30 s are all but certain to lie more than 5 s apart, while a
  // fixed wait would give 0.
  EXPECT_GT(longest - shortest, 5.0F) << "the waits are drawn, not fixed";
}

// One way of holding the helicopter back. The name goes into the failure messages, since one test
// body runs through all of them.
struct Blocker {
  const char* name;
  std::function<void()> open;
  std::function<void()> close;
};

class HelicopterBlockerTest : public HelicopterTest {
 protected:
  static void Open(const Blocker& blocker) { blocker.open(); }
  static void Close(const Blocker& blocker) { blocker.close(); }
  // The panels that cover the board and the race views, each opened and
  // closed as the player does (the quest panel through its seam).
  std::vector<Blocker> Blockers() {
    // Each action looks its objects up when it is called and captures only the fixture, so the
    // list stays valid when Start() replaces the scene between two blockers.
    return {
        {"store", [this] { Tap("btnStoreOpen"); }, [this] { Tap("btnStoreClose"); }},
        {"turbo", [this] { Tap("btnTurboBoost"); }, [this] { Tap("btnTurboClose"); }},
        {"quests", [this] { Context().GetPanels().Open(PANEL::e_QUESTS); },
         [this] { Context().GetPanels().Close(PANEL::e_QUESTS); }},
        {"rank list", [this] { Manager().GetRankList().OnPressRank(); },
         [this] { Manager().GetRankList().OnPressRankClose(); }},
        {"merge", [this] { Manager().GetMerging().SetMerge(1005); },
         [this] { Manager().GetMerging().OnPressMergeClose(); }},
        {"level-up",
         [this] {
           // More experience than any level asks for; the panel then needs a moment of frames to
           // appear.
           Board().SetExp(std::numeric_limits<std::int32_t>::max());
           Run(0.4F);
         },
         [this] { Manager().GetLevels().OnPressLevelUpClose(); }},
        {"free view", [this] { ASSERT_TRUE(Commands().ChangeCamera().IsDone()); },
         // With no car on the track the next press goes through the back
         // view straight to the game camera.
         [this] { ASSERT_TRUE(Commands().ChangeCamera().IsDone()); }},
    };
  }
};

TEST_F(HelicopterBlockerTest, AHelicopterOutHidesWhileBlockedAndShowsAgainWithinItsLifetime) {
  for (const Blocker& blocker : Blockers()) {
    Start();
    SendOut();
    Open(blocker);
    ASSERT_TRUE(Heli().IsBlocked()) << blocker.name;
    // Hiding and showing happen in the helicopter's own update, so a frame has to pass after the
    // block begins or ends.
    Frame();
    EXPECT_TRUE(Flight().IsEnable()) << blocker.name << ": still out";
    EXPECT_FALSE(Flight().IsVisible()) << blocker.name;
    EXPECT_FALSE(Object("btnHelicopter").IsActiveSelf()) << blocker.name << ": neither shown nor touchable";
    const float life = Flight().GetLifeTime();
    Wait(10.0F);
    // Being hidden does not stop its clock. The 10 s are well within its lifetime, so it can still
    // come back when the block ends.
    EXPECT_NEAR(Flight().GetLifeTime() - life, 10.0F, 0.01F) << blocker.name << ": its lifetime runs on";
    Close(blocker);
    Frame();
    EXPECT_TRUE(Flight().IsVisible()) << blocker.name;
    EXPECT_TRUE(Object("btnHelicopter").IsActiveSelf()) << blocker.name;
  }
}

TEST_F(HelicopterBlockerTest, HiddenPastItsLifetimeItIsGoneWhenTheBlockEnds) {
  SendOut();
  Context().GetPanels().Open(PANEL::e_QUESTS);
  // Part of the lifetime had passed before the panel opened, so waiting the full length is sure to
  // outlast the rest.
  Wait(HelicopterManager::kMaxLifeTime);
  EXPECT_FALSE(Flight().IsEnable());
  Context().GetPanels().Close(PANEL::e_QUESTS);
  Frame();
  EXPECT_FALSE(Flight().IsVisible());
  EXPECT_FALSE(Object("btnHelicopter").IsActiveSelf());
}

TEST_F(HelicopterBlockerTest, TimeHeldBackDoesNotCountTowardsTheNextOne) {
  for (const Blocker& blocker : Blockers()) {
    Start();
    Unlock();
    Wait(20.0F);
    Open(blocker);
    // Read after the blocker has opened, because opening can take time itself: the level-up one
    // runs 0.4 s of frames.
    const float waited = Flight().GetSpawnTime();
    Wait(300.0F);
    EXPECT_FALSE(Flight().IsEnable()) << blocker.name;
    EXPECT_FLOAT_EQ(Flight().GetSpawnTime(), waited) << blocker.name;
    Close(blocker);
    // Only the rest of the first wait is due: after about 20 s counted, some 30 s more bring it
    // out despite the 300 s in between.
    Wait(Contents::HELICOPTER_DEFAULT_TIME - waited + 0.2F);
    EXPECT_TRUE(Flight().IsEnable()) << blocker.name << ": the wait goes on where it stopped";
  }
}

// The back view needs a car on the track to watch.
TEST_F(HelicopterTest, TheBackViewHoldsItBackToo) {
  PutOnTrack(0, 1001);
  SendOut();
  // The first press leads from the game camera to the free view, the second to the back view and
  // the one further down to the game camera again.
  ASSERT_TRUE(Commands().ChangeCamera().IsDone());
  ASSERT_TRUE(Commands().ChangeCamera().IsDone());
  ASSERT_EQ(Registry().GetCameraMode(), Camera_MODE::e_BACK);
  Frame();
  EXPECT_FALSE(Flight().IsVisible());
  ASSERT_TRUE(Commands().ChangeCamera().IsDone());
  Frame();
  EXPECT_TRUE(Flight().IsVisible());
}

TEST(HelicopterAngle, IsTheHeadingInDegreesCounterClockwiseFromRight) {
  const struct {
    glm::vec3 end;
    float degrees;
  } cases[] = {{{1, 0, 0}, 0.0F}, {{0, 1, 0}, 90.0F}, {{-1, 0, 0}, 180.0F}, {{0, -1, 0}, -90.0F}, {{1, 1, 0}, 45.0F}};
  for (const auto& c : cases) {
    // Both points are shifted by the same start, so the result must come from their difference.
    // Headings run from -90 for straight down through 0 to 180 for left.
    EXPECT_NEAR(HelicopterManager::GetAngle({2, 3, 0}, glm::vec3(2, 3, 0) + c.end), c.degrees, 1e-4F) << c.degrees;
  }
}

// Over a whole flight it keeps to its speed, turns towards each way-point
// and then flies straight at it, and stays over the middle of the screen.
TEST_F(HelicopterTest, ItFliesFromWayPointToWayPointAtItsSpeed) {
  SendOut();
  int wayPoints = 0;
  glm::vec3 target = Flight().GetTargetPos();
  glm::vec3 last = Flight().GetPosition();
  // It may leave the way-point square by a second's flight, since it keeps moving forward while it
  // turns.
  constexpr float kRoom = HelicopterManager::kWayPointRange + HelicopterManager::kSpeed;
  while (Flight().IsEnable()) {
    Frame();
    // The frame may have ended the flight, after which the position no longer belongs to it.
    if (!Flight().IsEnable()) break;
    const glm::vec3 now = Flight().GetPosition();
    // Speed times frame length is the furthest it can get in one frame; the small extra allows for
    // float rounding.
    EXPECT_LE(glm::distance(now, last), HelicopterManager::kSpeed * kFrame + 1e-3F);
    EXPECT_LE(std::abs(now.x), kRoom);
    EXPECT_LE(std::abs(now.y), kRoom);
    if (Flight().GetTargetPos() != target) {
      ++wayPoints;
      // A new target may be chosen only once the old one was within reach, measured on each axis
      // by itself and not as a distance.
      EXPECT_LE(std::abs(now.x - target.x), HelicopterManager::kReach) << "reached before moving on";
      EXPECT_LE(std::abs(now.y - target.y), HelicopterManager::kReach);
      target = Flight().GetTargetPos();
      EXPECT_LE(std::abs(target.x), HelicopterManager::kWayPointRange);
      EXPECT_LE(std::abs(target.y), HelicopterManager::kWayPointRange);
    }
    last = now;
  }
  EXPECT_GE(wayPoints, 3) << "30 s at its speed cross the screen several times";
}

TEST_F(HelicopterTest, AfterItsTurnItHeadsStraightForItsWayPoint) {
  SendOut();
  // The turn lasts one second, and two more frames make sure that it is over.
  Run(1.0F + 2 * kFrame);
  // Measured from where it is now: it drifted during the turn, so the direction it had at the
  // start would be out of date.
  const float expected = HelicopterManager::GetAngle(Flight().GetPosition(), Flight().GetTargetPos());
  EXPECT_NEAR(Flight().GetHeading(), expected, 0.5F);
  const glm::vec3 before = Flight().GetPosition();
  Frame();
  const glm::vec3 step = Flight().GetPosition() - before;
  // Compares the step really taken with the heading, so the picture points the way it flies.
  EXPECT_NEAR(HelicopterManager::GetAngle({0, 0, 0}, step), Flight().GetHeading(), 0.01F) << "along its own x axis";
}

// Long frames (a slow machine) land on a way-point rather than past it,
// where the helicopter would wander off the screen.
TEST_F(HelicopterTest, LongFramesDoNotCarryItPastItsWayPoint) {
  SendOut();
  int wayPoints = 0;
  glm::vec3 target = Flight().GetTargetPos();
  for (int i = 0; i < 20 && Flight().IsEnable(); ++i) {
    Frame(1.5F);
    const glm::vec3 now = Flight().GetPosition();
    // The bound allows one whole frame's flight beyond the way-point square; overshooting again
    // and again would soon break it.
    EXPECT_LE(std::abs(now.x), HelicopterManager::kWayPointRange + 1.5F * HelicopterManager::kSpeed);
    EXPECT_LE(std::abs(now.y), HelicopterManager::kWayPointRange + 1.5F * HelicopterManager::kSpeed);
    if (Flight().GetTargetPos() != target) ++wayPoints;
    target = Flight().GetTargetPos();
  }
  EXPECT_GE(wayPoints, 2);
}

TEST_F(HelicopterTest, TheRotorSpinsAThousandDegreesASecondWhileItIsShown) {
  SendOut();
  const auto& rotor = testsupport::Require<RotorAni>(Scene(), "btnHelicopter/Helicopter/sprHelicopterRotor");
  const float before = rotor.GetAngle();
  Frame(0.1F);
  // 0.1 s at a thousand degrees a second is 100 degrees. Adding 360 before the remainder covers a
  // wrap: from 350 to 90 is -260, which becomes 100.
  EXPECT_NEAR(std::fmod(rotor.GetAngle() - before + 360.0F, 360.0F), 100.0F, 1e-3F);
  Tap("btnStoreOpen");
  Frame();
  const float hidden = rotor.GetAngle();
  Run(1.0F);
  // A hidden rotor keeps its angle: a second of spinning would have moved it nearly three turns.
  EXPECT_EQ(rotor.GetAngle(), hidden);
}

TEST_F(HelicopterTest, ATapOpensTheBonusPanelAndTheHelicopterIsGone) {
  SendOut();
  Sounds();
  Tap("btnHelicopter");
  EXPECT_TRUE(Object("objHelicopter").IsActiveSelf());
  EXPECT_TRUE(Heli().IsActiveHelicopter());
  EXPECT_FALSE(Flight().IsEnable());
  EXPECT_FALSE(Object("btnHelicopter").IsActiveSelf());
  EXPECT_EQ(Flight().GetSpawnTime(), 0.0F);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_ui_button"});
  EXPECT_EQ(Widget<engine::Label>("lbHelicopterTitle").GetText(), Context().GetText(1080));
  // Longer than the longest wait of 80 s, so only the open panel can be keeping the next one away.
  Wait(100.0F);
  EXPECT_FALSE(Flight().IsEnable()) << "none comes while its panel is open";
  EXPECT_EQ(Flight().GetSpawnTime(), 0.0F);
}

// A touch in the same frame as a panel opening finds the helicopter held
// back; a second tap finds none.
TEST_F(HelicopterTest, ATapWhileHeldBackOrASecondTapOpensNothing) {
  SendOut();
  Tap("btnTurboBoost");
  // The button is hidden by now and cannot be tapped, so the press handler is called directly and
  // has to check for the block itself.
  Heli().OnPressHelicopter();
  EXPECT_FALSE(Heli().IsActiveHelicopter());
  // The refused press did not use the helicopter up: after the panel closes the same one can be
  // tapped.
  EXPECT_TRUE(Flight().IsEnable());
  Tap("btnTurboClose");
  Frame();
  Tap("btnHelicopter");
  ASSERT_TRUE(Heli().IsActiveHelicopter());
  Heli().OnPressHelicopterClose();
  Heli().OnPressHelicopter();
  // The first press had sent the helicopter away, so with the panel closed again there is nothing
  // left to open it for.
  EXPECT_FALSE(Heli().IsActiveHelicopter());
}

TEST_F(HelicopterTest, ClosingThePanelForfeitsTheBonusAndStartsANewWait) {
  OpenBonusPanel();
  Sounds();
  Tap("btnHelicopterClose");
  EXPECT_FALSE(Heli().IsActiveHelicopter());
  EXPECT_FALSE(Object("objHelicopter").IsActiveSelf());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_ui_close"});
  // Gives boxes time to be queued and land, so a total of zero means that none were given.
  Run(0.5F);
  EXPECT_EQ(SpecialBoxes(), 0);
  EXPECT_EQ(BoxesTaken(), 0);
  const float wait = Flight().GetSpawnWait();
  EXPECT_GE(wait, 50.0F);
  EXPECT_LE(wait, 80.0F);
  // The half second already run counts towards the new wait and is taken off here.
  Wait(wait - 0.5F);
  EXPECT_FALSE(Flight().IsEnable());
  Wait(0.6F);
  EXPECT_TRUE(Flight().IsEnable());
}

// Both gem pools before and after the press, and whether the price of 3 gems could be met.
struct GemCase {
  const char* name;
  int freeGems;
  int mainGems;
  bool paid;
  int freeAfter;
  int mainAfter;
};

TEST_F(HelicopterTest, TheBonusForGemsQueuesFourSpecialBoxesAndCountsTheQuest) {
  const GemCase cases[] = {
      {"free gems", 10, 0, true, 7, 0},
      {"free gems first, then the main pool", 1, 5, true, 0, 3},
      {"full pools do not wrap", 3000, std::numeric_limits<std::int32_t>::max(), true, 2997,
       std::numeric_limits<std::int32_t>::max()},
      {"two gems in all", 1, 1, false, 1, 1},
  };
  // Free gems go first: 1 free and 5 main pay 1 + 2 and leave 0 and 3. In the full case the two
  // pools add up to more than 32 bits hold; a wrapped sum would be negative and refuse a player
  // with plenty.
  for (const GemCase& c : cases) {
    Start();
    OpenBonusPanel();
    // Set only after the 50 s wait and the tap, so nothing during them can change the amounts.
    SetGems(c.freeGems, c.mainGems);
    Tap("btnHelicopterBonus");
    EXPECT_EQ(Live().GetFreeCash(), c.freeAfter) << c.name;
    EXPECT_EQ(Live().GetCash(), c.mainAfter) << c.name;
    EXPECT_EQ(SpecialBoxes(), c.paid ? Helicopter::kBonusBoxes : 0) << c.name;
    EXPECT_EQ(BoxesTaken(), c.paid ? 1 : 0) << c.name;
    EXPECT_EQ(HelicopterQuest(), c.paid ? 1 : 0) << c.name;
    EXPECT_EQ(Heli().IsActiveHelicopter(), !c.paid) << c.name << ": the panel closes once paid";
    EXPECT_EQ(Notice(), c.paid ? "" : Context().GetText(1002)) << c.name;
  }
}

TEST_F(HelicopterTest, ASecondPayAndALateAdvertPayOnce) {
  // The outcome is queued before the wait, so a video has loaded by the time its button is tapped.
  Ads().QueueLoadOutcome(true);
  OpenBonusPanel();
  SetGems(10, 0);
  Tap("btnFreeHelicopterBonus");  // the video starts...
  ASSERT_TRUE(Ads().IsShowing());
  Heli().OnPressHelicopterBonus();  // ...while the gems pay
  // The first press paid and closed the panel, so this one must find nothing left to pay.
  Heli().OnPressHelicopterBonus();
  ASSERT_TRUE(Ads().Watch());
  Run(0.1F);
  // Ten gems less one price of 3. The video was watched to its end, but its reward came after the
  // gems had paid and adds no boxes.
  EXPECT_EQ(Live().GetFreeCash(), 7);
  EXPECT_EQ(SpecialBoxes(), Helicopter::kBonusBoxes);
  EXPECT_EQ(BoxesTaken(), 1);
  EXPECT_EQ(HelicopterQuest(), 1);
}

TEST_F(HelicopterTest, AWatchedAdvertPaysTheBoxesWithoutGemsAndASkippedOneNothing) {
  const struct {
    bool watched;
    int boxes;
  } cases[] = {{true, Helicopter::kBonusBoxes}, {false, 0}};
  for (const auto& c : cases) {
    Start();
    // Each case has its own scene and needs its own video queued, before the wait in
    // OpenBonusPanel.
    Ads().QueueLoadOutcome(true);
    OpenBonusPanel();
    SetGems(10, 0);
    Tap("btnFreeHelicopterBonus");
    ASSERT_TRUE(Ads().IsShowing());
    ASSERT_TRUE(c.watched ? Ads().Watch() : Ads().Skip());
    Run(0.1F);
    EXPECT_EQ(Live().GetFreeCash(), 10) << c.watched;
    EXPECT_EQ(SpecialBoxes(), c.boxes) << c.watched;
    EXPECT_EQ(HelicopterQuest(), c.watched ? 1 : 0) << c.watched;
    EXPECT_EQ(Board().GetDailyQuest(1).GetCurCondition(), c.watched ? 1 : 0) << c.watched << ": an advert watched";
    // A skipped video leaves the panel open, so the player can still pay with gems or try again.
    EXPECT_EQ(Heli().IsActiveHelicopter(), !c.watched) << c.watched;
  }
}

TEST_F(HelicopterTest, WithoutAVideoReadyTheAdvertButtonPaysNothing) {
  OpenBonusPanel();
  // No load outcome was queued, so no video is ready and the button can only show its notice.
  Tap("btnFreeHelicopterBonus");
  Run(0.1F);
  EXPECT_EQ(Notice(), Context().GetText(1005));
  EXPECT_EQ(SpecialBoxes(), 0);
  EXPECT_TRUE(Heli().IsActiveHelicopter());
}

// The boxes take the free slots there are; the others wait for one. The
// lot is full while the helicopter comes, so the free box of those 50 s
// waits too, ahead of the bonus in the ring.
TEST_F(HelicopterTest, BoxesWithoutAFreeSlotWaitForOne) {
  const struct {
    int room;  // free slots left after the boxes already waiting
    int landed;
  } cases[] = {{5, 4}, {2, 2}};
  for (const auto& c : cases) {
    Start();
    ASSERT_TRUE(Commands().OpenLot(Contents::MAX_PARKZONE, 2).IsDone());
    for (int slot = 0; slot < Contents::MAX_PARKZONE; ++slot) Board().ParkCar(slot, 1001);
    OpenBonusPanel();
    const int waiting = Manager().GetDropBoxes().CountPending();
    // Older boxes land first, so their slots are freed on top of the room for the bonus. With one
    // waiting and room for 2, three slots open: one goes to the old box and two to the bonus,
    // which leaves 4 - 2 = 2 waiting.
    for (int slot = 0; slot < waiting + c.room; ++slot) Board().ParkCar(slot, 0);
    SetGems(3, 0);
    Tap("btnHelicopterBonus");
    Run(0.4F);
    int landed = 0;
    for (int slot = 0; slot < Contents::MAX_PARKZONE; ++slot) {
      // Counting only special boxes leaves out the ordinary free box that landed ahead of them.
      landed += Zone(slot).GetBox() && Zone(slot).GetBoxType() == DropBoxes::kSpecialBox ? 1 : 0;
    }
    EXPECT_EQ(landed, c.landed) << c.room;
    EXPECT_EQ(Manager().GetDropBoxes().CountPending(), Helicopter::kBonusBoxes - c.landed) << c.room;
  }
}

}  // namespace
}  // namespace game
