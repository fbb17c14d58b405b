/*
 * Carries out commands on the running game from outside its screens. A command checks its input
 * and the state it needs, then either writes the account or its active ledger, or calls the play
 * scene's own parts, often the handler that a button press would reach. Refusals carry a sentence
 * for the caller; Done says that the step was handed on, and where a handler returns nothing its
 * outcome has to be read back through the matching getter. Commands on the account alone work
 * without a play scene, the others look the scene up first.
 */
#include "game/scene/play_commands.h"

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "game/cameras/camera_manager.h"
#include "game/data/account/account.h"
#include "game/data/contents.h"
#include "game/data/data_manager.h"
#include "game/modes/seasonal_events.h"
#include "game/scene/play_manager.h"

namespace game {
namespace {

constexpr const char* kNoPlayScene = "no play scene is loaded";

// Slots count from 0 in the code and from 1 in the messages: index 0 reads as slot 1, index 14 as
// slot 15.
std::string SlotNumber(int nSlot) { return std::to_string(nSlot + 1); }

}  // namespace

// Looked up anew for each command, because a change of mode or language builds the scene again and
// a kept pointer would outlive it. Null both without an active scene and when the active scene has
// no PlayManager among its services.
PlayManager* PlayCommands::LoadedPlayScene() const {
  engine::Scene* scene = m_engine->GetActiveScene();
  return scene != nullptr ? scene->GetServices().Find<PlayManager>() : nullptr;
}

// The slot commands return this refusal as it is, before they index the ledger with the slot.
CommandResult PlayCommands::CheckSlot(int nSlot) const {
  if (!IsParkingSlot(nSlot)) return CommandResult::Refused("no parking slot " + SlotNumber(nSlot));
  return CommandResult::Done();
}

// Needs no play scene: the car goes straight into the active ledger. The slot is checked first,
// then the car, then whether the slot is free to change, so nothing is written on a refusal.
CommandResult PlayCommands::ParkCar(int nSlot, int nCarID) const {
  if (CommandResult slot = CheckSlot(nSlot); !slot.IsDone()) return slot;
  DataManager& registry = DataManager::Of(*m_engine);
  // Id 0 stands for an empty slot and skips the car table. For other ids a level of 0 is read as a
  // car that the table does not know.
  if (nCarID != 0 && registry.GetCarData().GetLevel(nCarID) == 0) {
    return CommandResult::Refused("no car with id " + std::to_string(nCarID));
  }
  Ledger& ledger = ActiveLedger(registry.GetAccount());
  // A slot keeps its car's id while the car drives, and the track achievements find the car's
  // level through that id. Another id written now would stand for a car that is not the one on the
  // track.
  if (ledger.GetParkingZone(nSlot).GetTrackCar()) {
    return CommandResult::Refused("the car of slot " + SlotNumber(nSlot) + " is on the track");
  }
  ledger.ParkCar(nSlot, nCarID);
  return CommandResult::Done();
}

// Sets both counts or neither: one number out of range refuses the whole command.
CommandResult PlayCommands::OpenLot(int nSlots, int nPlaces) const {
  // The 15 and the 10 in the sentence are written out, so a change of MAX_PARKZONE or MAX_TRACK
  // has to be made in the text too.
  if (nSlots < 1 || nSlots > Contents::MAX_PARKZONE || nPlaces < 1 || nPlaces > Contents::MAX_TRACK) {
    return CommandResult::Refused("a lot has 1 to 15 parking slots and 1 to 10 track places");
  }
  Ledger& ledger = ActiveLedger(DataManager::Of(*m_engine).GetAccount());
  ledger.SetParkZoneCount(nSlots);
  ledger.SetTrackCount(nPlaces);
  // Comes after both counts are set, since the parking lot is set up again from this ledger.
  // Without a play scene the counts just stay in the ledger.
  if (PlayManager* play = LoadedPlayScene()) play->m_ParkingLot.InitParkingZoneCar(ledger);
  return CommandResult::Done();
}

CommandResult PlayCommands::SendToTrack(int nSlot) const {
  if (CommandResult slot = CheckSlot(nSlot); !slot.IsDone()) return slot;
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  const ParkingZone& zone = play->m_context.GetLedger().GetParkingZone(nSlot);
  // An empty slot is refused before the track flag is looked at, so the sentence names the real
  // reason.
  if (zone.GetID() <= 0) return CommandResult::Refused("slot " + SlotNumber(nSlot) + " holds no car");
  if (zone.GetTrackCar()) {
    return CommandResult::Refused("the car of slot " + SlotNumber(nSlot) + " is on the track already");
  }
  play->m_RaceTrack.SendToTrack(nSlot);
  return CommandResult::Done();
}

// The way back from SendToTrack, but through the parking lot instead of the race track. The track
// flag alone decides whether there is a car to call back.
CommandResult PlayCommands::CallBack(int nSlot) const {
  if (CommandResult slot = CheckSlot(nSlot); !slot.IsDone()) return slot;
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  if (!play->m_context.GetLedger().GetParkingZone(nSlot).GetTrackCar()) {
    return CommandResult::Refused("the car of slot " + SlotNumber(nSlot) + " is not on the track");
  }
  play->m_ParkingLot.CallBackFromTrack(nSlot);
  return CommandResult::Done();
}

// The account is marked first and keeps the mark without a play scene; a loaded scene then closes
// the tutorial it may still be showing.
void PlayCommands::FinishTutorial() const {
  DataManager::Of(*m_engine).GetAccount().SetTutorial(true);
  if (PlayManager* play = LoadedPlayScene()) play->m_Tutorial.CloseTutorial();
}

// Answers -1 when there is no play scene to ask.
int PlayCommands::GetTutorialStep() const {
  const PlayManager* play = LoadedPlayScene();
  return play != nullptr ? play->m_Tutorial.GetTutorialStep() : -1;
}

// Goes through the scene's money counter instead of the ledger, which is why gold needs a play
// scene and gems do not. A grant of 0 is accepted.
CommandResult PlayCommands::GrantGold(std::int64_t nGold) const {
  if (nGold < 0) return CommandResult::Refused("a grant of gold is not negative");
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  play->m_MoneyCounter.Credit(nGold);
  return CommandResult::Done();
}

// Gems belong to the account and not to a mode's ledger, so no scene is needed. They are added
// with AddCash, while quest rewards use AddFreeCash.
CommandResult PlayCommands::GrantGems(std::int32_t nGems) const {
  if (nGems < 0) return CommandResult::Refused("a grant of gems is not negative");
  DataManager::Of(*m_engine).GetAccount().AddCash(nGems);
  return CommandResult::Done();
}

CommandResult PlayCommands::DropBox(int nCarID, int nType) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  // Unlike ParkCar, id 0 gets no exception here: a box has to hold a car that the table knows.
  if (play->m_context.GetRegistry().GetCarData().GetLevel(nCarID) == 0) {
    return CommandResult::Refused("no car with id " + std::to_string(nCarID));
  }
  if (nType != 0 && nType != DropBoxes::kSpecialBox) return CommandResult::Refused("a box is of type 0 or 1");
  play->m_DropBoxes.QueueCar(nCarID, nType);
  return CommandResult::Done();
}

