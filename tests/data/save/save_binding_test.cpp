/*
 * Checks how an account becomes the bytes of a save and is read back, largely by altering a
 * well-formed file. Bytes makes the file; Reshaped and the graph tests read it as an nrbf graph,
 * change a class, a reference or the root, and write it again, so that DeserializeAccount meets an
 * unexpected structure and not broken bytes. CheckPlayable is a separate step that works on an
 * account in memory and names the first record it lacks.
 */
#include "game/data/save/save_binding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <thread>

#include "nrbf/reader.h"
#include "nrbf/writer.h"
#include "tests/nrbf/graph_copy.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

Account NewAccount() { return Account::Create(*testsupport::ShippedTables(), 10); }

std::vector<std::uint8_t> Bytes(const Account& account) {
  auto bytes = SerializeAccount(account);
  EXPECT_TRUE(bytes) << bytes.GetError().Describe();
  return bytes.GetValue();
}

// Rewrites a file with the members of one class filtered, as an older or a
// newer build of the game would have written it.
std::vector<std::uint8_t> Reshaped(const std::vector<std::uint8_t>& bytes, std::string_view className,
                                   const std::function<void(std::vector<nrbf::MemberInfo>&, std::vector<nrbf::Value>&)>& edit) {
  auto read = nrbf::Read(bytes);
  EXPECT_TRUE(read) << read.GetError().Describe();
  nrbf::Layout reshaped;
  const nrbf::Graph graph = nrbf_test::CopyGraph(read.GetValue(), [&](nrbf_test::ClassCopy& object) {
    if (object.info->strName != className) return;
    // The edit works on a copy of the member list, because other objects still to be visited may
    // share the old layout.
    auto members = object.info->members;
    edit(members, object.values);
    // The first object of the class makes the new layout and the later ones share it. The edit
    // still runs for each object, since each has its own values to bring in line.
    if (!reshaped) {
      reshaped = std::make_shared<const nrbf::ClassInfo>(
          nrbf::ClassInfo{object.info->strName, object.info->strLibrary, members});
    }
    object.info = reshaped;
  });
  // A misspelt class name would leave the file unchanged, and the caller would then test nothing.
  EXPECT_TRUE(reshaped) << "no object of class " << className;
  auto written = nrbf::Write(graph);
  EXPECT_TRUE(written) << written.GetError().Describe();
  return written.GetValue();
}

