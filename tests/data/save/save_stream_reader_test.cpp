#include "game/data/save/save_stream_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/account/gold_key_for_tools.h"
#include "nrbf/reader.h"
#include "nrbf/writer.h"
#include "game/data/save/save_binding.h"
#include "tests/nrbf/graph_copy.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

Account NewAccount() { return Account::Create(*testsupport::ShippedTables(), 10); }

// The account as the file keeps it, bit for bit. Account's == takes
// date-times by their ticks alone and floats by value, so tests compare these
// bytes as well: they hold the kinds of the dates and the sign of a zero.
Bytes Stored(const Account& account) {
  auto bytes = SerializeAccount(account);
  EXPECT_TRUE(bytes) << bytes.GetError().Describe();
  return bytes ? bytes.GetValue() : Bytes{};
}

engine::DateTime At(std::int64_t nTicks, engine::DateTimeKind eKind) {
  return *engine::DateTime::FromTicks(nTicks, eKind);
}

constexpr std::int64_t kSomeDay = 638'700'000'000'000'000;  // in 2024

// Cuts every record array of a ledger short, keeping an empty element
// between two cars and a short run of them after the items, and gives the two
// parking slots values apart.
void Trim(Ledger& ledger, std::int32_t nSeed) {
  ledger.m_Items->resize(3);
  ledger.m_Cars->resize(3);
  (*ledger.m_Cars)[1].reset();
  ledger.m_Achieve->resize(1);
  ledger.m_DailyQuest->resize(1);
  ledger.m_ParkingZone->resize(2);
  ledger.GetParkingZone(0).SetID(1001 + nSeed);
  ledger.GetParkingZone(1).SetBoxID(1003);
  ledger.GetParkingZone(1).SetBox(true);
}

// A save of a few kilobytes that still has a record of every class, a null
// and a shared text, dates of two kinds, empty elements (one, a short and a
// long run) and a mode: small enough for sweeps over all of its bytes.
Account SmallAccount() {
  Account account = NewAccount();
  Trim(account, 0);
  account.m_Achieve->resize(1 + 300);
  account.m_GameMode->resize(1);
  Trim(*(*account.m_GameMode)[0], 1);
  account.m_bGameModeStart = {true, false, true, false};
  account.m_nGameModeStart = {3, -1};
  account.m_nPrestigeCount->resize(1);
  (*account.m_GameMode)[0]->SetGold(777, GoldKeyForTools::Get());
  (*account.m_GameMode)[0]->m_tSaveTime = At(kSomeDay, engine::DateTimeKind::Utc);
  account.m_strName.reset();
  account.m_tSaveTime = At(kSomeDay + 1, engine::DateTimeKind::Local);
  account.m_eGAME_MODE = GAME_MODE::e_NIGHT;
  return account;
}

// Every mode played: gold, levels, times of all kinds, cars bought and parked.
Account FullAccount() {
  Account account = NewAccount();
  auto& modes = *account.m_GameMode;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i);
    GameMode& mode = *modes[i];
    mode.SetGold(1'000'000LL * n + 7, GoldKeyForTools::Get());
    mode.SetProfit(31 * n);
    mode.m_nLevel = n + 1;
    mode.m_nExp = 1000LL * n;
    mode.m_tSaveTime = At(kSomeDay + n, static_cast<engine::DateTimeKind>(i % 4));
    mode.m_tFreeCarTime = At(kSomeDay - n, engine::DateTimeKind::Local);
    mode.m_fTurboTime = 0.5F * static_cast<float>(n);
    for (int nSlot = 0; nSlot < Contents::MAX_PARKZONE; ++nSlot) {
      ParkingZone& zone = mode.GetParkingZone(nSlot);
      zone.SetID(1001 + (nSlot + n) % 34);
      zone.SetTrackCar(nSlot % 3 == 0);
    }
    mode.GetCar(n % 34).SetOpen(true);
    mode.GetCar(n % 34).AddBuyCount();
    mode.GetItem(n % 13).SetOwned(true);
    mode.GetAchieve(n % 11).SetCurCondition(n);
    mode.m_nParkZoneCount = Contents::MAX_PARKZONE;
    mode.m_nTrackCount = 1 + n % 10;
    mode.m_nMaxCarLevel = 1 + n;
    (*account.m_bGameModeStart)[i] = i % 2 == 1;
    (*account.m_nGameModeStart)[i] = n * 3;
    (*account.m_nPrestigeCount)[i] = -n;
  }
  for (int nSlot = 0; nSlot < 6; ++nSlot) account.GetParkingZone(nSlot).SetID(1001 + nSlot);
  account.SetName("Racer");
  account.SetCash(150);
  account.m_eGAME_MODE = GAME_MODE::e_SNOW;
  account.m_bChristmas = true;
  account.m_nChristmasEventCount = 3;
  return account;
}

