#include "server/postgres_redis/rank_follower.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "server/postgres_redis/rank_member.h"

namespace qserver {
namespace {

PlayerId IdOf(std::uint8_t number) {
  PlayerId id{};
  id.front() = number;
  return id;
}

// The rank server as the follower sees it: members in byte order (the rank
// order), a numbered stream of the members put, a build token. It can be
// trimmed, rebuilt, cut off, and made to run a move between two chunks of
// a load.
class FakeSource final : public RankSource {
 public:
  void Put(std::uint8_t number, std::int64_t nScore) {
    const PlayerId id = IdOf(number);
    if (const auto held = m_byId.find(id); held != m_byId.end()) m_members.erase(held->second);
    const std::string member = EncodeRankMember(id, {"P" + std::to_string(number), 1, nScore, ++m_nStamp, 0});
    m_byId[id] = member;
    m_members.insert(member);
    m_stream.push_back({++m_nSeq, member, 0});
  }
  // Forgets the stream's moves up to `nSeq`, as trimming does.
  void TrimTo(std::uint64_t nSeq) {
    std::erase_if(m_stream, [nSeq](const StreamMove& m) { return m.nSeq <= nSeq; });
  }
  // Emptied and refilled with other players: a new token, the stream anew.
  void Rebuild() {
    m_members.clear();
    m_byId.clear();
    m_stream.clear();
    m_nSeq = 0;
    m_strToken += "+";
  }
  void SetReachable(bool bReachable) { m_bReachable = bReachable; }
  std::function<void()> onChunkRead;

  std::optional<RankMark> Mark() override {
    if (!m_bReachable) return std::nullopt;
    return RankMark{m_strToken, m_nSeq};
  }
  std::optional<std::vector<std::string>> Members(std::size_t nFirst, std::size_t nCount) override {
    if (!m_bReachable) return std::nullopt;
    std::vector<std::string> chunk;
    auto it = m_members.begin();
    for (std::size_t i = 0; i < nFirst && it != m_members.end(); ++i) ++it;
    for (; it != m_members.end() && chunk.size() < nCount; ++it) chunk.push_back(*it);
    if (onChunkRead) std::exchange(onChunkRead, nullptr)();
    return chunk;
  }
  std::optional<StreamRead> MovesAfter(std::uint64_t nSeq, std::chrono::milliseconds /*wait*/) override {
    if (!m_bReachable) return std::nullopt;
    StreamRead read{m_strToken, {}};
    for (const StreamMove& move : m_stream) {
      if (move.nSeq > nSeq) read.moves.push_back(move);
    }
    return read;
  }

  // Every player in rank order.
  std::vector<RankMember> Ranked() const {
    std::vector<RankMember> ranked;
    for (const std::string& member : m_members) ranked.push_back(*DecodeRankMember(member));
    return ranked;
  }

 private:
  std::set<std::string> m_members;
  std::map<PlayerId, std::string> m_byId;
  std::vector<StreamMove> m_stream;
  std::uint64_t m_nSeq = 0;
  std::uint64_t m_nStamp = 0;
  std::string m_strToken = "build";
  bool m_bReachable = true;
};

void ExpectCopyOf(const RankCopy& copy, const FakeSource& source) {
  const std::vector<RankMember> ranked = source.Ranked();
  ASSERT_EQ(copy.Size(), ranked.size());
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const std::optional<Standing> standing = copy.Find(ranked[i].id);
    ASSERT_TRUE(standing) << ranked[i].player.strName;
    EXPECT_EQ(standing->nRank, i + 1) << ranked[i].player.strName;
    EXPECT_EQ(standing->player.nScore, ranked[i].player.nScore) << ranked[i].player.strName;
  }
}

std::string LeaderRowsOf(const RankCopy& copy) {
  std::uint64_t nVersion = 0;
  std::string rows;
  copy.CopyLeaderRows(nVersion, rows);
  return rows;
}

class RankFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::uint8_t n = 1; n <= 5; ++n) m_source.Put(n, 100 * n);
    ASSERT_TRUE(m_follower.Load());
  }
  void Follow() { ASSERT_TRUE(m_follower.Follow(std::chrono::milliseconds(0))); }

  FakeSource m_source;
  RankCopy m_copy{3};
  RankFollower m_follower{m_copy, m_source, 2};
};

TEST_F(RankFollowerTest, AppliesTheMovesInTheirOrderAndRemakesTheLeaders) {
  m_source.Put(1, 1000);  // to the top
  m_source.Put(1, 50);    // and back to the bottom
  m_source.Put(2, 450);   // between 5 and 4
  Follow();
  ExpectCopyOf(m_copy, m_source);
  EXPECT_EQ(LeaderRowsOf(m_copy), "1!P5!1!500\n2!P2!1!450\n3!P4!1!400\n");
}

TEST_F(RankFollowerTest, AMoveBetweenTwoChunksOfALoadIsReplayed) {
  // The chunks are places 1-2, 3-4, 5: player 1, at place 5 when the first
  // chunk is read, moves to the top before the others are, and no chunk
  // holds them.
  m_source.onChunkRead = [this] { m_source.Put(1, 900); };
  ASSERT_TRUE(m_follower.Load());
  ExpectCopyOf(m_copy, m_source);
}

TEST_F(RankFollowerTest, LoadsAgainWhenItCannotGoOnFromWhereItIs) {
  struct Case {
    const char* what;
    std::function<void(FakeSource&)> change;
  };
  const Case cases[] = {
      {"moves trimmed away before they were read",
       [](FakeSource& source) {
         source.Put(3, 700);
         source.Put(4, 50);
         source.TrimTo(6);
       }},
      {"rebuilt with other players, fewer moves than the copy has seen",
       [](FakeSource& source) {
         source.Rebuild();
         source.Put(7, 300);
         source.Put(8, 200);
       }},
      {"rebuilt with as many moves since as the copy had seen",
       [](FakeSource& source) {
         source.Rebuild();
         for (std::uint8_t n = 10; n < 17; ++n) source.Put(n, n);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(m_source);
    Follow();
    Follow();
    ExpectCopyOf(m_copy, m_source);
  }
}

TEST_F(RankFollowerTest, TheOldCopyAnswersWhileTheLinkIsDownAndALoadFails) {
  m_source.SetReachable(false);
  EXPECT_FALSE(m_follower.Follow(std::chrono::milliseconds(0)));
  EXPECT_FALSE(m_follower.Follow(std::chrono::milliseconds(0)));
  EXPECT_EQ(m_copy.Size(), 5U);
  m_source.SetReachable(true);
  m_source.Put(6, 600);
  // Cut off after the first chunk of the load that follows.
  m_source.onChunkRead = [this] { m_source.SetReachable(false); };
  EXPECT_FALSE(m_follower.Follow(std::chrono::milliseconds(0)));
  EXPECT_EQ(m_copy.Size(), 5U);
  m_source.SetReachable(true);
  Follow();
  ExpectCopyOf(m_copy, m_source);
}

}  // namespace
}  // namespace qserver
