/*
 * Checks the reader from two sides: against streams put together by hand, record by record, and
 * against the project's own writer. A hand-built stream goes through ReadOk into a graph, and the
 * test then follows members from the root with Find, GetClass, GetString and GetArray. The
 * round-trip tests start from a graph built in memory and let ExpectRoundTrip write it, read it
 * back and compare. A read error does not end a test, which goes on with an empty graph, so
 * several tests first assert that the root's layout or the array is there.
 */
#include "nrbf/reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "nrbf/dump.h"
#include "nrbf/writer.h"
#include "tests/nrbf/sample_graph.h"
#include "tests/nrbf/stream_builder.h"

namespace {

using namespace nrbf;
using namespace nrbf_test;

// Reports with ADD_FAILURE because gtest's fatal ASSERT macros work only in functions that return
// void. The test is marked as failed and the caller still gets a graph it can query.
Graph ReadOk(const std::vector<std::uint8_t>& bytes) {
  auto graph = Read(bytes);
  if (!graph) {
    ADD_FAILURE() << graph.GetError().Describe();
    return Graph{};
  }
  return std::move(graph).GetValue();
}

// The root as a class object; one without a layout when it is none.
ClassObject RootObject(const Graph& graph) { return graph.GetClass(graph.GetRoot()).value_or(ClassObject{}); }

// Reading our own output gives the graph we wrote, and writing that again
// gives the same bytes.
void ExpectRoundTrip(const Graph& graph) {
  const auto bytes = Write(graph);
  ASSERT_TRUE(bytes) << bytes.GetError().Describe();
  const Graph back = ReadOk(bytes.GetValue());
  EXPECT_EQ(Dump(back), Dump(graph));
  // Equal dumps compare content. Equal bytes also pin the order of records and their ids, which
  // the writer has to arrive at again from the graph that was read.
  const auto again = Write(back);
  ASSERT_TRUE(again) << again.GetError().Describe();
  EXPECT_EQ(Hex(again.GetValue()), Hex(bytes.GetValue()));
}

TEST(NrbfRoundTrip, SaveShapedGraph) { ExpectRoundTrip(SaveShapedGraph()); }

TEST(NrbfRoundTrip, EveryPrimitiveBoxedAndUnboxed) {
  Graph graph;
  // Values are picked so that a wrong width or sign shows: 200 does not fit a signed byte, 60000 a
  // signed 16-bit number, 4000000000 a signed 32-bit one, and 18000000000000000000 is above the
  // Int64 maximum of about 9.22e18. The euro sign takes three bytes in UTF-8. The decimal is 2^96
  // - 1, the largest that .NET can hold, and is the one value that has to be made through the
  // graph.
  const std::vector<Primitive> values = {true,
                                         std::uint8_t{200},
                                         std::int8_t{-5},
                                         std::int16_t{-300},
                                         std::uint16_t{60000},
                                         std::int32_t{-70000},
                                         std::uint32_t{4000000000},
                                         std::int64_t{-5000000000},
                                         std::uint64_t{18000000000000000000ULL},
                                         0.1F,
                                         -1e300,
                                         Char{U'\u20AC'},
                                         DateTime::FromTicks(7, DateTimeKind::LocalAmbiguousDst),
                                         TimeSpan{-10},
                                         graph.AddDecimal("79228162514264337593543950335")};
  // Built by hand and not with MakeLayout because the members come from a loop. Members and
  // memberValues must grow in step, since values are matched to members by position.
  auto info = std::make_shared<ClassInfo>(ClassInfo{"Everything", kLib, {}});
  Values memberValues;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each value is stored twice: under "p" with its own primitive type, where the bare value is
    // enough, and under "o" as an object, where the value must carry its type. The 15 values thus
    // give 30 members, in the order p0, o0, p1, o1 and so on.
    info->members.push_back({"p" + std::to_string(i), TypeSpec::Primitive(values[i].GetType())});
    info->members.push_back({"o" + std::to_string(i), TypeSpec::Object()});
    memberValues.insert(memberValues.end(), {values[i], values[i]});
  }
  graph.SetRoot(graph.AddClass(info, memberValues));
  ExpectRoundTrip(graph);
}

