/*
 * Simulates advert loading with countdowns and keeps at most one advert on screen. BeginLoad
 * queues a countdown, Advance runs it down and raises e_Loaded, and BeginShow fills m_showing,
 * which Advance then moves on until PressAt, CloseShowing or Discard empties it.
 */
#include "engine/sdl/local_advertising.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"

namespace engine::sdl {

void LocalAdvertising::Advance(double seconds) {
  for (Loading& loading : m_loading) loading.fLeft -= seconds;
  // Reported in the order the loads were asked, which is the order they end.
  for (const Loading& loading : m_loading) {
    if (loading.fLeft <= 0.0) Raise(loading.nId, AdEvent::e_Loaded);
  }
  // The same test as the loop above, so a load is reported once and then dropped. With frames of
  // 0.4 s a load of 1.0 s goes 0.6, 0.2, -0.2 and is reported in the third.
  std::erase_if(m_loading, [](const Loading& loading) { return loading.fLeft <= 0.0; });
  if (m_showing) m_showing->Advance(seconds);
}

void LocalAdvertising::PressAt(ScreenSize screen, glm::vec2 pixel) {
  if (m_showing && m_showing->IsCloseButtonAt(screen, pixel)) CloseShowing();
}

void LocalAdvertising::CloseShowing() {
  if (!m_showing) return;
  // The events need the advert's id, so it is reset only after the loop.
  for (const AdEvent eEvent : m_showing->Close()) Raise(m_showing->GetId(), eEvent);
  m_showing.reset();
}

void LocalAdvertising::StartProvider(const std::string& strAppId) {
  if (std::exchange(m_bStarted, true)) return;
  Log("adverts: our own, shown in the window (app id \"" + strAppId + "\")");
}

void LocalAdvertising::BeginLoad(AdId nId, AdKind eKind, const std::string& strUnitId) {
  static_cast<void>(eKind);
  static_cast<void>(strUnitId);
  m_loading.push_back({nId, kLoadSeconds});
}

void LocalAdvertising::BeginShow(AdId nId, AdKind eKind) {
  // One advert covers the screen at a time; one shown over another ends it.
  CloseShowing();
  m_showing.emplace(nId, eKind);
  Raise(nId, AdEvent::e_Opened);
  if (eKind == AdKind::e_RewardedVideo) Raise(nId, AdEvent::e_Started);
}

void LocalAdvertising::Discard(AdId nId) {
  std::erase_if(m_loading, [nId](const Loading& loading) { return loading.nId == nId; });
  // Unlike CloseShowing, this raises no closing events.
  if (m_showing && m_showing->GetId() == nId) m_showing.reset();
}

}  // namespace engine::sdl
