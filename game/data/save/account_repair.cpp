#include "game/data/save/account_repair.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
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
    {"m_nRaceCar", &Ledger::m_nRaceCar, 0, Contents::MAX_PARKZONE},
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
      AccountRepair& note = Note(rule, strClass);
      if (note.nCount++ == 0) {
        note.strFirstAt = where();
        note.strFirstValue = StoredText(rule.field, record);
      }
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
  }

  std::vector<AccountRepair> Take() { return std::move(m_repairs); }

 private:
  template <class R>
  AccountRepair& Note(const Rule<R>& rule, const char* strClass) {
    const auto [it, bNew] = m_index.try_emplace({&rule, std::string_view(strClass)}, m_repairs.size());
    if (bNew) m_repairs.push_back({std::string(strClass) + "." + rule.strField, RangeText(rule), 0, {}, {}});
    return m_repairs[it->second];
  }

  std::vector<AccountRepair> m_repairs;
  std::map<std::pair<const void*, std::string_view>, std::size_t> m_index;  // by rule and class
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
