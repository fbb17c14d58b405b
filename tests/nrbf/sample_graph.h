/*
 * Builds one large graph in memory, from the leaves up, for tests that need many features
 * together. Two local helpers make the arrays of records and of primitives, which then go into the
 * mode records, the account and last the holder that becomes the root. Each object is added before
 * the one that refers to it, because AddClass and AddArray take references to existing nodes. The
 * values are fixed, so each call builds the same graph.
 */
#pragma once

// A graph shaped like the game's save: a holder, an account with shared
// texts, null texts, dates of every kind, enumerations in place, arrays of
// records with null runs, arrays of flags and numbers, and records of modes
// that repeat the account's arrays.

#include <string>
#include <vector>

#include "nrbf/graph.h"
#include "tests/nrbf/stream_builder.h"

namespace nrbf_test {

inline nrbf::Graph SaveShapedGraph() {
  using namespace nrbf;
  Graph graph;
  const TypeSpec boolT = TypeSpec::Primitive(PrimitiveType::Boolean);
  const auto slot = MakeLayout("ParkingZone", {{"m_nID", Int32T()}, {"m_bTrackCar", boolT}, {"m_nBoxID", Int32T()}});
  const auto item = MakeLayout("Items", {{"m_nID", Int32T()}, {"m_bOwned", boolT}, {"m_bLocked", boolT}});
  // Makes an array of nLength slots with the first nFilled set and the rest null; nFilled must not
  // exceed nLength. For example, records(100, 13, true, 1001) gives ids 1001 to 1013 and then 87
  // nulls, with every other item owned from the first on and items locked from the fifth on.
  // bItems picks the layout and the array's element type together, as the two must agree.
  const auto records = [&](std::size_t nLength, std::size_t nFilled, bool bItems, std::int32_t nBase) {
    Values elements(nLength, Null{});
    for (std::size_t i = 0; i < nFilled; ++i) {
      const auto nId = nBase + static_cast<std::int32_t>(i);
      elements[i] = bItems ? graph.AddClass(item, {I32V(nId), Primitive{i % 2 == 0}, Primitive{i > 3}})
                           : graph.AddClass(slot, {I32V(nId), Primitive{false}, I32V(0)});
    }
    return graph.AddArray(ClassT(bItems ? "Items" : "ParkingZone"), elements);
  };
  // Meant for Boolean and Int32 only, since any type but Boolean gets Int32 values. With a length
  // of 20 the flags are true at 0, 3, 6 and so on up to 18, and the numbers run from 0 to 133 in
  // steps of 7.
  const auto primitives = [&](PrimitiveType eType, std::size_t nLength) {
    Values elements;
    for (std::size_t i = 0; i < nLength; ++i) {
      elements.emplace_back(eType == PrimitiveType::Boolean ? Primitive{i % 3 == 0}
                                                            : Primitive{static_cast<std::int32_t>(i * 7)});
    }
    return graph.AddArray(TypeSpec::Primitive(eType), elements);
  };
  const auto mode = MakeLayout("GameMode", {{"m_strGold", TypeSpec::String()},
                                            {"m_nLevel", Int32T()},
                                            {"m_tSaveTime", TypeSpec::Primitive(PrimitiveType::DateTime)},
                                            {"m_Items", ClassT("Items[]")},
                                            {"m_ParkingZone", ClassT("ParkingZone[]")}});
  Values modes;
  for (std::int32_t i = 0; i < 3; ++i) {
    // Each pass calls records again, so the modes hold arrays equal to the account's but made of
    // separate objects. Sharing one reference instead would leave far fewer records to write.
    modes.emplace_back(graph.AddClass(mode, {graph.AddString("MjAwMDA="), I32V(i + 1), Primitive{DateTime{}},
                                             records(100, 13, true, 1001), records(15, 15, false, 0)}));
  }
  // One node used for two members with another text between them, so its second lookup is a repeat
  // that does not directly follow the first.
  const Ref empty = graph.AddString("");
  const auto account = MakeLayout("Account", {{"m_strName", TypeSpec::String()},
                                              {"m_strGold", TypeSpec::String()},
                                              {"m_strCash", TypeSpec::String()},
                                              {"m_nExp", TypeSpec::Primitive(PrimitiveType::Int64)},
                                              {"m_tQuestDate", TypeSpec::Primitive(PrimitiveType::DateTime)},
                                              {"m_tSaveTime", TypeSpec::Primitive(PrimitiveType::DateTime)},
                                              {"m_tFreeCarTime", TypeSpec::Primitive(PrimitiveType::DateTime)},
                                              {"m_fTurboTime", TypeSpec::Primitive(PrimitiveType::Single)},
                                              {"m_strLoc", TypeSpec::String()},
                                              {"m_Items", ClassT("Items[]")},
                                              {"m_ParkingZone", ClassT("ParkingZone[]")},
                                              {"m_eLanguageOption", ClassT("SystemLanguage")},
                                              {"m_eGAME_MODE", ClassT("GAME_MODE")},
                                              {"m_GameMode", ClassT("GameMode[]")},
                                              {"m_bGameModeStart", TypeSpec::PrimitiveArray(PrimitiveType::Boolean)},
                                              {"m_nGameModeStart", TypeSpec::PrimitiveArray(PrimitiveType::Int32)},
                                              {"m_bChristmas", boolT}});
  // Values are matched to the layout by position, 17 of each, so a member added above needs its
  // value at the same place here. 1 << 40 needs more than 32 bits, and the dates cover a default
  // one, a local one and a local one in the ambiguous hour.
  const Ref accountRef = graph.AddClass(
      account, {empty, graph.AddString("MTIzNDU2Nzg5"), empty, Primitive{std::int64_t{1} << 40}, Primitive{DateTime{}},
                Primitive{DateTime::FromTicks(638400000000000000, DateTimeKind::Local)},
                Primitive{DateTime::FromTicks(638359000000000000, DateTimeKind::LocalAmbiguousDst)}, Primitive{12.75F},
                Null{}, records(100, 13, true, 1001), records(15, 15, false, 0), Enum(graph, "SystemLanguage", 23),
                Enum(graph, "GAME_MODE", 7), graph.AddArray(ClassT("GameMode"), modes),
                primitives(PrimitiveType::Boolean, 20), primitives(PrimitiveType::Int32, 20), Primitive{true}});
  graph.SetRoot(graph.AddClass(MakeLayout("SaveData", {{"m_Account", ClassT("Account")}}), {accountRef}));
  return graph;
}

}  // namespace nrbf_test