// The list is emptied only once a play scene is found, so a refusal leaves the caller's list as it
// was. Empty places are skipped: with boxes in places 0 and 2 the list has two entries, and an
// entry's index is not its place.
CommandResult PlayCommands::GetPendingBoxes(std::vector<game::DropBox>& boxes) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  boxes.clear();
  for (int i = 0; i < DropBoxes::kBoxes; ++i) {
    const game::DropBox& box = play->m_DropBoxes.GetPendingBox(i);
    if (box.nID > 0) boxes.push_back(box);
  }
  return CommandResult::Done();
}

CommandResult PlayCommands::FillTurbo(float fSeconds) const {
  // Written as a negated range so that NaN is refused as well: every comparison with NaN is false,
  // and a test for below 0 or above the maximum would let it through.
  if (!(fSeconds >= 0.0F && fSeconds <= static_cast<float>(Contents::MAX_TURBOTIME))) {
    return CommandResult::Refused("a turbo bank holds 0 to 3600 seconds");
  }
  // Replaces the bank and does not add to it: 60 seconds on a bank of 100 leaves 60.
  ActiveLedger(DataManager::Of(*m_engine).GetAccount()).m_fTurboTime = fSeconds;
  return CommandResult::Done();
}

CommandResult PlayCommands::ChangeCamera() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  play->m_Cameras.OnPressChangeCamera();
  return CommandResult::Done();
}

// Fills the view as far as the scene allows: the mode comes from the registry in any case, the
// name needs an active camera, and the slot needs a camera with a target. Fields not reached keep
// their defaults.
PlayCommands::CameraView PlayCommands::GetCameraView() const {
  CameraView view;
  view.eMode = DataManager::Of(*m_engine).GetCameraMode();
  const engine::Scene* scene = m_engine->GetActiveScene();
  const engine::Camera* camera = scene != nullptr ? engine::FindActiveCamera(*scene) : nullptr;
  if (camera == nullptr) return view;
  view.strCamera = camera->GetGameObject().GetName();
  // The target is tested before its index is read, so a race camera that follows no car reports no
  // slot.
  if (const auto* race = camera->GetGameObject().GetComponent<CameraManager>();
      race != nullptr && race->GetTarget().Get() != nullptr) {
    view.nTargetSlot = race->GetTarget().GetIndex();
  }
  return view;
}

