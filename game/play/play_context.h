#pragma once

#include "engine/audio/audio.h"
#include "game/play/play_events.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

class Account;
class Ledger;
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

// What the parts of a play scene share: the engine, the live account and its
// active ledger (chosen afresh at every use, as the mode may change), saving,
// sound and the upward events. Each part gets it from the controller.
class PlayContext {
 public:
  explicit PlayContext(engine::Engine& engine) : m_engine(&engine) {}

  engine::Engine& GetEngine() const { return *m_engine; }
  engine::Scene& GetScene() const;
  Account& GetAccount() const;
  Ledger& GetLedger() const;
  bool IsTutorial() const;

  // Saving the game: the live account to the save file.
  void SaveGame() const;
  // Most actions save only once the tutorial is over.
  void SaveGameUnlessTutorial() const;

  SoundManager& GetSound() const;
  PlayEvents& GetEvents() { return m_events; }
  const InterfaceClips& GetClips() const { return m_clips; }
  InterfaceClips& GetClips() { return m_clips; }

 private:
  engine::Engine* m_engine;
  PlayEvents m_events;
  InterfaceClips m_clips;
};

}  // namespace game
