#include "game/data/save/account_repair.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>
#include <variant>

#include "game/data/account/encoded_amount.h"
#include "game/data/contents.h"

namespace game {
namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Gold per lap of one car record. No operation changes it from the car
// table's figure, the largest of which is 2.6e13; the bound leaves the table
// room to grow some forty times over and keeps a lap, times the seasonal
// factor of 10, hundreds of laps away from where gold stops at the int64 limit.
constexpr double kMaxCarProfit = 1e15;

// The item store sets the multipliers to fixed tiers (income 1.05, 1.1, 1.2;
// car prices 0.95, 0.9, 0.8; offline income 1.02, 1.05, 1.1), from 1 at first.
constexpr float kBaseRate = 1.0F;
constexpr float kBestProfitRate = 1.2F;
constexpr float kBestCarOffRate = 0.8F;
constexpr float kBestOfflineRate = 1.1F;

// An encoded amount, read at its stored width.
template <class R>
struct Amount {
  Text R::*pText;
  bool bLong;
};
template <class R>
Amount<R> LongAmount(Text R::*pText) {
  return {pText, true};
}
template <class R>
Amount<R> IntAmount(Text R::*pText) {
  return {pText, false};
}

template <class R>
using Field = std::variant<std::int32_t R::*, std::int64_t R::*, float R::*, GAME_MODE R::*, Amount<R>>;

// One stored number and the range that play keeps it in. A number outside
// goes to the nearer end; a value that lies on no side of the range (a float
// that is not a number, an enumeration value that names nothing) becomes
// fOtherwise.
template <class R>
struct Rule {
  const char* strField;
  Field<R> field;
  double fLower;
  double fUpper;
  double fOtherwise = 0.0;
};

// ---- The ranges ------------------------------------------------------------

const Rule<Account> kAccountRules[] = {
    {"m_strCash", IntAmount(&Account::m_strCash), 0, kNoLimit},
    {"m_strFreeCash", IntAmount(&Account::m_strFreeCash), 0, Account::MAX_FREE_CASH},
    {"m_fProfitRate", &Account::m_fProfitRate, kBaseRate, kBestProfitRate, kBaseRate},
    {"m_fCarOffRate", &Account::m_fCarOffRate, kBestCarOffRate, kBaseRate, kBaseRate},
    {"m_fOfflineProfit", &Account::m_fOfflineProfit, kBaseRate, kBestOfflineRate, kBaseRate},
    {"m_nPlayCount", &Account::m_nPlayCount, 0, kNoLimit},
    {"m_nCount", &Account::m_nCount, 0, Account::START_COUNT},
    {"m_strAD", IntAmount(&Account::m_strAD), 0, kNoLimit},
    {"m_eGAME_MODE", &Account::m_eGAME_MODE, static_cast<double>(GAME_MODE::e_NORMAL),
     static_cast<double>(GAME_MODE::e_HALLOWEEN), static_cast<double>(GAME_MODE::e_NORMAL)},
};

// The account's own ledger and every mode's.
const Rule<Ledger> kLedgerRules[] = {
    {"m_strGold", LongAmount(&Ledger::m_strGold), 0, kNoLimit},
    {"m_strProfit", LongAmount(&Ledger::m_strProfit), 0, kNoLimit},
    {"m_nLevel", &Ledger::m_nLevel, 1, Contents::MAX_LEVEL},
    {"m_nExp", &Ledger::m_nExp, 0, kNoLimit},
    {"m_fTurboTime", &Ledger::m_fTurboTime, 0, Contents::MAX_TURBOTIME, 0},
    {"m_nParkZoneCount", &Ledger::m_nParkZoneCount, Ledger::START_PARKZONE, Contents::MAX_PARKZONE},
    {"m_nTrackCount", &Ledger::m_nTrackCount, Ledger::START_TRACK, Contents::MAX_TRACK},
    {"m_nMaxCarLevel", &Ledger::m_nMaxCarLevel, 1, Contents::MAX_CAR},
};

// Level, speed and corner of a car are read from the car table, never from
// the record, so they need no range.
const Rule<Cars> kCarRules[] = {
    {"m_nPrice", &Cars::m_nPrice, 0, kNoLimit},
    {"m_nProfit", &Cars::m_nProfit, 0, kMaxCarProfit},
    {"m_nDiscount", &Cars::m_nDiscount, 0, 100},
    {"m_nBuyCount", &Cars::m_nBuyCount, 0, kNoLimit},
};

// Progress may pass the target: the track achievements count cars.
const Rule<QuestRecord> kQuestRules[] = {
    {"m_nCondition", &QuestRecord::m_nCondition, 0, kNoLimit},
    {"m_nCurCondition", &QuestRecord::m_nCurCondition, 0, kNoLimit},
    {"m_nReward", &QuestRecord::m_nReward, 0, kNoLimit},
};

// The cars that play parks, races and puts in boxes: the car table's, one
// model a level. A slot or a box without a car holds 0.
constexpr std::int32_t kLastCarId = Contents::FIRST_CAR_ID + Contents::MAX_CAR - 1;
constexpr bool IsCarOrNone(std::int32_t nID) { return nID == 0 || (nID >= Contents::FIRST_CAR_ID && nID <= kLastCarId); }

// ---- Reading and writing a field ---------------------------------------------

template <class T>
auto Number(T value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else {
    return value;
  }
}

template <class T>
std::string NumberText(T value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

template <class R>
double ValueOf(const Field<R>& field, const R& record) {
  return std::visit(
      [&record](const auto& member) -> double {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, Amount<R>>) {
          const Text& text = record.*member.pText;
          return member.bLong ? static_cast<double>(ReadLongAmount(text)) : ReadIntAmount(text);
        } else {
          return static_cast<double>(Number(record.*member));
        }
      },
      field);
}

// The value as stored, exactly (a double would round a large balance).
template <class R>
std::string StoredText(const Field<R>& field, const R& record) {
  return std::visit(
      [&record](const auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, Amount<R>>) {
          const Text& text = record.*member.pText;
          return member.bLong ? NumberText(ReadLongAmount(text)) : NumberText(ReadIntAmount(text));
        } else {
          return NumberText(Number(record.*member));
        }
      },
      field);
}

