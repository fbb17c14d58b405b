// The BinaryFormatter side of the save-file cross-check. Compiled by the test
// into an assembly named QuorvaneGame (version 0.0.0.0), with its classes in
// no namespace, as the game's are.
//
//   mono QuorvaneGame.exe write SCENARIO OUT   serialise the scenario's graph
//   mono QuorvaneGame.exe check SCENARIO IN    deserialise IN, compare it with
//                                              the scenario's graph, serialise
//                                              it again and compare the bytes
//
// Every string is interned, so equal strings are one object: our writer shares
// equal strings by value and the bytes can only agree if BinaryFormatter does too.
// nrbf_interop.cpp builds the same graphs; keep the two in step.

using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public enum GAME_MODE : int { e_NORMAL = 0, e_NIGHT = 1, e_SNOW = 6, e_XMAS = 7, e_MAX = 11 }
public enum SystemLanguage : int { English = 10, Korean = 23, Unknown = 40 }

[Serializable] public class Slot {
  public int m_nID;
  public bool m_bTrackCar;
  public int m_nBoxID;
  public bool m_bBox;
}

[Serializable] public class Car {
  public int m_nID;
  public bool m_bOpen;
  public long m_nPrice;
  public float m_fSpeed;
  public double m_dRatio;
}

[Serializable] public class Ledger {
  public string m_strGold;
  public string m_strProfit;
  public int m_nLevel;
  public DateTime m_tSaveTime;
  public Car[] m_Cars;
  public Slot[] m_ParkingZone;
}

[Serializable] public class Profile {
  public string m_strName;
  public string m_strGold;
  public string m_strCash;
  public int m_nLevel;
  public long m_nExp;
  public DateTime m_tAttendanceDate;
  public DateTime m_tQuestDate;
  public DateTime m_tSaveTime;
  public float m_fTurboTime;
  public string m_strLoc;
  public bool m_bTutorial;
  public Car[] m_Cars;
  public Slot[] m_ParkingZone;
  public int m_nParkZoneCount;
  public SystemLanguage m_eLanguageOption;
  public GAME_MODE m_eGAME_MODE;
  public Ledger[] m_GameMode;
  public bool[] m_bGameModeStart;
  public int[] m_nGameModeStart;
  public string m_strdeviceUniqueIdentifier;
  public bool m_bChristmas;
}

[Serializable] public class SaveData {
  public Profile m_Account;
}

public static class Program {
  // Kind bits of a stored date-time: 2 local, 3 local inside the repeated DST hour.
  const ulong Local = 2UL << 62;
  const ulong LocalAmbiguous = 3UL << 62;

  // A DateTime with exactly these 64 stored bits; the repeated-hour kind has
  // no public constructor.
  static DateTime Raw(ulong bits) {
    object boxed = new DateTime(0);
    FieldInfo field = typeof(DateTime).GetField("_dateData", BindingFlags.NonPublic | BindingFlags.Instance)
                      ?? typeof(DateTime).GetField("dateData", BindingFlags.NonPublic | BindingFlags.Instance);
    field.SetValue(boxed, bits);
    return (DateTime)boxed;
  }

  static ulong Bits(DateTime value) {
    FieldInfo field = typeof(DateTime).GetField("_dateData", BindingFlags.NonPublic | BindingFlags.Instance)
                      ?? typeof(DateTime).GetField("dateData", BindingFlags.NonPublic | BindingFlags.Instance);
    return (ulong)field.GetValue(value);
  }

  static string S(string text) { return text == null ? null : String.Intern(text); }

  static Car NewCar(int i) {
    return new Car { m_nID = 1001 + i, m_bOpen = i % 3 == 0, m_nPrice = (long)i * i * 1000000007L - 5,
                     m_fSpeed = 1.5f + i, m_dRatio = i / 4.0 };
  }

  static Slot NewSlot(int i) {
    return new Slot { m_nID = i % 4 == 0 ? 0 : 1000 + i, m_bTrackCar = i % 5 == 1, m_nBoxID = i * 3, m_bBox = i % 2 == 0 };
  }

