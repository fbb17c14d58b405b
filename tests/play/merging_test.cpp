/*
 * Drives merges by dragging cars on the board and follows the two ways they are presented. The
 * zones change as soon as the drop lands; after that an ordinary merge plays on its slot and
 * grants the experience at the end, while one that beats the highest car level opens the
 * objMergeCar panel, which shakes, slides the copies together and waits for its close button.
 * Tests choose the path through the maximum car level, where the default of 1 makes the first
 * merge a record. Time passes through Run and Frame, so the waits are sums of frames at 60 a
 * second.
 */
#include <cstdint>
#include <limits>
#include <set>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/value_bar.h"
#include "game/data/account/enums.h"
#include "game/play/merge_manager.h"
#include "game/presentation/car_stats.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class MergingTest : public BoardScene {
 protected:
  Merging& Event() { return Manager().GetMerging(); }
  // Slots carry a MergeManager of their own, so animations on different slots have separate state.
  MergeManager& SlotAnimation(int nIndex) { return Widget<MergeManager>(Slot(nIndex)); }
  // The prefix matters: a slot has a child called objMergeEffect too, and the path keeps the
  // panel's sprite apart from it.
  engine::Sprite& EventSprite(const std::string& name) { return Widget<engine::Sprite>("objMergeCar/" + name); }
  bool EventActive(const std::string& name) { return Object("objMergeCar/" + name).IsActiveSelf(); }
  std::int64_t ExpOf(int nID) { return Registry().GetCarData().GetExp(nID); }
  std::string PictureOf(int nID) { return Registry().GetCarData().GetPicture(nID).value_or(""); }
  // A level whose need no merge here comes near, so no level-up resets the
  // experience in the middle of a test.
  void HoldLevel() { Board().m_nLevel = 20; }
};

TEST_F(MergingTest, AnOrdinaryMergeAnimatesTheSlotAndGrantsThePairsExperienceAtTheEnd) {
  HoldLevel();
  // Two cars 1003 make 1004, a level 4 car, which is below 6 and so no record.
  Board().SetMaxCarLevel(6);
  Park({{0, 1003}, {1, 1003}});
  const std::int64_t exp = Board().GetExp();
  // Reading the sounds also empties the list, so the next call returns just what the merge played.
  Sounds();

  Drag(Slot(0), Slot(1));

  EXPECT_EQ(Zone(1).GetID(), 1004);
  EXPECT_EQ(Zone(0).GetID(), 0);
  EXPECT_EQ(Board().GetMaxCarLevel(), 6);
  EXPECT_FALSE(Event().IsActiveMerge());
  EXPECT_FALSE(Object("objMergeCar").IsActiveSelf());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_merge"});
  MergeManager& slot = SlotAnimation(1);
  EXPECT_TRUE(slot.GetSparkle().IsActiveSelf());
  // The new car stays half transparent under the moving copies until they are gone.
  EXPECT_EQ(Picture(1).GetAlpha(), 0.5F);
  for (const engine::Sprite* copy : {&slot.GetCopy(0), &slot.GetCopy(1)}) {
    EXPECT_TRUE(copy->IsEnabled());
    EXPECT_EQ(copy->GetSpriteName(), PictureOf(1003));
  }

  Run(8 * kFrame);  // out at full speed, then held at 90 units
  EXPECT_EQ(slot.GetCopy(0).GetGameObject().GetLocalPosition(), glm::vec3(90.0F, 0.0F, 0.0F));
  EXPECT_EQ(slot.GetCopy(1).GetGameObject().GetLocalPosition(), glm::vec3(-90.0F, 0.0F, 0.0F));

  // The runs add up to 0.3, 0.4 and 0.55 s after the drag: the first ends before the grant, the
  // second after it, and the third after the sparkle.
  Run(0.3F - 8 * kFrame);
  EXPECT_EQ(Board().GetExp(), exp) << "still on their way back";
  Run(0.1F);
  EXPECT_EQ(Board().GetExp(), exp + ExpOf(1003)) << "the pair's model, not the new one";
  EXPECT_FALSE(slot.GetCopy(0).IsEnabled());
  EXPECT_EQ(Picture(1).GetAlpha(), 1.0F);
  EXPECT_TRUE(slot.GetSparkle().IsActiveSelf()) << "the sparkle lasts half a second";
  Run(0.15F);
  EXPECT_FALSE(slot.GetSparkle().IsActiveSelf());
}

