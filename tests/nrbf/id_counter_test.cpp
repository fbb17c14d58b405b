// BinaryFormatter's object ids have habits that the format description does
// not show. Each fixture below is the stream that Mono's BinaryFormatter wrote
// for the same classes (no namespace, assembly "QuorvaneGame"), annotated
// record by record; our writer must produce it byte for byte.
//
// The rule they pin: one counter, starting at 1, feeds the root, the
// libraries and every object. Looking up an object that already has an id
// still spends a number of the counter, unless it is the very object looked
// up last. Objects written in place (enumerations, other value types) take
// minus the next number and do not count as "looked up last".

#include <gtest/gtest.h>

#include "nrbf/writer.h"
#include "tests/nrbf/stream_builder.h"

namespace {

using namespace nrbf;
using namespace nrbf_test;

std::string WrittenHex(const Graph& graph) {
  const auto bytes = Write(graph);
  if (!bytes) return "write failed: " + bytes.GetError().Describe();
  return Hex(bytes.GetValue());
}

Ref Leaf(Graph& graph, std::int32_t n) {
  static const auto leaf = MakeLayout("Leaf", {{"n", Int32T()}});
  return graph.AddClass(leaf, {I32V(n)});
}

TEST(NrbfIdCounter, RepeatedStringSpendsAnIdUnlessItWasTheLastLookup) {
  Graph graph;
  // Four distinct nodes: equal texts are shared by value, as if interned.
  const Values texts = {graph.AddString("x"), graph.AddString("x"), graph.AddString("y"), graph.AddString("x"),
                        Leaf(graph, 1)};
  const auto info = MakeLayout("Strings", {{"a", TypeSpec::String()},
                                           {"b", TypeSpec::String()},
                                           {"c", TypeSpec::String()},
                                           {"d", TypeSpec::String()},
                                           {"l", ClassT("Leaf")}});
  graph.SetRoot(graph.AddClass(info, texts));

  const auto expected =
      Stream()
          .Header()
          .Library(2)
          .Class(1, "Strings", {StrM("a"), StrM("b"), StrM("c"), StrM("d"), ClassM("l", "Leaf", 2)}, 2)
          .String(3, "x")
          .Ref(3)  // "x" was the last lookup: no id spent
          .String(4, "y")
          .Ref(3)  // spends 5
          .Ref(6)
          .Class(6, "Leaf", {Int32M("n")}, 2)
          .I32(1)
          .End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

TEST(NrbfIdCounter, InPlaceValuesTakeNegativeIdsAndLeaveTheLastLookupAlone) {
  Graph graph;
  const auto info = MakeLayout("Values", {{"m1", ClassT("GAME_MODE")},
                                          {"a", TypeSpec::String()},
                                          {"m2", ClassT("GAME_MODE")},
                                          {"b", TypeSpec::String()},
                                          {"l", ClassT("Leaf")}});
  graph.SetRoot(graph.AddClass(info, {Enum(graph, "GAME_MODE", 7), graph.AddString("x"), Enum(graph, "GAME_MODE", 6),
                                      graph.AddString("x"), Leaf(graph, 2)}));

  const auto expected = Stream()
                            .Header()
                            .Library(2)
                            .Class(1, "Values",
                                   {ClassM("m1", "GAME_MODE", 2), StrM("a"), ClassM("m2", "GAME_MODE", 2), StrM("b"),
                                    ClassM("l", "Leaf", 2)},
                                   2)
                            .Class(-3, "GAME_MODE", {Int32M("value__")}, 2)
                            .I32(7)
                            .String(4, "x")
                            .ClassWithId(-5, -3)
                            .I32(6)
                            .Ref(4)  // the enum in between does not count: no id spent
                            .Ref(6)
                            .Class(6, "Leaf", {Int32M("n")}, 2)
                            .I32(2)
                            .End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

TEST(NrbfIdCounter, RepeatedObjectReferencesFollowTheSameRule) {
  Graph graph;
  const auto info = MakeLayout("Objects", {{"self", ClassT("Objects")},
                                           {"l1", ClassT("Leaf")},
                                           {"l2", ClassT("Leaf")},
                                           {"l3", ClassT("Leaf")},
                                           {"l4", ClassT("Leaf")}});
  const Ref first = Leaf(graph, 1);
  const Ref third = Leaf(graph, 3);
  const Ref self = NextRef(graph);
  const Ref root = graph.AddClass(info, {self, first, first, third, first});
  ASSERT_EQ(root, self);
  graph.SetRoot(root);

  const auto expected = Stream()
                            .Header()
                            .Library(2)
                            .Class(1, "Objects",
                                   {ClassM("self", "Objects", 2), ClassM("l1", "Leaf", 2), ClassM("l2", "Leaf", 2),
                                    ClassM("l3", "Leaf", 2), ClassM("l4", "Leaf", 2)},
                                   2)
                            .Ref(1)  // the library was looked up last: spends 3
                            .Ref(4)
                            .Ref(4)  // no id spent
                            .Ref(5)
                            .Ref(4)  // spends 6
                            .Class(4, "Leaf", {Int32M("n")}, 2)
                            .I32(1)
                            .ClassWithId(5, 4)
                            .I32(3)
                            .End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

TEST(NrbfIdCounter, ArrayElementsAreLookedUpLikeMembersAndPrimitiveArraysSpendNothing) {
  Graph graph;
  const Ref a = Leaf(graph, 1);
  const Ref b = Leaf(graph, 2);
  const Ref leaves = graph.AddArray(ClassT("Leaf"), {a, a, Null{}, b, a});
  const Ref numbers = graph.AddArray(Int32T(), {I32V(5)});
  const auto info =
      MakeLayout("Arrays", {{"n", TypeSpec::PrimitiveArray(PrimitiveType::Int32)}, {"arr", ClassT("Leaf[]")}});
  graph.SetRoot(graph.AddClass(info, {numbers, leaves}));

  const auto expected = Stream()
                            .Header()
                            .Library(2)
                            .Class(1, "Arrays", {PrimArrM("n", 8), ClassM("arr", "Leaf[]", 2)}, 2)
                            .Ref(3)
                            .Ref(4)
                            .PrimitiveArray(3, 1, 8)
                            .I32(5)
                            .ClassArray(4, 5, "Leaf", 2)
                            .Ref(5)
                            .Ref(5)  // no id spent
                            .Null()
                            .Ref(6)
                            .Ref(5)  // spends 7
                            .Class(5, "Leaf", {Int32M("n")}, 2)
                            .I32(1)
                            .ClassWithId(6, 5)
                            .I32(2)
                            .End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

TEST(NrbfIdCounter, EachLibraryTakesAnIdBeforeTheFirstRecordThatNamesIt) {
  const std::string other = "OtherLib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  Graph graph;
  const auto ext = MakeLayout("Ext", {{"q", Int32T()}}, other);
  const auto extEnum = MakeLayout("EXT_E", {{"value__", Int32T()}}, other);
  const auto info = MakeLayout("Root", {{"e", TypeSpec::Class("Ext", other)}, {"ee", TypeSpec::Class("EXT_E", other)}});
  graph.SetRoot(graph.AddClass(info, {graph.AddClass(ext, {I32V(9)}), graph.AddClass(extEnum, {I32V(1)}, true)}));

  // The class's own library first, then those of its member types in member order.
  const auto expected = Stream()
                            .Header()
                            .Library(2)
                            .Library(3, other)
                            .Class(1, "Root", {ClassM("e", "Ext", 3), ClassM("ee", "EXT_E", 3)}, 2)
                            .Ref(4)
                            .Class(-5, "EXT_E", {Int32M("value__")}, 3)
                            .I32(1)
                            .Class(4, "Ext", {Int32M("q")}, 3)
                            .I32(9)
                            .End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

}  // namespace
