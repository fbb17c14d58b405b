// The seasonal events of a play scene: the calendar's event button, joining
// and leaving events, and cashing an event's car park in.

#include "game/modes/game_event.h"

#include <string>

#include "engine/base/log.h"
#include "engine/device/clock.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/ads/adverts.h"
#include "game/context/mode_rules.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/modes/mode_change.h"
#include "game/modes/mode_widgets.h"
#include "game/modes/seasonal_events.h"
#include "game/play/money_counter.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr int kGemsText = 1102;
constexpr int kContinueText = 1103;
constexpr int kCloseText = 1033;

// The event buttons stand in the right-hand column under the rank and mode
// buttons; the panels cover the board like the other full-screen panels.
constexpr glm::vec3 kEventButtonPosition{280.0F, -25.0F, 0.0F};
// Shown only in an event's own scene, where the event button is hidden.
constexpr glm::vec3 kRewardButtonPosition = kEventButtonPosition;
constexpr int kPanelDepth = 90;
constexpr glm::vec2 kPanelSize{620.0F, 560.0F};

constexpr int kEventText = 1116;
constexpr const char* kEventPicture = "ingame_button_event";
constexpr int kXmasText = 4130;
constexpr glm::vec3 kEventInk{1.0F, 1.0F, 1.0F};
constexpr const char* kXmasPicture = "ingame_button_event_xmas";

// A panel's card and its message label.
engine::Label& AddPanelCard(engine::GameObject& panel, const std::string& name) {
  AddSprite(panel, "spr" + name + "BG", "popup_event", {0.0F, 0.0F, 0.0F}, kPanelSize, kPanelDepth + 1);
  return AddLabel(panel, "lb" + name, {0.0F, 90.0F, 0.0F}, {540.0F, 260.0F}, 30, kPanelDepth + 2);
}

}  // namespace

GameEvent::GameEvent(PlayContext& context, Adverts& adverts, ModeChange& modeChange)
    : m_context(&context), m_adverts(&adverts), m_modeChange(&modeChange) {
  adverts.SetGrant(ADS_REWARD::e_EVENT, [this] { SetEventReward(); });
}

void GameEvent::BuildSceneObjects(engine::GameObject& uiRoot, GAME_MODE eSceneMode) {
  const PictureButton event = AddPictureButton(uiRoot, "btnEvent", kEventPicture, kEventButtonPosition);
  m_btnEvent = event.btn;
  m_sprEvent = event.spr;
  m_lbEvent = event.lb;
  m_lbEvent->SetText(m_context->GetText(kEventText));
  // The event pictures are dark where their words sit: white reads there.
  m_lbEvent->SetColour(kEventInk);
  m_btnEvent->SetOnPress([this] { OnEventModeChange(); });

  const PictureButton open =
      AddPictureButton(uiRoot, "btnEventReward", "ingame_button_event_reward", kRewardButtonPosition);
  open.lb->SetText(m_context->GetText(kGemsText));
  open.lb->SetColour(kEventInk);
  open.btn->SetOnPress([this] { OnPressOpenEventReward(); });
  m_objEventRewardOpen = &open.btn->GetGameObject();
  m_objEventRewardOpen->SetActive(FindSeasonalEvent(eSceneMode) != nullptr);

  BuildEventMessage(uiRoot);
  BuildEventReward(uiRoot);
  BuildEventClose(uiRoot);
}

void GameEvent::BuildEventMessage(engine::GameObject& uiRoot) {
  engine::GameObject& panel = AddPanel(uiRoot, "objEventMessage", "sprEventMessageBack", kPanelDepth);
  m_objEventMessage = &panel;
  m_lbEventMessage = &AddPanelCard(panel, "EventMessage");
  engine::Label* caption = nullptr;
  AddCloseButton(panel, "btnEventMessage", "lbEventMessageButton", {0.0F, -180.0F, 0.0F}, kPanelDepth + 2,
                 m_context->GetText(kContinueText), caption)
      .SetOnPress([this] { OnPressEventMessageButton(); });
}

