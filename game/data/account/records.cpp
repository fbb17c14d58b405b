/*
 * Holds the record operations that need a limit or a reset, and the stop that SlotAt and RecordAt
 * call on a bad index.
 */
#include "game/data/account/records.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/data/account/encoded_amount.h"
#include "game/data/contents.h"

namespace game {
namespace {

// 1000 + 34 = 1034, the id at which LevelUp stops.
constexpr std::int32_t kLastCarId = 1000 + Contents::MAX_CAR;

}  // namespace

void StopOnMissingRecord(const char* strProblem, int nIndex) {
  std::fprintf(stderr, "quorvane: account record index %d is %s\n", nIndex, strProblem);
  std::abort();
}

void Cars::AddBuyCount() { m_nBuyCount = SaturatingAdd(m_nBuyCount, 1); }

// At 9 of 10 a step gives 10, and further steps leave it there.
void QuestRecord::AddCondition() { m_nCurCondition = std::min(SaturatingAdd(m_nCurCondition, 1), m_nCondition); }

void ParkingZone::ClearZone() {
  m_nID = 0;
  m_bBox = false;
  m_bTrackCar = false;
}

void ParkingZone::LevelUp() { m_nID = std::min(SaturatingAdd(m_nID, 1), kLastCarId); }

}  // namespace game
