// The save file is outside input: damaged, truncated, foreign or crafted
// bytes must give a clear error at the right offset, never a crash, a hang or
// an allocation the input cannot pay for.

#include <gtest/gtest.h>

#include <functional>

#include "nrbf/reader.h"
#include "nrbf/writer.h"
#include "tests/nrbf/sample_graph.h"
#include "tests/nrbf/stream_builder.h"

namespace {

using namespace nrbf;
using namespace nrbf_test;

// A stream and the offset at which the reader must stop.
struct Crafted {
  std::vector<std::uint8_t> bytes;
  // Counted from the first byte of the stream, not from the record that holds the error.
  std::size_t nOffset;
};

// Everything before `tail` is well formed; the error is expected where `tail` starts.
Crafted At(const Stream& head, const std::function<void(Stream&)>& tail) {
  // The builder is copied and its length taken before the tail is added, so no case has to count
  // bytes by hand. An empty tail puts the offset at the end of the stream.
  Stream stream = head;
  const std::size_t nOffset = stream.Bytes().size();
  tail(stream);
  return {stream.Bytes(), nOffset};
}

// The class records of the cases name library 2, so it has to be declared ahead of them.
Stream WithLibrary() { return Stream().Header().Library(2); }

struct HostileCase {
  // Also the test's name, through the lambda at the end of each instantiation. It may hold only
  // letters, digits and underscores, and must not repeat within a group.
  const char* pName;
  // A function and not ready bytes, so a stream is built only when its test runs.
  std::function<Crafted()> craft;
  // A part of the expected message; the test searches for it, so the wording around it is free to
  // differ.
  const char* pMessage;
  // gtest finds this by argument-dependent lookup and prints the name; otherwise it would fall
  // back to dumping the bytes of the struct.
  friend void PrintTo(const HostileCase& c, std::ostream* pOut) { *pOut << c.pName; }
};

// The groups below differ only in their cases: each instantiation runs the same test body.
class NrbfHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(NrbfHostile, GivesAnErrorAtTheOffset) {
  const Crafted crafted = GetParam().craft();
  const auto graph = Read(crafted.bytes);
  ASSERT_FALSE(graph) << "read a graph from a hostile stream";
  const Error& error = graph.GetError();
  EXPECT_NE(error.strMessage.find(GetParam().pMessage), std::string::npos) << error.Describe();
  // The error's offset is optional, and an empty one compares unequal, so an error without a place
  // fails here too.
  EXPECT_EQ(error.nOffset, crafted.nOffset) << error.Describe();
}

// A class "R" with one member of the given kind, then its value.
std::function<Crafted()> MemberValue(Member member, const std::function<void(Stream&)>& value) {
  // Member and value are copied into the returned function, which outlives this call. The inner
  // function may capture by reference because At runs it at once. The expected offset is where the
  // member's value begins, right after the class record.
  return [=] {
    return At(Stream(WithLibrary()).Class(1, "R", {member}, 2), [&](Stream& s) {
      value(s);
      s.End();
    });
  };
}

// The outer shape of a stream: its header, which records may stand on their own, its end and its
// root. Cases whose error lies inside the header give the offset by hand.
INSTANTIATE_TEST_SUITE_P(
    Framing, NrbfHostile,
    ::testing::Values(HostileCase{"empty",
                                  [] {
                                    return Crafted{{}, 0};
                                  },
                                  "ends inside the header"},
                      HostileCase{"foreign_file",
                                  [] {
                                    // The first byte is already wrong, so the answer is about the
                                    // format and not about the stream being too short.
                                    return Crafted{{'P', 'K', 3, 4}, 0};
                                  },
                                  "not a serialization stream"},
                      HostileCase{"version_2_0",
                                  [] {
                                    // The record type, root id and header id take 1 + 4 + 4 = 9
                                    // bytes, so the major version 2 starts at offset 9.
                                    return Crafted{Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).End().Bytes(), 9};
                                  },
                                  "unsupported format version 2.0"},
                      HostileCase{"no_message_end", [] { return At(Stream().Header(), [](Stream&) {}); },
                                  "ends inside the record list"},
                      HostileCase{"data_after_end",
                                  [] { return At(Stream().Header().String(1, "x").End(), [](Stream& s) { s.U8(0); }); },
                                  "data after MessageEnd"},
                      HostileCase{"reference_between_objects",
                                  [] { return At(Stream().Header(), [](Stream& s) { s.Ref(1).End(); }); },
                                  "unexpected record type 9 between objects"},
                      HostileCase{"remoting_record",
                                  [] { return At(Stream().Header(), [](Stream& s) { s.U8(21).End(); }); },
                                  "unexpected record type 21"},
                      HostileCase{"root_missing",
                                  [] {
                                    // That object 5 is missing shows only once the stream has been
                                    // read, yet the error points back to the root id in the
                                    // header, right after the type byte.
                                    return Crafted{Stream().Header(5).String(1, "x").End().Bytes(), 1};
                                  },
                                  "the root object 5 is not in the stream"}),
    [](const auto& test) { return std::string(test.param.pName); });

