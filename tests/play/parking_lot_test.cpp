/*
 * Drags cars between slots, the start zone and the trash can, and checks what a drop does to the
 * zones, the track, the sounds, the events and the save. A press picks a car up, and letting go
 * leaves a pending drop that the target under the finger claims through the lot's handlers, or
 * that expires. Tests park their cars first and then clear the recorded saves and sounds, because
 * parking must not count towards what the action is checked for. The last tests grow the lot and
 * check its limits.
 */
#include <algorithm>
#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/play/race_track.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

using ParkingLotTest = BoardScene;

// A zone whose ID is 0 holds no car.
constexpr int kEmpty = 0;

// One drop from slot 0 and what both slots hold afterwards. A targetIndex of 0 means the car is
// let go over its own slot, and tutorial is true while the tutorial still runs.
struct DropCase {
  const char* name;
  bool tutorial;
  int sourceCar;  // parked in slot 0
  int targetIndex;
  int targetCar;
  int sourceAfter;
  int targetAfter;
  const char* sound;  // "" for none
  bool saved;
};

// A merge goes one ID up: 1003 becomes 1004, and even 500, which has no table row, becomes 501.
// The last model, 1034, is refused and stays in both slots. During the tutorial moves and swaps
// are refused, while a merge goes through unsaved.
TEST_F(ParkingLotTest, ADropOnASlotMergesMovesSwapsOrIsRefused) {
  const DropCase cases[] = {
      {"onto its own slot", false, 1003, 0, 1003, 1003, 1003, "", false},
      {"level 3 onto level 3", false, 1003, 1, 1003, kEmpty, 1004, "Sound/snd_merge", true},
      {"the last model cannot merge", false, 1034, 1, 1034, 1034, 1034, "", false},
      {"onto an empty slot", false, 1003, 1, kEmpty, kEmpty, 1003, "Sound/snd_movecar", true},
      {"onto another car", false, 1003, 1, 1005, 1005, 1003, "Sound/snd_movecar", true},
      {"a car without a table row", false, 500, 1, 500, kEmpty, 501, "Sound/snd_merge", true},
      {"move in the tutorial", true, 1003, 1, kEmpty, 1003, kEmpty, "", false},
      {"swap in the tutorial", true, 1003, 1, 1005, 1003, 1005, "", false},
      {"merge in the tutorial, unsaved", true, 1003, 1, 1003, kEmpty, 1004, "Sound/snd_merge", false},
  };
  for (const DropCase& c : cases) {
    Start();
    // The account's flag says the tutorial is done, the reverse of the case's field.
    Live().SetTutorial(!c.tutorial);
    Board().SetMaxCarLevel(10);  // no merge here is a record
    Park({{0, c.sourceCar}});
    // A drop on its own slot has no second car to park.
    if (c.targetIndex != 0) Park({{c.targetIndex, c.targetCar}});
    ForgetSave();
    Sounds();

    Drag(Slot(0), Slot(c.targetIndex));

    EXPECT_EQ(Zone(0).GetID(), c.sourceAfter) << c.name;
    EXPECT_EQ(Zone(c.targetIndex).GetID(), c.targetAfter) << c.name;
    // An empty string starts with the terminating zero, so this tests for a sound and otherwise
    // expects an empty list.
    const std::vector<std::string> expected = *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
    EXPECT_EQ(Sounds(), expected) << c.name;
    EXPECT_EQ(Saved(), c.saved) << c.name;
    // Whatever happened, the picked-up picture is back at full opacity.
    Run(0.25F);
    EXPECT_FALSE(Widget<engine::Sprite>("sprDragCar").IsEnabled()) << c.name;
    // An emptied slot has its picture disabled, so its opacity is of no interest.
    if (Zone(0).GetID() > 0) {
      EXPECT_EQ(Picture(0).GetAlpha(), 1.0F) << c.name;
    }
    EXPECT_EQ(Picture(0).IsEnabled(), Zone(0).GetID() > 0) << c.name;
  }
}

