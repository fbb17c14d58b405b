#pragma once

#include <array>

namespace game {

class PlayContext;
struct PlayEventInfo;

// What play counts towards the daily quests and achievements: merges for the
// daily merge quest, rewarded adverts for the daily advert quest, helicopter
// bonuses (for gems or an advert) for the daily helicopter quest, the
// level-ups into levels 10 to 30 for achievements 6 to 10, and the most cars
// of levels 7, 10, 15, 20, 25 and 30 on the track at once for achievements 0
// to 5. It hears the play events, so each count is in the ledger before the save that follows the action.
class QuestProgress {
 public:
  explicit QuestProgress(PlayContext& context);

  // Frame step, after the account display: each car-on-track achievement
  // holds the most cars of its level that were on the track at once; it
  // never goes down.
  void UpdateTrackCarAchieve() const;

 private:
  void Hear(const PlayEventInfo& info) const;
  void CountLevelAchievement(int nNewLevel) const;

  PlayContext* m_context;
};

}  // namespace game
