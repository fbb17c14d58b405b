// Writes the seed corpus of nrbf_reader_fuzz: small graphs that together use
// every record the writer makes, so that the fuzzer starts from valid streams.
//   nrbf_seed_corpus OUT_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "nrbf/writer.h"

namespace {

using namespace nrbf;

// Layout's default library, and also the one passed to TypeSpec::Class for members and array
// elements, so a class and the places that refer to it carry the same string.
const std::string kLibrary = "QuorvaneGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The order of members is a contract: AddClass is given bare values without names, so each caller
// must list them in this order. Objects of one class share a single returned pointer, as the four
// ParkingZone records and both Nodes do, since two layouts under one class name would make the
// graph unwritable.
std::shared_ptr<const ClassInfo> Layout(std::string strName, std::vector<MemberInfo> members,
                                        std::string strLibrary = kLibrary) {
  return std::make_shared<const ClassInfo>(ClassInfo{std::move(strName), std::move(strLibrary), std::move(members)});
}

// An enumeration is stored as a class whose only member, value__, holds the number. The closing
// true is passed just here and for the Point in ShapesAndCycles, both value types in .NET.
Value Enum(Graph& graph, std::int32_t nValue) {
  // Static, so the layout is built on the first call and every later call reuses the same object.
  static const auto info = Layout("GAME_MODE", {{"value__", TypeSpec::Primitive(PrimitiveType::Int32)}});
  return graph.AddClass(info, {Primitive{nValue}}, true);
}

// The shape of a save: a holder, an account with texts, dates, an enumeration,
// arrays of records with null runs and arrays of flags and numbers.
Graph SaveShaped() {
  Graph graph;
  const auto slot = Layout("ParkingZone", {{"m_nID", TypeSpec::Primitive(PrimitiveType::Int32)},
                                           {"m_bTrackCar", TypeSpec::Primitive(PrimitiveType::Boolean)}});
  // Twenty elements, of which the loop fills 0 to 3 with IDs 1001 to 1004; elements 4 to 19 stay
  // null and form one run of 16. Only the record with i == 2, ID 1003, has its flag set.
  Values slots(20, Null{});
  for (std::int32_t i = 0; i < 4; ++i) {
    slots[static_cast<std::size_t>(i)] = graph.AddClass(slot, {Primitive{1001 + i}, Primitive{i == 2}});
  }
  const Ref slotArray = graph.AddArray(TypeSpec::Class("ParkingZone", kLibrary), slots);
  const Ref flags =
      graph.AddArray(TypeSpec::Primitive(PrimitiveType::Boolean), {Primitive{true}, Primitive{false}, Primitive{true}});
  const Ref numbers =
      graph.AddArray(TypeSpec::Primitive(PrimitiveType::Int32), {Primitive{std::int32_t{7}}, Primitive{-1}});
  // One string node stands in two members, m_strName and m_strCash, so the graph holds a shared
  // reference as well as strings used once.
  const Ref empty = graph.AddString("");
  const auto account = Layout("Account", {{"m_strName", TypeSpec::String()},
                                          {"m_strGold", TypeSpec::String()},
                                          {"m_strCash", TypeSpec::String()},
                                          {"m_nLevel", TypeSpec::Primitive(PrimitiveType::Int32)},
                                          {"m_nExp", TypeSpec::Primitive(PrimitiveType::Int64)},
                                          {"m_tSaveTime", TypeSpec::Primitive(PrimitiveType::DateTime)},
                                          {"m_fTurboTime", TypeSpec::Primitive(PrimitiveType::Single)},
                                          {"m_eGAME_MODE", TypeSpec::Class("GAME_MODE", kLibrary)},
                                          {"m_ParkingZone", TypeSpec::Class("ParkingZone[]", kLibrary)},
                                          {"m_bGameModeStart", TypeSpec::PrimitiveArray(PrimitiveType::Boolean)},
                                          {"m_nGameModeStart", TypeSpec::PrimitiveArray(PrimitiveType::Int32)},
                                          {"m_strLoc", TypeSpec::String()}});
  // Twelve values for the twelve members above, in the same order; the closing Null is m_strLoc.
  // Arrays are added beforehand because a member can hold only a Ref to them. The braces evaluate
  // left to right, so the gold string and then the enumeration enter the graph before the account
  // itself.
  const Ref accountRef = graph.AddClass(
      account, {empty, graph.AddString("MjAwMDA="), empty, Primitive{std::int32_t{3}}, Primitive{std::int64_t{12345}},
                Primitive{DateTime::FromTicks(638400000000000000, DateTimeKind::Local)}, Primitive{1.5F},
                Enum(graph, 7), slotArray, flags, numbers, Null{}});
  const auto holder = Layout("SaveData", {{"m_Account", TypeSpec::Class("Account", kLibrary)}});
  graph.SetRoot(graph.AddClass(holder, {accountRef}));
  return graph;
}

// Every primitive type, members of kind Object holding primitives, strings and
// arrays, and the single-rank object and string arrays.
Graph EveryPrimitive() {
  Graph graph;
  // The integers are picked to need their own type: 200 does not fit a signed byte, 60000 and
  // -70000 do not fit Int16, 4000000000 and -5000000000 do not fit Int32, and the UInt64 lies
  // above the largest Int64. Likewise -1e300 is out of range for a float. The decimal is made
  // through the graph, which must therefore exist first.
  const std::vector<Primitive> values = {true,
                                         std::uint8_t{200},
                                         std::int8_t{-5},
                                         std::int16_t{-300},
                                         std::uint16_t{60000},
                                         std::int32_t{-70000},
                                         std::uint32_t{4000000000},
                                         std::int64_t{-5000000000},
                                         std::uint64_t{18000000000000000000ULL},
                                         0.25F,
                                         -1e300,
                                         Char{U'\u00E9'},
                                         DateTime::FromTicks(1, DateTimeKind::LocalAmbiguousDst),
                                         TimeSpan{-10},
                                         graph.AddDecimal("-12.50")};
  // Not const like Layout's result, because the members are appended below. Each push to members
  // needs its matching push to memberValues, or the values after it would fall under the wrong
  // member.
  auto info = std::make_shared<ClassInfo>(ClassInfo{"Everything", kLibrary, {}});
  Values memberValues;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The declared type is taken from the value, so the two cannot disagree; the names run from p0
    // to p14.
    info->members.push_back({"p" + std::to_string(i), TypeSpec::Primitive(values[i].GetType())});
    memberValues.push_back(values[i]);
  }
  // Declared as Object, so the layout does not say that the value is an Int32; that has to be
  // stored with the value.
  info->members.push_back({"boxed", TypeSpec::Object()});
  memberValues.push_back(Primitive{std::int32_t{5}});
  info->members.push_back({"objects", TypeSpec::ObjectArray()});
  // Ends in a run of three nulls, while the string array below has a single null between two
  // texts.
  memberValues.push_back(
      graph.AddArray(TypeSpec::Object(), {Primitive{std::int64_t{1}}, graph.AddString("x"), Null{}, Null{}, Null{}}));
  info->members.push_back({"texts", TypeSpec::StringArray()});
  memberValues.push_back(graph.AddArray(TypeSpec::String(), {graph.AddString("x"), Null{}, graph.AddString("y")}));
  graph.SetRoot(graph.AddClass(info, memberValues));
  return graph;
}