TEST_F(ParkingLotTest, ASlotWithABoxOrACarOnTheTrackTakesNoDrop) {
  Park({{0, 1003}, {1, 1003}, {2, kEmpty}});
  // The slot holds a box but its ID is 0, so a drop that looked at the ID alone would take it for
  // free.
  Zone(2).SetBox(true);
  Zone(2).SetBoxID(1001);
  Drag(Slot(0), "btn_StartZone");
  ASSERT_TRUE(Zone(0).GetTrackCar());

  // Both cars are 1003 and would merge if the one in slot 0 were not out on the track.
  Drag(Slot(1), Slot(0));
  EXPECT_EQ(Zone(0).GetID(), 1003);
  EXPECT_EQ(Zone(1).GetID(), 1003);
  Drag(Slot(1), Slot(2));
  EXPECT_EQ(Zone(1).GetID(), 1003);
  EXPECT_EQ(Zone(2).GetID(), kEmpty);
}

TEST_F(ParkingLotTest, ThePickedUpCarFollowsTheFinger) {
  Park({{0, 1003}});
  Press(Slot(0));
  const auto& drag = Widget<engine::Sprite>("sprDragCar");
  EXPECT_TRUE(drag.IsEnabled());
  EXPECT_EQ(drag.GetSpriteName(), Registry().GetCarData().GetPicture(1003));
  EXPECT_EQ(Picture(0).GetAlpha(), 0.5F);

  MoveTo(PixelAt({100.0F, 200.0F}));
  Frame();
  const glm::vec3 position = drag.GetGameObject().GetWorldPosition();
  // The point goes to a pixel and back to interface units, which costs a little float precision.
  EXPECT_NEAR(position.x, 100.0F, 0.01F);
  EXPECT_NEAR(position.y, 200.0F, 0.01F);
  EXPECT_EQ(position.z, 0.0F);
}

TEST_F(ParkingLotTest, AReleaseOverNothingSnapsBackAndExpires) {
  Park({{0, 1003}});
  Press(Slot(0));
  MoveTo(PixelAt({-330.0F, 420.0F}));  // over the track, where no button is
  Release();
  EXPECT_FALSE(Widget<engine::Sprite>("sprDragCar").IsEnabled());
  EXPECT_EQ(Picture(0).GetAlpha(), 1.0F);
  // Letting go restores the picture at once, but the drop stays pending so that a target can still
  // claim it; after 0.2 s unclaimed it is gone.
  EXPECT_TRUE(Lot().HasPendingDrop());

  Run(0.2F);
  EXPECT_FALSE(Lot().HasPendingDrop());
  // A drop that arrives this late finds nothing to move or send away.
  Lot().OnMouseOverDragCar(Object(Slot(1)));
  Lot().OnMouseOverStartCar();
  Lot().OnMouseOverDeleteCar();
  EXPECT_EQ(Zone(0).GetID(), 1003);
  EXPECT_FALSE(Zone(0).GetTrackCar());
  EXPECT_EQ(Zone(1).GetID(), kEmpty);
}

TEST_F(ParkingLotTest, TheStartZoneSendsTheCarOntoTheTrack) {
  for (const bool tutorial : {false, true}) {
    Start();
    Live().SetTutorial(!tutorial);
    Park({{0, 1003}});
    ForgetSave();
    Sounds();

    Drag(Slot(0), "btn_StartZone");

    EXPECT_TRUE(Zone(0).GetTrackCar());
    EXPECT_EQ(Zone(0).GetID(), 1003);
    EXPECT_EQ(Board().GetRaceCar(), 1);
    EXPECT_NE(Manager().GetRaceTrack().GetRaceCar(0), nullptr);
    EXPECT_EQ(Picture(0).GetAlpha(), 0.5F);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_startengine"});
    // Two events in this order: the car going onto the track is reported from inside the drop,
    // before the drop on the start zone itself. A tutorial step waiting for either one hears it.
    EXPECT_EQ(events, (std::vector<PlayEvent>{PlayEvent::e_CarSentToTrack, PlayEvent::e_CarDroppedOnStartZone}));
    EXPECT_FALSE(Lot().HasPendingDrop());
    EXPECT_EQ(Saved(), !tutorial) << "tutorial " << tutorial;
  }
}