// Values at the edges of what the file can hold.
Account OddAccount() {
  Account account = NewAccount();
  account.m_strName.reset();
  account.m_strdeviceUniqueIdentifier = "d\u00e9vice-\ud55c\uae00-\U0001F697";
  account.m_strLoc = std::string(300, 'k');  // a length of two bytes
  account.m_strPur = std::string("a\0b", 3);
  account.m_strAD = account.m_strdeviceUniqueIdentifier;  // a shared text
  account.m_tAttendanceDate = At(0, engine::DateTimeKind::Utc);
  account.m_tQuestDate = At(kSomeDay, engine::DateTimeKind::Local);
  account.m_tSaveTime = At(kSomeDay, engine::DateTimeKind::LocalAmbiguousDst);
  account.m_tRandomBoxTime = At(kSomeDay, engine::DateTimeKind::Unspecified);
  account.m_tAddGoldTime = At(engine::DateTime::kMaxTicks, engine::DateTimeKind::Utc);
  account.m_fTurboTime = -0.0F;
  account.m_fProfitRate = std::numeric_limits<float>::infinity();
  account.m_fCarOffRate = std::numeric_limits<float>::denorm_min();
  account.m_nPlayCount = std::numeric_limits<std::int32_t>::min();
  account.m_nExp = std::numeric_limits<std::int64_t>::max();
  account.m_eLanguageOption = 999;
  account.m_eGAME_MODE = static_cast<GAME_MODE>(12345);
  (*account.m_Items)[5].reset();  // an empty element between filled ones
  account.m_Cars->resize(700);    // a long run, then one more car
  (*account.m_Cars)[699] = Cars{};
  account.m_Achieve->resize(11 + 255 + 1);  // a run of 255, the most the short null record holds
  account.m_Achieve->back() = Achieve{};
  account.m_DailyQuest.reset();
  account.m_nPrestigeCount.reset();
  account.m_bGameModeStart->clear();
  (*account.m_GameMode)[3].reset();
  (*account.m_GameMode)[4]->m_Cars.reset();
  (*account.m_GameMode)[5]->m_strGold.reset();
  (*account.m_GameMode)[6]->m_ParkingZone->clear();
  return account;
}

Account WithoutModes() {
  Account account = NewAccount();
  account.m_GameMode.reset();
  account.m_bGameModeStart.reset();
  account.m_nGameModeStart.reset();
  account.m_nPrestigeCount.reset();
  return account;
}

struct Sample {
  const char* what;
  std::function<Account()> make;
};

TEST(SavedStream, ReadsWhatTheGameWritesAsTheGeneralRoadDoes) {
  const Sample samples[] = {
      {"a new player", NewAccount},   {"every mode played, snow in play", FullAccount},
      {"odd values", OddAccount},     {"no modes", WithoutModes},
      {"a small save", SmallAccount}, {"all zero and absent", [] { return Account{}; }},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.what);
    const Account written = sample.make();
    const Bytes bytes = Stored(written);
    const auto direct = ReadSavedStream(bytes);
    ASSERT_TRUE(direct.has_value());
    const auto general = DeserializeAccountFromGraph(bytes);
    ASSERT_TRUE(general) << general.GetError().Describe();
    EXPECT_TRUE(*direct == written);
    EXPECT_TRUE(*direct == general.GetValue());
    EXPECT_EQ(Stored(*direct), bytes);
    EXPECT_EQ(Stored(general.GetValue()), bytes);
  }
}