TEST_F(MergingTest, ACarSentToTheTrackDuringItsAnimationStaysDimmedAfterIt) {
  HoldLevel();
  Board().SetMaxCarLevel(6);
  Park({{0, 1003}, {1, 1003}});
  Drag(Slot(0), Slot(1));
  Run(0.2F);  // past the stale drop, still animating
  ASSERT_TRUE(SlotAnimation(1).IsMerging());
  Drag(Slot(1), "btn_StartZone");
  ASSERT_TRUE(Zone(1).GetTrackCar());
  Run(0.5F);
  EXPECT_FALSE(SlotAnimation(1).IsMerging());
  // The end of the animation normally puts the picture back to 1.0, but 0.5 is also how a car out
  // on the track looks, so here it must be left alone.
  EXPECT_EQ(Picture(1).GetAlpha(), 0.5F);
}

TEST_F(MergingTest, MergingAgainWithinTheAnimationGrantsOnlyTheSecondPair) {
  HoldLevel();
  Board().SetMaxCarLevel(10);
  Park({{0, 1001}, {1, 1001}, {2, 1002}});
  const std::int64_t exp = Board().GetExp();

  Drag(Slot(0), Slot(1));
  Run(0.1F);
  // Slot 1 holds 1002 by now, so this makes 1003 before the first pair has been paid. The new
  // merge takes over the slot's animation, and the first pair's experience for 1001 is not
  // granted.
  Drag(Slot(2), Slot(1));
  Run(0.6F);

  EXPECT_EQ(Zone(1).GetID(), 1003);
  EXPECT_EQ(Board().GetExp(), exp + ExpOf(1002));
}

TEST_F(MergingTest, ExperienceStopsAtItsLimit) {
  Board().m_nLevel = Contents::MAX_LEVEL;  // no level-up takes the experience away
  Board().SetMaxCarLevel(10);
  // One below the limit, so that a plain addition of the pair's experience would overflow the
  // signed 64-bit value.
  Board().SetExp(std::numeric_limits<std::int64_t>::max() - 1);
  Park({{0, 1003}, {1, 1003}});
  Drag(Slot(0), Slot(1));
  Run(0.5F);
  EXPECT_EQ(Board().GetExp(), std::numeric_limits<std::int64_t>::max());
}

// Once the copies meet, the burst over the new car swells, drifts up and
// fades to nothing, and the new car is seen; the glow behind it keeps
// pulsing while the panel is open.
TEST_F(MergingTest, TheSparklesMoveFadeAndUncoverTheNewCar) {
  Park({{0, 1001}, {1, 1001}});
  Drag(Slot(0), Slot(1));
  while (!EventSprite("sprCompleteCar").IsEnabled()) Frame();
  // The burst is measured only once the new car is enabled, since its swelling, drifting and
  // fading start at that moment.
  engine::Sprite& burst = EventSprite("objMergeEffect");
  const glm::vec2 size = burst.GetSize();
  const float y = burst.GetGameObject().GetLocalPosition().y;
  const float alpha = burst.GetAlpha();
  Run(0.3F);
  EXPECT_GT(burst.GetSize().x, size.x);
  EXPECT_GT(burst.GetGameObject().GetLocalPosition().y, y);
  EXPECT_LT(burst.GetAlpha(), alpha);
  Run(1.0F);
  EXPECT_EQ(burst.GetAlpha(), 0.0F) << "the new car shows through";
  engine::Sprite& glow = EventSprite("objMergeCompleteEffect");
  // A set keeps distinct widths: a frozen glow would leave one entry after eight samples, while a
  // pulsing one leaves more than four.
  std::set<float> sizes;
  for (int i = 0; i < 8; ++i) {
    Run(0.2F);
    sizes.insert(glow.GetSize().x);
  }
  EXPECT_GT(sizes.size(), 4U) << "the glow is not frozen";
}

// A merge that sets no record bursts on its slot alone, and fades out there.
TEST_F(MergingTest, ASlotsSparkleSwellsAndFades) {
  // The merge gives a level 2 car, below this maximum, so the slot's own sparkle plays and the
  // panel stays shut.
  Board().SetMaxCarLevel(3);
  Park({{0, 1001}, {1, 1001}});
  Drag(Slot(0), Slot(1));
  engine::Sprite& sparkle = Widget<engine::Sprite>(Slot(1) + "/objMergeEffect");
  ASSERT_TRUE(sparkle.GetGameObject().IsActiveSelf());
  const glm::vec2 size = sparkle.GetSize();
  // Half of the sparkle's half second: it has to be partly faded here, neither fresh nor gone.
  Run(0.25F);
  EXPECT_GT(sparkle.GetSize().x, size.x);
  EXPECT_LT(sparkle.GetAlpha(), 0.75F);
  EXPECT_GT(sparkle.GetAlpha(), 0.0F);
}