// The gold and gem handlers return nothing, so those presses answer Done whatever came of them;
// GetFreeRewards shows the counts afterwards. Only the car store says whether it had something to
// give.
CommandResult PlayCommands::PressFreeReward(FreeReward eReward) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  switch (eReward) {
    case FreeReward::e_Gold:
      play->m_FreeRewards.OnPressAddGold();
      return CommandResult::Done();
    case FreeReward::e_Gems:
      play->m_FreeRewards.OnPressAddGem();
      return CommandResult::Done();
    case FreeReward::e_Car:
      break;
  }
  if (!play->m_CarShop.OnPressFreeCar()) return CommandResult::Refused("the car store offers no free car now");
  return CommandResult::Done();
}

CommandResult PlayCommands::GetFreeRewards(FreeRewardState& state) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  const FreeRewards& rewards = play->m_FreeRewards;
  state.nGoldLeft = rewards.GetGoldLeft();
  state.nGemsLeft = rewards.GetGemLeft();
  // A count of -1 means that the best car has not reached the level from which free cars are
  // offered, which 0, none left, could not tell.
  const bool awake = play->m_context.GetLedger().GetMaxCarLevel() >= FreeRewards::kFreeCarFromLevel;
  state.nCarLeft = awake ? rewards.GetFreeCarLeft() : -1;
  return CommandResult::Done();
}

CommandResult PlayCommands::GetOffline(OfflineState& state) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  const OfflineIncome& offline = play->m_OfflineIncome;
  // Taken once, so that the amount and its capped mark come from the same offer. The braces below
  // fill OfflineState by position and have to follow the order of its fields.
  const OfflineOffer offer = offline.GetOffer();
  state = {offline.IsPanelOpen(), offline.GetOfflineTime(), offline.GetOfflineProfit(), offer.nAmount, offer.bCapped};
  return CommandResult::Done();
}

CommandResult PlayCommands::TakeOffline(bool bDouble) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  OfflineIncome& offline = play->m_OfflineIncome;
  // The two handlers are the panel's own buttons, which a player can press only while it is open.
  if (!offline.IsPanelOpen()) return CommandResult::Refused("the offline panel is not open");
  if (bDouble) {
    offline.OnPressGet2XOfflineProfit();
  } else {
    offline.OnPressGetOfflineProfit();
  }
  return CommandResult::Done();
}

// Gives no value without a play scene, which sets that case apart from a helicopter that is merely
// not out.
std::optional<PlayCommands::HelicopterView> PlayCommands::GetHelicopter() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return std::nullopt;
  const Helicopter& helicopter = play->m_Helicopter;
  const HelicopterManager& flight = helicopter.GetManager();
  HelicopterView view;
  view.bOut = flight.IsEnable();
  view.bVisible = flight.IsVisible();
  // Held means not out and kept from coming, by a block or because it is not unlocked yet. One
  // that is already out is not reported as held, even if a block begins meanwhile.
  view.bHeld = !view.bOut && (helicopter.IsBlocked() || !helicopter.IsUnlocked());
  view.bPanelOpen = helicopter.IsActiveHelicopter();
  view.fSpawnTime = flight.GetSpawnTime();
  view.fSpawnWait = flight.GetSpawnWait();
  view.fLifeTime = flight.GetLifeTime();
  view.position = flight.GetPosition();
  view.fHeading = flight.GetHeading();
  return view;
}

CommandResult PlayCommands::TapHelicopter() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  play->m_Helicopter.OnPressHelicopter();
  return CommandResult::Done();
}

// Either way of paying, advert or gems, leads to the bonus that the daily helicopter quest counts.
CommandResult PlayCommands::PayHelicopterBonus(bool bAdvert) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  if (bAdvert) {
    play->m_Helicopter.OnPressFreeHelicopterBonus();
  } else {
    play->m_Helicopter.OnPressHelicopterBonus();
  }
  return CommandResult::Done();
}

// Also accepted while the panel is open: the press then fills the rows from the ledger again.
CommandResult PlayCommands::OpenQuests() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  play->m_Quests.OnPressQuest();
  return CommandResult::Done();
}

CommandResult PlayCommands::CloseQuests() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  // The close handler does not check this itself and would play its sound for a panel that is
  // already closed.
  if (!play->m_Quests.IsQuest()) return CommandResult::Refused("the quest panel is not open");
  play->m_Quests.OnPressQuestClose();
  return CommandResult::Done();
}

