#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/advertising.h"

namespace engine {

// An advertising provider played by the test or the driver. Loads of both
// kinds wait in one line, in the order they were asked, and take the
// outcomes queued for them in the order they were queued; an outcome may be
// queued before its load is asked. A shown advert opens (a rewarded video
// also starts) and stays up until it is watched to the end or skipped. In
// automatic mode every load that finds no queued outcome succeeds and every
// show is watched to the end, at once. What it reports reaches the game at
// the next event step.
class ScriptedAdvertising final : public Advertising {
 public:
  struct Load {
    AdKind eKind;
    std::string strUnitId;
  };

  // The next load waiting, or the next one asked, succeeds or fails.
  void QueueLoadOutcome(bool bSucceeds);
  // The shown advert to its end (a rewarded video pays), or closed early
  // (nothing); false when no advert is showing.
  [[nodiscard]] bool Watch();
  [[nodiscard]] bool Skip();
  // Turning it on also settles what waits: loads succeed, a shown advert is
  // watched to the end.
  void SetAutomatic(bool bAutomatic);

  bool IsShowing() const { return m_showing.has_value(); }
  // The app id of the last start; empty before any.
  const std::string& GetAppId() const { return m_strAppId; }
  // Every load asked, in order, those let go too.
  const std::vector<Load>& GetLoads() const { return m_loads; }
  std::size_t GetWaitingLoadCount() const { return m_waiting.size(); }

 private:
  struct Shown {
    AdId nId;
    AdKind eKind;
  };

  void StartProvider(const std::string& strAppId) override { m_strAppId = strAppId; }
  void BeginLoad(AdId nId, AdKind eKind, const std::string& strUnitId) override;
  void BeginShow(AdId nId, AdKind eKind) override;
  void Discard(AdId nId) override;
  void AnswerLoads();
  void Answer(AdId nId, bool bSucceeds);
  void EndShow(bool bWatched);

  std::string m_strAppId;
  std::vector<Load> m_loads;
  std::deque<AdId> m_waiting;  // asked and not yet answered, oldest first
  std::deque<bool> m_outcomes;
  std::optional<Shown> m_showing;
  bool m_bAutomatic = false;
};

}  // namespace engine