TEST_F(ParkingLotTest, AFullTrackRefusesWithANotice) {
  // The test relies on room for exactly two cars, so that the third is the one refused.
  ASSERT_EQ(Board().GetTrackCount(), 2);
  Park({{0, 1001}, {1, 1001}, {2, 1002}});
  Drag(Slot(0), "btn_StartZone");
  Drag(Slot(1), "btn_StartZone");
  ASSERT_EQ(Board().GetRaceCar(), 2);

  Drag(Slot(2), "btn_StartZone");

  const auto& notice = Widget<engine::Label>("lbInstanceMsg");
  EXPECT_TRUE(notice.IsEnabled());
  EXPECT_EQ(notice.GetText(), Registry().GetText(1004));
  EXPECT_FALSE(notice.GetText().empty());
  EXPECT_FALSE(Zone(2).GetTrackCar());
  EXPECT_EQ(Board().GetRaceCar(), 2);
  // The refusal must leave nothing half done: no car on the track for slot 2, no change in the
  // count, and the car still parked.
  EXPECT_EQ(Manager().GetRaceTrack().GetRaceCar(2), nullptr);
  EXPECT_EQ(Zone(2).GetID(), 1002);
}

TEST_F(ParkingLotTest, APressCallsACarBackFromTheTrackWithoutPickingItUp) {
  Park({{0, 1003}});
  Drag(Slot(0), "btn_StartZone");
  ForgetSave();
  Sounds();
  events.clear();

  // The press alone calls the car back; the finger is still down while all of this is checked.
  Press(Slot(0));

  EXPECT_FALSE(Zone(0).GetTrackCar());
  EXPECT_EQ(Board().GetRaceCar(), 0);
  EXPECT_EQ(Manager().GetRaceTrack().GetRaceCar(0), nullptr);
  EXPECT_EQ(Picture(0).GetAlpha(), 1.0F);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_stopcar"});
  EXPECT_EQ(events, std::vector<PlayEvent>{PlayEvent::e_CarCalledBack});
  EXPECT_TRUE(Saved());
  EXPECT_FALSE(Widget<engine::Sprite>("sprDragCar").IsEnabled());

  // The same touch carries nothing: letting go over another slot moves nothing.
  MoveTo(PixelOf(Slot(1)));
  Release();
  EXPECT_EQ(Zone(0).GetID(), 1003);
  EXPECT_EQ(Zone(1).GetID(), kEmpty);
}

// What hears an action (quests, the tutorial) may change the ledger, and
// that change belongs in the save the action makes.
TEST_F(ParkingLotTest, EveryActionIsHeardBeforeTheSaveItMakes) {
  const auto sendToTrack = [this] { Drag(Slot(0), "btn_StartZone"); };
  struct HeardCase {
    const char* name;
    std::function<void()> act;
    PlayEvent event;
  };
  const HeardCase cases[] = {
      {"merge", [this] { Drag(Slot(0), Slot(1)); }, PlayEvent::e_Merged},
      {"send to the track", sendToTrack, PlayEvent::e_CarSentToTrack},
      {"call back", [this] { Press(Slot(0)); }, PlayEvent::e_CarCalledBack},
  };
  for (const HeardCase& c : cases) {
    Start();
    Park({{0, 1003}, {1, 1003}});
    // The car has to be on the track before it can be called back. Sending it also saves, so this
    // comes before ForgetSave.
    if (c.event == PlayEvent::e_CarCalledBack) sendToTrack();
    ForgetSave();
    std::vector<bool> savedWhenHeard;
    // The listener notes whether a save had been made when the event arrived. A single false entry
    // proves that the event came once and ahead of the save, and the check after it proves that
    // the save did follow.
    Context().GetEvents().Listen([&](const PlayEventInfo& info) {
      if (info.eEvent == c.event) savedWhenHeard.push_back(Saved());
    });

    c.act();

    EXPECT_EQ(savedWhenHeard, std::vector<bool>{false}) << c.name;
    EXPECT_TRUE(Saved()) << c.name;
  }
}