TEST_F(MergingTest, ARecordOpensTheNewCarAndPresentsIt) {
  ASSERT_EQ(Board().GetMaxCarLevel(), 1);
  Live().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Korean);
  Park({{0, 1001}, {1, 1001}});
  // Cars are indexed from 0, so index 1 is 1002, the model about to be made, and it must start
  // closed for the later check to mean anything.
  ASSERT_FALSE(Board().GetCar(1).GetOpen());
  Sounds();

  Drag(Slot(0), Slot(1));

  EXPECT_EQ(Board().GetMaxCarLevel(), 2);
  EXPECT_TRUE(Board().GetCar(1).GetOpen());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sound/snd_lightning", "Sound/snd_mergeevent"}));
  EXPECT_FALSE(SlotAnimation(1).GetSparkle().IsActiveSelf()) << "no sparkle for a record";
  // The slot still counts as merging although it shows no sparkle, because the panel presents this
  // merge in its place.
  EXPECT_TRUE(SlotAnimation(1).IsMerging());

  EXPECT_TRUE(Event().IsActiveMerge());
  EXPECT_TRUE(Object("objMergeCar").IsActiveSelf());
  for (const char* copy : {"sprMergeCar_00", "sprMergeCar_01"}) {
    EXPECT_TRUE(EventSprite(copy).IsEnabled());
    EXPECT_EQ(EventSprite(copy).GetSpriteName(), PictureOf(1001));
  }
  // The new car's picture, name and bars are filled in when the panel opens but stay disabled
  // until the copies have met.
  EXPECT_FALSE(EventSprite("sprCompleteCar").IsEnabled());
  EXPECT_EQ(EventSprite("sprCompleteCar").GetSpriteName(), PictureOf(1002));
  const auto& name = Widget<engine::Label>("lbCompleteCarName");
  EXPECT_EQ(name.GetText(), "Pimmit") << "the name is the same in every language";
  EXPECT_FALSE(name.IsEnabled());
  // The expected bar fills come from the same scale over the same table, so a change to other
  // cars' figures does not break the test.
  const CarStatScale scale(Registry().GetCarData());
  EXPECT_FLOAT_EQ(Widget<engine::ValueBar>("sldMergeSpeed").GetValue(), scale.SpeedFill(1.05F));
  EXPECT_FLOAT_EQ(Widget<engine::ValueBar>("sldMergeCorner").GetValue(), scale.CornerFill(1.00F));
  EXPECT_EQ(Widget<engine::Label>("lbMergeSpeedValue").GetText(), "1.05");
  EXPECT_FALSE(Widget<engine::ValueBar>("sldMergeSpeed").IsEnabled());
  EXPECT_FALSE(Widget<engine::Button>("btnMergeClose").IsButtonEnabled());
  EXPECT_FALSE(Widget<engine::Label>("lbMergeClose").IsEnabled());
  EXPECT_TRUE(EventActive("objMergeStartEffect"));
  EXPECT_FALSE(EventActive("objMergeEffect"));
  EXPECT_FALSE(EventActive("objMergeCompleteEffect"));
}

TEST_F(MergingTest, TheEventShakesSlidesAndWaitsForTheCloseButton) {
  Park({{0, 1001}, {1, 1001}});
  Drag(Slot(0), Slot(1));
  // Drops the event of the merge itself, so the check at the end sees the closing of the panel
  // alone.
  events.clear();

  struct Moment {
    int frame;  // since the merge, at 60 frames a second
    float tilt;
  };
  // Up and down every tenth of a second for one second, 250 units apart.
  const Moment shake[] = {{3, 0.0F}, {9, 10.0F}, {15, 0.0F}, {21, 10.0F}, {51, 0.0F}, {57, 10.0F}};
  int frame = 0;
  for (const Moment& moment : shake) {
    // Run takes a duration, so only the frames since the previous sample are run.
    Run(static_cast<float>(moment.frame - frame) * kFrame);
    frame = moment.frame;
    EXPECT_EQ(EventSprite("sprMergeCar_00").GetGameObject().GetLocalPosition(), glm::vec3(250.0F, moment.tilt, 0.0F))
        << "frame " << frame;
    EXPECT_EQ(EventSprite("sprMergeCar_01").GetGameObject().GetLocalPosition(), glm::vec3(-250.0F, moment.tilt, 0.0F))
        << "frame " << frame;
  }
  Tap("btnMergeClose");
  EXPECT_TRUE(Event().IsActiveMerge()) << "the close button waits for the new car";

  // Then the copies slide together, still raised by the last shake.
  Run(static_cast<float>(72 - frame) * kFrame);
  const glm::vec3 sliding = EventSprite("sprMergeCar_00").GetGameObject().GetLocalPosition();
  EXPECT_GT(sliding.x, 0.0F);
  EXPECT_LT(sliding.x, 250.0F);
  EXPECT_EQ(sliding.y, 10.0F);
  EXPECT_FALSE(EventSprite("sprCompleteCar").IsEnabled());

  Run(15 * kFrame);  // 1.45 s in all: about 1.36 s to meet
  EXPECT_TRUE(EventSprite("sprCompleteCar").IsEnabled());
  EXPECT_FALSE(EventSprite("sprMergeCar_00").IsEnabled());
  EXPECT_TRUE(Widget<engine::Label>("lbCompleteCarName").IsEnabled());
  EXPECT_TRUE(Widget<engine::ValueBar>("sldMergeCorner").IsEnabled());
  EXPECT_TRUE(Widget<engine::Button>("btnMergeClose").IsButtonEnabled());
  EXPECT_TRUE(Widget<engine::Label>("lbMergeClose").IsEnabled());
  EXPECT_FALSE(EventActive("objMergeStartEffect"));
  EXPECT_TRUE(EventActive("objMergeEffect"));
  EXPECT_TRUE(EventActive("objMergeCompleteEffect"));

  Tap("btnMergeClose");
  EXPECT_FALSE(Object("objMergeCar").IsActiveSelf());
  EXPECT_FALSE(Event().IsActiveMerge());
  EXPECT_FALSE(Event().IsFullScreenMergeEvent());
  EXPECT_EQ(events, std::vector<PlayEvent>{PlayEvent::e_MergePanelClosed});
}

