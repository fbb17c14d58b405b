/*
 * Tests SkipListRankIndex, first on small fixed lists and then against BruteForceRanking, a plain
 * model that sorts its players afresh for each question. The random test puts the same player into
 * both, compares the move the index reports with the model's ranks before and after, and calls
 * ExpectSameOrder at intervals for the whole list. Ranks start at 1, and 0 as a move's origin
 * means the player was not there yet.
 */
#include "server/core/rank/skip_list_rank_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace qserver {
namespace {

// Writes the number big-endian into the first four bytes and leaves the rest zero: 258 becomes 0,
// 0, 1, 2. With the high byte first, comparing ids byte by byte follows the order of the numbers.
PlayerId IdNumber(std::uint32_t number) {
  PlayerId id{};
  for (std::size_t i = 0; i < 4; ++i) id[i] = static_cast<std::uint8_t>(number >> (24 - 8 * i));
  return id;
}

// The order written out plainly: sort everyone.
class BruteForceRanking {
 public:
  void Put(const PlayerId& id, const RankedPlayer& player) { m_players[id] = player; }

  // 0 for a player it does not hold.
  std::uint64_t RankOf(const PlayerId& id) const {
    const auto sorted = Sorted();
    const auto found =
        std::find_if(sorted.begin(), sorted.end(), [&id](const auto& entry) { return entry.first == id; });
    return found == sorted.end() ? 0 : static_cast<std::uint64_t>(found - sorted.begin() + 1);
  }

  std::vector<std::pair<PlayerId, RankedPlayer>> Sorted() const {
    std::vector<std::pair<PlayerId, RankedPlayer>> sorted(m_players.begin(), m_players.end());
    // Higher score first, then the earlier stamp, then the smaller id. Ids are unique as map keys,
    // so no two entries compare equal and the order is fully determined.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      if (a.second.nScore != b.second.nScore) return a.second.nScore > b.second.nScore;
      if (a.second.nReachedAt != b.second.nReachedAt) return a.second.nReachedAt < b.second.nReachedAt;
      return a.first < b.first;
    });
    return sorted;
  }

 private:
  std::map<PlayerId, RankedPlayer> m_players;
};

void ExpectSameOrder(const SkipListRankIndex& index, const BruteForceRanking& expected) {
  const auto sorted = expected.Sorted();
  ASSERT_EQ(index.Size(), sorted.size());
  // Asking for five more leaders than exist checks that the list stops at the last player. The
  // size is asserted before the loop so that leaders[i] stays in range.
  const std::vector<Standing> leaders = index.Leaders(sorted.size() + 5);
  ASSERT_EQ(leaders.size(), sorted.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const std::optional<Standing> found = index.Find(sorted[i].first);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->nRank, i + 1);
    EXPECT_EQ(found->player.strName, sorted[i].second.strName);
    EXPECT_EQ(leaders[i].nRank, i + 1);
    EXPECT_EQ(leaders[i].player.strName, sorted[i].second.strName);
    EXPECT_EQ(leaders[i].player.nScore, sorted[i].second.nScore);
  }
}

TEST(SkipListRankIndex, RanksByScoreThenWhoReachedItFirst) {
  SkipListRankIndex index;
  // The fields are name, level, score and stamp: "late" and "early" tie at 100, and stamp 10 goes
  // ahead of 30 although it was put in second.
  index.Put(IdNumber(1), {"late", 5, 100, 30});
  index.Put(IdNumber(2), {"early", 3, 100, 10});
  index.Put(IdNumber(3), {"top", 9, 500, 40});
  index.Put(IdNumber(4), {"low", 1, 0, 1});
  const std::vector<Standing> leaders = index.Leaders(10);
  ASSERT_EQ(leaders.size(), 4U);
  EXPECT_EQ(leaders[0].player.strName, "top");
  EXPECT_EQ(leaders[1].player.strName, "early");
  EXPECT_EQ(leaders[2].player.strName, "late");
  EXPECT_EQ(leaders[3].player.strName, "low");
  EXPECT_EQ(index.Find(IdNumber(1))->nRank, 3U);
  EXPECT_FALSE(index.Find(IdNumber(9)).has_value());
  EXPECT_EQ(index.FindPlayer(IdNumber(1))->strName, "late");
  EXPECT_FALSE(index.FindPlayer(IdNumber(9)).has_value());
  EXPECT_EQ(index.Leaders(2).size(), 2U);
}

TEST(SkipListRankIndex, EmptyIndexHasNoLeaders) {
  const SkipListRankIndex index;
  EXPECT_TRUE(index.Leaders(49).empty());
  EXPECT_EQ(index.Size(), 0U);
}

// Random puts over a small pool of players and a narrow range of scores, so
// that moves and ties are frequent, each telling where it took the player,
// with a full comparison now and then.
TEST(SkipListRankIndex, AgreesWithABruteForceSortUnderRandomOperations) {
  // A fixed seed lets a failing step be replayed.
  std::mt19937 random(20260302);
  SkipListRankIndex index;
  BruteForceRanking expected;
  std::uint64_t stamp = 0;
  for (int step = 0; step < 3000; ++step) {
    const PlayerId id = IdNumber(std::uniform_int_distribution<std::uint32_t>(0, 199)(random));
    RankedPlayer player;
    player.strName = "p" + std::to_string(step);
    player.nLevel = std::uniform_int_distribution<std::int32_t>(1, 34)(random);
    player.nScore = std::uniform_int_distribution<std::int64_t>(0, 12)(random);
    // Now and then the same stamp twice: the id must still decide.
    player.nReachedAt = random() % 4 == 0 ? stamp : ++stamp;
    // Taken before the model changes, since afterwards the old place is gone; 0 on a player's
    // first put.
    const std::uint64_t nFrom = expected.RankOf(id);
    expected.Put(id, player);
    const RankMove move = index.Put(id, player);
    ASSERT_EQ(move.nFrom, nFrom) << "step " << step;
    ASSERT_EQ(move.nTo, expected.RankOf(id)) << "step " << step;
    if (step % 50 == 0) ExpectSameOrder(index, expected);
  }
  ExpectSameOrder(index, expected);
}

TEST(SkipListRankIndex, ANewNameOrLevelKeepsThePlace) {
  SkipListRankIndex index;
  for (std::uint32_t i = 0; i < 20; ++i) index.Put(IdNumber(i), {"p", 1, static_cast<std::int64_t>(i), i});
  // Score and stamp stay 7, so the sort key is unchanged. Scores 8 to 19 belong to twelve players
  // ahead, which makes player 7 the thirteenth.
  const RankMove move = index.Put(IdNumber(7), {"renamed", 30, 7, 7});
  EXPECT_EQ(move.nFrom, 13U);
  EXPECT_EQ(move.nTo, 13U);
  const std::optional<Standing> found = index.Find(IdNumber(7));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->nRank, 13U);
  EXPECT_EQ(found->player.strName, "renamed");
  EXPECT_EQ(found->player.nLevel, 30);
  EXPECT_EQ(index.Size(), 20U);
}

}  // namespace
}  // namespace qserver