TEST_F(ParkingLotTest, TheTrashCanDeletesTheCarWithAPuff) {
  Live().SetTutorial(false);  // thrown away and saved, tutorial or not
  Park({{0, 1003}});
  // The position is noted before the drag, because the puff has to appear at the slot the car left
  // and not at the trash can.
  const glm::vec3 where = Picture(0).GetGameObject().GetWorldPosition();
  ForgetSave();
  Sounds();

  Drag(Slot(0), "btn_TrashCan");

  EXPECT_EQ(Zone(0).GetID(), kEmpty);
  EXPECT_FALSE(Picture(0).IsEnabled());
  engine::GameObject* puffs = Scene().Find("TrashcanPuffs");
  ASSERT_NE(puffs, nullptr);
  EXPECT_EQ(puffs->GetWorldPosition(), where);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_trashcan"});
  EXPECT_TRUE(Saved());

  // The puffs remove their own object when they have finished, so none pile up in the scene.
  Run(1.1F);
  EXPECT_EQ(Scene().Find("TrashcanPuffs"), nullptr);
}

TEST_F(ParkingLotTest, GrowingFrom10To11SlotsRearrangesTheBoard) {
  while (Board().GetParkZoneCount() < 10) Lot().AddParkingSlot();
  Run(0.25F);
  // Ten slots stand in rows of two, with the first at x -90. The eleventh turns the top row into
  // three and shifts even this slot, to -150.
  EXPECT_EQ(Object(Slot(0)).GetLocalPosition(), glm::vec3(-90.0F, 290.0F, 0.0F));

  Lot().AddParkingSlot();
  Run(0.25F);

  // One row of three and four rows of two, 130 units apart from 290 down to -230: 3 + 4 * 2 = 11.
  const glm::vec2 eleven[] = {{-150, 290}, {0, 290},    {150, 290}, {-90, 160},  {90, 160}, {-90, 30},
                              {90, 30},    {-90, -100}, {90, -100}, {-90, -230}, {90, -230}};
  for (int i = 0; i < ParkingLot::kSlots; ++i) {
    EXPECT_EQ(Object(Slot(i)).IsActiveSelf(), i < 11) << Slot(i);
    if (i < 11) {
      EXPECT_EQ(Object(Slot(i)).GetLocalPosition(), glm::vec3(eleven[i], 0.0F)) << Slot(i);
    }
  }
}

TEST_F(ParkingLotTest, TheBoardStopsAt15Slots) {
  while (Board().GetParkZoneCount() < 15) Lot().AddParkingSlot();
  // The sixteenth request must change nothing, neither the count nor the slots shown.
  Lot().AddParkingSlot();
  EXPECT_EQ(Board().GetParkZoneCount(), 15);
  Run(0.25F);
  for (int i = 0; i < ParkingLot::kSlots; ++i) EXPECT_TRUE(Object(Slot(i)).IsActiveSelf()) << Slot(i);
}

TEST_F(ParkingLotTest, ADamagedSlotCountNeverReachesPastTheBoard) {
  // One count above the board's limit and one below zero; growing from either must not turn into a
  // slot index.
  for (const int count : {99, -3}) {
    Start();
    Board().SetParkZoneCount(count);
    Lot().AddParkingSlot();
    Run(0.25F);
    // The four slots the scene start enabled stay; nothing past the board is touched.
    const auto shown =
        std::count_if(Lot().GetSlotButtons().begin(), Lot().GetSlotButtons().end(),
                      [](const engine::Button* button) { return button->GetGameObject().IsActiveSelf(); });
    EXPECT_EQ(shown, 4) << count;
  }
}

}  // namespace
}  // namespace game
