// Our side of the save-file cross-check with Mono's BinaryFormatter
// (QuorvaneGame.cs builds the same graphs; keep the two in step).
//
//   nrbf_interop write SCENARIO OUT   write the scenario's graph with our writer
//   nrbf_interop check SCENARIO IN    IN is BinaryFormatter's file for the scenario:
//                                     our reader must read the scenario's graph
//                                     from it, and our writer must write exactly
//                                     its bytes, both for the graph we build and
//                                     for the graph we read

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "nrbf/dump.h"
#include "nrbf/reader.h"
#include "nrbf/writer.h"

namespace {

using namespace nrbf;

// The assembly name is written into the file along with the classes, so it has to match the C#
// side to the letter or the byte comparison fails.
const std::string kLib = "QuorvaneGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// A DateTime's raw bits hold the ticks in the low 62 bits and the kind in the top two: 2 is local
// time, and 3 is local time in the hour that repeats when daylight saving ends. These are combined
// with the ticks by a bitwise or.
constexpr std::uint64_t kLocal = std::uint64_t{2} << 62;
constexpr std::uint64_t kLocalAmbiguous = std::uint64_t{3} << 62;

TypeSpec Prim(PrimitiveType eType) { return TypeSpec::Primitive(eType); }
TypeSpec Cls(const char* pName) { return TypeSpec::Class(pName, kLib); }
std::shared_ptr<const ClassInfo> Layout(const char* pName, std::vector<MemberInfo> members) {
  return std::make_shared<const ClassInfo>(ClassInfo{pName, kLib, std::move(members)});
}
Primitive Date(std::uint64_t nBits) { return DateTime{nBits}; }

// Builds one graph piece by piece: the helpers add objects to m_graph and return references, which
// the caller places into larger objects until Finish sets the root. Finish moves the graph out, so
// a Scenario serves for one graph only.
class Scenario {
 public:
  // A null pointer becomes a null member, while "" becomes a real string object of length zero;
  // the file tells the two apart, and the scenarios use both.
  Value Text(const char* pText) { return pText == nullptr ? Value{Null{}} : Value{m_graph.AddString(pText)}; }

  // An enumeration is stored as an object with a single Int32 member. This is the only AddClass
  // call that sets the third argument.
  Value Enum(const std::shared_ptr<const ClassInfo>& info, std::int32_t nValue) {
    return m_graph.AddClass(info, {Primitive{nValue}}, true);
  }

  // The values follow from the index, so a car in the wrong place shows. Car 2 has ID 1003, is not
  // open, and has price 4 * 1000000007 - 5 = 4000000023, speed 3.5 and ratio 0.5. The product
  // starts from an int64, as it soon leaves the range of 32 bits; car 0 gives the negative price
  // -5.
  Ref NewCar(std::int32_t i) {
    return m_graph.AddClass(m_car, {Primitive{1001 + i}, Primitive{i % 3 == 0},
                                    Primitive{std::int64_t{i} * i * std::int64_t{1000000007} - 5},
                                    Primitive{1.5F + static_cast<float>(i)}, Primitive{i / 4.0}});
  }

  // Slot 6, for example, has ID 1006, a track car, box ID 18 and its box flag set. Every fourth
  // slot, starting with 0, has ID 0.
  Ref NewSlot(std::int32_t i) {
    return m_graph.AddClass(
        m_slot, {Primitive{i % 4 == 0 ? 0 : 1000 + i}, Primitive{i % 5 == 1}, Primitive{i * 3}, Primitive{i % 2 == 0}});
  }

  // Places not listed in `filled` stay null. Each index must be below nLength, since nothing
  // checks it, and every call makes new cars, so two arrays never share one.
  Ref Cars(std::size_t nLength, const std::vector<std::int32_t>& filled) {
    Values cars(nLength, Null{});
    for (const std::int32_t i : filled) cars[static_cast<std::size_t>(i)] = NewCar(i);
    return m_graph.AddArray(Cls("Car"), cars);
  }

  // Returns the values and not yet an array, so that Full can change single places before
  // SlotArray turns them into an object.
  Values Slots(std::int32_t nLength) {
    Values slots;
    for (std::int32_t i = 0; i < nLength; ++i) slots.emplace_back(NewSlot(i));
    return slots;
  }

