#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// Texts of the tables can be absent (a missing attribute or element); an
// absent text reads as empty wherever it is shown.
using Text = std::optional<std::string>;

// One row of "car_data". Car id = 1000 + car level.
struct CarInfo {
  int nID = 0;
  Text strName;
  Text strName_kr;
  Text strPicture;
  std::int64_t nPrice = 0;
  std::int64_t nProfit = 0;
  std::int64_t nExp = 0;
  Text strComment;
  Text strComment_kr;
  int nLevel = 0;
  float fLap = 0.0F;
  float fSpeed = 0.0F;
  float fCorner = 0.0F;
};

// One row of "item_data": a permanent upgrade of the item store, priced in gems.
struct ItemInfo {
  int nID = 0;
  Text strName;
  Text strPicture;
  int nPrice = 0;
  Text strComment;
  Text strComment_kr;
};

// One row of "quest_data": achievements 1001.. first, then the daily quests 2001..
struct QuestInfo {
  int nID = 0;
  int nCondition = 0;
  int nReward = 0;
  Text strComment;
  Text strComment_kr;
};

// One row of "text_data": a sentence shown to the player, in both languages.
struct TextLayers {
  int nID = 0;
  Text strComment;
  Text strComment_kr;
};

}  // namespace game
