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

std::string SlotNumber(int nSlot) { return std::to_string(nSlot + 1); }

}  // namespace

PlayManager* PlayCommands::LoadedPlayScene() const {
  engine::Scene* scene = m_engine->GetActiveScene();
  return scene != nullptr ? scene->GetServices().Find<PlayManager>() : nullptr;
}

CommandResult PlayCommands::CheckSlot(int nSlot) const {
  if (!IsParkingSlot(nSlot)) return CommandResult::Refused("no parking slot " + SlotNumber(nSlot));
  return CommandResult::Done();
}

CommandResult PlayCommands::ParkCar(int nSlot, int nCarID) const {
  if (CommandResult slot = CheckSlot(nSlot); !slot.IsDone()) return slot;
  DataManager& registry = DataManager::Of(*m_engine);
  if (nCarID != 0 && registry.GetCarData().GetLevel(nCarID) == 0) {
    return CommandResult::Refused("no car with id " + std::to_string(nCarID));
  }
  Ledger& ledger = ActiveLedger(registry.GetAccount());
  if (ledger.GetParkingZone(nSlot).GetTrackCar()) {
    return CommandResult::Refused("the car of slot " + SlotNumber(nSlot) + " is on the track");
  }
  ledger.ParkCar(nSlot, nCarID);
  return CommandResult::Done();
}

CommandResult PlayCommands::OpenLot(int nSlots, int nPlaces) const {
  if (nSlots < 1 || nSlots > Contents::MAX_PARKZONE || nPlaces < 1 || nPlaces > Contents::MAX_TRACK) {
    return CommandResult::Refused("a lot has 1 to 15 parking slots and 1 to 10 track places");
  }
  Ledger& ledger = ActiveLedger(DataManager::Of(*m_engine).GetAccount());
  ledger.SetParkZoneCount(nSlots);
  ledger.SetTrackCount(nPlaces);
  if (PlayManager* play = LoadedPlayScene()) play->m_ParkingLot.InitParkingZoneCar(ledger);
  return CommandResult::Done();
}

CommandResult PlayCommands::SendToTrack(int nSlot) const {
  if (CommandResult slot = CheckSlot(nSlot); !slot.IsDone()) return slot;
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  const ParkingZone& zone = play->m_context.GetLedger().GetParkingZone(nSlot);
  if (zone.GetID() <= 0) return CommandResult::Refused("slot " + SlotNumber(nSlot) + " holds no car");
  if (zone.GetTrackCar()) {
    return CommandResult::Refused("the car of slot " + SlotNumber(nSlot) + " is on the track already");
  }
  play->m_RaceTrack.SendToTrack(nSlot);
  return CommandResult::Done();
}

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

void PlayCommands::FinishTutorial() const {
  DataManager::Of(*m_engine).GetAccount().SetTutorial(true);
  if (PlayManager* play = LoadedPlayScene()) play->m_Tutorial.CloseTutorial();
}

int PlayCommands::GetTutorialStep() const {
  const PlayManager* play = LoadedPlayScene();
  return play != nullptr ? play->m_Tutorial.GetTutorialStep() : -1;
}

CommandResult PlayCommands::GrantGold(std::int64_t nGold) const {
  if (nGold < 0) return CommandResult::Refused("a grant of gold is not negative");
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  play->m_MoneyCounter.Credit(nGold);
  return CommandResult::Done();
}

CommandResult PlayCommands::GrantGems(std::int32_t nGems) const {
  if (nGems < 0) return CommandResult::Refused("a grant of gems is not negative");
  DataManager::Of(*m_engine).GetAccount().AddCash(nGems);
  return CommandResult::Done();
}

CommandResult PlayCommands::DropBox(int nCarID, int nType) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  if (play->m_context.GetRegistry().GetCarData().GetLevel(nCarID) == 0) {
    return CommandResult::Refused("no car with id " + std::to_string(nCarID));
  }
  if (nType != 0 && nType != DropBoxes::kSpecialBox) return CommandResult::Refused("a box is of type 0 or 1");
  play->m_DropBoxes.QueueCar(nCarID, nType);
  return CommandResult::Done();
}

CommandResult PlayCommands::FillTurbo(float fSeconds) const {
  if (!(fSeconds >= 0.0F && fSeconds <= static_cast<float>(Contents::MAX_TURBOTIME))) {
    return CommandResult::Refused("a turbo bank holds 0 to 3600 seconds");
  }
  ActiveLedger(DataManager::Of(*m_engine).GetAccount()).m_fTurboTime = fSeconds;
  return CommandResult::Done();
}

CommandResult PlayCommands::ChangeCamera() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  play->m_Cameras.OnPressChangeCamera();
  return CommandResult::Done();
}

PlayCommands::CameraView PlayCommands::GetCameraView() const {
  CameraView view;
  view.eMode = DataManager::Of(*m_engine).GetCameraMode();
  const engine::Scene* scene = m_engine->GetActiveScene();
  const engine::Camera* camera = scene != nullptr ? engine::FindActiveCamera(*scene) : nullptr;
  if (camera == nullptr) return view;
  view.strCamera = camera->GetGameObject().GetName();
  if (const auto* race = camera->GetGameObject().GetComponent<CameraManager>();
      race != nullptr && race->GetTarget().Get() != nullptr) {
    view.nTargetSlot = race->GetTarget().GetIndex();
  }
  return view;
}

CommandResult PlayCommands::ChangeMode(GAME_MODE eMode) const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  if (FindModeRules(eMode) == nullptr) return CommandResult::Refused("that mode has no scene");
  play->m_ModeChange.AskModeChange(eMode);
  return CommandResult::Done();
}

CommandResult PlayCommands::JoinEvent() const {
  PlayManager* play = LoadedPlayScene();
  if (play == nullptr) return CommandResult::Refused(kNoPlayScene);
  const Account& account = play->m_context.GetAccount();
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
  if (EventRewardGems(play->m_context.GetLedger().GetMaxCarLevel()) == 0) {
    return CommandResult::Refused("the event's best car is below level " + std::to_string(kFirstRewardedCarLevel));
  }
  play->m_GameEvent.OnPressOpenEventReward();
  play->m_GameEvent.OnPressEventRewardButton();
  return CommandResult::Done();
}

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
