/*
 * Pairs waiting loads with scripted outcomes and carries a show through to its closing event.
 * Queueing an outcome, asking for a load and setting the mode each run AnswerLoads, so a pair is
 * settled whichever half came first. Watch, Skip and automatic mode finish through EndShow, which
 * needs m_showing to hold an advert.
 */
#include "engine/headless/scripted_advertising.h"

namespace engine {

void ScriptedAdvertising::QueueLoadOutcome(bool bSucceeds) {
  m_outcomes.push_back(bSucceeds);
  AnswerLoads();
}

bool ScriptedAdvertising::Watch() {
  if (!m_showing) return false;
  EndShow(true);
  return true;
}

bool ScriptedAdvertising::Skip() {
  if (!m_showing) return false;
  EndShow(false);
  return true;
}

void ScriptedAdvertising::SetAutomatic(bool bAutomatic) {
  m_bAutomatic = bAutomatic;
  AnswerLoads();
  if (m_bAutomatic && m_showing) EndShow(true);
}

void ScriptedAdvertising::BeginLoad(AdId nId, AdKind eKind, const std::string& strUnitId) {
  m_loads.push_back({eKind, strUnitId});
  m_waiting.push_back(nId);
  AnswerLoads();
}

void ScriptedAdvertising::BeginShow(AdId nId, AdKind eKind) {
  m_showing = Shown{nId, eKind};
  Raise(nId, AdEvent::e_Opened);
  if (eKind == AdKind::e_RewardedVideo) Raise(nId, AdEvent::e_Started);
  if (m_bAutomatic) EndShow(true);
}

// A let-go load leaves the line, so the outcomes go to those still waiting.
void ScriptedAdvertising::Discard(AdId nId) {
  std::erase(m_waiting, nId);
  // Letting go of the shown advert raises no closing event.
  if (m_showing && m_showing->nId == nId) m_showing.reset();
}

void ScriptedAdvertising::AnswerLoads() {
  // Queued outcomes go before automatic success: with two loads waiting, one false queued and
  // automatic on, the first fails and the second succeeds.
  while (!m_waiting.empty() && (!m_outcomes.empty() || m_bAutomatic)) {
    bool bSucceeds = true;
    if (!m_outcomes.empty()) {
      bSucceeds = m_outcomes.front();
      m_outcomes.pop_front();
    }
    Answer(m_waiting.front(), bSucceeds);
    m_waiting.pop_front();
  }
}

void ScriptedAdvertising::Answer(AdId nId, bool bSucceeds) {
  if (bSucceeds) {
    Raise(nId, AdEvent::e_Loaded);
  } else {
    Raise(nId, AdEvent::e_FailedToLoad, "no advert to show (scripted)");
  }
}

void ScriptedAdvertising::EndShow(bool bWatched) {
  // Copied before the reset, which destroys the value the events below still need.
  const Shown shown = *m_showing;
  m_showing.reset();
  if (bWatched && shown.eKind == AdKind::e_RewardedVideo) Raise(shown.nId, AdEvent::e_Rewarded);
  Raise(shown.nId, AdEvent::e_Closed);
}

}  // namespace engine