TEST(NrbfRoundTrip, ArraysOfEveryShapeSystemClassesAndCycles) {
  Graph graph;
  // A 2 by 3 grid whose indexes start at 1 and -1. The element list is flat, so it must hold 2 * 3
  // = 6 values, here 0.0 to 2.5 in steps of 0.5.
  const std::int32_t gridLengths[] = {2, 3};
  const std::int32_t gridBounds[] = {1, -1};
  Values gridElements;
  for (int i = 0; i < 6; ++i) gridElements.emplace_back(Primitive{i * 0.5});
  const Ref bytes = graph.AddArray(TypeSpec::Primitive(PrimitiveType::Byte), {Primitive{std::uint8_t{9}}});
  const Ref texts = graph.AddArray(TypeSpec::String(), {graph.AddString("a"), Null{}, Null{}, graph.AddString("a")});
  const auto node = MakeLayout("Node", {{"next", ClassT("Node")},
                                        {"grid", TypeSpec::Object()},
                                        {"jagged", TypeSpec::Object()},
                                        {"texts", TypeSpec::StringArray()},
                                        {"where", TypeSpec::SystemClass("System.Drawing.Point")}});
  const auto point = MakeLayout("System.Drawing.Point", {{"x", Int32T()}, {"y", Int32T()}}, "");
  const Ref grid = graph.AddArray(ArrayShape::RectangularOffset, gridLengths, gridBounds,
                                  TypeSpec::Primitive(PrimitiveType::Double), gridElements);
  const std::int32_t jaggedLength[] = {3};
  // The same byte array stands on both sides of a null, so the round trip must keep it as one
  // shared object.
  const Ref jagged = graph.AddArray(ArrayShape::Jagged, jaggedLength, {}, TypeSpec::PrimitiveArray(PrimitiveType::Byte),
                                    {bytes, Null{}, bytes});
  // first <-> second: first names second ahead, past itself and the point.
  const Ref secondAhead = NextRef(graph, 2);
  const Ref first = graph.AddClass(node, {secondAhead, grid, jagged, texts, Null{}});
  const Ref second =
      graph.AddClass(node, {first, Null{}, Null{}, Null{}, graph.AddClass(point, {I32V(3), I32V(-4)}, true)});
  // NextRef only predicts a position. Two nodes may be added between that call and second: first,
  // and the point, which is added while second's argument list is built. One more node in between
  // would make first name the wrong object, and this assertion stops the test before that graph is
  // used.
  ASSERT_EQ(second, secondAhead);
  graph.SetRoot(first);
  ExpectRoundTrip(graph);
}

// Objects in any order: a record defined before anything refers to it, one
// referred to before it is defined, and a string referred to by id.
TEST(NrbfReader, ResolvesForwardAndBackwardReferences) {
  const auto stream = Stream()
                          .Header()
                          .Library(2)
                          .Class(5, "Leaf", {Int32M("n")}, 2)
                          .I32(50)
                          .Class(1, "Root", {ClassM("a", "Leaf", 2), ClassM("b", "Leaf", 2), StrM("s"), StrM("t")}, 2)
                          .Ref(5)
                          .Ref(7)
                          .String(8, "hi")
                          .Ref(8)
                          .ClassWithId(7, 5)
                          .I32(70)
                          .End();
  const Graph graph = ReadOk(stream.Bytes());
  const ClassObject root = RootObject(graph);
  ASSERT_NE(root.info, nullptr);
  // Leaf is the first object in the stream, so this also shows that the root is found by its id
  // and not by its place.
  EXPECT_EQ(root.info->strName, "Root");
  const auto a = graph.GetClass(*root.Find("a"));
  const auto b = graph.GetClass(*root.Find("b"));
  ASSERT_TRUE(a && b);
  // Member a names id 5, defined before the root record; b names id 7, whose record comes after
  // it.
  EXPECT_EQ(a->Find("n")->Get<std::int32_t>(), 50);
  EXPECT_EQ(b->Find("n")->Get<std::int32_t>(), 70);
  EXPECT_EQ(a->info, b->info);  // ClassWithId shares the layout
  EXPECT_EQ(*graph.GetString(*root.Find("s")), "hi");
  // Compares the references and not the texts, so two separate strings that both say "hi" would
  // fail here.
  EXPECT_EQ(*root.Find("s"), *root.Find("t"));  // one string object
}