void GameEvent::BuildEventReward(engine::GameObject& uiRoot) {
  engine::GameObject& panel = AddPanel(uiRoot, "objEventReward", "sprEventRewardBack", kPanelDepth);
  m_objEventReward = &panel;
  m_lbEventRewardMessage = &AddPanelCard(panel, "EventRewardMessage");
  m_btnAcquire = &AddCaptionButton(panel, "btnAcquire", "lbEventRewardAcquire", {-140.0F, -180.0F, 0.0F},
                                   {240.0F, 90.0F}, kPanelDepth + 2, m_lbEventRewardAcquire);
  m_btnAcquire->SetOnPress([this] { OnPressEventRewardButton(); });
  AddCaptionButton(panel, "btnEventContinue", "lbEventRewardClose", {140.0F, -180.0F, 0.0F}, {240.0F, 90.0F},
                   kPanelDepth + 2, m_lbEventRewardClose)
      .SetOnPress([this] { OnPressEventContinueButton(); });
}

void GameEvent::BuildEventClose(engine::GameObject& uiRoot) {
  engine::GameObject& panel = AddPanel(uiRoot, "objEventCloseMessage", "sprEventCloseBack", kPanelDepth);
  m_objEventCloseMessage = &panel;
  m_lbEventCloseMessage = &AddPanelCard(panel, "EventCloseMessage");
  engine::Label* caption = nullptr;
  AddCloseButton(panel, "btnEventClose", "lbEventCloseButton", {0.0F, -180.0F, 0.0F}, kPanelDepth + 2,
                 m_context->GetText(kCloseText), caption)
      .SetOnPress([this] { OnPressEventCloseButton(); });
}

// The three event panels count as one open panel for the parts that yield.
void GameEvent::ShowPanel(engine::GameObject& panel, bool bShow) {
  panel.SetActive(bShow);
  OpenPanels& panels = m_context->GetPanels();
  if (bShow) {
    panels.Open(PANEL::e_EVENT);
  } else if (!m_objEventMessage->IsActiveSelf() && !m_objEventReward->IsActiveSelf() &&
             !m_objEventCloseMessage->IsActiveSelf()) {
    panels.Close(PANEL::e_EVENT);
  }
}

void GameEvent::InitGameEvent() {
  ShowPanel(*m_objEventMessage, false);
  ShowPanel(*m_objEventReward, false);
  ShowPanel(*m_objEventCloseMessage, false);
  const Account& account = m_context->GetAccount();
  const SeasonalEvent* event = FindSeasonalEvent(account.m_eGAME_MODE);
  if (event != nullptr && !(account.*(event->pJoined))) {
    m_lbEventMessage->SetText(m_context->GetText(event->nMessageText));
    ShowPanel(*m_objEventMessage, true);
  }
  ShowEventButton();
}

// In the offered event's own scene the button would only load that scene
// again, so it stays hidden there.
void GameEvent::ShowEventButton() {
  const GAME_MODE eMode = m_context->GetAccount().m_eGAME_MODE;
  m_btnEvent->GetGameObject().SetActive(false);
  if (!IsChristmasWindow(m_context->GetEngine().GetClock().Now())) {
    m_EventMode = GAME_MODE::e_NORMAL;
    ShowEndedEvents();
    return;
  }
  m_EventMode = GAME_MODE::e_XMAS;
  m_btnEvent->GetGameObject().SetActive(eMode != m_EventMode);
  if (eMode == GAME_MODE::e_NORMAL) {
    m_sprEvent->SetSpriteName(kXmasPicture);
    m_lbEvent->SetText(m_context->GetText(kXmasText));
  }
}

// Every joined event has ended once no window is open; the last one's text
// stays on the panel.
void GameEvent::ShowEndedEvents() {
  const Account& account = m_context->GetAccount();
  for (const SeasonalEvent& event : SeasonalEvents()) {
    if (!(account.*(event.pJoined))) continue;
    m_lbEventCloseMessage->SetText(m_context->GetText(event.nEndText));
    ShowPanel(*m_objEventCloseMessage, true);
  }
}

void GameEvent::OnEventModeChange() {
  if (m_EventMode == GAME_MODE::e_NORMAL) return;
  m_modeChange->AskModeChange(m_EventMode);
}

void GameEvent::PlayPressSound(bool bClose) const {
  const InterfaceClips& clips = m_context->GetClips();
  m_context->GetSound().PlayAudioClip(bClose ? clips.m_acSndUIClose : clips.m_acSndUIButton, false);
}

