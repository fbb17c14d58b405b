/*
 * Answers lookups by id, index and text from four tables held in memory. The templates below do
 * the searching for every table: a Find member turns an id into a row pointer, null when nothing
 * matches, and ValueOf turns that pointer into a field's value or its zero. The car table checks
 * once, when it is built, whether its ids are consecutive, and if so finds a row by arithmetic;
 * the other three scan from the top. Each getter runs its own lookup, so reading five fields of
 * one id costs five searches.
 */
#include "game/data/tables/tables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace game {
namespace {

// First row with the id, as every lookup answers from the first match.
template <class Row>
const Row* FindFirst(const std::vector<Row>& rows, int nID) {
  auto it = std::find_if(rows.begin(), rows.end(), [nID](const Row& row) { return row.nID == nID; });
  // Points into the table's own vector, so it holds only while that vector is neither changed nor
  // destroyed.
  return it == rows.end() ? nullptr : &*it;
}

// Decides whether arithmetic may replace the scan: ids 1001, 1002, 1003 pass, while 1001, 1003
// fail at index 1, as a repeated id would. An empty table passes without front() being read,
// because the loop never starts. The sum is 64-bit so that a first id near the int limit cannot
// overflow.
template <class Row>
bool IdsRunOn(const std::vector<Row>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<std::int64_t>(rows[i].nID) != static_cast<std::int64_t>(rows.front().nID) + static_cast<std::int64_t>(i)) {
      return false;
    }
  }
  return true;
}

// The row of an id in rows whose ids run on, which is also the first match.
template <class Row>
const Row* FindRunningOn(const std::vector<Row>& rows, int nID) {
  // An empty table passes IdsRunOn and so does get here, where front() would be undefined.
  if (rows.empty()) return nullptr;
  // With 1001 in the first row, id 1004 gives offset 3, the fourth row, while id 0 gives -1001 and
  // is refused by the next check.
  const std::int64_t offset = static_cast<std::int64_t>(nID) - rows.front().nID;
  if (offset < 0 || offset >= static_cast<std::int64_t>(rows.size())) return nullptr;
  return &rows[static_cast<std::size_t>(offset)];
}

// The range is checked by at(): an index past the end throws std::out_of_range, and so does a
// negative one, which becomes a huge unsigned value.
template <class Row>
int IdAt(const std::vector<Row>& rows, int nIndex) {
  return rows.at(static_cast<std::size_t>(nIndex)).nID;
}

template <class Row, class Field>
int IdByText(const std::vector<Row>& rows, Field Row::*field, const std::string& text) {
  // An absent text equals no string, so rows without this field are passed over.
  auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.*field == text; });
  return it == rows.end() ? 0 : it->nID;
}

// The value of a field of the first matching row, or the field type's zero.
template <class Row, class Field>
Field ValueOf(const Row* row, Field Row::*field) {
  return row == nullptr ? Field{} : row->*field;
}

}  // namespace

// m_lst has to stay declared before m_bIdsRunOn: members are initialised in declaration order, and
// the check reads the rows already moved into m_lst.
CarData::CarData(std::vector<CarInfo> rows) : m_lst(std::move(rows)), m_bIdsRunOn(IdsRunOn(m_lst)) {}

const CarInfo* CarData::Find(int nID) const { return m_bIdsRunOn ? FindRunningOn(m_lst, nID) : FindFirst(m_lst, nID); }
int CarData::GetID(int nIndex) const { return IdAt(m_lst, nIndex); }
int CarData::GetID(const std::string& strName) const { return IdByText(m_lst, &CarInfo::strName, strName); }
int CarData::GetIDKR(const std::string& strName) const {
  return IdByText(m_lst, &CarInfo::strName_kr, strName);
}
Text CarData::GetName(int nID) const { return ValueOf(Find(nID), &CarInfo::strName); }
Text CarData::GetNameKr(int nID) const { return ValueOf(Find(nID), &CarInfo::strName_kr); }
Text CarData::GetPicture(int nID) const { return ValueOf(Find(nID), &CarInfo::strPicture); }
std::int64_t CarData::GetPrice(int nID) const { return ValueOf(Find(nID), &CarInfo::nPrice); }
std::int64_t CarData::GetProfit(int nID) const { return ValueOf(Find(nID), &CarInfo::nProfit); }
std::int64_t CarData::GetExp(int nID) const { return ValueOf(Find(nID), &CarInfo::nExp); }
Text CarData::GetComment(int nID) const { return ValueOf(Find(nID), &CarInfo::strComment); }
Text CarData::GetComment_kr(int nID) const { return ValueOf(Find(nID), &CarInfo::strComment_kr); }
int CarData::GetLevel(int nID) const { return ValueOf(Find(nID), &CarInfo::nLevel); }
float CarData::GetLap(int nID) const { return ValueOf(Find(nID), &CarInfo::fLap); }
float CarData::GetSpeed(int nID) const { return ValueOf(Find(nID), &CarInfo::fSpeed); }
float CarData::GetCorner(int nID) const { return ValueOf(Find(nID), &CarInfo::fCorner); }

const ItemInfo* ItemData::Find(int nID) const { return FindFirst(m_lst, nID); }
int ItemData::GetID(int nIndex) const { return IdAt(m_lst, nIndex); }
int ItemData::GetID(const std::string& strName) const { return IdByText(m_lst, &ItemInfo::strName, strName); }
Text ItemData::GetName(int nID) const { return ValueOf(Find(nID), &ItemInfo::strName); }
Text ItemData::GetPicture(int nID) const { return ValueOf(Find(nID), &ItemInfo::strPicture); }
int ItemData::GetPrice(int nID) const { return ValueOf(Find(nID), &ItemInfo::nPrice); }
Text ItemData::GetComment(int nID) const { return ValueOf(Find(nID), &ItemInfo::strComment); }
Text ItemData::GetComment_kr(int nID) const { return ValueOf(Find(nID), &ItemInfo::strComment_kr); }

const QuestInfo* QuestData::Find(int nID) const { return FindFirst(m_lst, nID); }
int QuestData::GetID(int nIndex) const { return IdAt(m_lst, nIndex); }
int QuestData::GetCondition(int nID) const { return ValueOf(Find(nID), &QuestInfo::nCondition); }
int QuestData::GetReward(int nID) const { return ValueOf(Find(nID), &QuestInfo::nReward); }
Text QuestData::GetComment(int nID) const { return ValueOf(Find(nID), &QuestInfo::strComment); }
Text QuestData::GetComment_kr(int nID) const { return ValueOf(Find(nID), &QuestInfo::strComment_kr); }

const TextLayers* TextData::Find(int nID) const { return FindFirst(m_lst, nID); }
Text TextData::GetComment(int nID) const { return ValueOf(Find(nID), &TextLayers::strComment); }
Text TextData::GetComment_kr(int nID) const { return ValueOf(Find(nID), &TextLayers::strComment_kr); }

}  // namespace game