// ---- Files of another layout or order -------------------------------------

Bytes Rewritten(const Bytes& bytes, const nrbf_test::ClassEdit& edit) {
  auto read = nrbf::Read(bytes);
  EXPECT_TRUE(read) << read.GetError().Describe();
  if (!read) return {};
  auto written = nrbf::Write(nrbf_test::CopyGraph(read.GetValue(), edit));
  EXPECT_TRUE(written) << written.GetError().Describe();
  return written ? written.GetValue() : Bytes{};
}

using LayoutEdit = std::function<void(nrbf::ClassInfo&, nrbf::Values&)>;

// Every object of one class gets the same changed layout (a file holds one
// layout per class), and its values are changed to fit.
std::function<Bytes(const Bytes&)> Relayout(std::string strClass, LayoutEdit edit) {
  return [strClass, edit](const Bytes& bytes) {
    nrbf::Layout changed;
    return Rewritten(bytes, [&](nrbf_test::ClassCopy& object) {
      if (object.info->strName != strClass) return;
      nrbf::ClassInfo info = *object.info;
      edit(info, object.values);
      if (!changed) changed = std::make_shared<const nrbf::ClassInfo>(std::move(info));
      object.info = changed;
    });
  };
}

std::size_t MemberIndex(const nrbf::ClassInfo& info, std::string_view strName) {
  const auto nIndex = info.FindMember(strName);
  EXPECT_TRUE(nIndex.has_value()) << strName;
  return nIndex.value_or(0);
}

void DropMember(nrbf::ClassInfo& info, nrbf::Values& values, std::string_view strName) {
  const std::size_t nIndex = MemberIndex(info, strName);
  info.members.erase(info.members.begin() + static_cast<std::ptrdiff_t>(nIndex));
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(nIndex));
}

// Where the bytes of a text first (or last) occur, at least nBefore bytes in.
std::optional<std::size_t> Find(const Bytes& bytes, std::string_view strNeedle, std::size_t nBefore, bool bLast) {
  const auto it = bLast ? std::find_end(bytes.begin(), bytes.end(), strNeedle.begin(), strNeedle.end())
                        : std::search(bytes.begin(), bytes.end(), strNeedle.begin(), strNeedle.end());
  const auto nAt = static_cast<std::size_t>(it - bytes.begin());
  if (it == bytes.end() || nAt < nBefore) {
    ADD_FAILURE() << "the file lacks " << strNeedle;
    return std::nullopt;
  }
  return nAt;
}

constexpr std::size_t kSlotRecord = 1 + 4 + 4 + 14;  // ClassWithId: record type, id, metadata id, values

// The last parking slot's record, moved in front of the array that refers to
// it; the record of its class was described earlier, so the file is sound.
Bytes RecordBeforeItsReference(const Bytes& bytes) {
  // The last array of slots: its element class follows its head of 15 bytes.
  const auto nClass = Find(bytes, "\x0BParkingZone", 15, true);
  if (!nClass || bytes.size() < *nClass + 1 + kSlotRecord) return {};
  const std::size_t nArray = *nClass - 15;
  const std::size_t nRecord = bytes.size() - 1 - kSlotRecord;
  EXPECT_EQ(bytes[nRecord], 0x01);
  EXPECT_EQ(bytes[nArray], 0x07);
  Bytes moved(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nArray));
  moved.insert(moved.end(), bytes.begin() + static_cast<std::ptrdiff_t>(nRecord), bytes.end() - 1);
  moved.insert(moved.end(), bytes.begin() + static_cast<std::ptrdiff_t>(nArray),
               bytes.begin() + static_cast<std::ptrdiff_t>(nRecord));
  moved.push_back(bytes.back());
  return moved;
}