// Arrays of other shapes, a system class and a cycle between two objects.
Graph ShapesAndCycles() {
  Graph graph;
  // Two rows of three with lower bounds 1 and -1, so the indices run 1 to 2 and -1 to 1. The
  // element loop's 6 is the product of these lengths and must change with them.
  const std::int32_t gridLengths[] = {2, 3};
  const std::int32_t gridBounds[] = {1, -1};
  Values gridElements;
  for (int i = 0; i < 6; ++i) gridElements.emplace_back(Primitive{i * 0.5});
  const Ref gridRef = graph.AddArray(ArrayShape::RectangularOffset, gridLengths, gridBounds,
                                     TypeSpec::Primitive(PrimitiveType::Double), gridElements);
  const Ref inner = graph.AddArray(TypeSpec::Primitive(PrimitiveType::Byte), {Primitive{std::uint8_t{9}}});
  const std::int32_t jaggedLength[] = {2};
  const Ref jaggedRef = graph.AddArray(ArrayShape::Jagged, jaggedLength, {},
                                       TypeSpec::PrimitiveArray(PrimitiveType::Byte), {inner, Null{}});
  const auto point = Layout("System.Drawing.Point", {{"x", TypeSpec::Primitive(PrimitiveType::Int32)}}, "");
  const auto node = Layout("Node", {{"next", TypeSpec::Class("Node", kLibrary)},
                                    {"grid", TypeSpec::Object()},
                                    {"jagged", TypeSpec::Object()},
                                    {"where", TypeSpec::SystemClass("System.Drawing.Point")}});
  // Nodes cannot be changed once added: first names second by the index it will get, past first and where.
  const Ref secondAhead{static_cast<std::uint32_t>(graph.GetNodeCount()) + 2};
  // With n nodes in the graph, first becomes n, where n + 1 and second n + 2, the index named
  // ahead. Adding another node between these calls would shift second.
  const Ref first = graph.AddClass(node, {secondAhead, gridRef, jaggedRef, Null{}});
  const Ref where = graph.AddClass(point, {Primitive{std::int32_t{4}}}, true);
  const Ref second = graph.AddClass(node, {first, Null{}, Null{}, where});
  // Without this check a shifted index would make first point at some other node, and the seed
  // would lose its cycle unnoticed.
  if (second != secondAhead) throw std::logic_error("the cycle's far end is not where it was named");
  // The root is first, not the node added last: where is reached only through first's link to
  // second.
  graph.SetRoot(first);
  return graph;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // Creates missing parent directories too, and accepts a directory that already exists.
  std::filesystem::create_directories(dir);
  // The builders are stored uncalled and run one at a time in the loop, so when one seed fails,
  // those before it are already on disk.
  const std::vector<std::pair<const char*, std::function<Graph()>>> seeds = {
      {"save_shaped.bin", SaveShaped},
      {"every_primitive.bin", EveryPrimitive},
      {"shapes_and_cycles.bin", ShapesAndCycles}};
  for (const auto& [pName, build] : seeds) {
    const auto bytes = Write(build());
    if (!bytes) {
      std::fprintf(stderr, "%s: %s\n", pName, bytes.GetError().Describe().c_str());
      return 1;
    }
    // Binary mode keeps Windows from expanding newline bytes inside the stream. The temporary
    // closes the file at the end of the statement, and an existing seed of that name is replaced.
    std::ofstream(dir / pName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.GetValue().data()),
               static_cast<std::streamsize>(bytes.GetValue().size()));
  }
  return 0;
}
