#include "game/quests/quest_progress.h"

#include <algorithm>
#include <cstddef>

#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"

namespace game {
namespace {

constexpr int kMergeQuest = 0;   // the daily quest that counts merges
constexpr int kAdvertQuest = 1;  // the one that counts adverts watched for a reward
constexpr int kHelicopterQuest = 2;  // the one that counts helicopter bonuses taken

// Achievements 6 to 10 count the level-ups into levels 10, 15, 20, 25 and 30.
constexpr int kFirstLevelAchieve = 6;
constexpr int kFirstAchieveLevel = 10;
constexpr int kAchieveLevelStep = 5;
constexpr int kLastAchieveLevel = 30;

// The car levels whose cars on the track count for achievements 0 to 5.
constexpr std::array<int, 6> kTrackCarAchieveLevels = {7, 10, 15, 20, 25, 30};

// The achievement of a car level, or -1.
int TrackCarAchieve(int nLevel) {
  // The position in the table is the achievement number, so reordering the levels would credit
  // other achievements: level 15 sits at index 2 and counts for achievement 2.
  const auto* it = std::find(kTrackCarAchieveLevels.begin(), kTrackCarAchieveLevels.end(), nLevel);
  return it == kTrackCarAchieveLevels.end() ? -1 : static_cast<int>(it - kTrackCarAchieveLevels.begin());
}

}  // namespace

// The listener keeps this object's address, so the object must stay in place for as long as the
// context can raise events.
QuestProgress::QuestProgress(PlayContext& context) : m_context(&context) {
  context.GetEvents().Listen([this](const PlayEventInfo& info) { Hear(info); });
}

void QuestProgress::Hear(const PlayEventInfo& info) const {
  switch (info.eEvent) {
    case PlayEvent::e_Merged:
      m_context->GetLedger().GetDailyQuest(kMergeQuest).AddCondition();
      break;
    case PlayEvent::e_LevelReached:
      CountLevelAchievement(info.nValue);
      break;
    case PlayEvent::e_AdvertWatched:
      m_context->GetLedger().GetDailyQuest(kAdvertQuest).AddCondition();
      break;
    case PlayEvent::e_HelicopterBonusTaken:
      m_context->GetLedger().GetDailyQuest(kHelicopterQuest).AddCondition();
      break;
    default:
      break;
  }
}

void QuestProgress::CountLevelAchievement(int nNewLevel) const {
  // The range is checked before the step, since level 5 would also pass the remainder test and
  // land on achievement 5, which belongs to the track cars.
  if (nNewLevel < kFirstAchieveLevel || nNewLevel > kLastAchieveLevel) return;
  // Level 17 leaves a remainder of 2 and is ignored; level 20 gives 6 + 10 / 5, achievement 8.
  if ((nNewLevel - kFirstAchieveLevel) % kAchieveLevelStep != 0) return;
  m_context->GetLedger()
      .GetAchieve(kFirstLevelAchieve + (nNewLevel - kFirstAchieveLevel) / kAchieveLevelStep)
      .AddCondition();
}

void QuestProgress::UpdateTrackCarAchieve() const {
  Ledger& ledger = m_context->GetLedger();
  const CarData& cars = m_context->GetRegistry().GetCarData();
  std::array<int, kTrackCarAchieveLevels.size()> counts{};
  for (int i = 0; i < Contents::MAX_PARKZONE; ++i) {
    const ParkingZone& zone = ledger.GetParkingZone(i);
    if (!zone.GetTrackCar()) continue;
    const int achieve = TrackCarAchieve(cars.GetLevel(zone.GetID()));
    if (achieve < 0) continue;
    const int count = ++counts[static_cast<std::size_t>(achieve)];
    Achieve& record = ledger.GetAchieve(achieve);
    // The record follows the running count upwards: with 2 stored, the third level 7 car found in
    // this pass makes it 3, and later passes with fewer cars leave it at 3.
    if (record.GetCurCondition() < count) record.SetCurCondition(count);
  }
}

}  // namespace game