TEST(NrbfReader, ReadsBinaryFormattersEnumerationsInPlace) {
  // The fixture of the id-counter test, as Mono wrote it.
  const auto stream = Stream()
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
                          .Ref(4)
                          .Ref(6)
                          .Class(6, "Leaf", {Int32M("n")}, 2)
                          .I32(2)
                          .End();
  const Graph graph = ReadOk(stream.Bytes());
  const ClassObject root = RootObject(graph);
  const auto first = graph.GetClass(*root.Find("m1"));
  const auto second = graph.GetClass(*root.Find("m2"));
  ASSERT_TRUE(first && second);
  // In-place objects carry negative ids in the stream, -3 and -5 here. The flag has to survive
  // reading, or the writer would give these enumerations a reference and a record of their own
  // later on.
  EXPECT_TRUE(first->bInPlace);
  EXPECT_EQ(second->info->strName, "GAME_MODE");
  EXPECT_EQ(first->Find("value__")->Get<std::int32_t>(), 7);
  EXPECT_EQ(second->Find("value__")->Get<std::int32_t>(), 6);
  EXPECT_EQ(*graph.GetString(*root.Find("b")), "x");
  ExpectRoundTrip(graph);  // and the writer reproduces the ids
  // ExpectRoundTrip only holds the writer against itself. This line holds it against the fixture,
  // ids -3, 4, -5 and 6 included.
  EXPECT_EQ(Hex(Write(graph).GetValue()), Hex(stream.Bytes()));
}

// The library id 40 is far from what a running counter would give: the reader must take ids as
// they come. UntypedClass lists member names without types, so each value is a full record, and
// the layout falls back to Object for the member type.
TEST(NrbfReader, AcceptsAnyLibraryNameAndUntypedMembers) {
  const std::string foreign = "Some.Other.Game, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
  const auto stream = Stream()
                          .Header()
                          .Library(40, foreign)
                          .UntypedClass(1, "Loose", {"a", "b", "c"}, 40)
                          .Boxed(8)
                          .I32(5)
                          .String(3, "x")
                          .Null()
                          .End();
  const Graph graph = ReadOk(stream.Bytes());
  const ClassObject root = RootObject(graph);
  ASSERT_NE(root.info, nullptr);
  EXPECT_EQ(root.info->strLibrary, foreign);
  EXPECT_EQ(root.info->members[0].type, TypeSpec::Object());
  EXPECT_EQ(root.Find("a")->Get<std::int32_t>(), 5);
  EXPECT_EQ(*graph.GetString(*root.Find("b")), "x");
  EXPECT_TRUE(root.Find("c")->IsNull());
}

// The bytes after the header are record type 2, object id 1, the class name, a member count of 1
// and the member's name. The value follows as a boxed primitive of type 8, Int32.
TEST(NrbfReader, ReadsUntypedSystemClasses) {
  // SystemClassWithMembers: no library, no member types, values are records.
  const auto stream = Stream().Header().U8(2).I32(1).Text("System.Tuple").I32(1).Text("m_Item1").Boxed(8).I32(3).End();
  const Graph graph = ReadOk(stream.Bytes());
  const ClassObject root = RootObject(graph);
  ASSERT_NE(root.info, nullptr);
  EXPECT_EQ(root.info->strName, "System.Tuple");
  EXPECT_TRUE(root.info->strLibrary.empty());
  EXPECT_EQ(root.Find("m_Item1")->Get<std::int32_t>(), 3);
}

TEST(NrbfReader, AbsentMembersAndOtherKindsLookUpAsNull) {
  const auto stream =
      Stream().Header().Library(2).Class(1, "Old", {Int32M("m_nLevel")}, 2).I32(3).End();  // an older layout
  const Graph graph = ReadOk(stream.Bytes());
  const ClassObject root = RootObject(graph);
  // Find gives a null pointer for a name the layout lacks, so a caller must test the pointer
  // before using it on data with an older layout.
  EXPECT_EQ(root.Find("m_GameMode"), nullptr);
  const Value* pLevel = root.Find("m_nLevel");
  ASSERT_NE(pLevel, nullptr);
  // Get does not widen: the type asked for must be the one stored, even where the number would
  // fit.
  EXPECT_FALSE(pLevel->Get<std::int64_t>());  // stored as Int32, asked as Int64
  EXPECT_FALSE(graph.GetString(*pLevel).has_value());
  EXPECT_FALSE(graph.GetArray(*pLevel).has_value());
  EXPECT_FALSE(graph.GetClass(*pLevel).has_value());
}