  static Car[] Cars(int length, int[] filled) {
    var cars = new Car[length];
    foreach (int i in filled) cars[i] = NewCar(i);
    return cars;
  }

  static Slot[] Slots(int length) {
    var slots = new Slot[length];
    for (int i = 0; i < length; ++i) slots[i] = NewSlot(i);
    return slots;
  }

  static int[] Range(int from, int to) {
    var list = new List<int>();
    for (int i = from; i < to; ++i) list.Add(i);
    return list.ToArray();
  }

  // Unusual values: texts that repeat, null and non-ASCII texts, dates of every
  // kind, nulls inside arrays in runs of 1, 2, 33, 255 and 256, a record that
  // two array slots share, extreme numbers, a mode other than normal.
  static SaveData Full() {
    var p = new Profile();
    p.m_strName = S("Pl\u00e4yer \u2603 \uD83D\uDE97");
    p.m_strGold = S("MjAwMDA=");
    p.m_strCash = S("");
    p.m_nLevel = int.MinValue;
    p.m_nExp = long.MaxValue;
    p.m_tAttendanceDate = Raw(630822816000000000UL);
    p.m_tQuestDate = Raw(638400000000000000UL | Local);
    p.m_tSaveTime = Raw(638359000000000000UL | LocalAmbiguous);
    p.m_fTurboTime = -0.0f;
    p.m_strLoc = null;
    p.m_bTutorial = true;
    p.m_Cars = Cars(560, new int[] { 0, 1, 2, 3, 4, 6, 9, 265, 299, 556, 557 });
    p.m_ParkingZone = Slots(15);
    p.m_ParkingZone[7] = p.m_ParkingZone[3];
    p.m_ParkingZone[12] = null;
    p.m_nParkZoneCount = 15;
    p.m_eLanguageOption = SystemLanguage.Korean;
    p.m_eGAME_MODE = GAME_MODE.e_XMAS;
    p.m_GameMode = new Ledger[4];
    for (int m = 0; m < 4; ++m) {
      if (m == 1) continue;
      p.m_GameMode[m] = new Ledger { m_strGold = S(m == 2 ? "MjAwMDA=" : "NTAw"), m_strProfit = S("MA=="), m_nLevel = m + 1,
                                     m_tSaveTime = Raw((ulong)(m * 1000) | (m == 3 ? Local : 0UL)),
                                     m_Cars = Cars(5, new int[] { 0, m + 1 }), m_ParkingZone = Slots(2) };
    }
    p.m_bGameModeStart = new bool[20];
    p.m_nGameModeStart = new int[20];
    for (int i = 0; i < 20; ++i) {
      p.m_bGameModeStart[i] = i % 3 == 1;
      p.m_nGameModeStart[i] = i == 19 ? int.MaxValue : i * -7;
    }
    p.m_strdeviceUniqueIdentifier = S("MA==");
    p.m_bChristmas = true;
    return new SaveData { m_Account = p };
  }

  // What a first start looks like: empty texts, minimum dates, the leading
  // slots of long arrays filled and the rest empty.
  static SaveData Fresh() {
    var p = new Profile();
    p.m_strName = S("");
    p.m_strGold = S("");
    p.m_strCash = S("");
    p.m_nLevel = 1;
    p.m_tSaveTime = Raw(638400000000000000UL | Local);
    p.m_strLoc = S("a28=");
    p.m_Cars = Cars(100, Range(0, 34));
    p.m_ParkingZone = Slots(15);
    p.m_nParkZoneCount = 4;
    p.m_eLanguageOption = SystemLanguage.English;
    p.m_eGAME_MODE = GAME_MODE.e_NORMAL;
    p.m_GameMode = new Ledger[20];
    for (int m = 0; m < 20; ++m) {
      p.m_GameMode[m] = new Ledger { m_strGold = S("MjAwMDA="), m_strProfit = S("0"), m_nLevel = 1,
                                     m_Cars = Cars(100, Range(0, 34)), m_ParkingZone = Slots(15) };
    }
    p.m_bGameModeStart = new bool[20];
    p.m_nGameModeStart = new int[20];
    return new SaveData { m_Account = p };
  }