TEST(SaveBinding, NewAccountRoundTrips) {
  Account account = NewAccount();
  account.m_tSaveTime = *engine::DateTime::FromTicks(638'000'000'000'000'000, engine::DateTimeKind::LocalAmbiguousDst);
  // A missing name has to come back as missing, not as an empty text.
  account.m_strName.reset();
  (*account.m_Cars)[50] = Cars{};  // an element after a run of empty ones
  account.m_eGAME_MODE = GAME_MODE::e_XMAS;
  account.m_fProfitRate = 1.05F;
  auto read = DeserializeAccount(Bytes(account));
  ASSERT_TRUE(read) << read.GetError().Describe();
  EXPECT_EQ(read.GetValue(), account);
  // The kind is checked by itself, so the test does not rest on whether comparing accounts takes
  // it into account.
  EXPECT_EQ(read.GetValue().m_tSaveTime.Kind(), engine::DateTimeKind::LocalAmbiguousDst);
  EXPECT_EQ(CheckPlayable(read.GetValue()), "");
}

// Saving and loading keep their working memory from one call to the next,
// one set per thread. Nothing of one save or load may leak into the next:
// saves of other accounts in between, a damaged file in between, and
// another thread doing the same all at once leave every result as a fresh
// run gives it.
TEST(SaveBinding, KeptWorkingMemoryCarriesNothingOver) {
  Account small = NewAccount();
  Account large = NewAccount();
  large.m_strName = std::string(300, 'q');
  for (int slot = 0; slot < Contents::MAX_PARKZONE; ++slot) large.GetParkingZone(slot).SetID(1001 + slot);
  const std::array<const Account*, 2> accounts = {&large, &small};
  // These calls already use the main thread's working memory, so run(0) starts with used memory
  // while the other thread starts with none of its own.
  const std::array<std::vector<std::uint8_t>, 2> expected = {Bytes(large), Bytes(small)};
  const std::vector<std::uint8_t> damaged(expected[0].begin(), expected[0].begin() + 4000);

  const auto run = [&](std::size_t first) {
    // Results are gathered in a flag and checked on the main thread, so the other thread makes no
    // test assertions itself.
    bool bSame = true;
    for (std::size_t i = 0; i < 20; ++i) {
      // The accounts alternate: run(0) goes large, small, large, while run(1) starts with the
      // small one. Each save thus follows one of the other size, where leftovers would show.
      const std::size_t which = (first + i) % 2;
      // This gives a pointer to the bytes, so they are compared at once, before the next save on
      // this thread.
      const auto bytes = SerializeAccountInPlace(*accounts[which]);
      bSame = bSame && bytes && *bytes.GetValue() == expected[which];
      bSame = bSame && !DeserializeAccount(damaged);
      const auto read = DeserializeAccount(expected[which]);
      bSame = bSame && read && read.GetValue() == *accounts[which];
    }
    return bSame;
  };
  bool bOther = false;
  std::thread other([&] { bOther = run(1); });
  EXPECT_TRUE(run(0));
  // The other thread writes bOther, so it may be read only after the join.
  other.join();
  EXPECT_TRUE(bOther);
}

TEST(SaveBinding, OlderLayoutWithoutModesReadsAsAbsent) {
  const char* dropped[] = {"m_GameMode",  "m_bGameModeStart", "m_nGameModeStart", "m_nPrestigeCount", "m_bChristmas",
                           "m_nChristmasEventCount", "m_bSpringEvent", "m_bSummerEvent", "m_bHalloWeenEvent"};
  Account account = NewAccount();
  // Set to true so that the false expected after loading can only be the value for an absent
  // member, not the old one carried through.
  account.m_bChristmas = true;
  const auto older = Reshaped(Bytes(account), "Account", [&](auto& members, auto& values) {
    for (const char* name : dropped) {
      // Each name in the list must be a member of Account, because the result of the search is
      // used without a check for the end.
      auto it = std::find_if(members.begin(), members.end(), [name](const auto& m) { return m.strName == name; });
      // Members and values run in parallel. The value goes first, while the iterator still gives
      // the index; erasing the member makes the iterator invalid.
      values.erase(values.begin() + (it - members.begin()));
      members.erase(it);
    }
  });
  auto read = DeserializeAccount(older);
  ASSERT_TRUE(read) << read.GetError().Describe();
  const Account& loaded = read.GetValue();
  EXPECT_FALSE(loaded.m_GameMode.has_value());
  EXPECT_FALSE(loaded.m_bGameModeStart.has_value());
  EXPECT_FALSE(loaded.m_bChristmas);
  EXPECT_EQ(loaded.m_nPlayCount, account.m_nPlayCount);
  EXPECT_EQ(CheckPlayable(loaded), "") << "an account without modes is repaired by the play scene";
}

TEST(SaveBinding, AnUnknownMemberNamesTheClassAndTheMember) {
  const auto newer = Reshaped(Bytes(NewAccount()), "Cars", [](auto& members, auto& values) {
    members.push_back({"m_nFutureTuning", nrbf::TypeSpec::Primitive(nrbf::PrimitiveType::Int32)});
    // The added member needs a value in every Cars object, or layout and values would no longer
    // match. The error then names element 0 and counts 10 members against 9.
    values.push_back(nrbf::Value(nrbf::Primitive(std::int32_t{7})));
  });
  auto read = DeserializeAccount(newer);
  ASSERT_FALSE(read);
  EXPECT_NE(read.GetError().strMessage.find("m_Cars[0]: class Cars is not stored this way: 10 members, expected 9"),
            std::string::npos)
      << read.GetError().strMessage;
  // One changed letter leaves the member count as it was, so the reader gets past the count and
  // has to compare names.
  const auto damaged = Reshaped(Bytes(NewAccount()), "Account", [](auto& members, auto&) { members[1].strName = "m_strGolc"; });
  read = DeserializeAccount(damaged);
  ASSERT_FALSE(read);
  EXPECT_NE(read.GetError().strMessage.find("member 1 is 'm_strGolc', expected 'm_strGold'"), std::string::npos)
      << read.GetError().strMessage;
}

TEST(SaveBinding, WrongMemberTypeIsAnError) {
  const auto wrong = Reshaped(Bytes(NewAccount()), "Items", [](auto& members, auto& values) {
    members[0].type = nrbf::TypeSpec::Primitive(nrbf::PrimitiveType::Int64);  // m_nID
    // Type and value change together to keep the file well formed. 1001 would fit in an Int32, so
    // it is the stored type that is refused and not the size of the number.
    values[0] = nrbf::Value(nrbf::Primitive(std::int64_t{1001}));
  });
  auto read = DeserializeAccount(wrong);
  ASSERT_FALSE(read);
  EXPECT_NE(read.GetError().strMessage.find("m_Items[0].m_nID: expected Int32"), std::string::npos)
      << read.GetError().strMessage;
}

// The damage is done to a fresh account, and the reason is the complete text expected from
// CheckPlayable. It spells the path to the record: removing the daily quests of mode 7 gives
// "Account.m_GameMode[7].m_DailyQuest is missing".
struct Unplayable {
  const char* what;
  std::function<void(Account&)> damage;
  const char* reason;
};

TEST(SaveBinding, CheckPlayableNamesTheMissingRecord) {
  const Unplayable cases[] = {
      {"no cars", [](Account& a) { a.m_Cars.reset(); }, "Account.m_Cars is missing"},
      {"short slots", [](Account& a) { a.m_ParkingZone->resize(14); }, "Account.m_ParkingZone holds 14 elements, needs 15"},
      {"empty item", [](Account& a) { (*a.m_Items)[12].reset(); }, "Account.m_Items[12] is empty"},
      {"empty mode", [](Account& a) { (*a.m_GameMode)[19].reset(); }, "Account.m_GameMode[19] is empty"},
      {"mode without quests", [](Account& a) { (*a.m_GameMode)[7]->m_DailyQuest.reset(); },
       "Account.m_GameMode[7].m_DailyQuest is missing"},
  };
  for (const Unplayable& c : cases) {
    Account account = NewAccount();
    c.damage(account);
    EXPECT_EQ(CheckPlayable(account), c.reason) << c.what;
  }
}

TEST(SaveBinding, RootMustBeSaveData) {
  // A graph whose root is an Account itself: well formed, but not a save.
  auto read = nrbf::Read(Bytes(NewAccount()));
  ASSERT_TRUE(read);
  nrbf::Graph graph = std::move(read).GetValue();
  const auto root = graph.GetClass(nrbf::Value(graph.GetRoot()));
  ASSERT_TRUE(root.has_value());
  // The reference held in m_Account becomes the root, which leaves the account intact and takes
  // away only the SaveData object around it.
  graph.SetRoot(*root->Find("m_Account")->GetRef());
  auto bytes = nrbf::Write(graph);
  ASSERT_TRUE(bytes) << bytes.GetError().Describe();
  auto account = DeserializeAccount(bytes.GetValue());
  ASSERT_FALSE(account);
  EXPECT_NE(account.GetError().strMessage.find("expected class SaveData, found Account"), std::string::npos)
      << account.GetError().strMessage;
}

// One mode shared by every element of the mode array, its cars one run of
// 400,000 empty elements that takes five bytes: a file of a few kilobytes
// that, read naively, builds the long array once for every reference.
TEST(SaveBinding, AnArraySharedManyTimesCannotExhaustMemory) {
  Account account = NewAccount();
  // One mode is enough, since the long array made below refers to it again and again; dropping the
  // others also keeps the file small.
  account.m_GameMode->resize(1);
  const auto read = nrbf::Read(Bytes(account));
  ASSERT_TRUE(read);
  const nrbf::Graph& graph = read.GetValue();
  // References are node indexes, and an added array takes the next free one. In a graph of 500
  // nodes the car array becomes 500 and the mode array 501.
  const auto nCars = static_cast<std::uint32_t>(graph.GetNodeCount());
  nrbf::Graph shared = nrbf_test::CopyGraph(graph, [&](nrbf_test::ClassCopy& object) {
    // These references point to arrays that do not exist yet. The two AddArray calls below must
    // therefore keep their order, cars first, with no other node added before them.
    if (object.info->strName == "GameMode") object.values[*object.info->FindMember("m_Cars")] = nrbf::Ref{nCars};
    if (object.info->strName == "Account") object.values[*object.info->FindMember("m_GameMode")] = nrbf::Ref{nCars + 1};
  });
  std::optional<nrbf::Ref> mode;
  // The mode is looked up in the copied graph, because the new array has to refer to a node of
  // that graph.
  for (std::uint32_t i = 0; i < shared.GetNodeCount() && !mode; ++i) {
    const auto object = shared.GetClass(nrbf::Value(nrbf::Ref{i}));
    if (object && object->info->strName == "GameMode") mode = nrbf::Ref{i};
  }
  ASSERT_TRUE(mode);
  const std::string library(kSaveLibrary);
  shared.AddArray(nrbf::TypeSpec::Class("Cars", library), nrbf::Values(400'000));
  // A thousand references to a mode with 400,000 car places come to 400 million elements if each
  // is built separately.
  shared.AddArray(nrbf::TypeSpec::Class("GameMode", library), nrbf::Values(1000, nrbf::Value(*mode)));
  const auto bytes = nrbf::Write(shared);
  ASSERT_TRUE(bytes) << bytes.GetError().Describe();
  // The small file shows that the limit has to apply to what the arrays take once built, as the
  // number of bytes read gives no warning.
  ASSERT_LT(bytes.GetValue().size(), 20'000U);

  const auto loaded = DeserializeAccount(bytes.GetValue());
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.GetError().strMessage.find("the arrays take more than 32 MiB"), std::string::npos)
      << loaded.GetError().strMessage;
}

}  // namespace
}  // namespace game
