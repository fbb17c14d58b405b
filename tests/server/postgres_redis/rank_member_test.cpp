#include "server/postgres_redis/rank_member.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "server/core/rank/skip_list_rank_index.h"

namespace qserver {
namespace {

PlayerId IdOf(std::uint8_t first, std::uint8_t last = 0) {
  PlayerId id{};
  id.front() = first;
  id.back() = last;
  return id;
}

struct Entry {
  PlayerId id;
  RankedPlayer player;
};

// Players whose order turns on each part of the key, at the edges of its
// range: scores of many byte lengths and the extremes, equal scores with
// stamps that differ in a high byte only, equal scores and stamps with ids
// that differ in the first or the last byte.
const std::vector<Entry>& Crowd() {
  static const std::vector<Entry> crowd = {
      {IdOf(1), {"Top", 34, std::numeric_limits<std::int64_t>::max(), 9, 1'800'000'000}},
      {IdOf(2), {"Big", 1, 12345678901234, 3, std::numeric_limits<std::int64_t>::max()}},
      {IdOf(3), {"Mid", 2, 500, std::uint64_t{1} << 40U}},
      {IdOf(4), {"MidFirst", 2, 500, 7}},
      {IdOf(5), {"Tie", 2, 500, 8}},
      {IdOf(5, 1), {"TieAfter", 2, 500, 8}},
      {IdOf(6), {"Byte", 7, 256, 1}},
      {IdOf(7), {"Small", 7, 255, 2}},
      {IdOf(8), {"Zero", 0, 0, 1}},
      {IdOf(9), {"Below", -1, -1, 1}},
      {IdOf(10), {"Bottom", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min(), 0}},
  };
  return crowd;
}

// Redis orders members of equal score by their bytes: that order must be
// the rank index's own, or the shared list ranks otherwise than one process.
TEST(RankMember, ByteOrderIsTheRankOrder) {
  SkipListRankIndex index;
  std::vector<std::string> members;
  for (const Entry& entry : Crowd()) {
    index.Put(entry.id, entry.player);
    members.push_back(EncodeRankMember(entry.id, entry.player));
  }
  std::sort(members.begin(), members.end());
  const std::vector<Standing> leaders = index.Leaders(members.size());
  ASSERT_EQ(leaders.size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::optional<RankMember> decoded = DecodeRankMember(members[i]);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->player.strName, leaders[i].player.strName) << "at rank " << i + 1;
  }
}

TEST(RankMember, DecodesWhatItEncoded) {
  for (const Entry& entry : Crowd()) {
    const std::optional<RankMember> decoded = DecodeRankMember(EncodeRankMember(entry.id, entry.player));
    ASSERT_TRUE(decoded) << entry.player.strName;
    EXPECT_EQ(decoded->id, entry.id);
    EXPECT_EQ(decoded->player.strName, entry.player.strName);
    EXPECT_EQ(decoded->player.nLevel, entry.player.nLevel);
    EXPECT_EQ(decoded->player.nScore, entry.player.nScore);
    EXPECT_EQ(decoded->player.nReachedAt, entry.player.nReachedAt);
    EXPECT_EQ(decoded->player.nFirstReport, entry.player.nFirstReport);
  }
  EXPECT_FALSE(DecodeRankMember(std::string(59, 'x'))) << "shorter than the key, the level and the first report";
}

}  // namespace
}  // namespace qserver
