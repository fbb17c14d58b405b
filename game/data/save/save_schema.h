#pragma once

#include <string_view>

#include "game/data/account/account.h"
#include "game/data/account/game_mode.h"
#include "game/data/account/records.h"
#include "game/data/save/save_data.h"

namespace game {

// The stored layout of the saved classes: class names, and member names in
// their stored order with their kinds. This order is the save format; a
// visitor walks it to write, read or print a record, so the layout is stated
// once. `R` is the record type, const or not, as the visitor needs.
//
// A visitor offers: operator()(name, field) for the plain kinds (int, long,
// float, bool, date-time, text, record arrays, flag and int arrays, a nested
// record) and Enum(name, enumClass, field) for enumerations.
template <class T>
struct Schema;

template <>
struct Schema<Cars> {
  static constexpr std::string_view kClass = "Cars";
  template <class V, class R>
  static void Members(V& v, R& r) {
    v("m_nID", r.m_nID);
    v("m_bOpen", r.m_bOpen);
    v("m_nLevel", r.m_nLevel);
    v("m_nPrice", r.m_nPrice);
    v("m_nProfit", r.m_nProfit);
    v("m_nDiscount", r.m_nDiscount);
    v("m_nBuyCount", r.m_nBuyCount);
    v("m_fSpeed", r.m_fSpeed);
    v("m_fCorner", r.m_fCorner);
  }
};

template <>
struct Schema<Items> {
  static constexpr std::string_view kClass = "Items";
  template <class V, class R>
  static void Members(V& v, R& r) {
    v("m_nID", r.m_nID);
    v("m_bOwned", r.m_bOwned);
    v("m_bLocked", r.m_bLocked);
  }
};

// Achievements and daily quests share one layout under two class names.
template <class Quest>
struct QuestSchema {
  template <class V, class R>
  static void Members(V& v, R& r) {
    v("m_nID", r.m_nID);
    v("m_nCondition", r.m_nCondition);
    v("m_nCurCondition", r.m_nCurCondition);
    v("m_nReward", r.m_nReward);
    v("m_bAcquired", r.m_bAcquired);
  }
};

template <>
struct Schema<Achieve> : QuestSchema<Achieve> {
  static constexpr std::string_view kClass = "Achieve";
};

template <>
struct Schema<DailyQuest> : QuestSchema<DailyQuest> {
  static constexpr std::string_view kClass = "DailyQuest";
};

template <>
struct Schema<ParkingZone> {
  static constexpr std::string_view kClass = "ParkingZone";
  template <class V, class R>
  static void Members(V& v, R& r) {
    v("m_nID", r.m_nID);
    v("m_bTrackCar", r.m_bTrackCar);
    v("m_nBoxID", r.m_nBoxID);
    v("m_nBoxType", r.m_nBoxType);
    v("m_bBox", r.m_bBox);
  }
};

template <>
struct Schema<GameMode> {
  static constexpr std::string_view kClass = "GameMode";
  template <class V, class R>
  static void Members(V& v, R& r) {
    v("m_strGold", r.m_strGold);
    v("m_strProfit", r.m_strProfit);
    v("m_nLevel", r.m_nLevel);
    v("m_nExp", r.m_nExp);
    v("m_tRandomBoxTime", r.m_tRandomBoxTime);
    v("m_tAddCashTime", r.m_tAddCashTime);
    v("m_tAddGoldTime", r.m_tAddGoldTime);
    v("m_tAddTurboTime", r.m_tAddTurboTime);
    v("m_tFreeCarTime", r.m_tFreeCarTime);
    v("m_tSaveTime", r.m_tSaveTime);
    v("m_fTurboTime", r.m_fTurboTime);
    v("m_Items", r.m_Items);
    v("m_Cars", r.m_Cars);
    v("m_Achieve", r.m_Achieve);
    v("m_DailyQuest", r.m_DailyQuest);
    v("m_ParkingZone", r.m_ParkingZone);
    v("m_nParkZoneCount", r.m_nParkZoneCount);
    v("m_nTrackCount", r.m_nTrackCount);
    v("m_nRaceCar", r.m_nRaceCar);
    v("m_nMaxCarLevel", r.m_nMaxCarLevel);
  }
};

template <>
struct Schema<Account> {
  static constexpr std::string_view kClass = "Account";
  template <class V, class R>
  static void Members(V& v, R& r) {
    v("m_strName", r.m_strName);
    v("m_strGold", r.m_strGold);
    v("m_strProfit", r.m_strProfit);
    v("m_strCash", r.m_strCash);
    v("m_strFreeCash", r.m_strFreeCash);
    v("m_nLevel", r.m_nLevel);
    v("m_nExp", r.m_nExp);
    v("m_tAttendanceDate", r.m_tAttendanceDate);
    v("m_tQuestDate", r.m_tQuestDate);
    v("m_tRandomBoxTime", r.m_tRandomBoxTime);
    v("m_tAddCashTime", r.m_tAddCashTime);
    v("m_tAddGoldTime", r.m_tAddGoldTime);
    v("m_tAddTurboTime", r.m_tAddTurboTime);
    v("m_tFreeCarTime", r.m_tFreeCarTime);
    v("m_tSaveTime", r.m_tSaveTime);
    v("m_fTurboTime", r.m_fTurboTime);
    v("m_nAttendanceCount", r.m_nAttendanceCount);
    v("m_strLoc", r.m_strLoc);
    v("m_bTutorial", r.m_bTutorial);
    v("m_bFirstAdsGem", r.m_bFirstAdsGem);
    v("m_Items", r.m_Items);
    v("m_Cars", r.m_Cars);
    v("m_Achieve", r.m_Achieve);
    v("m_DailyQuest", r.m_DailyQuest);
    v("m_ParkingZone", r.m_ParkingZone);
    v("m_nParkZoneCount", r.m_nParkZoneCount);
    v("m_nTrackCount", r.m_nTrackCount);
    v("m_nRaceCar", r.m_nRaceCar);
    v("m_nMaxCarLevel", r.m_nMaxCarLevel);
    v("m_fProfitRate", r.m_fProfitRate);
    v("m_fCarOffRate", r.m_fCarOffRate);
    v("m_fOfflineProfit", r.m_fOfflineProfit);
    v("m_strdeviceUniqueIdentifier", r.m_strdeviceUniqueIdentifier);
    v("m_nPlayCount", r.m_nPlayCount);
    v("m_nCount", r.m_nCount);
    v("m_strPur", r.m_strPur);
    v("m_strAD", r.m_strAD);
    v("m_bMusicOption", r.m_bMusicOption);
    v("m_bSoundOption", r.m_bSoundOption);
    v.Enum("m_eLanguageOption", "SystemLanguage", r.m_eLanguageOption);
    v.Enum("m_eGAME_MODE", "GAME_MODE", r.m_eGAME_MODE);
    v("m_GameMode", r.m_GameMode);
    v("m_bGameModeStart", r.m_bGameModeStart);
    v("m_nGameModeStart", r.m_nGameModeStart);
    v("m_nPrestigeCount", r.m_nPrestigeCount);
    v("m_bChristmas", r.m_bChristmas);
    v("m_nChristmasEventCount", r.m_nChristmasEventCount);
    v("m_bSpringEvent", r.m_bSpringEvent);
    v("m_bSummerEvent", r.m_bSummerEvent);
    v("m_bHalloWeenEvent", r.m_bHalloWeenEvent);
  }
};

// The file's root holds the account. A file's account is a record of its own
// (not shared with the registry) until the game makes it the live one.
struct SavedRoot {
  Account m_Account;
};

// The same root for writing and printing: the account it is handed, not a
// copy. The schema below serves both, as it only names the member.
struct SavedRootView {
  const Account& m_Account;
};

template <>
struct Schema<SavedRoot> {
  static constexpr std::string_view kClass = "SaveData";
  template <class V, class R>
  static void Members(V& v, R& r) {
    v("m_Account", r.m_Account);
  }
};

}  // namespace game
