/*
 * Checks the stream writer byte for byte. A test builds a graph, has Write turn it into bytes and
 * compares their hex dump with a stream spelled out record by record, so that a mismatch shows the
 * line where the two part. Null runs, primitive values and refused graphs are tables of cases
 * driven by one test body apiece; the remaining tests cover record kinds and record order. Object
 * ids in the expected streams follow the order in which the writer meets the objects, not the
 * order in which the graph was built.
 */
#include "nrbf/writer.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/nrbf/stream_builder.h"

namespace {

using namespace nrbf;
using namespace nrbf_test;

// A failed write comes back as a sentence instead of a dump. It can never equal the hex of a
// stream, so the comparison fails and prints the reason, and GetValue is not called on a failed
// result.
std::string WrittenHex(const Graph& graph) {
  const auto bytes = Write(graph);
  if (!bytes) return "write failed: " + bytes.GetError().Describe();
  return Hex(bytes.GetValue());
}

// ---- null runs -----------------------------------------------------------------

// An element pattern: 0 is the (one, shared) leaf object, n > 0 a run of n nulls.
struct NullRunCase {
  const char* pName;
  // A leaf counts for one element and a run for n, so {0, 255, 0, 256, 0} stands for 1 + 255 + 1 +
  // 256 + 1 = 514 elements.
  std::vector<int> pattern;
  // Appends only the element records. The test itself writes what comes before and after them, so
  // a case need not repeat the array header.
  std::function<void(Stream&)> expectElements;  // leaf id is 3
  friend void PrintTo(const NullRunCase& c, std::ostream* pOut) { *pOut << c.pName; }
};

class NrbfNullRuns : public ::testing::TestWithParam<NullRunCase> {};

// The array takes id 1 and the library id 2, which leaves 3 for the leaf when its first reference
// is written. The leaf's own record comes after the array that refers to it.
TEST_P(NrbfNullRuns, UseTheShortestRecord) {
  const NullRunCase& c = GetParam();
  Graph graph;
  // The leaf is added before the array because the elements need its Ref. That makes it the
  // graph's first node, yet its id in the stream is still 3.
  const Ref leaf = graph.AddClass(MakeLayout("Leaf", {{"n", Int32T()}}), {I32V(1)});
  Values elements;
  for (const int n : c.pattern) {
    if (n == 0) {
      elements.emplace_back(leaf);
    } else {
      elements.insert(elements.end(), static_cast<std::size_t>(n), Null{});
    }
  }
  // The array header carries the number of elements, with every null counted singly, however few
  // records the nulls are packed into.
  const auto nLength = static_cast<std::int32_t>(elements.size());
  graph.SetRoot(graph.AddArray(ClassT("Leaf"), elements));

  Stream expected;
  expected.Header().Library(2).ClassArray(1, nLength, "Leaf", 2);
  c.expectElements(expected);
  // The leaf is shared, so its class record appears once however many zeros the pattern has, and
  // not at all in a pattern of nulls alone. The I32(1) after it is the value of its member n.
  const bool bHasLeaf = std::find(c.pattern.begin(), c.pattern.end(), 0) != c.pattern.end();
  if (bHasLeaf) expected.Class(3, "Leaf", {Int32M("n")}, 2).I32(1);
  expected.End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

// One null takes the one-byte record 10. From 2 to 255 nulls the count fits the single byte of
// record 13, two bytes in all. From 256 on it needs the four-byte count of record 14, five bytes
// in all. The cases sit on both sides of each border and check that a reference ends a run, so
// that nulls on either side of it are never added together.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, NrbfNullRuns,
    ::testing::Values(NullRunCase{"one", {1}, [](Stream& s) { s.Null(); }},
                      NullRunCase{"two", {2}, [](Stream& s) { s.Nulls256(2); }},
                      NullRunCase{"longest_short_run", {255}, [](Stream& s) { s.Nulls256(255); }},
                      NullRunCase{"shortest_long_run", {256}, [](Stream& s) { s.Nulls(256); }},
                      NullRunCase{"thousand", {1000}, [](Stream& s) { s.Nulls(1000); }},
                      // As Mono wrote it for Leaf[514] with objects at 0, 256 and 513.
                      NullRunCase{"between_objects",
                                  {0, 255, 0, 256, 0},
                                  [](Stream& s) { s.Ref(3).Nulls256(255).Ref(3).Nulls(256).Ref(3); }},
                      // A new account's item array: 13 records, then 87 empty slots.
                      NullRunCase{"trailing_run",
                                  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 87},
                                  [](Stream& s) {
                                    // Thirteen references to the same leaf and 87 nulls make an
                                    // array of 100 elements.
                                    for (int i = 0; i < 13; ++i) s.Ref(3);
                                    s.Nulls256(87);
                                  }},
                      NullRunCase{"single_nulls_apart", {1, 0, 1}, [](Stream& s) { s.Null().Ref(3).Null(); }}),
    [](const auto& test) { return std::string(test.param.pName); });