  static SaveData Build(string scenario) {
    if (scenario == "full") return Full();
    if (scenario == "fresh") return Fresh();
    throw new ArgumentException("unknown scenario " + scenario);
  }

  static byte[] Serialize(object graph) {
    var stream = new MemoryStream();
    new BinaryFormatter().Serialize(stream, graph);
    return stream.ToArray();
  }

  // Field by field; floating point and dates by their stored bits.
  static void Compare(object expected, object actual, string path, List<string> differences) {
    if (expected == null || actual == null) {
      if (expected != actual) differences.Add(path + ": expected " + (expected ?? "null") + ", read " + (actual ?? "null"));
      return;
    }
    Type type = expected.GetType();
    if (type != actual.GetType()) {
      differences.Add(path + ": expected a " + type + ", read a " + actual.GetType());
    } else if (type == typeof(float)) {
      if (BitConverter.ToInt32(BitConverter.GetBytes((float)expected), 0) != BitConverter.ToInt32(BitConverter.GetBytes((float)actual), 0))
        differences.Add(path + ": expected " + expected + ", read " + actual);
    } else if (type == typeof(double)) {
      if (BitConverter.DoubleToInt64Bits((double)expected) != BitConverter.DoubleToInt64Bits((double)actual))
        differences.Add(path + ": expected " + expected + ", read " + actual);
    } else if (type == typeof(DateTime)) {
      if (Bits((DateTime)expected) != Bits((DateTime)actual))
        differences.Add(path + ": expected bits " + Bits((DateTime)expected) + ", read " + Bits((DateTime)actual));
    } else if (type == typeof(string) || type.IsPrimitive || type.IsEnum) {
      if (!expected.Equals(actual)) differences.Add(path + ": expected " + expected + ", read " + actual);
    } else if (type.IsArray) {
      var e = (Array)expected;
      var a = (Array)actual;
      if (e.Length != a.Length) {
        differences.Add(path + ": expected length " + e.Length + ", read " + a.Length);
        return;
      }
      for (int i = 0; i < e.Length; ++i) Compare(e.GetValue(i), a.GetValue(i), path + "[" + i + "]", differences);
    } else {
      foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic))
        Compare(field.GetValue(expected), field.GetValue(actual), path + "." + field.Name, differences);
    }
  }

  static int Check(string scenario, string path) {
    byte[] ours = File.ReadAllBytes(path);
    object read = new BinaryFormatter().Deserialize(new MemoryStream(ours));
    var differences = new List<string>();
    Compare(Build(scenario), read, "SaveData", differences);
    foreach (string difference in differences) Console.Error.WriteLine(difference);
    if (differences.Count > 0) return 1;
    // A value-for-value read does not prove the layout (BinaryFormatter matches
    // members by name and widens types); writing the graph it read must give
    // back our bytes exactly.
    byte[] again = Serialize(read);
    int length = Math.Min(ours.Length, again.Length);
    for (int i = 0; i < length; ++i) {
      if (ours[i] != again[i]) {
        Console.Error.WriteLine("BinaryFormatter writes what it read differently from byte " + i);
        return 1;
      }
    }
    if (ours.Length != again.Length) {
      Console.Error.WriteLine("BinaryFormatter writes " + again.Length + " bytes for our " + ours.Length);
      return 1;
    }
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length != 3 || (args[0] != "write" && args[0] != "check")) {
      Console.Error.WriteLine("usage: QuorvaneGame.exe write|check SCENARIO FILE");
      return 2;
    }
    if (args[0] == "write") {
      File.WriteAllBytes(args[2], Serialize(Build(args[1])));
      return 0;
    }
    return Check(args[1], args[2]);
  }
}
