#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/account/enums.h"
#include "game/data/contents.h"
#include "game/data/save/pending_boxes.h"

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
  // The drop boxes waiting for a free slot, in ring order.
  [[nodiscard]] CommandResult GetPendingBoxes(std::vector<game::DropBox>& boxes) const;
  // Sets the active ledger's turbo bank to fSeconds (0 to 3600); a loaded
  // scene's turbo step runs on it from its next frame.
  CommandResult FillTurbo(float fSeconds) const;
  // Presses the camera button: the game camera, the free view and the back
  // view in turn.
  CommandResult ChangeCamera() const;

  // A press on a timed free reward: free gold or gems ask for an advert
  // when ready and show their countdown otherwise; the free car takes the
  // car store's free row, refused while none is offered.
  enum class FreeReward { e_Gold, e_Gems, e_Car };
  CommandResult PressFreeReward(FreeReward eReward) const;
  // Seconds left until each reward is ready (0: ready; -1 for the free car
  // below car level 7).
  struct FreeRewardState {
    std::int64_t nGoldLeft = 0;
    std::int64_t nGemsLeft = 0;
    std::int64_t nCarLeft = -1;
  };
  [[nodiscard]] CommandResult GetFreeRewards(FreeRewardState& state) const;

  // The offline panel: whether it is open, the time away and profit it was
  // detected with, and what it offers.
  struct OfflineState {
    bool bOpen = false;
    int nSeconds = 0;
    std::int64_t nProfit = 0;
    std::int64_t nAmount = 0;
    bool bCapped = false;
  };
  [[nodiscard]] CommandResult GetOffline(OfflineState& state) const;
  // The panel's buttons: take it once, or watch an advert for twice.
  CommandResult TakeOffline(bool bDouble) const;

  // What the 3D view shows: the registry's camera mode, the object of the
  // camera it is seen through ("" without a scene), and the slot of the car
  // that camera watches, or -1.
  struct CameraView {
    Camera_MODE eMode = Camera_MODE::e_GAME;
    std::string strCamera;
    int nTargetSlot = -1;
  };
  [[nodiscard]] CameraView GetCameraView() const;

  // The quest panel, opened and closed by its buttons.
  CommandResult OpenQuests() const;
  CommandResult CloseQuests() const;
  // The quests of the active ledger, achievements 1001.. then daily quests
  // 2001.., as the panel's rows show them; whether the panel is open and the
  // quest button's notice shows.
  struct QuestRow {
    int nID = 0;
    bool bDaily = false;
    int nProgress = 0;
    int nTarget = 0;
    int nReward = 0;
    bool bClaimed = false;
  };
  struct QuestView {
    bool bOpen = false;
    bool bNotify = false;
    std::vector<QuestRow> rows;
  };
  // Empty rows without a play scene.
  [[nodiscard]] QuestView GetQuests() const;
  // Claims the quest nID as its row's button does; refused, and nothing
  // paid, for a quest not reached or already claimed.
  CommandResult ClaimQuest(int nID) const;
  // The helicopter as a player would tell it: out (flying or hidden by a
  // panel or a race view) or away, with its wait, and whether its bonus
  // panel is open. `bHeld`: away and kept from coming (below car level 4, a
  // panel, a race view).
  struct HelicopterView {
    bool bOut = false;
    bool bVisible = false;
    bool bHeld = false;
    bool bPanelOpen = false;
    float fSpawnTime = 0.0F;
    float fSpawnWait = 0.0F;
    float fLifeTime = 0.0F;
    glm::vec3 position{0.0F};
    float fHeading = 0.0F;
  };
  // None without a loaded play scene.
  [[nodiscard]] std::optional<HelicopterView> GetHelicopter() const;
  // A tap on the helicopter, the bonus for gems or an advert, and the
  // panel's close, through the same handlers as the buttons; each does
  // nothing where its button would do nothing.
  CommandResult TapHelicopter() const;
  CommandResult PayHelicopterBonus(bool bAdvert) const;
  CommandResult CloseHelicopterBonus() const;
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
