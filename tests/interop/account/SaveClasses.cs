// The saved classes, declared as the game's file format has them: member
// names, kinds, order and array lengths. Compiled into an assembly named
// QuorvaneGame, version 0.0.0.0, classes in no namespace.

using System;

public enum GAME_MODE : int {
  e_NORMAL = 0, e_NIGHT = 1, e_RAIN = 2, e_DESERT = 3, e_FOREST = 4, e_SPACE = 5, e_SNOW = 6, e_XMAS = 7,
  e_SPRING = 8, e_SUMMER = 9, e_HALLOWEEN = 10, e_MAX = 11
}

public enum SystemLanguage : int {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
  Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
  Greek = 16, Hebrew = 17, Hungarian = 18, Hugarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21,
  Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28,
  Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35,
  Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39, Unknown = 40
}

[Serializable] public class Cars {
  public int m_nID;
  public bool m_bOpen;
  public int m_nLevel;
  public long m_nPrice;
  public long m_nProfit;
  public int m_nDiscount;
  public int m_nBuyCount;
  public float m_fSpeed;
  public float m_fCorner;
}

[Serializable] public class Items {
  public int m_nID;
  public bool m_bOwned;
  public bool m_bLocked;
}

[Serializable] public class Achieve {
  public int m_nID;
  public int m_nCondition;
  public int m_nCurCondition;
  public int m_nReward;
  public bool m_bAcquired;
}

[Serializable] public class DailyQuest {
  public int m_nID;
  public int m_nCondition;
  public int m_nCurCondition;
  public int m_nReward;
  public bool m_bAcquired;
}

[Serializable] public class ParkingZone {
  public int m_nID;
  public bool m_bTrackCar;
  public int m_nBoxID;
  public int m_nBoxType;
  public bool m_bBox;
}

[Serializable] public class GameMode {
  public string m_strGold;
  public string m_strProfit;
  public int m_nLevel;
  public long m_nExp;
  public DateTime m_tRandomBoxTime;
  public DateTime m_tAddCashTime;
  public DateTime m_tAddGoldTime;
  public DateTime m_tAddTurboTime;
  public DateTime m_tFreeCarTime;
  public DateTime m_tSaveTime;
  public float m_fTurboTime;
  public Items[] m_Items;
  public Cars[] m_Cars;
  public Achieve[] m_Achieve;
  public DailyQuest[] m_DailyQuest;
  public ParkingZone[] m_ParkingZone;
  public int m_nParkZoneCount;
  public int m_nTrackCount;
  public int m_nRaceCar;
  public int m_nMaxCarLevel;
}

[Serializable] public class Account {
  public string m_strName;
  public string m_strGold;
  public string m_strProfit;
  public string m_strCash;
  public string m_strFreeCash;
  public int m_nLevel;
  public long m_nExp;
  public DateTime m_tAttendanceDate;
  public DateTime m_tQuestDate;
  public DateTime m_tRandomBoxTime;
  public DateTime m_tAddCashTime;
  public DateTime m_tAddGoldTime;
  public DateTime m_tAddTurboTime;
  public DateTime m_tFreeCarTime;
  public DateTime m_tSaveTime;
  public float m_fTurboTime;
  public int m_nAttendanceCount;
  public string m_strLoc;
  public bool m_bTutorial;
  public bool m_bFirstAdsGem;
  public Items[] m_Items;
  public Cars[] m_Cars;
  public Achieve[] m_Achieve;
  public DailyQuest[] m_DailyQuest;
  public ParkingZone[] m_ParkingZone;
  public int m_nParkZoneCount;
  public int m_nTrackCount;
  public int m_nRaceCar;
  public int m_nMaxCarLevel;
  public float m_fProfitRate;
  public float m_fCarOffRate;
  public float m_fOfflineProfit;
  public string m_strdeviceUniqueIdentifier;
  public int m_nPlayCount;
  public int m_nCount;
  public string m_strPur;
  public string m_strAD;
  public bool m_bMusicOption;
  public bool m_bSoundOption;
  public SystemLanguage m_eLanguageOption;
  public GAME_MODE m_eGAME_MODE;
#if !OLDER_LAYOUT
  public GameMode[] m_GameMode;
  public bool[] m_bGameModeStart;
  public int[] m_nGameModeStart;
  public int[] m_nPrestigeCount;
  public bool m_bChristmas;
  public int m_nChristmasEventCount;
  public bool m_bSpringEvent;
  public bool m_bSummerEvent;
  public bool m_bHalloWeenEvent;
#endif
}

[Serializable] public class SaveData {
  public Account m_Account;
}