  Ref SlotArray(const Values& slots) { return m_graph.AddArray(Cls("Slot"), slots); }

  Ref Ledger(const char* pGold, const char* pProfit, std::int32_t nLevel, std::uint64_t nSaveTime, Ref cars,
             Ref slots) {
    return m_graph.AddClass(m_ledger, {Text(pGold), Text(pProfit), Primitive{nLevel}, Date(nSaveTime), cars, slots});
  }

  // T has to be the C++ type that belongs to eType, because T decides what the Primitive holds and
  // eType what the array declares. The braces reject a narrowing conversion, so `make` must return
  // a value that fits T without loss. The length is always 20.
  template <class T, class Make>
  Ref Primitives(PrimitiveType eType, Make make) {
    Values values;
    for (std::int32_t i = 0; i < 20; ++i) values.emplace_back(Primitive{T{make(i)}});
    return m_graph.AddArray(Prim(eType), values);
  }

  // Same member order and values as Profile in QuorvaneGame.cs.
  struct Account {
    // The plain numbers and flags have no initial values, so a builder must set every field before
    // it calls Finish.
    Value name, gold, cash;
    std::int32_t nLevel;
    std::int64_t nExp;
    std::uint64_t nAttendance, nQuest, nSave;
    float fTurbo;
    Value loc;
    bool bTutorial;
    Value cars, slots;
    std::int32_t nParkZoneCount, nLanguage, nMode;
    Value modes, modeFlags, modeCounts, device;
    bool bChristmas;
  };

  // The values are matched to the members of m_profile by position alone, 21 to 21. A member added
  // or moved in one list must change in the same place in the other, in the struct above and in
  // the C# class.
  Graph Finish(const Account& a) {
    const Ref account = m_graph.AddClass(m_profile, {a.name,
                                                     a.gold,
                                                     a.cash,
                                                     Primitive{a.nLevel},
                                                     Primitive{a.nExp},
                                                     Date(a.nAttendance),
                                                     Date(a.nQuest),
                                                     Date(a.nSave),
                                                     Primitive{a.fTurbo},
                                                     a.loc,
                                                     Primitive{a.bTutorial},
                                                     a.cars,
                                                     a.slots,
                                                     Primitive{a.nParkZoneCount},
                                                     Enum(m_language, a.nLanguage),
                                                     Enum(m_mode, a.nMode),
                                                     a.modes,
                                                     a.modeFlags,
                                                     a.modeCounts,
                                                     a.device,
                                                     Primitive{a.bChristmas}});
    m_graph.SetRoot(m_graph.AddClass(Layout("SaveData", {{"m_Account", Cls("Profile")}}), {account}));
    // A member is not moved by a plain return, so the move is spelled out; it avoids copying the
    // whole graph and leaves this scenario spent.
    return std::move(m_graph);
  }

  Ref Modes(const Values& ledgers) { return m_graph.AddArray(Cls("Ledger"), ledgers); }