// The last two records (parking slots of the last mode, both referred to
// before) swapped: still every object after its reference.
Bytes LastRecordsSwapped(const Bytes& bytes) {
  constexpr auto kRecord = static_cast<std::ptrdiff_t>(kSlotRecord);
  if (bytes.size() < 1 + 2 * kSlotRecord) return {};
  Bytes swapped = bytes;
  const auto itEnd = swapped.end() - 1;
  EXPECT_EQ(*(itEnd - kRecord), 0x01);
  EXPECT_EQ(*(itEnd - 2 * kRecord), 0x01);
  std::rotate(itEnd - 2 * kRecord, itEnd - kRecord, itEnd);
  return swapped;
}

constexpr std::string_view kSharedText = "shared-forward";

// The account's name and gold share a text: written in the name and referred
// to from the gold. Swapped, the reference comes before the string.
Bytes StringReferredToBeforeItComes(const Bytes& bytes) {
  const std::string strRecordTail = std::string(1, static_cast<char>(kSharedText.size())) + std::string(kSharedText);
  const auto nText = Find(bytes, strRecordTail, 5, false);
  if (!nText || bytes.size() < *nText + strRecordTail.size() + 5) return {};
  const std::size_t nString = *nText - 5;
  const std::size_t nReference = *nText + strRecordTail.size();
  EXPECT_EQ(bytes[nString], 0x06);
  EXPECT_EQ(bytes[nReference], 0x09);
  EXPECT_TRUE(std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(nString + 1),
                         bytes.begin() + static_cast<std::ptrdiff_t>(nString + 5),
                         bytes.begin() + static_cast<std::ptrdiff_t>(nReference + 1)))
      << "the gold does not refer to the name's string";
  Bytes swapped = bytes;
  std::rotate(swapped.begin() + static_cast<std::ptrdiff_t>(nString),
              swapped.begin() + static_cast<std::ptrdiff_t>(nReference),
              swapped.begin() + static_cast<std::ptrdiff_t>(nReference + 5));
  return swapped;
}

struct OtherFile {
  const char* what;
  std::function<Bytes(const Bytes&)> rewrite;
  std::function<void(Account&)> expect;  // what the file holds, from the small account
  bool bDirect;                          // the direct reader takes it
};

