#include "game/data/data_manager.h"

#include <algorithm>
#include <string_view>

#include "engine/engine.h"
#include "game/data/account/enums.h"

namespace game {
namespace {

// Experience needed to pass each level. Mostly powers of two, but level 10
// needs 8,192 and levels 20 and 21 need less than level 19: the game's own
// curve.
constexpr std::array<std::int64_t, Contents::MAX_LEVEL> kMaxExp{
    8,         16,         32,         64,         128,        256,         512,        1024,      2048,
    8192,      16384,      32768,      65536,      131072,     262144,      524288,     1048576,   2097152,
    4194304,   671992,     839964,     8388608,    16777216,   33554432,    67108864,   134217728, 268435456,
    536870912, 1073741824, 2147483648, 4294967296, 8589934592, 17179869184, 34359738368};

}  // namespace

// m_tables is declared first and so initialised first; both accounts are built from it. The live
// account and the save holder get separate objects, so play does not write into the saved one.
DataManager::DataManager(std::shared_ptr<const GameTables> tables, std::int32_t systemLanguage)
    : m_tables(std::move(tables)),
      m_Account(std::make_shared<Account>(Account::Create(*m_tables, systemLanguage))),
      m_SaveData(std::make_shared<Account>(Account::Create(*m_tables, systemLanguage))) {}

DataManager& DataManager::Of(const engine::Engine& engine) { return engine.GetServices().Get<DataManager>(); }

void DataManager::SetServerURL(std::string strURL) {
  // The requests add the path, slash included.
  while (strURL.ends_with('/')) strURL.pop_back();
  m_strServerURL = std::move(strURL);
}

bool DataManager::IsWebAddress(const std::string& strURL) {
  const auto after = [&strURL](std::string_view scheme) {
    return strURL.starts_with(scheme) && strURL.size() > scheme.size();
  };
  // No spaces or control characters either: the address goes to the system
  // as one argument, and a browser reads those as the start of another.
  const bool plain = std::none_of(strURL.begin(), strURL.end(),
                                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
  return plain && (after("http://") || after("https://"));
}

bool DataManager::SetSocialURL(std::string strURL) {
  if (!IsWebAddress(strURL)) return false;
  m_strSocialURL = std::move(strURL);
  return true;
}

// Until this runs the member table is all zeros, and GetMaxExp gives 0 for every level.
void DataManager::InitMaxExp() { m_nMaxExp = kMaxExp; }

std::int64_t DataManager::GetMaxExp(int nLevel) const {
  if (nLevel < 1 || nLevel > Contents::MAX_LEVEL) return 0;
  // Levels count from 1 and the array from 0: level 10 reads element 9, which is 8192.
  return m_nMaxExp[static_cast<std::size_t>(nLevel - 1)];
}

bool DataManager::IsKorean() const {
  return m_Account->m_eLanguageOption == static_cast<std::int32_t>(SystemLanguage::Korean);
}

std::string DataManager::GetText(int nID) const {
  const Text text = IsKorean() ? GetTextData().GetComment_kr(nID) : GetTextData().GetComment(nID);
  return text.value_or(std::string());
}

}  // namespace game