// Ids of objects, libraries and class metadata: zero, used twice, or naming something that is not
// there.
INSTANTIATE_TEST_SUITE_P(
    Ids, NrbfHostile,
    ::testing::Values(
        HostileCase{"object_id_0", [] { return At(Stream().Header(), [](Stream& s) { s.String(0, "x").End(); }); },
                    "object id 0"},
        HostileCase{"duplicate_object_id",
                    [] { return At(Stream().Header().String(1, "a"), [](Stream& s) { s.String(1, "b").End(); }); },
                    "duplicate object id 1"},
        HostileCase{"duplicate_library",
                    [] { return At(WithLibrary(), [](Stream& s) { s.Library(2, "Other").End(); }); },
                    "duplicate library id 2"},
        HostileCase{"unknown_library",
                    [] {
                      // Written field by field so that the tail starts at the library id: the
                      // error belongs to that field, not to the start of the record.
                      Stream head = Stream().Header();
                      head.U8(5).I32(1).Text("R").I32(0);
                      return At(head, [](Stream& s) { s.I32(9).End(); });
                    },
                    "unknown library id 9"},
        HostileCase{"missing_reference_target", MemberValue(ClassM("m", "Leaf", 2), [](Stream& s) { s.Ref(42); }),
                    "reference to object id 42, which is not in the stream"},
        HostileCase{"reference_to_in_place_object",
                    [] {
                      // Member e holds enum object -3 with the value 7 inside the record of R.
                      // Member f then names that object by id, which is refused although the id
                      // has been seen.
                      return At(Stream(WithLibrary())
                                    .Class(1, "R", {ClassM("e", "GAME_MODE", 2), ClassM("f", "GAME_MODE", 2)}, 2)
                                    .Class(-3, "GAME_MODE", {Int32M("value__")}, 2)
                                    .I32(7),
                                [](Stream& s) { s.Ref(-3).End(); });
                    },
                    "which is written in place"},
        HostileCase{"unknown_metadata", [] { return At(WithLibrary(), [](Stream& s) { s.ClassWithId(1, 9).End(); }); },
                    "ClassWithId refers to class metadata 9 not seen before"}),
    [](const auto& test) { return std::string(test.param.pName); });