 private:
  Graph m_graph;
  // Members are initialised in the order they are declared, so these two must stay above the
  // layouts that copy them.
  const TypeSpec m_int = Prim(PrimitiveType::Int32);
  const TypeSpec m_bool = Prim(PrimitiveType::Boolean);
  const std::shared_ptr<const ClassInfo> m_car = Layout("Car", {{"m_nID", m_int},
                                                                {"m_bOpen", m_bool},
                                                                {"m_nPrice", Prim(PrimitiveType::Int64)},
                                                                {"m_fSpeed", Prim(PrimitiveType::Single)},
                                                                {"m_dRatio", Prim(PrimitiveType::Double)}});
  const std::shared_ptr<const ClassInfo> m_slot =
      Layout("Slot", {{"m_nID", m_int}, {"m_bTrackCar", m_bool}, {"m_nBoxID", m_int}, {"m_bBox", m_bool}});
  // A member that holds an array is declared with the array's type name, "Car[]", while the array
  // object itself is made with its element type, "Car".
  const std::shared_ptr<const ClassInfo> m_ledger = Layout("Ledger", {{"m_strGold", TypeSpec::String()},
                                                                      {"m_strProfit", TypeSpec::String()},
                                                                      {"m_nLevel", m_int},
                                                                      {"m_tSaveTime", Prim(PrimitiveType::DateTime)},
                                                                      {"m_Cars", Cls("Car[]")},
                                                                      {"m_ParkingZone", Cls("Slot[]")}});
  // value__ is the name .NET gives to the one instance field of every enumeration, and the file
  // contains it.
  const std::shared_ptr<const ClassInfo> m_language = Layout("SystemLanguage", {{"value__", m_int}});
  const std::shared_ptr<const ClassInfo> m_mode = Layout("GAME_MODE", {{"value__", m_int}});
  // The order of the members is the order in which they are written, so it is part of the format
  // being checked and not a matter of taste.
  const std::shared_ptr<const ClassInfo> m_profile =
      Layout("Profile", {{"m_strName", TypeSpec::String()},
                         {"m_strGold", TypeSpec::String()},
                         {"m_strCash", TypeSpec::String()},
                         {"m_nLevel", m_int},
                         {"m_nExp", Prim(PrimitiveType::Int64)},
                         {"m_tAttendanceDate", Prim(PrimitiveType::DateTime)},
                         {"m_tQuestDate", Prim(PrimitiveType::DateTime)},
                         {"m_tSaveTime", Prim(PrimitiveType::DateTime)},
                         {"m_fTurboTime", Prim(PrimitiveType::Single)},
                         {"m_strLoc", TypeSpec::String()},
                         {"m_bTutorial", m_bool},
                         {"m_Cars", Cls("Car[]")},
                         {"m_ParkingZone", Cls("Slot[]")},
                         {"m_nParkZoneCount", m_int},
                         {"m_eLanguageOption", Cls("SystemLanguage")},
                         {"m_eGAME_MODE", Cls("GAME_MODE")},
                         {"m_GameMode", Cls("Ledger[]")},
                         {"m_bGameModeStart", TypeSpec::PrimitiveArray(PrimitiveType::Boolean)},
                         {"m_nGameModeStart", TypeSpec::PrimitiveArray(PrimitiveType::Int32)},
                         {"m_strdeviceUniqueIdentifier", TypeSpec::String()},
                         {"m_bChristmas", m_bool}});
};

// Half open: Range(0, 34) gives 0 to 33, which is 34 places.
std::vector<std::int32_t> Range(std::int32_t nFrom, std::int32_t nTo) {
  std::vector<std::int32_t> values;
  for (std::int32_t i = nFrom; i < nTo; ++i) values.push_back(i);
  return values;
}

// Gathers the awkward cases in one graph: nulls among objects, a shared object, extreme numbers,
// three kinds of date, text beyond ASCII and long runs of nulls.
Graph Full() {
  Scenario s;
  Values ledgers(4, Null{});
  for (std::int32_t m = 0; m < 4; ++m) {
    if (m == 1) continue;
    // Ledger 1 stays null. Of the others, ledger 3 alone has a local save time, 3000 ticks with
    // the kind bits added, and its second car is at index 4, the last of the five places.
    ledgers[static_cast<std::size_t>(m)] = s.Ledger(m == 2 ? "MjAwMDA=" : "NTAw", "MA==", m + 1,
                                                    static_cast<std::uint64_t>(m * 1000) | (m == 3 ? kLocal : 0),
                                                    s.Cars(5, {0, m + 1}), s.SlotArray(s.Slots(2)));
  }
  Values slots = s.Slots(15);
  // Two places now refer to one object, which must be written once and referred to the second
  // time. The objects first made for places 7 and 12 are no longer reached from the root, so they
  // must not appear in the file.
  slots[7] = slots[3];
  slots[12] = Null{};
  Scenario::Account a;
  // Holds characters of two, three and four UTF-8 bytes: ten characters in 16 bytes, so a length
  // counted in characters would be wrong.
  a.name = s.Text("Pl\xC3\xA4yer \xE2\x98\x83 \xF0\x9F\x9A\x97");
  a.gold = s.Text("MjAwMDA=");
  a.cash = s.Text("");
  a.nLevel = std::numeric_limits<std::int32_t>::min();
  a.nExp = std::numeric_limits<std::int64_t>::max();
  // The three dates differ in kind: no kind bits, local, and local in a repeated hour.
  a.nAttendance = 630822816000000000ULL;
  a.nQuest = 638400000000000000ULL | kLocal;
  a.nSave = 638359000000000000ULL | kLocalAmbiguous;
  // Equal to 0.0F in a comparison but with the sign bit set, so the sign must survive as bits.
  a.fTurbo = -0.0F;
  a.loc = Null{};
  a.bTutorial = true;
  // The gaps are chosen for how runs of nulls are stored. A single null has its own record, a run
  // of up to 255 has a count of one byte, and a longer run a count of four. Place 5 is a single
  // null, 10 to 264 are exactly 255 nulls and 300 to 555 are 256, one on each side of the limit;
  // the array also ends in two nulls.
  a.cars = s.Cars(560, {0, 1, 2, 3, 4, 6, 9, 265, 299, 556, 557});
  a.slots = s.SlotArray(slots);
  a.nParkZoneCount = 15;
  a.nLanguage = 23;
  a.nMode = 7;
  a.modes = s.Modes(ledgers);
  a.modeFlags = s.Primitives<bool>(PrimitiveType::Boolean, [](std::int32_t i) { return i % 3 == 1; });
  // Runs 0, -7, -14 down to -126 at index 18, then ends with the largest Int32, so that both signs
  // and a limit are covered.
  a.modeCounts = s.Primitives<std::int32_t>(
      PrimitiveType::Int32, [](std::int32_t i) { return i == 19 ? std::numeric_limits<std::int32_t>::max() : i * -7; });
  a.device = s.Text("MA==");
  a.bChristmas = true;
  return s.Finish(a);
}

// The opposite of Full: regular and large, with nothing shared. Twenty ledgers and the account
// itself each get their own 34 cars and 15 slots, which makes 714 cars and 315 slots.
Graph Fresh() {
  Scenario s;
  Values ledgers;
  for (std::int32_t m = 0; m < 20; ++m) {
    ledgers.emplace_back(s.Ledger("MjAwMDA=", "0", 1, 0, s.Cars(100, Range(0, 34)), s.SlotArray(s.Slots(15))));
  }
  Scenario::Account a;
  a.name = s.Text("");
  a.gold = s.Text("");
  a.cash = s.Text("");
  a.nLevel = 1;
  a.nExp = 0;
  a.nAttendance = 0;
  a.nQuest = 0;
  a.nSave = 638400000000000000ULL | kLocal;
  a.fTurbo = 0.0F;
  a.loc = s.Text("a28=");
  a.bTutorial = false;
  a.cars = s.Cars(100, Range(0, 34));
  a.slots = s.SlotArray(s.Slots(15));
  a.nParkZoneCount = 4;
  a.nLanguage = 10;
  a.nMode = 0;
  a.modes = s.Modes(ledgers);
  a.modeFlags = s.Primitives<bool>(PrimitiveType::Boolean, [](std::int32_t) { return false; });
  a.modeCounts = s.Primitives<std::int32_t>(PrimitiveType::Int32, [](std::int32_t) { return 0; });
  // Null, whereas name, gold and cash above are empty strings; the two must not be written alike.
  a.device = Null{};
  a.bChristmas = false;
  return s.Finish(a);
}

// An unknown name gives no graph, which main answers with the usage text.
std::optional<Graph> Build(const std::string& strScenario) {
  if (strScenario == "full") return Full();
  if (strScenario == "fresh") return Fresh();
  return std::nullopt;
}

// Only a file that cannot be opened gives nullopt. An empty file gives an empty vector and is left
// for the reader to judge.
std::optional<std::vector<std::uint8_t>> ReadFile(const char* pPath) {
  std::ifstream file(pPath, std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string HexAround(const std::vector<std::uint8_t>& bytes, std::size_t nAt) {
  std::string strOut;
  // The offset is unsigned, so subtracting 16 near the start would wrap round to a huge number;
  // the window begins at 0 there instead. For offset 20 it covers 4 to 35, with byte 20 in
  // brackets. If the stream ends at the offset, only the bytes before it are shown and none is
  // marked.
  const std::size_t nFrom = nAt < 16 ? 0 : nAt - 16;
  for (std::size_t i = nFrom; i < bytes.size() && i < nAt + 16; ++i) {
    // The longest piece is four characters, such as "[ff]", plus the closing zero.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, i == nAt ? "[%02x]" : " %02x", bytes[i]);
    strOut += buffer;
  }
  return strOut;
}

// Reports where two streams part, with the bytes around it.
bool SameBytes(const char* pWhat, const std::vector<std::uint8_t>& ours, const std::vector<std::uint8_t>& theirs) {
  if (ours == theirs) return true;
  // Stops at the first difference, or at the end of the shorter stream if that one is the
  // beginning of the other.
  std::size_t nAt = 0;
  while (nAt < ours.size() && nAt < theirs.size() && ours[nAt] == theirs[nAt]) ++nAt;
  std::fprintf(stderr,
               "%s: bytes differ from offset %zu (ours %zu bytes, BinaryFormatter %zu)\n  ours:   %s\n  theirs: %s\n",
               pWhat, nAt, ours.size(), theirs.size(), HexAround(ours, nAt).c_str(), HexAround(theirs, nAt).c_str());
  return false;
}

// Returns the exit code for main. A file that can't be read or a graph that can't be written ends
// the check, but a difference in content does not, so that the byte comparisons still add their
// reports.
int Check(const Graph& expected, const std::vector<std::uint8_t>& theirs) {
  bool bOk = true;
  const auto read = Read(theirs);
  if (!read) {
    std::fprintf(stderr, "our reader refuses BinaryFormatter's file: %s\n", read.GetError().Describe().c_str());
    return 1;
  }
  // The graphs are compared as text, so a mismatch can be printed in the same form in which it was
  // found.
  if (Dump(read.GetValue()) != Dump(expected)) {
    std::fprintf(stderr, "our reader reads another graph than the scenario's\n--- read:\n%s--- expected:\n%s",
                 Dump(read.GetValue()).c_str(), Dump(expected).c_str());
    bOk = false;
  }
  const auto ours = Write(expected);
  // The graph we read is written as well as the one we built: the first shows whether the reader
  // lost something, the second tests the writer without the reader.
  const auto rewritten = Write(read.GetValue());
  if (!ours || !rewritten) {
    // Either result may be the failed one, so the error is taken from the first of the two that
    // holds one.
    std::fprintf(stderr, "our writer fails: %s\n", (ours ? rewritten : ours).GetError().Describe().c_str());
    return 1;
  }
  // SameBytes stands to the left of && so that it always runs and reports, even when bOk is
  // already false.
  bOk = SameBytes("the scenario written by us", ours.GetValue(), theirs) && bOk;
  bOk = SameBytes("BinaryFormatter's file read and written by us", rewritten.GetValue(), theirs) && bOk;
  return bOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // With a wrong number of arguments the command stays empty and no graph is built, so every
  // misuse ends in the one test below and argv is not read past its end.
  const std::string strCommand = argc == 4 ? argv[1] : "";
  const auto graph = argc == 4 ? Build(argv[2]) : std::nullopt;
  if ((strCommand != "write" && strCommand != "check") || !graph) {
    std::fprintf(stderr, "usage: %s write|check full|fresh FILE\n", argv[0]);
    return 2;
  }
  if (strCommand == "write") {
    const auto bytes = Write(*graph);
    if (!bytes) {
      std::fprintf(stderr, "%s\n", bytes.GetError().Describe().c_str());
      return 1;
    }
    // Binary mode matters on Windows, where text mode would turn each 0x0A byte into two. The
    // stream is a temporary, so the file is closed at the end of this statement, before main
    // returns.
    std::ofstream(argv[3], std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.GetValue().data()),
               static_cast<std::streamsize>(bytes.GetValue().size()));
    return 0;
  }
  const auto theirs = ReadFile(argv[3]);
  if (!theirs) {
    std::fprintf(stderr, "cannot read %s\n", argv[3]);
    return 1;
  }
  return Check(*graph, *theirs);
}