TEST(SavedStream, LeavesOtherLayoutsAndOrdersToTheGeneralRoad) {
  const char* modeAndEventMembers[] = {"m_GameMode",       "m_bGameModeStart", "m_nGameModeStart",
                                       "m_nPrestigeCount", "m_bChristmas",     "m_nChristmasEventCount",
                                       "m_bSpringEvent",   "m_bSummerEvent",   "m_bHalloWeenEvent"};
  const OtherFile files[] = {
      {"an older layout without the modes",
       Relayout("Account",
                [&](nrbf::ClassInfo& info, nrbf::Values& values) {
                  for (const char* pName : modeAndEventMembers) DropMember(info, values, pName);
                }),
       [](Account& a) {
         a.m_GameMode.reset();
         a.m_bGameModeStart.reset();
         a.m_nGameModeStart.reset();
         a.m_nPrestigeCount.reset();
         a.m_bChristmas = false;
         a.m_nChristmasEventCount = 0;
         a.m_bSpringEvent = a.m_bSummerEvent = a.m_bHalloWeenEvent = false;
       },
       false},
      {"a class from another library",
       Relayout("Items",
                [](nrbf::ClassInfo& info, nrbf::Values&) {
                  info.strLibrary = "QuorvaneGame, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null";
                }),
       [](Account&) {}, false},
      {"an enumeration under another name",
       Relayout("GAME_MODE", [](nrbf::ClassInfo& info, nrbf::Values&) { info.strName = "Quorvane.GAME_MODE"; }),
       [](Account&) {}, false},
      {"records written inside the arrays",
       [](const Bytes& bytes) {
         return Rewritten(bytes, [](nrbf_test::ClassCopy& object) {
           if (object.info->strName == "ParkingZone") object.bInPlace = true;
         });
       },
       [](Account&) {}, false},
      {"one array held by the account and a mode",
       [](const Bytes& bytes) {
         std::optional<nrbf::Value> accountItems;
         return Rewritten(bytes, [&](nrbf_test::ClassCopy& object) {
           const std::string& strClass = object.info->strName;
           if (strClass != "Account" && strClass != "GameMode") return;
           nrbf::Value& items = object.values[MemberIndex(*object.info, "m_Items")];
           if (strClass == "Account") {
             accountItems = items;
           } else {
             items = accountItems.value();
           }
         });
       },
       [](Account& a) { (*a.m_GameMode)[0]->m_Items = a.m_Items; }, false},
      {"a record before the reference to it", RecordBeforeItsReference, [](Account&) {}, false},
      {"a string referred to before it comes", StringReferredToBeforeItComes, [](Account&) {}, false},
      {"records swapped after their references", LastRecordsSwapped, [](Account&) {}, true},
  };
  for (const OtherFile& file : files) {
    SCOPED_TRACE(file.what);
    Account account = SmallAccount();
    account.m_strName = kSharedText;
    account.m_strGold = kSharedText;
    (*account.m_GameMode)[0]->GetItem(0).SetOwned(true);  // the mode's items apart from the account's
    const Bytes original = Stored(account);
    const Bytes bytes = file.rewrite(original);
    ASSERT_FALSE(bytes.empty());
    ASSERT_NE(bytes, original) << "the rewrite changed nothing";
    file.expect(account);

    const auto general = DeserializeAccountFromGraph(bytes);
    ASSERT_TRUE(general) << general.GetError().Describe();
    EXPECT_EQ(Stored(general.GetValue()), Stored(account));
    const auto direct = ReadSavedStream(bytes);
    EXPECT_EQ(direct.has_value(), file.bDirect);
    if (direct) {
      EXPECT_EQ(Stored(*direct), Stored(account));
    }
    const auto loaded = DeserializeAccount(bytes);
    ASSERT_TRUE(loaded) << loaded.GetError().Describe();
    EXPECT_EQ(Stored(loaded.GetValue()), Stored(account));
  }
}

// ---- Member lists that no game wrote ----------------------------------------

void RenameMember(nrbf::ClassInfo& info, std::string_view strFrom, std::string strTo) {
  info.members[MemberIndex(info, strFrom)].strName = std::move(strTo);
}

struct ForeignLayout {
  const char* what;
  std::function<Bytes(const Bytes&)> rewrite;
};

// Only the layout that the game writes and the older one without the modes
// are saves: any other list of members is damage, whichever road reads it.
TEST(SavedStream, BothRoadsRefuseEveryOtherMemberList) {
  const ForeignLayout files[] = {
      {"a damaged member name",
       Relayout("Account", [](nrbf::ClassInfo& info, nrbf::Values&) { RenameMember(info, "m_strGold", "m_strGolc"); })},
      {"a damaged name in a record",
       Relayout("Cars", [](nrbf::ClassInfo& info, nrbf::Values&) { RenameMember(info, "m_nProfit", "m_nPrcfit"); })},
      {"a member more",
       Relayout("Cars",
                [](nrbf::ClassInfo& info, nrbf::Values& values) {
                  info.members.push_back({"m_nTuning", nrbf::TypeSpec::Primitive(nrbf::PrimitiveType::Int32)});
                  values.push_back(nrbf::Primitive(std::int32_t{7}));
                })},
      {"a member missing",
       Relayout("ParkingZone", [](nrbf::ClassInfo& info, nrbf::Values& values) { DropMember(info, values, "m_nBoxType"); })},
      {"the last member missing, not the modes",
       Relayout("Account",
                [](nrbf::ClassInfo& info, nrbf::Values& values) { DropMember(info, values, "m_bHalloWeenEvent"); })},
      {"the older layout less one more member",
       Relayout("Account",
                [](nrbf::ClassInfo& info, nrbf::Values& values) {
                  const std::size_t nModes = MemberIndex(info, "m_GameMode");
                  info.members.resize(nModes - 1);
                  values.resize(nModes - 1);
                })},
      {"members in another order",
       Relayout("Account",
                [](nrbf::ClassInfo& info, nrbf::Values& values) {
                  const std::size_t nItems = MemberIndex(info, "m_Items");
                  const std::size_t nCars = MemberIndex(info, "m_Cars");
                  std::swap(info.members[nItems], info.members[nCars]);
                  std::swap(values[nItems], values[nCars]);
                })},
      {"an enumeration with a member more",
       Relayout("GAME_MODE",
                [](nrbf::ClassInfo& info, nrbf::Values& values) {
                  info.members.push_back({"extra", nrbf::TypeSpec::Primitive(nrbf::PrimitiveType::Int32)});
                  values.push_back(nrbf::Primitive(std::int32_t{1}));
                })},
  };
  for (const ForeignLayout& file : files) {
    SCOPED_TRACE(file.what);
    const Bytes bytes = file.rewrite(Stored(SmallAccount()));
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(ReadSavedStream(bytes).has_value());
    const auto general = DeserializeAccountFromGraph(bytes);
    ASSERT_FALSE(general);
    EXPECT_FALSE(DeserializeAccount(bytes));
  }
}