// A bound in the field's own kind; bounds of whole-number fields are whole.
template <class R>
std::string BoundText(const Field<R>& field, double value) {
  if (std::holds_alternative<float R::*>(field)) return NumberText(static_cast<float>(value));
  return NumberText(static_cast<std::int64_t>(value));
}

template <class R>
void Store(const Field<R>& field, R& record, double value) {
  std::visit(
      [&record, value](const auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, Amount<R>>) {
          record.*member.pText = EncodeAmount(static_cast<std::int64_t>(value));
        } else {
          using T = std::decay_t<decltype(record.*member)>;
          record.*member = static_cast<T>(static_cast<decltype(Number(T{}))>(value));
        }
      },
      field);
}

template <class R>
double Repaired(const Rule<R>& rule, double value) {
  if (std::isnan(value)) return rule.fOtherwise;
  if (value >= rule.fLower && value <= rule.fUpper) return value;
  if (std::holds_alternative<GAME_MODE R::*>(rule.field)) return rule.fOtherwise;
  return value < rule.fLower ? rule.fLower : rule.fUpper;
}

template <class R>
std::string RangeText(const Rule<R>& rule) {
  const std::string lower = BoundText(rule.field, rule.fLower);
  return rule.fUpper == kNoLimit ? lower + " or more" : lower + ".." + BoundText(rule.field, rule.fUpper);
}

// ---- Walking the account -----------------------------------------------------

class Repairer {
 public:
  // Applies every rule to one record; `where` names the record, and is asked
  // only for the first value that a rule changes.
  template <class R, std::size_t N, class Where>
  void Apply(const Rule<R> (&rules)[N], const char* strClass, R& record, const Where& where) {
    for (const Rule<R>& rule : rules) {
      const double value = ValueOf(rule.field, record);
      const double repaired = Repaired(rule, value);
      if (repaired == value) continue;
      Count(std::string(strClass) + "." + rule.strField, [&] { return RangeText(rule); }, where,
            [&] { return StoredText(rule.field, record); });
      Store(rule.field, record, repaired);
    }
  }

