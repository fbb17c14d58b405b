#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/tables/rows.h"

namespace game {

// The four static tables. Rows stay in file order; every lookup by id answers
// from the first row with that id, and 0 or an absent text when none matches.
// Lookups by index expect an index inside the table.

class CarData {
 public:
  explicit CarData(std::vector<CarInfo> rows);
  const std::vector<CarInfo>& Rows() const { return m_lst; }

  int GetID(int nIndex) const;
  int GetID(const std::string& strName) const;
  int GetIDKR(const std::string& strName) const;
  Text GetName(int nID) const;
  Text GetNameKr(int nID) const;
  Text GetPicture(int nID) const;
  // The picture's sprite name, or an empty name for an unknown id.
  std::string GetPictureName(int nID) const { return GetPicture(nID).value_or(std::string()); }
  std::int64_t GetPrice(int nID) const;
  std::int64_t GetProfit(int nID) const;
  std::int64_t GetExp(int nID) const;
  Text GetComment(int nID) const;
  Text GetComment_kr(int nID) const;
  int GetLevel(int nID) const;
  float GetLap(int nID) const;
  float GetSpeed(int nID) const;
  float GetCorner(int nID) const;

 private:
  const CarInfo* Find(int nID) const;
  std::vector<CarInfo> m_lst;
  // Each row's id is the first row's plus its index, as in the shipped
  // table: the frame asks for cars by id, and a lookup is then one row.
  bool m_bIdsRunOn;
};

class ItemData {
 public:
  explicit ItemData(std::vector<ItemInfo> rows) : m_lst(std::move(rows)) {}
  const std::vector<ItemInfo>& Rows() const { return m_lst; }

  int GetID(int nIndex) const;
  int GetID(const std::string& strName) const;
  Text GetName(int nID) const;
  Text GetPicture(int nID) const;
  int GetPrice(int nID) const;
  Text GetComment(int nID) const;
  Text GetComment_kr(int nID) const;

 private:
  const ItemInfo* Find(int nID) const;
  std::vector<ItemInfo> m_lst;
};

class QuestData {
 public:
  explicit QuestData(std::vector<QuestInfo> rows) : m_lst(std::move(rows)) {}
  const std::vector<QuestInfo>& Rows() const { return m_lst; }

  int GetID(int nIndex) const;
  int GetCondition(int nID) const;
  int GetReward(int nID) const;
  Text GetComment(int nID) const;
  Text GetComment_kr(int nID) const;

 private:
  const QuestInfo* Find(int nID) const;
  std::vector<QuestInfo> m_lst;
};

class TextData {
 public:
  explicit TextData(std::vector<TextLayers> rows) : m_lst(std::move(rows)) {}
  const std::vector<TextLayers>& Rows() const { return m_lst; }

  Text GetComment(int nID) const;
  Text GetComment_kr(int nID) const;

 private:
  const TextLayers* Find(int nID) const;
  std::vector<TextLayers> m_lst;
};

}  // namespace game