// ---- Damaged files -----------------------------------------------------------

TEST(SavedStream, RefusesEveryTruncationAndTrailingBytes) {
  const Bytes bytes = Stored(SmallAccount());
  for (std::size_t nLength = 0; nLength < bytes.size(); ++nLength) {
    const std::span<const std::uint8_t> prefix(bytes.data(), nLength);
    ASSERT_FALSE(ReadSavedStream(prefix).has_value()) << "the first " << nLength << " bytes";
    ASSERT_FALSE(DeserializeAccount(prefix)) << "the first " << nLength << " bytes";
  }
  for (const std::uint8_t nExtra : {std::uint8_t{0x00}, std::uint8_t{0x0B}}) {
    Bytes longer = bytes;
    longer.push_back(nExtra);
    EXPECT_FALSE(ReadSavedStream(longer).has_value()) << int{nExtra};
    EXPECT_FALSE(DeserializeAccount(longer)) << int{nExtra};
  }
}

// Changed lengths, ids, counts, kinds and values: whatever the direct reader
// still takes, the general road reads to the same account.
TEST(SavedStream, EverySingleByteChangeThatItTakesReadsAlikeOnTheGeneralRoad) {
  const Bytes original = Stored(SmallAccount());
  std::size_t nTaken = 0;
  std::size_t nDeclined = 0;
  Bytes damaged = original;
  // Each byte flipped in its lowest bit (an id or a length off by one, a
  // record or a kind for its neighbour, a flag) and set in one more way, in
  // turn: all bits flipped, the high half of a count, zero, a length that
  // goes on.
  for (std::size_t i = 0; i < original.size(); ++i) {
    const std::uint8_t nWas = original[i];
    const std::uint8_t nOther[] = {static_cast<std::uint8_t>(nWas ^ 0xFF), 0x7F, 0x00, 0x80};
    for (const std::uint8_t nValue : {static_cast<std::uint8_t>(nWas ^ 0x01), nOther[i % std::size(nOther)]}) {
      if (nValue == nWas) continue;
      damaged[i] = nValue;
      const auto direct = ReadSavedStream(damaged);
      if (!direct) {
        ++nDeclined;
        continue;
      }
      ++nTaken;
      const auto general = DeserializeAccountFromGraph(damaged);
      ASSERT_TRUE(general) << "byte " << i << " set to " << int{nValue} << ": " << general.GetError().Describe();
      ASSERT_TRUE(Stored(*direct) == Stored(general.GetValue())) << "byte " << i << " set to " << int{nValue};
    }
    damaged[i] = nWas;
  }
  // Both outcomes must have come up, or the sweep proved nothing.
  EXPECT_GT(nTaken, 0U);
  EXPECT_GT(nDeclined, 0U);
}

}  // namespace
}  // namespace game