  template <class T, class R, std::size_t N>
  void ApplyToRecords(const Rule<R> (&rules)[N], const char* strClass, RecordArray<T>& array,
                      const std::string& where) {
    if (!array) return;
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (auto& record = (*array)[i]) {
        Apply(rules, strClass, static_cast<R&>(*record), [&] { return where + "[" + std::to_string(i) + "]"; });
      }
    }
  }

  void ApplyToLedger(Ledger& ledger, const char* strClass, const std::string& where) {
    Apply(kLedgerRules, strClass, ledger, [&] { return where; });
    ApplyToRecords(kCarRules, "Cars", ledger.m_Cars, where + ".m_Cars");
    ApplyToRecords(kQuestRules, "Achieve", ledger.m_Achieve, where + ".m_Achieve");
    ApplyToRecords(kQuestRules, "DailyQuest", ledger.m_DailyQuest, where + ".m_DailyQuest");
    ApplyToSlots(ledger, strClass, where);
  }

  std::vector<AccountRepair> Take() { return std::move(m_repairs); }

 private:
  // Play parks and boxes only the game's cars, sends a parked car onto the
  // track only while one of the open places is free, and counts the cars it
  // sent. So a slot with another car is emptied and a box with another car
  // goes; a racing mark on an empty slot, or past the open places, goes (the
  // car stays parked); and the count is that of the slots left racing. The
  // start zone trusts that count: one past the places would refuse every car.
  void ApplyToSlots(Ledger& ledger, const char* strClass, const std::string& where) {
    std::int32_t nRacing = 0;
    if (ledger.m_ParkingZone) {
      for (std::size_t i = 0; i < ledger.m_ParkingZone->size(); ++i) {
        auto& zone = (*ledger.m_ParkingZone)[i];
        if (!zone) continue;
        const auto at = [&] { return where + ".m_ParkingZone[" + std::to_string(i) + "]"; };
        nRacing += RepairSlot(*zone, ledger.m_nTrackCount - nRacing, at);
      }
    }
    if (ledger.m_nRaceCar == nRacing) return;
    Count(std::string(strClass) + ".m_nRaceCar", [] { return std::string("the slots racing, 0..m_nTrackCount"); },
          [&] { return where; }, [&] { return NumberText(ledger.m_nRaceCar); });
    ledger.m_nRaceCar = nRacing;
  }

  // 1 when the slot's car races after the repair, else 0.
  template <class Where>
  std::int32_t RepairSlot(ParkingZone& zone, std::int32_t nFreePlaces, const Where& at) {
    const auto carIds = [] { return "0 or " + NumberText(Contents::FIRST_CAR_ID) + ".." + NumberText(kLastCarId); };
    if (!IsCarOrNone(zone.m_nID)) {
      Count("ParkingZone.m_nID", carIds, at, [&] { return NumberText(zone.m_nID); });
      zone.m_nID = 0;
    }
    if (!IsCarOrNone(zone.m_nBoxID)) {
      Count("ParkingZone.m_nBoxID", carIds, at, [&] { return NumberText(zone.m_nBoxID); });
      zone.m_nBoxID = 0;
      zone.m_bBox = false;
    }
    if (!zone.m_bTrackCar) return 0;
    if (zone.m_nID != 0 && nFreePlaces > 0) return 1;
    Count("ParkingZone.m_bTrackCar", [] { return std::string("a parked car, on at most m_nTrackCount slots"); }, at,
          [] { return std::string("true"); });
    zone.m_bTrackCar = false;
    return 0;
  }

  // Counts one value changed under `field`; the first one is described.
  template <class Range, class Where, class Stored>
  void Count(const std::string& field, const Range& range, const Where& where, const Stored& stored) {
    const auto [it, bNew] = m_index.try_emplace(field, m_repairs.size());
    if (bNew) m_repairs.push_back({field, range(), 0, {}, {}});
    AccountRepair& note = m_repairs[it->second];
    if (note.nCount++ == 0) {
      note.strFirstAt = where();
      note.strFirstValue = stored();
    }
  }

  std::vector<AccountRepair> m_repairs;
  std::map<std::string, std::size_t, std::less<>> m_index;  // by field, as named in the repair
};

}  // namespace

std::string AccountRepair::Describe() const {
  return strField + " held " + std::to_string(nCount) + (nCount == 1 ? " value" : " values") + " outside " + strRange +
         ", brought into it (the first " + strFirstAt + ": " + strFirstValue + ")";
}

std::vector<AccountRepair> RepairAccount(Account& account) {
  Repairer repairer;
  repairer.Apply(kAccountRules, "Account", account, [] { return std::string("Account"); });
  repairer.ApplyToLedger(account, "Account", "Account");
  if (account.m_GameMode) {
    for (std::size_t i = 0; i < account.m_GameMode->size(); ++i) {
      if (auto& mode = (*account.m_GameMode)[i]) {
        repairer.ApplyToLedger(*mode, "GameMode", "Account.m_GameMode[" + std::to_string(i) + "]");
      }
    }
  }
  return repairer.Take();
}

}  // namespace game