void GameEvent::OnPressEventMessageButton() {
  PlayPressSound(false);
  ShowPanel(*m_objEventMessage, false);
  Account& account = m_context->GetAccount();
  const SeasonalEvent* event = FindSeasonalEvent(account.m_eGAME_MODE);
  if (event == nullptr) return;
  account.*(event->pJoined) = true;
  m_context->SaveGame();
}

void GameEvent::OnPressEventCloseButton() {
  PlayPressSound(true);
  ShowPanel(*m_objEventCloseMessage, false);
  ClearEventFlags(m_context->GetAccount());
  m_context->SaveGame();
}

// A panel opened in a mode whose event was not joined offers nothing: its
// button stays disabled, as no car park of an event was played for.
void GameEvent::OnPressOpenEventReward() {
  PlayPressSound(false);
  ShowPanel(*m_objEventReward, true);
  m_btnAcquire->SetButtonEnabled(true);
  const Account& account = m_context->GetAccount();
  const SeasonalEvent* event = FindSeasonalEvent(account.m_eGAME_MODE);
  if (event != nullptr && account.*(event->pJoined)) {
    EventReward(event->nRewardText);
    return;
  }
  m_nEventRewardGem = 0;
  m_btnAcquire->SetButtonEnabled(false);
  m_lbEventRewardMessage->SetText(event != nullptr ? m_context->GetText(event->nMessageText) : std::string());
  m_lbEventRewardAcquire->SetText("0 " + m_context->GetText(kGemsText));
  m_lbEventRewardClose->SetText(m_context->GetText(kContinueText));
}

void GameEvent::EventReward(int nMsgID) {
  m_nEventRewardGem = EventRewardGems(m_context->GetLedger().GetMaxCarLevel());
  if (m_nEventRewardGem == 0) m_btnAcquire->SetButtonEnabled(false);
  m_lbEventRewardMessage->SetText(m_context->GetText(nMsgID));
  m_lbEventRewardAcquire->SetText(std::to_string(m_nEventRewardGem) + " " + m_context->GetText(kGemsText));
  m_lbEventRewardClose->SetText(m_context->GetText(kContinueText));
}

void GameEvent::OnPressEventRewardButton() {
  PlayPressSound(false);
  ShowPanel(*m_objEventReward, false);
  m_adverts->OnClickShowRewardVideo(ADS_REWARD::e_EVENT);
}

void GameEvent::OnPressEventContinueButton() {
  PlayPressSound(true);
  ShowPanel(*m_objEventReward, false);
}

// What the car park is worth is read again here, not taken from the panel:
// the payment follows an advert, and only the ledger says what was played.
void GameEvent::SetEventReward() {
  Account& account = m_context->GetAccount();
  const GAME_MODE eMode = account.m_eGAME_MODE;
  const int nGems = EventRewardGems(m_context->GetLedger().GetMaxCarLevel());
  if (!HasJoinedEvent(account, eMode) || nGems == 0) {
    engine::Log("SetEventReward: nothing to cash in for mode " + std::to_string(static_cast<int>(eMode)));
    return;
  }
  if (!RenewEventLedger(eMode)) return;
  account.AddFreeCash(nGems);
  ClearEventFlags(account);
  m_nEventRewardGem = 0;
  m_context->SaveGame();
  // Its own event's scene, so that the renewed car park is the one shown.
  m_context->GetEngine().GetScenes().LoadScene(FindModeRules(eMode)->strScene);
}

// The event's ledger starts from the beginning. Its gold goes through the
// money counter, which owns the active ledger's gold: its balance is still
// the old car park's until it is brought down to nothing.
bool GameEvent::RenewEventLedger(GAME_MODE eMode) {
  Account& account = m_context->GetAccount();
  const auto index = static_cast<std::size_t>(eMode);
  if (!account.m_GameMode || index >= account.m_GameMode->size()) {
    engine::Log("SetEventReward: the account has no ledger for mode " + std::to_string(index));
    return false;
  }
  (*account.m_GameMode)[index] = GameMode::Create(m_context->GetRegistry().GetTables());
  MoneyCounter& money = m_context->GetMoney();
  money.RemoveProfit(money.GetBalance());
  money.Credit(kEventStartGold);
  return true;
}

}  // namespace game
