#pragma once

#include "game/data/account/enums.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class Adverts;
class ModeChange;
class PlayContext;

// The seasonal events of a play scene: the event button while the calendar
// offers an event, the message through which the player joins the event of
// the scene's mode, the panel that ends an event once its window has passed,
// and the reward panel that cashes an event's car park in for gems.
//
// Cashing in pays once: only a joined event pays, and the payment clears
// the flags, renews the event's ledger and saves in one step, so neither a
// second press nor a restart nor a moved clock finds anything left to pay.
class GameEvent {
 public:
  static constexpr int kEventStartGold = 20000;

  // The event reward's advert pays through adverts, which this hands its
  // grant to.
  GameEvent(PlayContext& context, Adverts& adverts, ModeChange& modeChange);

  void BuildSceneObjects(engine::GameObject& uiRoot, GAME_MODE eSceneMode);
  // The last set-up step of the scene start, once the scene's mode is the
  // current one.
  void InitGameEvent();

  // The event button: a change to the event the calendar offers.
  void OnEventModeChange();
  // The message's button: the player joins the event of the current mode.
  void OnPressEventMessageButton();
  // The end panel's button: every event is left for good.
  void OnPressEventCloseButton();
  void OnPressOpenEventReward();
  // Asks for the event's rewarded advert; its grant is SetEventReward.
  void OnPressEventRewardButton();
  void OnPressEventContinueButton();

  // Fills the reward panel with the gems the current mode's car park is
  // worth and the texts, the message being text nMsgID.
  void EventReward(int nMsgID);
  // Pays the reward and starts the event's car park afresh, then loads its
  // scene again. Refused, paying nothing, unless the current mode is an
  // event the player has joined.
  void SetEventReward();

  [[nodiscard]] GAME_MODE GetEventMode() const { return m_EventMode; }
  [[nodiscard]] int GetEventRewardGem() const { return m_nEventRewardGem; }

 private:
  void ShowPanel(engine::GameObject& panel, bool bShow);
  void PlayPressSound(bool bClose) const;
  void BuildEventMessage(engine::GameObject& uiRoot);
  void BuildEventReward(engine::GameObject& uiRoot);
  void BuildEventClose(engine::GameObject& uiRoot);
  void ShowEventButton();
  void ShowEndedEvents();
  [[nodiscard]] bool RenewEventLedger(GAME_MODE eMode);

  PlayContext* m_context;
  Adverts* m_adverts;
  ModeChange* m_modeChange;

  GAME_MODE m_EventMode = GAME_MODE::e_NORMAL;
  int m_nEventRewardGem = 0;

  engine::Button* m_btnEvent = nullptr;
  engine::Label* m_lbEvent = nullptr;
  engine::Sprite* m_sprEvent = nullptr;
  engine::GameObject* m_objEventRewardOpen = nullptr;
  engine::GameObject* m_objEventMessage = nullptr;
  engine::Label* m_lbEventMessage = nullptr;
  engine::GameObject* m_objEventReward = nullptr;
  engine::Label* m_lbEventRewardMessage = nullptr;
  engine::Label* m_lbEventRewardAcquire = nullptr;
  engine::Label* m_lbEventRewardClose = nullptr;
  engine::Button* m_btnAcquire = nullptr;
  engine::GameObject* m_objEventCloseMessage = nullptr;
  engine::Label* m_lbEventCloseMessage = nullptr;
};

}  // namespace game