// Counts and lengths that are negative, zero, too large for the input or too large for the budget.
// A count has to be checked before memory is set aside for it.
INSTANTIATE_TEST_SUITE_P(
    Lengths, NrbfHostile,
    ::testing::Values(HostileCase{"huge_string",
                                  [] {
                                    Stream head = Stream().Header();
                                    // Seven bits a byte, lowest first: four times 0xFF and 0x07
                                    // give 0x7FFFFFFF, the greatest length allowed. Only the five
                                    // bytes of "short" follow, and the error stands where the text
                                    // starts.
                                    head.U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07);
                                    return At(head, [](Stream& s) { s.Raw("short"); });
                                  },
                                  "the stream ends inside a string"},
                      HostileCase{"string_length_past_31_bits",
                                  [] {
                                    // With 0x08 as the last byte the length is 2^31, one too many
                                    // for 31 bits. Here the length itself is wrong, so the error
                                    // stands at its first byte.
                                    return At(Stream().Header().U8(6).I32(1),
                                              [](Stream& s) { s.U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x08).End(); });
                                  },
                                  "bad length of a string"},
                      HostileCase{"huge_member_count",
                                  [] {
                                    Stream head = Stream().Header().Library(2);
                                    // The count claims 2147483647 names with three bytes left. The
                                    // offset shows that the reader gives up before it takes the
                                    // first name.
                                    head.U8(5).I32(1).Text("R").I32(0x7FFFFFFF);
                                    return At(head, [](Stream& s) { s.Text("a").End(); });
                                  },
                                  "the stream ends inside the member names"},
                      HostileCase{"negative_member_count",
                                  [] {
                                    Stream head = Stream().Header().Library(2);
                                    head.U8(5).I32(1).Text("R");
                                    return At(head, [](Stream& s) { s.I32(-1).End(); });
                                  },
                                  "negative member count -1"},
                      HostileCase{"primitive_array_longer_than_input",
                                  [] {
                                    // At eight bytes an element the array claims 800000 bytes, and
                                    // one element follows. The offset is the start of the record,
                                    // not the place where the data runs out.
                                    return At(Stream().Header(),
                                              [](Stream& s) { s.PrimitiveArray(1, 100000, 9).I64(1).End(); });
                                  },
                                  "the stream ends inside an array"},
                      HostileCase{"record_array_beyond_budget",
                                  [] {
                                    // A null run covers any number of elements in a few bytes, so
                                    // the length of the input sets no bound here. The budget of
                                    // 524288 elements does.
                                    return At(WithLibrary(), [](Stream& s) {
                                      s.ClassArray(1, 0x7FFFFFFF, "Leaf", 2).Nulls(0x7FFFFFFF).End();
                                    });
                                  },
                                  "more than 524288 member values and array elements"},
                      HostileCase{"rectangular_lengths_overflow",
                                  [] {
                                    return At(Stream().Header(), [](Stream& s) {
                                      // The product of the two lengths does not fit 32 bits: (2^31
                                      // - 1) squared wraps to 1 there, which would pass the budget
                                      // as an array of one element.
                                      s.U8(7).I32(1).U8(2).I32(2).I32(0x7FFFFFFF).I32(0x7FFFFFFF).U8(0).U8(8).End();
                                    });
                                  },
                                  "more than 524288 member values"},
                      HostileCase{"negative_array_length",
                                  [] {
                                    Stream head = Stream().Header();
                                    head.U8(15).I32(1);
                                    return At(head, [](Stream& s) { s.I32(-1).U8(8).End(); });
                                  },
                                  "negative array length -1"},
                      HostileCase{"array_rank_0",
                                  [] {
                                    Stream head = Stream().Header();
                                    head.U8(7).I32(1).U8(2);
                                    return At(head, [](Stream& s) { s.I32(0).End(); });
                                  },
                                  "bad array rank 0"},
                      HostileCase{"single_array_of_rank_2",
                                  [] {
                                    Stream head = Stream().Header();
                                    // Shape 0 is the single array, which takes rank 1 only; the
                                    // same rank 2 is accepted for shape 2 in the overflow case
                                    // above.
                                    head.U8(7).I32(1).U8(0);
                                    return At(head, [](Stream& s) { s.I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).End(); });
                                  },
                                  "bad array rank 2"},
                      HostileCase{"unknown_array_shape",
                                  [] {
                                    Stream head = Stream().Header();
                                    head.U8(7).I32(1);
                                    return At(head, [](Stream& s) { s.U8(9).I32(1).End(); });
                                  },
                                  "unknown array shape 9"},
                      HostileCase{"null_run_past_the_end",
                                  [] {
                                    // One null has filled the first of three elements, so a run of
                                    // three needs four places where two are left.
                                    return At(Stream(WithLibrary()).ClassArray(1, 3, "Leaf", 2).Null(),
                                              [](Stream& s) { s.Nulls256(3).End(); });
                                  },
                                  "a null run goes past the end of its array"},
                      HostileCase{"null_run_of_0",
                                  [] {
                                    // A run that fills nothing would leave the reader at the same
                                    // element, so it counts as an error.
                                    return At(Stream(WithLibrary()).ClassArray(1, 3, "Leaf", 2),
                                              [](Stream& s) { s.Nulls256(0).End(); });
                                  },
                                  "null run of 0"},
                      HostileCase{"negative_null_run",
                                  [] {
                                    return At(Stream(WithLibrary()).ClassArray(1, 3, "Leaf", 2),
                                              [](Stream& s) { s.Nulls(-5).End(); });
                                  },
                                  "null run of -5"}),
    [](const auto& test) { return std::string(test.param.pName); });

