/*
 * Builds a new player's account, keeps gem pools and the advert count as encoded decimal text, and
 * picks the ledger that play runs on. Adding or removing gems reads the stored text, computes, and
 * writes back through the pool's setter, so a cap in the setter holds for additions too. New
 * accounts and old ones without modes share two helpers: one lays out empty arrays, the other
 * fills them.
 */
#include "game/data/account/account.h"

#include <algorithm>
#include <type_traits>

#include "game/data/account/encoded_amount.h"
#include "game/data/account/gold_key_for_tools.h"
#include "game/data/contents.h"

namespace game {
namespace {

constexpr std::int64_t kModeStartGold = 20000;
constexpr std::size_t kModeSlots = Contents::MAX_GAMEMODE;

void MakeEmptyModeArrays(Account& account) {
  account.m_GameMode.emplace(kModeSlots);
  account.m_bGameModeStart.emplace(kModeSlots, false);
  account.m_nGameModeStart.emplace(kModeSlots, 0);
  account.m_nPrestigeCount.emplace(kModeSlots, 0);
}

void CreateModes(Account& account, const GameTables& tables) {
  // Dereferences the array, so MakeEmptyModeArrays must have run first.
  for (std::optional<GameMode>& mode : *account.m_GameMode) {
    mode = GameMode::Create(tables);
    mode->AddGold(kModeStartGold, GoldKeyForTools::Get());
  }
}

// The mode record in play, or null in the normal mode. A mode index that the
// array does not cover, or a missing record, can only come from a damaged
// file; answering null then plays on the account's own ledger, which keeps the
// game running on real records instead of stopping it.
template <class AccountT>
auto* ModeInPlay(AccountT& account) {
  using Record = std::conditional_t<std::is_const_v<AccountT>, const GameMode, GameMode>;
  Record* record = nullptr;
  const auto nMode = static_cast<std::int32_t>(account.m_eGAME_MODE);
  if (nMode <= static_cast<std::int32_t>(GAME_MODE::e_NORMAL) || !account.m_GameMode) return record;
  auto& modes = *account.m_GameMode;
  const auto index = static_cast<std::size_t>(nMode);
  if (index < modes.size() && modes[index]) record = &*modes[index];
  return record;
}

}  // namespace

Account Account::Create(const GameTables& tables, std::int32_t systemLanguage) {
  Account account;
  account.SetCreationDefaults();
  account.m_strCash = "0";
  account.m_strFreeCash = "0";
  account.m_bFirstAdsGem = true;
  account.m_fProfitRate = 1.0F;
  account.m_fCarOffRate = 1.0F;
  account.m_fOfflineProfit = 1.0F;
  account.m_nCount = START_COUNT;
  account.m_strPur = "";
  account.m_strAD = "";
  account.m_bMusicOption = true;
  account.m_bSoundOption = true;
  account.m_eLanguageOption = systemLanguage;
  MakeEmptyModeArrays(account);

  account.InitCarDefault(tables);

  // Empty text reads as 0, just as "0" does, so both gem pools still start at 0.
  account.m_strName = "";
  account.m_strGold = "";
  account.m_strCash = "";
  account.m_strFreeCash = "";

  CreateModes(account, tables);
  return account;
}

void Account::SetLocation(std::string_view strLoc) { m_strLoc = Base64Encoding(strLoc); }

std::string Account::GetLocation() const {
  constexpr std::string_view kNone = "0";
  if (!m_strLoc || m_strLoc->empty() || *m_strLoc == kNone) return std::string(kNone);
  // For example, "KR" is stored as "S1I=" and decodes back to "KR".
  return Base64Decoding(*m_strLoc).value_or(std::string(kNone));
}

std::int32_t Account::GetCash() const { return ReadIntAmount(m_strCash); }

void Account::SetCash(std::int32_t nCash) { EncodeAmountInto(m_strCash, nCash); }

void Account::AddCash(std::int32_t nCash) { SetCash(SaturatingAdd(GetCash(), nCash)); }

// Removing 50 from 30 gives -20, which is stored as 0. The floor is here and not in SetCash, which
// stores negative values as given.
void Account::RemoveCash(std::int32_t nCash) { SetCash(std::max(SaturatingSub(GetCash(), nCash), 0)); }

std::int32_t Account::GetFreeCash() const { return ReadIntAmount(m_strFreeCash); }

// Only the upper limit is kept here: adding 20 to 2990 gives 3010 and stores 3000.
void Account::SetFreeCash(std::int32_t nCash) { EncodeAmountInto(m_strFreeCash, std::min(nCash, MAX_FREE_CASH)); }

void Account::AddFreeCash(std::int32_t nCash) { SetFreeCash(SaturatingAdd(GetFreeCash(), nCash)); }

void Account::RemoveFreeCash(std::int32_t nCash) { SetFreeCash(std::max(SaturatingSub(GetFreeCash(), nCash), 0)); }

std::int32_t Account::GetADS() const { return ReadIntAmount(m_strAD); }

void Account::AddADS() { EncodeAmountInto(m_strAD, SaturatingAdd(GetADS(), 1)); }

Ledger& ActiveLedger(Account& account) {
  // The reference points into the account's mode array, so it must not be kept across a rebuild of
  // that array.
  if (GameMode* mode = ModeInPlay(account)) return *mode;
  return account;
}

const Ledger& ActiveLedger(const Account& account) {
  if (const GameMode* mode = ModeInPlay(account)) return *mode;
  return account;
}

void AddMissingModes(Account& account, const GameTables& tables) {
  // Only a missing array counts, not empty slots in an existing one. A second call therefore
  // changes nothing and cannot reset earned gold to 20000.
  if (account.m_GameMode) return;
  MakeEmptyModeArrays(account);
  CreateModes(account, tables);
}

}  // namespace game