// Without a play scene the view comes back with no rows. The rows are read from the ledger now,
// but the notice is renewed only about every 2.5 seconds, so a quest just reached can stand in the
// rows before bNotify turns true.
PlayCommands::QuestView PlayCommands::GetQuests() const {
  QuestView view;
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return view;
  view.bOpen = play->m_Quests.IsQuest();
  view.bNotify = play->m_Quests.IsNotifyShown();
  const Ledger& ledger = play->m_context.GetLedger();
  const auto add = [&view](const QuestRecord& quest, bool bDaily) {
    view.rows.push_back({quest.GetID(), bDaily, quest.GetCurCondition(), quest.GetCondition(), quest.GetReward(),
                         quest.GetAcquired()});
  };
  for (int i = 0; i < Contents::MAX_QUESTLIST; ++i) add(ledger.GetAchieve(i), false);
  for (int i = 0; i < Contents::MAX_DAYQUEST; ++i) add(ledger.GetDailyQuest(i), true);
  return view;
}

CommandResult PlayCommands::ClaimQuest(int nID) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  // Ids from 2001 up are daily, lower ones achievements: 2002 becomes daily index 1 and 1011
  // achievement index 10. Ids between the ranges need no check here, since 1500 becomes index 499,
  // which ClaimAchieve answers with e_NoSuchQuest.
  const bool daily = nID >= Quests::kFirstDailyID;
  const QuestClaim claim = daily ? play->m_Quests.ClaimDailyQuest(nID - Quests::kFirstDailyID)
                                 : play->m_Quests.ClaimAchieve(nID - Quests::kFirstAchieveID);
  const std::string quest = "quest " + std::to_string(nID);
  switch (claim) {
    case QuestClaim::e_Claimed:
      return CommandResult::Done();
    case QuestClaim::e_AlreadyClaimed:
      return CommandResult::Refused(quest + " is claimed already");
    case QuestClaim::e_NotReached:
      return CommandResult::Refused(quest + " has not reached its target");
    case QuestClaim::e_NoSuchQuest:
      break;
  }
  return CommandResult::Refused("no quest " + std::to_string(nID));
}

CommandResult PlayCommands::CloseHelicopterBonus() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  // A panel that is already closed counts as done, where CloseQuests would refuse.
  if (play->m_Helicopter.IsActiveHelicopter()) play->m_Helicopter.OnPressHelicopterClose();
  return CommandResult::Done();
}

CommandResult PlayCommands::ChangeMode(GAME_MODE eMode) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  // A mode without rules has no scene to change to, so it is stopped before the question is put.
  // GetModeView tells whether a change is pending afterwards.
  if (FindModeRules(eMode) == nullptr) return CommandResult::Refused("that mode has no scene");
  play->m_ModeChange.AskModeChange(eMode);
  return CommandResult::Done();
}

CommandResult PlayCommands::JoinEvent() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  const Account& account = play->m_context.GetAccount();
  // Joining concerns the mode being played, so that mode has to be a seasonal event and not joined
  // yet before the button is pressed.
  if (FindSeasonalEvent(account.m_eGAME_MODE) == nullptr) return CommandResult::Refused("the current mode is no event");
  if (HasJoinedEvent(account, account.m_eGAME_MODE)) return CommandResult::Refused("the event is joined already");
  play->m_GameEvent.OnPressEventMessageButton();
  return CommandResult::Done();
}

CommandResult PlayCommands::LeaveEvents() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  play->m_GameEvent.OnPressEventCloseButton();
  return CommandResult::Done();
}

CommandResult PlayCommands::CashInEvent() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  const Account& account = play->m_context.GetAccount();
  if (!HasJoinedEvent(account, account.m_eGAME_MODE)) return CommandResult::Refused("no joined event is played");
  // A reward of 0 gems is the sign that the best car is still below the first rewarded level.
  // Asking before the presses keeps the reward panel from opening with nothing to pay.
  if (EventRewardGems(play->m_context.GetLedger().GetMaxCarLevel()) == 0) {
    return CommandResult::Refused("the event's best car is below level " + std::to_string(kFirstRewardedCarLevel));
  }
  // Two presses in the player's order: the first opens the reward, the second takes it.
  play->m_GameEvent.OnPressOpenEventReward();
  play->m_GameEvent.OnPressEventRewardButton();
  return CommandResult::Done();
}

// The mode comes from the account and is there without a scene; the pending change and the offered
// event belong to the play scene and otherwise keep their defaults.
PlayCommands::ModeView PlayCommands::GetModeView() const {
  ModeView view;
  view.eMode = DataManager::Of(*m_engine).GetAccount().m_eGAME_MODE;
  if (PlayManager* play = LoadedPlayScene()) {
    view.bPending = play->m_ModeChange.IsModeChangePending();
    view.ePending = play->m_ModeChange.GetModeChange();
    view.nAsked = play->m_ModeChange.GetModeChangeCount();
    view.eOffered = play->m_GameEvent.GetEventMode();
  }
  return view;
}

}  // namespace game
