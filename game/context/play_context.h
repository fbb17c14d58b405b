#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "game/context/open_panels.h"
#include "game/context/play_events.h"
#include "game/context/tutorial_gate.h"
#include "game/data/save/pending_boxes.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

class Account;
class CameraSwitch;
class DataManager;
class InstanceMessage;
class Ledger;
class MessageBox;
class MoneyCounter;
class SoundManager;

// The interface clips that the scene start loads, played by several parts.
struct InterfaceClips {
  engine::AudioClip m_acSndLevelup;
  engine::AudioClip m_acSndMergeEvent;
  engine::AudioClip m_acSndLightning;
  engine::AudioClip m_acSndTurbo;
  engine::AudioClip m_acSndUIMsgError;
  engine::AudioClip m_acSndUIMsgGold;
  engine::AudioClip m_acSndUIButton;
  engine::AudioClip m_acSndUIClose;
};

// What the parts of a play scene share: the engine and the game's registry,
// the live account and its active ledger (chosen afresh at every use, as the
// mode may change), saving, the one door for gold, the notice and the message
// box, sound, the race views, the upward events, the open panels and the
// tutorial's holds. The controller makes it, attaches the shared parts and
// hands it to every part; the scene offers it to the objects made from
// resources (race cars).
class PlayContext {
 public:
  PlayContext(engine::Engine& engine, DataManager& registry)
      : m_engine(&engine), m_registry(&registry), m_panels(m_events), m_tutorial(registry) {}
  PlayContext(const PlayContext&) = delete;
  PlayContext& operator=(const PlayContext&) = delete;

  // The parts every other part may use; the controller attaches them once,
  // before anything runs.
  struct Shared {
    SoundManager* sound = nullptr;
    MoneyCounter* money = nullptr;
    InstanceMessage* notice = nullptr;
    MessageBox* messageBox = nullptr;
    CameraSwitch* cameras = nullptr;
  };
  void Attach(const Shared& shared) { m_shared = shared; }

  engine::Engine& GetEngine() const { return *m_engine; }
  engine::Scene& GetScene() const;
  DataManager& GetRegistry() const { return *m_registry; }
  Account& GetAccount() const;
  Ledger& GetLedger() const;
  // What the running tutorial holds back; ask it before any of its holds.
  const TutorialGate& GetTutorial() const { return m_tutorial; }
  // A sentence of the text table in the player's language.
  std::string GetText(int nID) const;

  // Saving the game: the live account to the save file. A file that cannot
  // be written is logged where it fails and the previous one stays; play
  // goes on. The first failure after a good save raises e_SaveFailed, so the
  // player hears of a full disk once, not at every save that follows.
  void SaveGame() const;
  // Most actions save only where the tutorial allows saving.
  void SaveGameUnlessTutorial() const;
  // The drop boxes waiting for a slot go beside the save with every good
  // save, and whenever they change; the ring is handed over once it holds
  // what the mode's last scene left waiting.
  void KeepPendingBoxes(const DropBoxRing& ring) { m_pendingBoxes = &ring; }
  void WritePendingBoxes() const;

  // Gold is credited and paid only here: the counter keeps the ledger's gold.
  MoneyCounter& GetMoney() const { return *m_shared.money; }
  InstanceMessage& GetNotice() const { return *m_shared.notice; }
  MessageBox& GetMessageBox() const { return *m_shared.messageBox; }
  SoundManager& GetSound() const { return *m_shared.sound; }
  CameraSwitch& GetCameras() const { return *m_shared.cameras; }
  PlayEvents& GetEvents() { return m_events; }
  // Which full-screen panels are open.
  OpenPanels& GetPanels() { return m_panels; }
  const OpenPanels& GetPanels() const { return m_panels; }
  const InterfaceClips& GetClips() const { return m_clips; }
  InterfaceClips& GetClips() { return m_clips; }

 private:
  engine::Engine* m_engine;
  DataManager* m_registry;
  Shared m_shared;
  PlayEvents m_events;
  OpenPanels m_panels;  // after the events it raises
  TutorialGate m_tutorial;
  InterfaceClips m_clips;
  mutable bool m_bSaveFailing = false;
  const DropBoxRing* m_pendingBoxes = nullptr;
};

}  // namespace game