// ---- primitive values --------------------------------------------------------------

struct PrimitiveCase {
  const char* pName;
  Primitive value;
  // The bytes of the value alone, without the class record before it or the end record after it.
  std::vector<std::uint8_t> wire;
  const char* pDecimal = nullptr;  // a decimal's text instead of `value`
  friend void PrintTo(const PrimitiveCase& c, std::ostream* pOut) { *pOut << c.pName; }
};

class NrbfPrimitiveValues : public ::testing::TestWithParam<PrimitiveCase> {};

// The class record already names the member's primitive type, so the raw value follows the library
// id directly, with no type byte and no record of its own.
TEST_P(NrbfPrimitiveValues, AreWrittenLittleEndianAfterTheClassRecord) {
  const PrimitiveCase& c = GetParam();
  Graph graph;
  // A decimal is made by the graph that will hold it, and no graph exists yet when the table of
  // cases is built. Such a case therefore carries its text and leaves `value` empty.
  const Primitive value = c.pDecimal != nullptr ? graph.AddDecimal(c.pDecimal) : c.value;
  // The type is taken from the value, and both the layout and the expected type byte derive from
  // it, so a case cannot contradict itself.
  const auto nType = static_cast<std::uint8_t>(value.GetType());
  graph.SetRoot(graph.AddClass(MakeLayout("P", {{"v", TypeSpec::Primitive(value.GetType())}}), {value}));

  Stream expected;
  expected.Header().Library(2).Class(1, "P", {PrimM("v", nType)}, 2);
  for (const std::uint8_t nByte : c.wire) expected.U8(nByte);
  expected.End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

constexpr std::int64_t kTicks = 638400000000000000;  // early 2024

// Integers go out low byte first in two's complement, so an Int16 of -2 is FE FF. A Char is
// written as UTF-8 and takes one to three bytes here. A decimal is text behind its length: 06,
// then the six characters of -12.50. A date's kind lands in the top two bits of the last byte:
// kTicks alone ends in 08, and Local adds 80 to give 88, while 5 ticks as Utc end in 40.
INSTANTIATE_TEST_SUITE_P(
    EveryType, NrbfPrimitiveValues,
    ::testing::Values(
        PrimitiveCase{"bool_true", true, {0x01}}, PrimitiveCase{"bool_false", false, {0x00}},
        PrimitiveCase{"byte", std::uint8_t{0xC8}, {0xC8}}, PrimitiveCase{"sbyte", std::int8_t{-2}, {0xFE}},
        PrimitiveCase{"int16", std::int16_t{-2}, {0xFE, 0xFF}},
        PrimitiveCase{"uint16", std::uint16_t{0xABCD}, {0xCD, 0xAB}},
        PrimitiveCase{"int32", std::int32_t{-2}, {0xFE, 0xFF, 0xFF, 0xFF}},
        PrimitiveCase{"uint32", std::uint32_t{0x01020304}, {0x04, 0x03, 0x02, 0x01}},
        PrimitiveCase{"int64", std::int64_t{-2}, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        PrimitiveCase{"uint64", std::uint64_t{1}, {0x01, 0, 0, 0, 0, 0, 0, 0}},
        PrimitiveCase{"single", 1.5F, {0x00, 0x00, 0xC0, 0x3F}},
        PrimitiveCase{"double", 2.5, {0, 0, 0, 0, 0, 0, 0x04, 0x40}}, PrimitiveCase{"char_ascii", Char{U'A'}, {0x41}},
        PrimitiveCase{"char_two_bytes", Char{U'\u00E9'}, {0xC3, 0xA9}},
        PrimitiveCase{"char_three_bytes", Char{U'\u20AC'}, {0xE2, 0x82, 0xAC}},
        PrimitiveCase{"timespan", TimeSpan{-1}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        PrimitiveCase{"decimal", {}, {0x06, '-', '1', '2', '.', '5', '0'}, "-12.50"},
        // The default minimum date: all zero.
        PrimitiveCase{"datetime_kind0", DateTime{}, {0, 0, 0, 0, 0, 0, 0, 0}},
        // Ticks in the low 62 bits, the kind in the top two: 2 local, 3 the repeated DST hour.
        PrimitiveCase{"datetime_kind2",
                      DateTime::FromTicks(kTicks, DateTimeKind::Local),
                      {0x00, 0x00, 0x9C, 0xE8, 0x6A, 0x0D, 0xDC, 0x88}},
        PrimitiveCase{
            "datetime_kind3", DateTime::FromTicks(5, DateTimeKind::LocalAmbiguousDst), {0x05, 0, 0, 0, 0, 0, 0, 0xC0}},
        PrimitiveCase{"datetime_kind1", DateTime::FromTicks(5, DateTimeKind::Utc), {0x05, 0, 0, 0, 0, 0, 0, 0x40}}),
    [](const auto& test) { return std::string(test.param.pName); });

// ---- records -------------------------------------------------------------------------

TEST(NrbfWriter, ObjectArraysBoxPrimitivesAndShareStrings) {
  Graph graph;
  // Elements typed Object can be anything, so a primitive needs the boxed record, which names its
  // type (8 for Int32) before the value. The two neighbouring nulls merge into one run. The second
  // "x" becomes a reference to id 2 instead of a second string record.
  graph.SetRoot(
      graph.AddArray(TypeSpec::Object(), {I32V(1), graph.AddString("x"), Null{}, Null{}, graph.AddString("x")}));
  const auto expected = Stream()
                            .Header()
                            .U8(16)
                            .I32(1)
                            .I32(5)  // ArraySingleObject: no library needed
                            .Boxed(8)
                            .I32(1)
                            .String(2, "x")
                            .Nulls256(2)
                            .Ref(2)  // last lookup: no id spent
                            .End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

// Both arrays are referenced by the root before either is written, so they hold ids 3 and 4 by the
// time the string inside the first one is met. That is why "q" gets 5 although it stands in the
// stream before array 4.
TEST(NrbfWriter, StringArraysAndBoolArraysHaveRecordsOfTheirOwn) {
  Graph graph;
  const Ref texts = graph.AddArray(TypeSpec::String(), {graph.AddString("q"), Null{}});
  const Ref flags = graph.AddArray(TypeSpec::Primitive(PrimitiveType::Boolean), {Primitive{true}, Primitive{false}});
  graph.SetRoot(graph.AddClass(
      MakeLayout("R", {{"s", TypeSpec::StringArray()}, {"b", TypeSpec::PrimitiveArray(PrimitiveType::Boolean)}}),
      {texts, flags}));
  // Member kind 6, an array of strings, has no shorthand and is spelled out as a Member. It
  // carries no extra type information, whereas the Boolean array's kind 7 is followed by its
  // primitive type, 1.
  const auto expected = Stream()
                            .Header()
                            .Library(2)
                            .Class(1, "R", {{"s", 6, 0, {}, 0}, PrimArrM("b", 1)}, 2)
                            .Ref(3)
                            .Ref(4)
                            .U8(17)
                            .I32(3)
                            .I32(2)  // ArraySingleString
                            .String(5, "q")
                            .Null()
                            .PrimitiveArray(4, 2, 1)
                            .U8(1)
                            .U8(0)
                            .End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

TEST(NrbfWriter, SystemClassesHaveNoLibrary) {
  Graph graph;
  graph.SetRoot(graph.AddClass(MakeLayout("System.Version", {{"_Major", Int32T()}}, ""), {I32V(4)}));
  // No library record follows the header, and class record 4 ends with the member types, so the
  // value 4 comes right after them.
  const auto expected = Stream().Header().SystemClass(1, "System.Version", {Int32M("_Major")}).I32(4).End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

// Two ranks of lengths 2 and 1 call for 2 * 1 = 2 elements. The record lists the array type 5, the
// rank 2, all the lengths, then all the lower bounds (1 and -1), and only then the element type
// and the values.
TEST(NrbfWriter, OffsetAndRectangularArraysUseBinaryArray) {
  Graph graph;
  const std::int32_t lengths[] = {2, 1};
  const std::int32_t lowerBounds[] = {1, -1};
  graph.SetRoot(graph.AddArray(ArrayShape::RectangularOffset, lengths, lowerBounds, Int32T(), {I32V(7), I32V(8)}));
  const auto expected =
      Stream().Header().U8(7).I32(1).U8(5).I32(2).I32(2).I32(1).I32(1).I32(-1).U8(0).U8(8).I32(7).I32(8).End();
  EXPECT_EQ(WrittenHex(graph), Hex(expected.Bytes()));
}

TEST(NrbfWriter, ObjectsFollowInTheOrderOfFirstReferenceBreadthFirst) {
  Graph graph;
  const auto leafOf = [&](const char* pName) {
    return graph.AddClass(MakeLayout(pName, {{"n", Int32T()}}), {I32V(0)});
  };
  // The members are typed Object on purpose. A member typed as a class would spell that class's
  // name inside its owner's record, and the search below would find it there instead of at the
  // object's own record.
  const auto pairOf = [&](const char* pName, Value first, Value second) {
    return graph.AddClass(MakeLayout(pName, {{"a", TypeSpec::Object()}, {"b", TypeSpec::Object()}}), {first, second});
  };
  const Ref a = pairOf("ClassA", leafOf("ClassC"), Null{});
  const Ref b = pairOf("ClassB", leafOf("ClassD"), Null{});
  // Root refers to A and B, so these two are next in line; C joins when A is written and D when B
  // is. The order is therefore Root, A, B, C, D.
  graph.SetRoot(pairOf("Root", a, b));
  const auto bytes = Write(graph);
  // Stops here on failure, because the lines below read the value of the result.
  ASSERT_TRUE(bytes) << bytes.GetError().Describe();
  const std::string text(bytes.GetValue().begin(), bytes.GetValue().end());
  EXPECT_LT(text.find("ClassA"), text.find("ClassB"));
  EXPECT_LT(text.find("ClassB"), text.find("ClassC"));  // depth first would put C before B
  EXPECT_LT(text.find("ClassC"), text.find("ClassD"));
}

// ---- graphs the format cannot carry ------------------------------------------------------

struct BadGraphCase {
  const char* pName;
  // A function rather than a finished graph, so that a case is built inside its own test and not
  // while the table is set up.
  std::function<Graph()> build;
  // Only a part of the message. Cases may leave out the class and member in front of it.
  const char* pMessage;
  friend void PrintTo(const BadGraphCase& c, std::ostream* pOut) { *pOut << c.pName; }
};

class NrbfWriterRefuses : public ::testing::TestWithParam<BadGraphCase> {};

// Building the graph has to succeed in each case; the refusal is expected from Write alone, as an
// error result with a message.
TEST_P(NrbfWriterRefuses, WithAMessage) {
  const auto bytes = Write(GetParam().build());
  ASSERT_FALSE(bytes);
  EXPECT_NE(bytes.GetError().strMessage.find(GetParam().pMessage), std::string::npos) << bytes.GetError().strMessage;
}

// Wraps one value in a class Holder whose only member, m_x, is declared with the given type. The
// callback runs before Holder is added, so nodes it adds already have a Ref that the member can
// hold. The declared type and the actual value are independent, which is how the cases make them
// disagree.
Graph OneMember(TypeSpec type, const std::function<Value(Graph&)>& value) {
  Graph graph;
  const Value v = value(graph);
  graph.SetRoot(graph.AddClass(MakeLayout("Holder", {{"m_x", std::move(type)}}), {v}));
  return graph;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NrbfWriterRefuses,
    ::testing::Values(
        BadGraphCase{"wrong_primitive",
                     [] { return OneMember(Int32T(), [](Graph&) { return Primitive{std::int64_t{1}}; }); },
                     "class Holder, member m_x: expects a value of Primitive of Int32"},
        BadGraphCase{"null_primitive", [] { return OneMember(Int32T(), [](Graph&) { return Null{}; }); },
                     "expects a value of Primitive of Int32"},
        BadGraphCase{"primitive_in_class_member",
                     [] { return OneMember(ClassT("Leaf"), [](Graph&) { return I32V(1); }); },
                     "Class Leaf cannot hold a primitive"},
        BadGraphCase{"object_in_string_member",
                     [] {
                       return OneMember(TypeSpec::String(),
                                        [](Graph& g) { return g.AddClass(MakeLayout("Leaf", {}), {}); });
                     },
                     "String cannot hold an object of class Leaf"},
        BadGraphCase{"wrong_primitive_array",
                     [] {
                       return OneMember(TypeSpec::PrimitiveArray(PrimitiveType::Int32), [](Graph& g) {
                         // The array is empty, so no element can be at fault: it is refused for
                         // its declared element type alone.
                         return g.AddArray(TypeSpec::Primitive(PrimitiveType::Boolean), {});
                       });
                     },
                     "PrimitiveArray of Int32 cannot hold an array of Primitive of Boolean"},
        BadGraphCase{"dangling_reference", [] { return OneMember(ClassT("Leaf"), [](Graph&) { return Ref{99}; }); },
                     "outside the graph"},
        BadGraphCase{"class_without_library",
                     [] { return OneMember(TypeSpec::Class("Leaf", ""), [](Graph&) { return Null{}; }); },
                     "member m_x: class type Leaf has no library"},
        BadGraphCase{"missing_values",
                     [] {
                       Graph g;
                       g.SetRoot(g.AddClass(MakeLayout("Holder", {{"a", Int32T()}, {"b", Int32T()}}), {I32V(1)}));
                       return g;
                     },
                     "has 2 members but 1 values"},
        BadGraphCase{"two_layouts",
                     [] {
                       // The value is of the class the member asks for, so the member check has
                       // nothing to object to. The clash is between two layouts of the same name
                       // and library, one with m_x and one with other.
                       return OneMember(ClassT("Holder"), [](Graph& g) {
                         return g.AddClass(MakeLayout("Holder", {{"other", Int32T()}}), {I32V(1)});
                       });
                     },
                     "two different layouts"},
        BadGraphCase{"in_place_cycle",
                     [] {
                       Graph g;
                       const auto loopInfo = MakeLayout("Loop", {{"self", ClassT("Loop")}});
                       // The graph is still empty, so NextRef gives Ref 0, the very index this
                       // AddClass hands out. With the last argument true the object is written in
                       // place, inside itself, and that nesting would have no end.
                       const Ref loop = g.AddClass(loopInfo, {NextRef(g)}, true);  // itself
                       g.SetRoot(g.AddClass(MakeLayout("Holder", {{"m_x", ClassT("Loop")}}), {loop}));
                       return g;
                     },
                     "nested too deep (or in a cycle)"},
        BadGraphCase{"lengths_do_not_match",
                     [] {
                       Graph g;
                       const std::int32_t lengths[] = {2};
                       // The lengths promise two elements and only one is given.
                       g.SetRoot(g.AddArray(ArrayShape::Single, lengths, {}, Int32T(), {I32V(1)}));
                       return g;
                     },
                     "array lengths do not match its elements"},
        BadGraphCase{"lone_surrogate",
                     [] {
                       return OneMember(TypeSpec::Primitive(PrimitiveType::Char),
                                        [](Graph&) { return Primitive{Char{0xD800}}; });
                     },
                     "Char outside one UTF-16 unit"},
        BadGraphCase{"no_root", [] { return Graph{}; }, "no root"}),
    [](const auto& test) { return std::string(test.param.pName); });

}  // namespace