// Values that do not suit the member or array they stand in, type codes outside the known range,
// broken characters, and nesting.
INSTANTIATE_TEST_SUITE_P(
    Types, NrbfHostile,
    ::testing::Values(
        HostileCase{"null_run_as_member", MemberValue(StrM("s"), [](Stream& s) { s.Nulls256(2); }),
                    "record type 13 cannot be a value"},
        HostileCase{"class_in_string_member", MemberValue(StrM("s"), [](Stream& s) { s.Class(3, "Leaf", {}, 2); }),
                    "String cannot hold an object of class Leaf"},
        HostileCase{"reference_to_class_from_string_member",
                    [] {
                      // Leaf is read before R, so the reference's target and its class are known,
                      // and the mismatch is reported at the reference.
                      return At(Stream(WithLibrary()).Class(3, "Leaf", {}, 2).Class(1, "R", {StrM("s")}, 2),
                                [](Stream& s) { s.Ref(3).End(); });
                    },
                    "String cannot hold an object of class Leaf"},
        HostileCase{"bool_array_for_int_array",
                    [] {
                      // Object 3 is an array of type 1, Boolean, and the member asks for type 8,
                      // Int32. Both are primitive arrays, so the element type has to be compared
                      // as well.
                      return At(
                          Stream(WithLibrary()).PrimitiveArray(3, 1, 1).U8(1).Class(1, "R", {PrimArrM("a", 8)}, 2),
                          [](Stream& s) { s.Ref(3).End(); });
                    },
                    "PrimitiveArray of Int32 cannot hold an array of Primitive of Boolean"},
        HostileCase{"boxed_primitive_in_string_member", MemberValue(StrM("s"), [](Stream& s) { s.Boxed(8).I32(1); }),
                    "String cannot hold a primitive"},
        HostileCase{"boxed_null_type",
                    [] {
                      // The 8 that opens the boxed value belongs to the head, so the error stands
                      // at the type code behind it.
                      return At(Stream(WithLibrary()).Class(1, "R", {ObjM("o")}, 2).U8(8),
                                [](Stream& s) { s.U8(17).U8(0).End(); });
                    },
                    "bad primitive type 17"},
        HostileCase{"bad_primitive_member_type",
                    [] {
                      Stream head = Stream().Header().Library(2);
                      // Member kind 0 is followed by a primitive type code, and the tail starts at
                      // that code.
                      head.U8(5).I32(1).Text("R").I32(1).Text("a").U8(0);
                      return At(head, [](Stream& s) { s.U8(18).I32(2).I32(0).End(); });
                    },
                    "bad primitive type 18"},
        HostileCase{"unknown_member_kind",
                    [] {
                      Stream head = Stream().Header().Library(2);
                      head.U8(5).I32(1).Text("R").I32(1).Text("a");
                      // The kinds run from 0 to 7, so 8 is the first unknown one.
                      return At(head, [](Stream& s) { s.U8(8).I32(2).End(); });
                    },
                    "unknown member kind 8"},
        HostileCase{"broken_utf8_char", MemberValue(PrimM("c", 3), [](Stream& s) { s.U8(0xC3).U8(0x28); }),
                    "invalid UTF-8 in a Char"},
        HostileCase{"surrogate_char", MemberValue(PrimM("c", 3), [](Stream& s) { s.U8(0xED).U8(0xA0).U8(0x80); }),
                    "invalid UTF-8 in a Char"},
        HostileCase{"deep_nesting",
                    [] {
                      Stream head = Stream(WithLibrary()).Class(1, "N", {ClassM("n", "N", 2)}, 2);
                      // Object 1 holds 64 more, one inside the other, which is as deep as the
                      // reader goes. The one in the tail is the 65th. The ids run from -2 to -65,
                      // so -100 is still free.
                      for (std::int32_t i = 0; i < 64; ++i) head.ClassWithId(-2 - i, 1);
                      return At(head, [](Stream& s) { s.ClassWithId(-100, 1).Null().End(); });
                    },
                    "records nested deeper than 64"}),
    [](const auto& test) { return std::string(test.param.pName); });

