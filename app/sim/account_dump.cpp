/*
 * Prints an account as labelled text lines in a fixed order. WriteAccountDump writes the name,
 * lets WriteLedger add the amounts and counters, then continues with the account's own fields and
 * ends with one line for each game mode slot.
 */
#include "app/sim/account_dump.h"

#include "game/data/account/account.h"

namespace sim {
namespace {

// A missing text prints as null without quotes, so it can be told from an empty text, which prints
// as two quotes.
std::string TextOrNull(const game::Text& text) { return text ? "\"" + *text + "\"" : "null"; }

// The prefix goes before every label, so a nested ledger could be told from the account's own,
// which is printed with an empty one.
void WriteLedger(const game::Ledger& ledger, const std::string& prefix, std::ostream& out) {
  out << prefix << "gold: " << ledger.GetGold() << '\n'
      << prefix << "profit: " << ledger.GetProfit() << '\n'
      << prefix << "m_nLevel: " << ledger.GetLevel() << '\n'
      << prefix << "m_nExp: " << ledger.GetExp() << '\n'
      << prefix << "m_tSaveTime: " << ledger.m_tSaveTime.ToString() << " kind "
      << static_cast<int>(ledger.m_tSaveTime.Kind()) << '\n'
      << prefix << "m_nParkZoneCount: " << ledger.GetParkZoneCount() << '\n'
      << prefix << "m_nTrackCount: " << ledger.GetTrackCount() << '\n'
      << prefix << "m_nRaceCar: " << ledger.GetRaceCar() << '\n'
      << prefix << "m_nMaxCarLevel: " << ledger.GetMaxCarLevel() << '\n';
}

}  // namespace

void WriteAccountDump(const game::Account& account, std::ostream& out) {
  out << "m_strName: " << TextOrNull(account.m_strName) << '\n';
  WriteLedger(account, "", out);
  out << "cash: " << account.GetCash() << '\n'
      << "freeCash: " << account.GetFreeCash() << '\n'
      << "m_bTutorial: " << (account.m_bTutorial ? "true" : "false") << '\n'
      << "m_strdeviceUniqueIdentifier: " << TextOrNull(account.m_strdeviceUniqueIdentifier) << '\n'
      << "m_nPlayCount: " << account.m_nPlayCount << '\n'
      << "m_nCount: " << account.m_nCount << '\n'
      << "m_eLanguageOption: " << static_cast<int>(account.m_eLanguageOption) << '\n'
      << "m_eGAME_MODE: " << static_cast<int>(account.m_eGAME_MODE) << '\n';
  // This return ends the dump, so any field that must always appear has to be printed above it.
  if (!account.m_GameMode) {
    out << "m_GameMode: null\n";
    return;
  }
  for (std::size_t mode = 0; mode < account.m_GameMode->size(); ++mode) {
    // An empty slot still gets a line, which keeps the indexes visible: a null second slot prints
    // as "m_GameMode[1].null". A filled slot shows only its gold.
    const auto& record = (*account.m_GameMode)[mode];
    const std::string prefix = "m_GameMode[" + std::to_string(mode) + "].";
    if (record) {
      out << prefix << "gold: " << record->GetGold() << '\n';
    } else {
      out << prefix << "null\n";
    }
  }
}

}  // namespace sim
