// The tutorial's step machine: the frame step, the presses, the board moves
// heard through the play events, and what each step does when it ends.

#include "game/tutorial/tutorial.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/cameras/cameras.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/account/ledger.h"
#include "game/data/contents.h"
#include "game/data/data_manager.h"
#include "game/economy/car_shop.h"
#include "game/economy/drop_boxes.h"
#include "game/economy/item_store.h"
#include "game/economy/turbo.h"
#include "game/play/merging.h"
#include "game/play/parking_lot.h"
#include "game/tutorial/tutorial_steps.h"

namespace game {
namespace {

constexpr int kFirstText = 2001;
// Step 10 asks for two parked cars with the same ID, so the car in the tutorial's box has to match
// one the player has by then, as a rule the car merged in step 5.
constexpr int kBoxCarID = 1002;
constexpr glm::vec3 kFingerBelow{0.0F, -40.0F, 0.0F};
constexpr glm::vec2 kDefaultArea{120.0F, 120.0F};

// Paths below the interface root, looked up by PointAt at each use. They must follow the names the
// screen gives its widgets: a path that finds nothing raises no error.
constexpr const char* kQuickBuy = "objBottomUI/btnQuickBuyCar";
constexpr const char* kStoreOpen = "objBottomUI/btnStoreOpen";
constexpr const char* kItemTab = "objStore/btnOtherTab";
constexpr const char* kItemList = "objStore/objOtherStore";
constexpr const char* kStoreClose = "objStore/btnStoreClose";
constexpr const char* kCamera = "btnCamera";
constexpr const char* kTurboOpen = "objBottomUI/btnTurboBoost";
constexpr const char* kTurboAdd = "objTurbo/btnAddTurbo";
constexpr const char* kGold = "objTopUI/lbGold";
constexpr const char* kGem = "objTopUI/lbGem";
constexpr const char* kStartZone = "objParkingZone/btn_StartZone";

// An ID above zero is not enough, because a slot whose car is out on the track keeps the ID.
bool IsParked(const ParkingZone& zone) { return zone.GetID() > 0 && !zone.GetTrackCar() && !zone.GetBox(); }

// The first two parked cars of one model that can still merge: the later
// one is dragged onto the earlier.
std::pair<int, int> FindMergePair(const Ledger& ledger, int nSlots) {
  // With IDs 1003, 1001, 1001, 1003 in slots 0 to 3 the result is {3, 0}: slot 0 finds its partner
  // before slot 1 is tried. The order in the pair is source first, then target.
  for (int target = 0; target < nSlots; ++target) {
    const ParkingZone& first = ledger.GetParkingZone(target);
    if (!IsParked(first) || first.GetID() >= Merging::kLastCarID) continue;
    for (int source = target + 1; source < nSlots; ++source) {
      const ParkingZone& second = ledger.GetParkingZone(source);
      if (IsParked(second) && second.GetID() == first.GetID()) return {source, target};
    }
  }
  // Callers test the first number alone, so it must be negative when there is no pair.
  return {-1, -1};
}

int FindSlot(const Ledger& ledger, int nSlots, bool (*matches)(const ParkingZone&)) {
  for (int i = 0; i < nSlots; ++i) {
    if (matches(ledger.GetParkingZone(i))) return i;
  }
  return -1;
}

bool HoldsBox(const ParkingZone& zone) { return zone.GetBox() && zone.GetBoxID() > 0; }
bool IsOnTrack(const ParkingZone& zone) { return zone.GetID() > 0 && zone.GetTrackCar(); }

}  // namespace

Tutorial::Tutorial(PlayContext& context, ParkingLot& parkingLot, Merging& merging, DropBoxes& dropBoxes,
                   CarShop& carShop, ItemStore& itemStore, Turbo& turbo, Cameras& cameras)
    : m_context(&context),
      m_parkingLot(&parkingLot),
      m_merging(&merging),
      m_dropBoxes(&dropBoxes),
      m_carShop(&carShop),
      m_itemStore(&itemStore),
      m_turbo(&turbo),
      m_cameras(&cameras) {
  // The listener holds this object's address and is not removed here, so the tutorial must neither
  // move nor be destroyed while play events can still be sent.
  context.GetEvents().Listen([this](const PlayEventInfo& info) { OnPlayEvent(info); });
}

// Must run before InitTutorial, since the steps look up controls and measure positions from the
// root kept here.
void Tutorial::BuildSceneObjects(engine::GameObject& uiRoot) {
  m_uiRoot = &uiRoot;
  m_Overlay.BuildSceneObjects(uiRoot, [this] { OnPressTutorialNext(); });
}

// The step is set to finished before the running test, so that a player past the tutorial leaves
// the frame step, the press and the event handler returning at once.
void Tutorial::InitTutorial() {
  m_Overlay.ShowOverlay(false);
  m_nTutorialStep = kFinished;
  if (!m_context->GetTutorial().IsRunning()) return;
  m_Overlay.ShowOverlay(true);
  m_Overlay.ShowControl(false);
  m_Overlay.ShowSideCollider(true);
  m_Overlay.EnableControlButton(true);
  m_Overlay.ShowTalk(true);
  m_Overlay.PlaceCharacter(TutorialOverlay::kCharacterIn);
  Go(0);
  Say(kFirstText);
}

// At most one step ends per call. The checks that can close or skip the tutorial come before the
// animation, so a step that can no longer happen is not drawn again.
void Tutorial::UpdateTutorial(float fDeltaTime) {
  if (m_nTutorialStep >= kFinished) return;
  // Finished elsewhere (the driver, a tool): nothing more to show.
  if (!m_context->GetTutorial().IsRunning()) {
    CloseTutorial();
    return;
  }
  // A board step waits for a move by the player; if the board no longer allows it, as in step 5
  // without two equal cars, the wait would never end. The remaining board lessons are then
  // skipped.
  if (!BoardStepCanHappen()) {
    LeaveBoardSteps();
    return;
  }
  if (AwaitsMergePanel() && !m_merging->IsActiveMerge()) {
    FinishStep();  // a merge that set no record shows no panel to close
    return;
  }
  const TutorialStep& rule = GetTutorialStepRule(m_nTutorialStep);
  bool ended = false;
  switch (rule.eFrame) {
    case TUTORIAL_FRAME::e_NONE:
      break;
    case TUTORIAL_FRAME::e_BUBBLE_SHRINK:
      ended = m_Overlay.UpdateBubbleShrink(fDeltaTime);
      break;
    // The result is dropped on purpose: a fully grown bubble does not end the step, which still
    // waits for its press or event.
    case TUTORIAL_FRAME::e_BUBBLE_GROW:
      (void)m_Overlay.UpdateBubbleGrow(fDeltaTime);
      break;
    case TUTORIAL_FRAME::e_CHARACTER_OUT:
      ended = m_Overlay.UpdateCharacterOut(fDeltaTime);
      break;
    case TUTORIAL_FRAME::e_CHARACTER_IN:
      ended = m_Overlay.UpdateCharacterIn(fDeltaTime);
      break;
    case TUTORIAL_FRAME::e_PULSE:
      m_Overlay.UpdateFocus(1.0F, fDeltaTime);
      m_Overlay.UpdateFingerScale(fDeltaTime);
      break;
    // The finger moves towards m_vecFingerTarget, which AimMerge or AimStartZone must have set
    // when the step before ended.
    case TUTORIAL_FRAME::e_SLIDE:
      m_Overlay.UpdateFocus(rule.fFocus, fDeltaTime);
      m_Overlay.UpdateFingerPos(m_vecFingerTarget, fDeltaTime);
      break;
    case TUTORIAL_FRAME::e_WAIT:
      m_fTutorialStepCount += fDeltaTime;
      ended = m_fTutorialStepCount > kTurboWait;
      break;
    case TUTORIAL_FRAME::e_FOCUS_GROW:
      m_Overlay.UpdateFocus(1.0F, fDeltaTime);
      (void)m_Overlay.UpdateBubbleGrow(fDeltaTime);
      break;
  }
  if (ended) FinishStep();
}

// A press counts in steps that end by one; during an animation, a wait or a board move it does
// nothing, so tapping ahead cannot skip a step.
void Tutorial::OnPressTutorialNext() {
  if (m_nTutorialStep >= kFinished) return;
  if (GetTutorialStepRule(m_nTutorialStep).eEnd != TUTORIAL_END::e_PRESS) return;
  FinishStep();
}

// Each board move is heard after its own action, and only by the step that
// waits for it.
void Tutorial::OnPlayEvent(const PlayEventInfo& info) {
  if (m_nTutorialStep >= kFinished) return;
  const TutorialStep& rule = GetTutorialStepRule(m_nTutorialStep);
  if (rule.eEnd != TUTORIAL_END::e_EVENT || rule.eEvent != info.eEvent) return;
  // The slots are noted before the step ends, for use later: the merged slot is where AimStartZone
  // starts the finger, and the track slot is where the ring goes when step 8 ends.
  if (info.eEvent == PlayEvent::e_Merged) m_nMergedSlot = info.nValue;
  if (info.eEvent == PlayEvent::e_CarDroppedOnStartZone) m_nTrackSlot = info.nValue;
  FinishStep();
}

// Closes the view alone; the account is neither marked nor saved here, unlike at the end of step
// 50.
void Tutorial::CloseTutorial() {
  m_Overlay.ShowOverlay(false);
  m_nTutorialStep = kFinished;
}

bool Tutorial::BoardStepCanHappen() const {
  const Ledger& ledger = m_context->GetLedger();
  const int slots = ParkingLot::kSlots;
  switch (m_nTutorialStep) {
    case 5:
    case 10:
      // A drag under way keeps the step alive whatever the ledger shows at that moment.
      return m_parkingLot->IsDragging() || FindMergePair(ledger, slots).first >= 0;
    case 7:
    case 12:
      // Besides a parked car the track needs room: with 2 cars racing on 2 places the step cannot
      // happen, however many cars are parked.
      return m_parkingLot->IsDragging() ||
             (FindSlot(ledger, slots, IsParked) >= 0 && ledger.GetRaceCar() < ledger.GetTrackCount());
    case 8:
      // The box need not have landed yet: one still pending is enough while a slot is free to take
      // it.
      return FindSlot(ledger, slots, HoldsBox) >= 0 ||
             (m_dropBoxes->CountPending() > 0 && m_parkingLot->FindFreeSlot() >= 0);
    case 9:
      return FindSlot(ledger, slots, IsOnTrack) >= 0;
    default:
      return true;
  }
}

bool Tutorial::AwaitsMergePanel() const { return m_nTutorialStep == 6 || m_nTutorialStep == 11; }

// As the last board step ends: the guide comes back to talk about the store.
void Tutorial::LeaveBoardSteps() {
  // Jumping to step 12 and ending it reuses that step's clean-up: the side collider and the
  // control button come back on, the ring goes, and step 13 follows. Without it, the button that
  // step 4 turned off would stay off.
  Go(12);
  FinishStep();
}

// Each handler does the work that ends the current step and prepares the next, then calls Go with
// the number plus one; what step 6 shows is therefore set up in case 5. The talk handler gets what
// the tests leave: 13 to 18, 23 to 26, 28 to 31 and 33 to 36. Adding a step shifts the numbers
// here, in the handlers, in BoardStepCanHappen, in AwaitsMergePanel and in the step rules.
void Tutorial::FinishStep() {
  const int step = m_nTutorialStep;
  if (step <= 12) {
    FinishBoardStep();
  } else if (step >= 19 && step <= 22) {
    FinishStoreStep();
  } else if (step == 27 || step == 32 || step == 37 || step == 38 || step == 39) {
    FinishCameraStep();
  } else if (step >= 40) {
    FinishLastSteps();
  } else {
    FinishTalkStep();
  }
}

void Tutorial::FinishBoardStep() {
  switch (m_nTutorialStep) {
    case 2:
      HideTalkShowControl();
      PointAt(kQuickBuy);
      break;
    case 3:
      // The press lands on the overlay's own button, so the tutorial carries out the purchase
      // itself. The store, camera and turbo lessons work the same way.
      m_carShop->OnPressQuickBuyCar();
      break;
    case 4:
      m_carShop->OnPressQuickBuyCar();
      // Aimed after the second purchase, because AimMerge searches the ledger for the pair. If
      // there is none it changes nothing, and the next frame leaves the board steps.
      AimMerge();
      m_Overlay.ShowSideCollider(false);
      // From here the player drags on the board itself. The button stays off until step 12 ends,
      // while the collider returns for the box and track steps, 8 and 9.
      m_Overlay.EnableControlButton(false);
      break;
    case 5:
    case 10:
      m_Overlay.ShowControl(false);
      break;
    case 6:
    case 11:
      m_Overlay.ShowControl(true);
      AimStartZone();
      break;
    case 7:
      m_dropBoxes->PutCarAtWritePosition(kBoxCarID, DropBoxes::kOrdinaryBox);
      // Without a free slot the number is negative and the ring stays where it was.
      PointAtSlot(m_parkingLot->FindFreeSlot());
      m_Overlay.ShowSideCollider(true);
      break;
    case 8:
      PointAtSlot(m_nTrackSlot);
      break;
    case 9:
      AimMerge();
      m_Overlay.ShowSideCollider(false);
      break;
    case 12:
      m_Overlay.ShowSideCollider(true);
      m_Overlay.EnableControlButton(true);
      m_Overlay.ShowControl(false);
      m_Overlay.PlaceCharacter(TutorialOverlay::kCharacterOut);
      break;
    default:
      break;
  }
  Go(m_nTutorialStep + 1);
}

// The guide's remarks between the lessons.
void Tutorial::FinishTalkStep() {
  switch (m_nTutorialStep) {
    case 13:
      m_Overlay.ShowTalk(true);
      Say(2002);
      break;
    case 15:
      Say(2003);
      break;
    case 18:
      HideTalkShowControl();
      PointAt(kStoreOpen);
      break;
    case 23:
      m_Overlay.ShowTalk(true);
      Say(2004);
      break;
    case 26:
    case 31:
    case 36:
      HideTalkShowControl();
      PointAt(kCamera);
      break;
    case 28:
    case 33:
      m_Overlay.ShowTalk(true);
      break;
    default:
      break;
  }
  Go(m_nTutorialStep + 1);
}

void Tutorial::FinishStoreStep() {
  switch (m_nTutorialStep) {
    case 19:
      m_itemStore->OnPressStoreOpen();
      // The store is opened before the ring is placed, since PointAt reads the position the
      // control has at that moment. The later cases keep the same order.
      PointAt(kItemTab);
      break;
    case 20:
      m_itemStore->OnPressOtherTab();
      PointAt(std::string(kItemList) + "/");
      break;
    case 21:
      m_itemStore->OnPressBuyItem(nullptr);
      PointAt(kStoreClose);
      break;
    default:
      m_itemStore->OnPressStoreClose();
      ShowTalkHideControl();
      m_Overlay.PlaceCharacter(TutorialOverlay::kCharacterOut);
      break;
  }
  Go(m_nTutorialStep + 1);
}

void Tutorial::FinishCameraStep() {
  switch (m_nTutorialStep) {
    case 27:
    case 32:
      m_cameras->OnPressChangeCamera();
      ShowTalkHideControl();
      m_Overlay.PlaceCharacter(TutorialOverlay::kCharacterOut);
      // The step number is still that of the ending step, as Go comes last: 27 says text 2005 and
      // 32 says 2006.
      Say(m_nTutorialStep == 27 ? 2005 : 2006);
      break;
    case 37:
      // Not a plain press as in steps 27 and 32: the turbo lesson has to begin in the game camera.
      ChangeCamera();
      HideTalkShowControl();
      PointAt(kTurboOpen);
      break;
    case 38:
      m_turbo->OnPressTurboBoost();
      PointAt(kTurboAdd);
      break;
    default:
      m_turbo->OnPressAddTurbo();
      m_Overlay.ShowControl(false);
      // Zeroed so that the wait after the turbo is measured from this press and not from an
      // earlier count.
      m_fTutorialStepCount = 0.0F;
      break;
  }
  Go(m_nTutorialStep + 1);
}

void Tutorial::FinishLastSteps() {
  switch (m_nTutorialStep) {
    case 40:
      m_fTutorialStepCount = 0.0F;
      m_Overlay.ShowTalk(true);
      break;
    case 41:
      Say(2007);
      break;
    case 43:
      Say(2008);
      m_Overlay.ShowControl(true);
      PointAt(kGold);
      break;
    case 45:
      Say(2009);
      PointAt(kGem);
      break;
    case 47:
      m_Overlay.ShowControl(false);
      Say(2010);
      break;
    case 50:
      m_Overlay.ShowTalk(false);
      m_Overlay.ShowOverlay(false);
      // Marked before saving, so that the file holds the finished tutorial. The step number itself
      // is not stored here, and InitTutorial starts from step 0: a player who leaves at step 49
      // begins the lessons again.
      m_context->GetAccount().SetTutorial(true);
      m_context->SaveGame();
      break;
    default:
      break;
  }
  Go(m_nTutorialStep + 1);
}

void Tutorial::HideTalkShowControl() {
  m_Overlay.ShowTalk(false);
  m_Overlay.ShowControl(true);
}

void Tutorial::ShowTalkHideControl() {
  m_Overlay.ShowControl(false);
  m_Overlay.ShowTalk(true);
}

void Tutorial::Say(int nTextID) { m_Overlay.SetTalkText(m_context->GetText(nTextID)); }

// The ring, the press button and the collider's gap go onto the control as
// the screen lays it out; the finger points at it from below. A path ending
// in '/' names a list whose first buy button is meant.
void Tutorial::PointAt(std::string_view strTarget) {
  const bool firstBuy = !strTarget.empty() && strTarget.back() == '/';
  // For "objStore/objOtherStore/" the slash is cut off, the list is found under the root, and the
  // search then goes on below it for btnBuyItem.
  engine::GameObject* target = m_uiRoot->Find(firstBuy ? strTarget.substr(0, strTarget.size() - 1) : strTarget);
  if (target != nullptr && firstBuy) target = target->FindDescendant("btnBuyItem");
  if (target != nullptr) PointAtObject(*target);  // a control this screen lacks leaves the ring where it was
}

void Tutorial::PointAtObject(const engine::GameObject& target) {
  const glm::vec3 centre = OnOverlay(target);
  const auto* widget = target.GetComponent<engine::Widget>();
  // A target without a widget has no size to read and gets the default area of 120 by 120.
  m_Overlay.Highlight(centre, widget != nullptr ? widget->GetSize() : kDefaultArea);
  m_Overlay.PlaceFinger(centre + kFingerBelow);
}

// A plain difference of positions, right as long as the root is neither turned nor scaled: an
// object at x 300 under a root at x 100 gives 200.
glm::vec3 Tutorial::OnOverlay(const engine::GameObject& object) const {
  return object.GetWorldPosition() - m_uiRoot->GetWorldPosition();
}

// Takes any number, including the -1 of a failed search, and gives null outside the slots.
// AimMerge may dereference the result because its pair comes from that same range.
const engine::GameObject* Tutorial::SlotObject(int nSlot) const {
  if (nSlot < 0 || nSlot >= ParkingLot::kSlots) return nullptr;
  return &m_parkingLot->GetSlotButtons()[static_cast<std::size_t>(nSlot)]->GetGameObject();
}

void Tutorial::PointAtSlot(int nSlot) {
  if (const engine::GameObject* slot = SlotObject(nSlot)) PointAtObject(*slot);
}

// The finger drags the later car of a pair onto the earlier; the ring sits
// between them.
void Tutorial::AimMerge() {
  const auto [source, target] = FindMergePair(m_context->GetLedger(), ParkingLot::kSlots);
  if (source < 0) return;
  const glm::vec3 from = OnOverlay(*SlotObject(source));
  m_vecFingerTarget = OnOverlay(*SlotObject(target));
  // The midpoint: cars at x -200 and x 100 put the ring at x -50.
  m_Overlay.Highlight((from + m_vecFingerTarget) * 0.5F, kDefaultArea);
  m_Overlay.PlaceFinger(from);
  m_Overlay.RestartFingerSlide();
}

// From the merged car to the start zone.
void Tutorial::AimStartZone() {
  PointAt(kStartZone);
  // PointAt has just put the finger 40 below the zone's centre, so taking the offset away gives
  // the centre back: a finger at y 260 means a target at y 300. This must be read before the
  // finger moves to the merged car.
  m_vecFingerTarget = m_Overlay.GetFingerPos() - kFingerBelow;
  if (const engine::GameObject* slot = SlotObject(m_nMergedSlot)) m_Overlay.PlaceFinger(OnOverlay(*slot));
  m_Overlay.RestartFingerSlide();
}

// The third press of the cycle comes back to the game camera; where a view
// was skipped for want of a car, the cycle is cut short there.
void Tutorial::ChangeCamera() {
  m_cameras->OnPressChangeCamera();
  // The mode is read after the press, so the forced switch happens just when the cycle has stopped
  // at another view.
  if (m_context->GetRegistry().GetCameraMode() != Camera_MODE::e_GAME) m_cameras->SwitchGameCamera();
}

}  // namespace game