std::vector<std::uint8_t> SaveShapedBytes() {
  const auto bytes = Write(SaveShapedGraph());
  // A failed write gives no bytes, and both callers check for that before they rely on the stream.
  return bytes ? bytes.GetValue() : std::vector<std::uint8_t>{};
}

TEST(NrbfHostileTruncation, EveryPrefixOfAValidStreamIsAnError) {
  const auto bytes = SaveShapedBytes();
  // An empty stream would give the loop below nothing to do and the test would pass without a
  // single read.
  ASSERT_GT(bytes.size(), 1000U);
  // From the empty prefix up to one byte short of the whole.
  for (std::size_t nLength = 0; nLength < bytes.size(); ++nLength) {
    const auto graph = Read(std::span(bytes.data(), nLength));
    ASSERT_FALSE(graph) << "a stream cut at " << nLength << " read as a whole";
    ASSERT_TRUE(graph.GetError().nOffset.has_value());
    // An offset equal to the length is right: it means the cut itself.
    ASSERT_LE(*graph.GetError().nOffset, nLength) << graph.GetError().Describe();
  }
}

TEST(NrbfHostileLimits, AreEnforcedAsConfigured) {
  const auto bytes = SaveShapedBytes();
  // The default limits let this stream through, so each failure below comes from the limit that
  // was lowered.
  ASSERT_TRUE(Read(bytes));
  struct LimitCase {
    Limits limits;
    const char* pMessage;
  };
  // The fields are objects, values with array elements, and nesting depth. Each case lowers one
  // and keeps the other two wide, so the message tells which limit was hit.
  for (const auto& [limits, pMessage] : {LimitCase{{100, 1 << 19, 64}, "more than 100 objects"},
                                         LimitCase{{1 << 16, 500, 64}, "more than 500 member values"},
                                         LimitCase{{1 << 16, 1 << 19, 0}, "records nested deeper than 0"}}) {
    const auto graph = Read(bytes, limits);
    ASSERT_FALSE(graph) << pMessage;
    EXPECT_NE(graph.GetError().strMessage.find(pMessage), std::string::npos) << graph.GetError().Describe();
  }
}

TEST(NrbfHostileCycles, ReferenceCyclesAreReadAsCycles) {
  // Object 1 refers to 3 before 3 has been read, and 3 refers back to 1, so the first reference
  // must be settled later. Object 3 borrows the layout of object 1.
  const auto stream = Stream()
                          .Header()
                          .Library(2)
                          .Class(1, "Node", {ClassM("next", "Node", 2)}, 2)
                          .Ref(3)
                          .ClassWithId(3, 1)
                          .Ref(1)
                          .End();
  const auto graph = Read(stream.Bytes());
  ASSERT_TRUE(graph) << graph.GetError().Describe();
  const Graph& g = graph.GetValue();
  const auto first = g.GetClass(g.GetRoot());
  ASSERT_TRUE(first.has_value());
  const auto second = g.GetClass(*first->Find("next"));
  ASSERT_TRUE(second.has_value());
  // Two steps along "next" lead back to the root. Comparing references ends the walk here;
  // following them on would go round for ever.
  EXPECT_EQ(second->Find("next")->GetRef(), g.GetRoot());
}

}  // namespace