// The three sevens in the stream differ in meaning: the first is the record type, the second the
// code for Int16, the third the low byte of the first element. Elements are bare little-endian
// values with no record around them, so FF FF is -1.
TEST(NrbfReader, ReadsPrimitiveElementsOfABinaryArrayAsTheSingleRecordWouldGive) {
  // BinaryArray, single, rank 1, length 2, primitive Int16: 7, -1.
  const auto stream =
      Stream().Header().U8(7).I32(1).U8(0).I32(1).I32(2).U8(0).U8(7).U8(7).U8(0).U8(0xFF).U8(0xFF).End();
  const Graph graph = ReadOk(stream.Bytes());
  const auto array = graph.GetArray(graph.GetRoot());
  ASSERT_TRUE(array.has_value());
  EXPECT_EQ(array->element, TypeSpec::Primitive(PrimitiveType::Int16));
  ASSERT_EQ(array->elements.size(), 2U);
  EXPECT_EQ(array->elements[1].Get<std::int16_t>(), -1);
}

// An array whose elements are read with records written inside it between
// them: its slots move while it is read, and references into it and out of
// it (to itself, to an array inside it) must land where they belong.
TEST(NrbfReader, ArraysKeepTheirElementsWhileRecordsInsideThemAreRead) {
  Stream s;
  s.Header(1).U8(16).I32(1).I32(3000);                                  // object[3000], id 1
  // Fills slots 0 to 499. Every later index in this test follows from such runs, so changing one
  // count shifts all the slots checked below.
  s.Nulls(500);
  s.SystemClass(-2, "P", {Int32M("x")}).I32(7);                          // [500], in place
  s.Ref(1);                                                              // [501]: the array itself
  s.Nulls(400);
  // The inner array accounts for its 300 slots as 100 nulls, one object at [100], 150 nulls, the
  // outer array at [251] and 48 nulls. It is complete before reading of the outer one resumes at
  // [903].
  s.U8(16).I32(3).I32(300).Nulls(100).ClassWithId(-4, -2).I32(8).Nulls(150).Ref(1).Nulls(48);  // [902]
  s.ClassWithId(-5, -2).I32(9);                                          // [903]
  s.String(6, "hi");                                                     // [904]
  s.Ref(3);                                                              // [905]: the inner array again
  // Slots 0 to 905 are used up by now, so 2094 nulls complete the 3000.
  s.Nulls(3000 - 906);
  s.End();
  const Graph graph = ReadOk(s.Bytes());
  const auto outer = graph.GetArray(graph.GetRoot());
  ASSERT_TRUE(outer && outer->elements.size() == 3000U);
  // Looks into the object without checking, so use it only on slots that must hold a P.
  const auto x = [&](const Value& value) { return graph.GetClass(value)->Find("x")->Get<std::int32_t>(); };
  EXPECT_EQ(x(outer->elements[500]), 7);
  EXPECT_EQ(outer->elements[501].GetRef(), graph.GetRoot());
  EXPECT_EQ(x(outer->elements[903]), 9);
  EXPECT_EQ(graph.GetString(outer->elements[904]), "hi");
  EXPECT_EQ(outer->elements[905], outer->elements[902]);
  const auto inner = graph.GetArray(outer->elements[902]);
  ASSERT_TRUE(inner && inner->elements.size() == 300U);
  EXPECT_EQ(x(inner->elements[100]), 8);
  EXPECT_EQ(inner->elements[251].GetRef(), graph.GetRoot());
  // Nothing else is filled.
  const auto filled = [](const ArrayObject& array) {
    return std::count_if(array.elements.begin(), array.elements.end(), [](const Value& v) { return !v.IsNull(); });
  };
  // The six are [500], [501] and [902] to [905]. An element stored in the wrong slot or twice
  // would change the count even if the checks above passed.
  EXPECT_EQ(filled(*outer), 6);
  EXPECT_EQ(filled(*inner), 2);
  ExpectRoundTrip(graph);
}

}  // namespace