TEST_F(MergingTest, TheEventPanelKeepsTouchesOffTheBoard) {
  Park({{0, 1001}, {1, 1001}, {2, 1003}});
  Drag(Slot(0), Slot(1));
  // Slot 3 is empty, so a touch that got through to the board would move 1003 there.
  Drag(Slot(2), Slot(3));
  EXPECT_EQ(Zone(2).GetID(), 1003);
  EXPECT_EQ(Zone(3).GetID(), 0);
}

TEST_F(MergingTest, ASecondRecordWhileShakingRestartsTheEvent) {
  Park({{0, 1001}, {1, 1001}, {2, 1002}});
  Drag(Slot(0), Slot(1));
  Run(0.5F);
  // The panel keeps the finger off the board; the merge itself can still
  // come while the event shakes, and must start it over.
  ASSERT_TRUE(Event().Merge(2, 1));

  EXPECT_EQ(Board().GetMaxCarLevel(), 3);
  EXPECT_TRUE(Board().GetCar(2).GetOpen());
  EXPECT_EQ(Event().GetMergeDelayTime(), 0.0F);
  EXPECT_EQ(Event().GetMergePos(), Merging::kMergeStartPos);
  EXPECT_EQ(EventSprite("sprMergeCar_00").GetSpriteName(), PictureOf(1002));
  EXPECT_EQ(Widget<engine::Label>("lbCompleteCarName").GetText(), "Sprockel");
  // Without a restart the event would be 1.7 s old here and the new car uncovered. Started over it
  // is at 1.2 s, short of the 1.36 s the copies need, and the next 0.3 s takes it past that.
  Run(1.2F);
  EXPECT_FALSE(EventSprite("sprCompleteCar").IsEnabled()) << "a full second of shaking again";
  Run(0.3F);
  EXPECT_TRUE(EventSprite("sprCompleteCar").IsEnabled());
}

TEST_F(MergingTest, EveryMergeCountsOnTheMergeQuestAndSavesOnlyAfterTheTutorial) {
  // The tutorial field is true while the tutorial still runs, the reverse of the account's flag,
  // which is why it is negated below. A maximum of 1 makes the merge a record and 10 makes it
  // ordinary, so both paths are tried in both states.
  struct Case {
    bool tutorial;
    int maxCarLevel;
  };
  for (const Case& c : {Case{false, 1}, Case{false, 10}, Case{true, 1}, Case{true, 10}}) {
    Start();
    Live().SetTutorial(!c.tutorial);
    Board().SetMaxCarLevel(c.maxCarLevel);
    Park({{0, 1001}, {1, 1001}});
    const int count = Board().GetDailyQuest(0).GetCurCondition();
    ForgetSave();
    events.clear();

    Drag(Slot(0), Slot(1));

    EXPECT_EQ(Board().GetDailyQuest(0).GetCurCondition(), count + 1) << c.tutorial << c.maxCarLevel;
    EXPECT_EQ(events, std::vector<PlayEvent>{PlayEvent::e_Merged}) << c.tutorial << c.maxCarLevel;
    EXPECT_EQ(Saved(), !c.tutorial) << c.tutorial << c.maxCarLevel;
  }
}

}  // namespace
}  // namespace game
