#pragma once

#include <cstdint>
#include <string>

#include "game/data/account/enums.h"
#include "game/data/contents.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class PlayManager;

// What a play command came to: done, or the reason it was refused (a
// sentence for the driver's user, never shown to a player).
struct [[nodiscard]] CommandResult {
  std::string strProblem;
  bool IsDone() const { return strProblem.empty(); }
  static CommandResult Done() { return {}; }
  static CommandResult Refused(std::string strWhy) { return {std::move(strWhy)}; }
};

// The set-up and play actions that tools, the driver and tests take on a
// game: the same operations that the game's own handlers use, so that a
// script or a test never reaches into a part or a ledger. Slots are counted
// from 0. Each command checks its input and refuses with a reason; those that
// act on the board need a loaded play scene.
class PlayCommands {
 public:
  explicit PlayCommands(engine::Engine& engine) : m_engine(&engine) {}

  // Puts car nCarID (0 empties the slot) in slot nSlot of the active ledger;
  // a loaded scene shows it at its next slot refresh.
  CommandResult ParkCar(int nSlot, int nCarID) const;
  // Opens nSlots parking slots and nPlaces track places, as the parking
  // items and the levels do; a loaded scene lays its lot out again.
  CommandResult OpenLot(int nSlots, int nPlaces) const;
  // Sends the parked car of nSlot onto the track at once, whatever the
  // track's places.
  CommandResult SendToTrack(int nSlot) const;
  // Takes the car of nSlot off the track, as a press on its slot does.
  CommandResult CallBack(int nSlot) const;
  // Marks the tutorial completed, as its last step does.
  void FinishTutorial() const;
  // The tutorial's step in the loaded play scene (51 once finished), or -1
  // without one.
  [[nodiscard]] int GetTutorialStep() const;
  // Gold through the money counter of the loaded scene, gems into the
  // account's main pool; both saturate.
  CommandResult GrantGold(std::int64_t nGold) const;
  CommandResult GrantGems(std::int32_t nGems) const;
  // Queues a drop box with car nCarID of box type nType, as a purchase does.
  CommandResult DropBox(int nCarID, int nType) const;
  // Sets the active ledger's turbo bank to fSeconds (0 to 3600); a loaded
  // scene's turbo step runs on it from its next frame.
  CommandResult FillTurbo(float fSeconds) const;
  // Presses the camera button: the game camera, the free view and the back
  // view in turn.
  CommandResult ChangeCamera() const;

  // What the 3D view shows: the registry's camera mode, the object of the
  // camera it is seen through ("" without a scene), and the slot of the car
  // that camera watches, or -1.
  struct CameraView {
    Camera_MODE eMode = Camera_MODE::e_GAME;
    std::string strCamera;
    int nTargetSlot = -1;
  };
  [[nodiscard]] CameraView GetCameraView() const;

  // Asks for a change to eMode as its button does: the first ask of a scene
  // without an interstitial only prepares one. Refused for a mode without a
  // scene.
  CommandResult ChangeMode(GAME_MODE eMode) const;
  // Joins the event of the current mode, as its message's button does.
  CommandResult JoinEvent() const;
  // Leaves every event, as the end panel's button does.
  CommandResult LeaveEvents() const;
  // Opens the reward panel and takes its gems; refused unless the current
  // mode is a joined event whose car park is worth gems.
  CommandResult CashInEvent() const;

  // The mode being played, the change under way (if any) and the event the
  // calendar offers.
  struct ModeView {
    GAME_MODE eMode = GAME_MODE::e_NORMAL;
    bool bPending = false;
    GAME_MODE ePending = GAME_MODE::e_NORMAL;
    GAME_MODE eOffered = GAME_MODE::e_NORMAL;
    int nAsked = 0;
  };
  [[nodiscard]] ModeView GetModeView() const;

 private:
  // The controller of the loaded play scene, or null.
  PlayManager* LoadedPlayScene() const;
  CommandResult CheckSlot(int nSlot) const;

  engine::Engine* m_engine;
};

}  // namespace game
