// BinaryFormatter's side of the save-file cross-check for the game's classes.
//
//   mono AccountCheck.exe check-new FILE      FILE is our first-start file: its values are
//                                             a new player's, and BinaryFormatter writes
//                                             the same bytes for the same graph
//   mono AccountCheck.exe write-unusual OUT   a save with unusual values (account_interop.cpp
//                                             checks them on our side; keep the two in step)
//   mono AccountCheck.exe write-older OUT     (built with OLDER_LAYOUT) a save of the layout
//                                             before the game had modes
//   mono AccountCheck.exe check-repaired FILE the older save after our play scene repaired it
//   mono AccountCheck.exe write-impossible OUT a save whose slots hold cars that the car table
//                                             does not hold, and more cars racing than places
//                                             (account_interop.cpp checks the game's repair)
//
// Every string is interned, so equal strings are one object, as our writer
// shares them by value.

using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public static class Program {
  static int failures = 0;

  static void Expect(bool ok, string what) {
    if (ok) return;
    Console.Error.WriteLine("mismatch: " + what);
    ++failures;
  }

  static FieldInfo DateBits() {
    return typeof(DateTime).GetField("_dateData", BindingFlags.NonPublic | BindingFlags.Instance)
           ?? typeof(DateTime).GetField("dateData", BindingFlags.NonPublic | BindingFlags.Instance);
  }
  // A DateTime with exactly these stored bits: the repeated-hour kind has no public constructor.
  static DateTime Raw(ulong bits) {
    object boxed = new DateTime(0);
    DateBits().SetValue(boxed, bits);
    return (DateTime)boxed;
  }
  static ulong Bits(DateTime value) { return (ulong)DateBits().GetValue(value); }
  static string S(string text) { return text == null ? null : String.Intern(text); }

  static byte[] Serialize(SaveData save) {
    using (var stream = new MemoryStream()) {
      new BinaryFormatter().Serialize(stream, save);
      return stream.ToArray();
    }
  }
  static SaveData Read(string path) {
    using (var stream = File.OpenRead(path)) return (SaveData)new BinaryFormatter().Deserialize(stream);
  }

  // Strings read from a file are distinct objects; interning makes equal ones
  // one object again before the graph is written back.
  static void Intern(object node) {
    if (node == null) return;
    if (node is Array) {
      foreach (object element in (Array)node) Intern(element);
      return;
    }
    Type type = node.GetType();
    if (type.IsPrimitive || type.IsEnum || type == typeof(DateTime) || type == typeof(string)) return;
    foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public)) {
      object value = field.GetValue(node);
      if (value is string) {
        field.SetValue(node, String.Intern((string)value));
      } else {
        Intern(value);
      }
    }
  }

  static void ExpectSameBytes(string path, SaveData save) {
    Intern(save);
    byte[] ours = File.ReadAllBytes(path);
    byte[] theirs = Serialize(save);
    int at = 0;
    while (at < ours.Length && at < theirs.Length && ours[at] == theirs[at]) ++at;
    Expect(ours.Length == theirs.Length && at == ours.Length,
           "BinaryFormatter writes other bytes for the same graph, from byte " + at + " (ours " + ours.Length +
           " bytes, theirs " + theirs.Length + ")");
  }

  static void CheckLedger(string where, string gold, int level, Items[] items, Cars[] cars, Achieve[] achieve,
                          DailyQuest[] daily, ParkingZone[] slots) {
    Expect(gold == "MjAwMDA=" || where == "Account", where + " gold " + gold);
    Expect(level == 1, where + " level");
    Expect(items.Length == 100 && items[12] != null && items[13] == null && items[99] == null, where + " items");
    Expect(!items[3].m_bLocked && items[4].m_bLocked && items[0].m_nID == 1001, where + " item locks");
    Expect(cars.Length == 100 && cars[33] != null && cars[34] == null, where + " cars");
    Expect(cars[0].m_bOpen && !cars[1].m_bOpen && cars[33].m_nID == 1034 && cars[0].m_nPrice > 0, where + " car rows");
    Expect(achieve.Length == 100 && achieve[10] != null && achieve[11] == null && achieve[0].m_nID == 1001, where + " achievements");
    Expect(daily.Length == 30 && daily[2] != null && daily[3] == null && daily[1].m_nID == 2002, where + " daily quests");
    Expect(slots.Length == 15 && Array.TrueForAll(slots, s => s != null && s.m_nID == 0), where + " slots");
  }

  static void CheckNew(string path) {
    SaveData save = Read(path);
    Account a = save.m_Account;
    Expect(a.m_strName == "" && a.m_strGold == "" && a.m_strProfit == "0" && a.m_strCash == "", "texts");
    Expect(a.m_strFreeCash == "MjU=", "25 free gems: " + a.m_strFreeCash);
    Expect(a.m_strLoc == null && a.m_strPur == "" && a.m_strAD == "", "location and counters");
    Expect(a.m_nCount == 999 && a.m_nPlayCount == 0, "play counts");
    Expect(a.m_bFirstAdsGem && !a.m_bTutorial && a.m_bMusicOption && a.m_bSoundOption, "flags");
    Expect(a.m_fProfitRate == 1f && a.m_fCarOffRate == 1f && a.m_fOfflineProfit == 1f, "multipliers");
    Expect(a.m_nParkZoneCount == 4 && a.m_nTrackCount == 2 && a.m_nRaceCar == 0 && a.m_nMaxCarLevel == 1, "lot");
    Expect(a.m_eLanguageOption == SystemLanguage.English && a.m_eGAME_MODE == GAME_MODE.e_NORMAL, "enumerations");
    Expect(a.m_strdeviceUniqueIdentifier == "interop-device", "identifier");
    DateTime saved = new DateTime(2026, 12, 24, 8, 30, 0, DateTimeKind.Local);
    Expect(a.m_tSaveTime.Kind == DateTimeKind.Local && a.m_tSaveTime.Ticks == saved.Ticks, "save time " + a.m_tSaveTime);
    Expect(Bits(a.m_tQuestDate) == 0 && Bits(a.m_tAttendanceDate) == 0 && Bits(a.m_tFreeCarTime) == 0, "minimum dates");
    CheckLedger("Account", a.m_strGold, a.m_nLevel, a.m_Items, a.m_Cars, a.m_Achieve, a.m_DailyQuest, a.m_ParkingZone);
#if !OLDER_LAYOUT
    Expect(a.m_GameMode.Length == 20 && a.m_bGameModeStart.Length == 20 && a.m_nPrestigeCount.Length == 20, "mode arrays");
    for (int i = 0; i < 20; ++i) {
      GameMode m = a.m_GameMode[i];
      CheckLedger("m_GameMode[" + i + "]", m.m_strGold, m.m_nLevel, m.m_Items, m.m_Cars, m.m_Achieve, m.m_DailyQuest,
                  m.m_ParkingZone);
      Expect(Bits(m.m_tSaveTime) == 0, "mode save time");
    }
#endif
    ExpectSameBytes(path, save);
  }

  static ParkingZone[] Slots() {
    var slots = new ParkingZone[15];
    for (int i = 0; i < 15; ++i) {
      slots[i] = new ParkingZone { m_nID = i % 3 == 0 ? 0 : 1000 + i, m_bTrackCar = i == 4, m_nBoxID = i == 7 ? 1003 : 0,
                                   m_nBoxType = i == 7 ? 2 : 0, m_bBox = i == 7 };
    }
    return slots;
  }

  static Items[] ItemsWithGaps() {
    var items = new Items[100];
    for (int i = 0; i < 13; ++i) items[i] = new Items { m_nID = 1001 + i, m_bOwned = i == 2, m_bLocked = i >= 4 };
    items[40] = new Items { m_nID = 1041, m_bOwned = true, m_bLocked = false };  // runs of 27 and 59 empty elements
    return items;
  }

  // A file the game can play has every car row; another may lack one.
  static Cars[] CarsWithGaps(bool playable) {
    var cars = new Cars[100];
    for (int i = 0; i < 34; ++i) {
      if (i == 10 && !playable) continue;  // one empty element in the middle
      cars[i] = new Cars { m_nID = 1001 + i, m_bOpen = i < 5, m_nLevel = i + 1, m_nPrice = 100L << i,
                           m_nProfit = 30L * (i + 1), m_nDiscount = 0, m_nBuyCount = i, m_fSpeed = 1.0f + i * 0.05f,
                           m_fCorner = 0.9f };
    }
    return cars;
  }

  static Achieve[] Achievements() {
    var list = new Achieve[100];
    for (int i = 0; i < 11; ++i) list[i] = new Achieve { m_nID = 1001 + i, m_nCondition = 3, m_nCurCondition = i % 4, m_nReward = 5 };
    return list;
  }

  static DailyQuest[] Daily() {
    var list = new DailyQuest[30];
    for (int i = 0; i < 3; ++i) list[i] = new DailyQuest { m_nID = 2001 + i, m_nCondition = 30, m_nCurCondition = 7, m_nReward = 5, m_bAcquired = i == 1 };
    return list;
  }

  static GameMode Mode(int index) {
    return new GameMode { m_strGold = S(index == 6 ? "MTIzNDU2Nzg5" : "MjAwMDA="), m_strProfit = S("0"), m_nLevel = 1 + index % 3,
                          m_nExp = index * 1000L, m_tSaveTime = Raw(638700000000000000UL + (ulong)index | (2UL << 62)),
                          m_fTurboTime = index * 0.5f, m_Items = ItemsWithGaps(), m_Cars = CarsWithGaps(true),
                          m_Achieve = Achievements(), m_DailyQuest = Daily(), m_ParkingZone = Slots(),
                          m_nParkZoneCount = 5, m_nTrackCount = 3, m_nRaceCar = 1, m_nMaxCarLevel = 7 };
  }

  static SaveData Unusual(bool playable) {
    var a = new Account();
    a.m_strName = null;
    a.m_strGold = S("OTAwMDAwMDAwMDAwMDAwMDAwMA==");
    a.m_strProfit = S("MTIzNA==");
    a.m_strCash = S("");
    a.m_strFreeCash = S("MzAwMA==");
    a.m_nLevel = 34;
    a.m_nExp = long.MaxValue;
    a.m_tAttendanceDate = Raw(630822816000000000UL | (1UL << 62));  // UTC
    a.m_tQuestDate = Raw(638700000000000000UL | (2UL << 62));       // local
    a.m_tSaveTime = Raw(638359020000000000UL | (3UL << 62));        // the repeated hour
    a.m_tAddGoldTime = Raw(3155378975999999999UL);                   // the last tick, unspecified
    a.m_fTurboTime = 123.456f;
    a.m_nAttendanceCount = -7;
    a.m_strLoc = S("S1I=");
    a.m_bTutorial = true;
    a.m_bFirstAdsGem = false;
    a.m_Items = ItemsWithGaps();
    a.m_Cars = CarsWithGaps(playable);
    a.m_Achieve = Achievements();
    a.m_DailyQuest = Daily();
    a.m_ParkingZone = Slots();
    a.m_nParkZoneCount = 15;
    a.m_nTrackCount = 10;
    a.m_nRaceCar = 1;
    a.m_nMaxCarLevel = 34;
    a.m_fProfitRate = 1.05f;
    a.m_fCarOffRate = 0.9f;
    a.m_fOfflineProfit = 1.2f;
    a.m_strdeviceUniqueIdentifier = S("d\u00e9vice-\uD55C\uAE00");
    a.m_nPlayCount = int.MaxValue;
    a.m_nCount = 0;
    a.m_strPur = S("MA==");
    a.m_strAD = S("NDI=");
    a.m_bMusicOption = false;
    a.m_bSoundOption = true;
    a.m_eLanguageOption = SystemLanguage.Korean;
    a.m_eGAME_MODE = GAME_MODE.e_SNOW;
#if !OLDER_LAYOUT
    a.m_GameMode = new GameMode[20];
    for (int i = 0; i < 20; ++i) {
      if (i != 3) a.m_GameMode[i] = Mode(i);  // one empty mode in the middle
    }
    a.m_bGameModeStart = new bool[20];
    a.m_bGameModeStart[7] = true;
    a.m_nGameModeStart = new int[20];
    a.m_nPrestigeCount = new int[20];
    a.m_nPrestigeCount[19] = -1;
    a.m_bChristmas = true;
    a.m_nChristmasEventCount = 2;
    a.m_bSpringEvent = false;
    a.m_bSummerEvent = true;
    a.m_bHalloWeenEvent = false;
#endif
    return new SaveData { m_Account = a };
  }

  // The unusual save with all its modes, played in the normal one, with three
  // cars on the track that the car table does not hold and a count of 15 cars
  // racing on 2 places; slot 4's car races too.
  static SaveData Impossible() {
    SaveData save = Unusual(true);
    Account a = save.m_Account;
#if !OLDER_LAYOUT
    a.m_GameMode[3] = Mode(3);
#endif
    a.m_eGAME_MODE = GAME_MODE.e_NORMAL;
    a.m_nTrackCount = 2;
    a.m_nRaceCar = 15;
    int[] cars = { 9999, 1035, -7 };
    for (int i = 0; i < cars.Length; ++i) {
      a.m_ParkingZone[i + 1].m_nID = cars[i];
      a.m_ParkingZone[i + 1].m_bTrackCar = true;
    }
    return save;
  }

  static void CheckRepaired(string path) {
#if !OLDER_LAYOUT
    SaveData save = Read(path);
    Account a = save.m_Account;
    Expect(a.m_GameMode != null && a.m_GameMode.Length == 20, "repaired modes");
    for (int i = 0; a.m_GameMode != null && i < 20; ++i) Expect(a.m_GameMode[i].m_strGold == "MjAwMDA=", "mode " + i + " gold");
    Expect(a.m_bGameModeStart.Length == 20 && a.m_nGameModeStart.Length == 20 && a.m_nPrestigeCount.Length == 20, "mode arrays");
    Expect(a.m_nPlayCount == 41, "the older file's own values stay: play count " + a.m_nPlayCount);
    ExpectSameBytes(path, save);
#endif
  }

  public static int Main(string[] args) {
    if (args.Length != 2) {
      Console.Error.WriteLine("usage: AccountCheck.exe check-new|write-unusual|write-older|check-repaired|write-impossible FILE");
      return 2;
    }
    switch (args[0]) {
      case "check-new": CheckNew(args[1]); break;
      case "write-unusual":
      case "write-older": {
        SaveData save = Unusual(args[0] == "write-older");
#if OLDER_LAYOUT
        save.m_Account.m_nPlayCount = 41;
        save.m_Account.m_eGAME_MODE = GAME_MODE.e_NORMAL;
#endif
        File.WriteAllBytes(args[1], Serialize(save));
        break;
      }
      case "check-repaired": CheckRepaired(args[1]); break;
      case "write-impossible": File.WriteAllBytes(args[1], Serialize(Impossible())); break;
      default: Console.Error.WriteLine("unknown command " + args[0]); return 2;
    }
    return failures == 0 ? 0 : 1;
  }
}
