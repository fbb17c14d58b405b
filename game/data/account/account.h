#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"
#include "game/data/account/enums.h"
#include "game/data/account/game_mode.h"
#include "game/data/account/ledger.h"
#include "game/data/account/records.h"
#include "game/data/tables/rows.h"

namespace game {

struct GameTables;

// The one player's persisted state. As a Ledger it holds the normal mode's
// play state; the fields below are the player's own and shared by every mode:
// name, both gem pools, the quest date, tutorial flag, item-store multipliers,
// options, language, counters, the current mode, the other modes' ledgers and
// the event flags. Fields without an operation are read and written directly.
class Account : public Ledger {
 public:
  // The zero state that a file reader fills in: everything 0, false or absent.
  Account() = default;

  // A new player: the creation defaults, the records filled from the tables,
  // and 20 mode ledgers with 20000 gold each. `systemLanguage` is the number
  // the platform reports for the device language, stored unchanged.
  static Account Create(const GameTables& tables, std::int32_t systemLanguage);

  void SetName(std::string strName) { m_strName = std::move(strName); }
  const Text& GetName() const { return m_strName; }

  void SetTutorial(bool bEnable) { m_bTutorial = bEnable; }
  bool CompletTutorial() const { return m_bTutorial; }
  bool IsTutorial() const { return !m_bTutorial; }

  // Stored as Base64 of the text; empty, "0", absent or undecodable text reads
  // back as "0".
  void SetLocation(std::string_view strLoc);
  std::string GetLocation() const;

  // The main gem pool; it never falls below 0 through RemoveCash.
  std::int32_t GetCash() const;
  void SetCash(std::int32_t nCash);
  void AddCash(std::int32_t nCash);
  void RemoveCash(std::int32_t nCash);

  // Free gems, the pool that play rewards go to; it never holds more than
  // 3000 and never falls below 0 through RemoveFreeCash.
  static constexpr std::int32_t MAX_FREE_CASH = 3000;
  std::int32_t GetFreeCash() const;
  void SetFreeCash(std::int32_t nCash);
  void AddFreeCash(std::int32_t nCash);
  void RemoveFreeCash(std::int32_t nCash);

  float GetProfitRate() const { return m_fProfitRate; }
  void SetProfitRate(float fRate) { m_fProfitRate = fRate; }
  float GetCarOffRate() const { return m_fCarOffRate; }
  void SetCarOffRate(float fRate) { m_fCarOffRate = fRate; }
  float GetOffineProfit() const { return m_fOfflineProfit; }
  void SetOffineProfit(float fRate) { m_fOfflineProfit = fRate; }

  // Rewarded adverts watched to the end.
  std::int32_t GetADS() const;
  void AddADS();

  Text m_strName;
  Text m_strCash;                      // encoded amount
  Text m_strFreeCash;                  // encoded amount
  engine::DateTime m_tAttendanceDate;  // kept in the file only
  engine::DateTime m_tQuestDate;
  std::int32_t m_nAttendanceCount = 0;  // kept in the file only
  Text m_strLoc;                        // Base64 of the location code
  bool m_bTutorial = false;
  bool m_bFirstAdsGem = false;
  float m_fProfitRate = 0.0F;
  float m_fCarOffRate = 0.0F;
  float m_fOfflineProfit = 0.0F;
  Text m_strdeviceUniqueIdentifier;
  std::int32_t m_nPlayCount = 0;
  // Counted down by one at every play-scene start, never below 0.
  static constexpr std::int32_t START_COUNT = 999;
  std::int32_t m_nCount = 0;
  Text m_strPur;  // encoded amount; nothing in the game changes it
  Text m_strAD;   // encoded amount, see GetADS
  bool m_bMusicOption = false;
  bool m_bSoundOption = false;
  std::int32_t m_eLanguageOption = 0;  // a SystemLanguage number
  GAME_MODE m_eGAME_MODE = GAME_MODE::e_NORMAL;
  RecordArray<GameMode> m_GameMode;  // indexed by the GAME_MODE value
  FlagArray m_bGameModeStart;        // kept in the file only
  IntArray m_nGameModeStart;         // kept in the file only
  IntArray m_nPrestigeCount;         // kept in the file only
  bool m_bChristmas = false;
  std::int32_t m_nChristmasEventCount = 0;  // kept in the file only
  bool m_bSpringEvent = false;
  bool m_bSummerEvent = false;
  bool m_bHalloWeenEvent = false;

  friend bool operator==(const Account&, const Account&) = default;
};

// The ledger of the mode being played: the account itself in the normal mode,
// else its GameMode record at the mode's index. Select it at the moment of
// use, as the mode can change between two uses.
Ledger& ActiveLedger(Account& account);
const Ledger& ActiveLedger(const Account& account);

// Files written before the game had modes lack the per-mode arrays. This gives
// such an account the 20 mode ledgers, with 20000 gold each as a new account
// gets them, and the flag and counter arrays; an account that has its mode
// ledgers is left as it is. Saving the repaired account is the caller's.
void AddMissingModes(Account& account, const GameTables& tables);

}  // namespace game
