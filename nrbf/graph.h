#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "nrbf/types.h"

namespace nrbf {

// The declared type of a member or of an array's elements. Class types name
// their library; system classes (the runtime's own library) have none.
struct TypeSpec {
  BinaryType eKind = BinaryType::Object;
  PrimitiveType ePrimitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
  std::string strClass;                             // SystemClass and Class only
  std::string strLibrary;                           // Class only

  static TypeSpec Primitive(PrimitiveType eType) { return {BinaryType::Primitive, eType, {}, {}}; }
  static TypeSpec String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
  static TypeSpec Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
  static TypeSpec SystemClass(std::string strName) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(strName), {}};
  }
  static TypeSpec Class(std::string strName, std::string strLib) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(strName), std::move(strLib)};
  }
  static TypeSpec ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }
  static TypeSpec StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
  static TypeSpec PrimitiveArray(PrimitiveType eType) { return {BinaryType::PrimitiveArray, eType, {}, {}}; }

  bool operator==(const TypeSpec&) const = default;
};

struct MemberInfo {
  std::string strName;
  TypeSpec type;
  bool operator==(const MemberInfo&) const = default;
};

// The layout of a class: every object of one class (name and library) in a
// stream shares it. An empty library means a system class.
struct ClassInfo {
  std::string strName;
  std::string strLibrary;
  std::vector<MemberInfo> members;

  std::optional<std::size_t> FindMember(std::string_view strMember) const;
  bool operator==(const ClassInfo&) const = default;
};

using Layout = std::shared_ptr<const ClassInfo>;

// A reference to a node of the graph that holds it.
struct Ref {
  std::uint32_t nIndex = 0;
  bool operator==(const Ref&) const = default;
};

struct Null {
  bool operator==(const Null&) const = default;
};

// A member value or array element: nothing, a primitive, or a reference to a
// node (string, class object or array). Sixteen bytes, as a save holds
// thousands of them.
class Value {
 public:
  constexpr Value() = default;
  // Implicit, so that values can be listed as {ref, Null{}, Primitive{5}}.
  constexpr Value(Null) {}
  constexpr Value(Ref ref) : m_eKind(Kind::Ref), m_nRef(ref.nIndex) {}
  constexpr Value(Primitive value)
      : m_eKind(Kind::Primitive), m_ePrimitive(value.GetType()), m_nBits(value.GetBits()) {}

  constexpr bool IsNull() const { return m_eKind == Kind::Null; }
  constexpr std::optional<Primitive> GetPrimitive() const {
    if (m_eKind != Kind::Primitive) return std::nullopt;
    return Primitive::FromBits(m_ePrimitive, m_nBits);
  }
  constexpr std::optional<Ref> GetRef() const {
    if (m_eKind != Kind::Ref) return std::nullopt;
    return Ref{m_nRef};
  }
  // The primitive as T when the value holds one of exactly that type.
  template <class T>
  constexpr std::optional<T> Get() const {
    if (m_eKind != Kind::Primitive || m_ePrimitive != Primitive::TypeFor<T>()) return std::nullopt;
    return Primitive::FromBits(m_ePrimitive, m_nBits).Get<T>();
  }

  constexpr bool operator==(const Value&) const = default;

 private:
  enum class Kind : std::uint8_t { Null, Primitive, Ref };

  Kind m_eKind = Kind::Null;
  PrimitiveType m_ePrimitive = PrimitiveType::Int32;
  std::uint32_t m_nRef = 0;
  std::uint64_t m_nBits = 0;
};

// Member values and array elements.
using Values = std::vector<Value>;

// Views of the three kinds of node. They point into the graph that handed
// them out and stay valid until it is changed or destroyed.
struct StringObject {
  std::string_view strText;
};

struct ClassObject {
  const ClassInfo* info = nullptr;
  std::span<const Value> values;  // one per member, in member order
  // Written inside the record that refers to it (enumerations and other value
  // types) under a negative id, instead of as a record of its own.
  bool bInPlace = false;

  // The value of a member, or null when the class has no such member (an
  // older layout, or a foreign file).
  const Value* Find(std::string_view strMember) const;
};

struct ArrayObject {
  ArrayShape eShape = ArrayShape::Single;
  std::span<const std::int32_t> lengths;      // one per rank
  std::span<const std::int32_t> lowerBounds;  // one per rank for the *Offset shapes, else empty
  const TypeSpec& element;
  std::span<const Value> elements;  // row-major
};

using Node = std::variant<StringObject, ClassObject, ArrayObject>;

// An object graph: nodes refer to each other by Ref, so shared objects and
// cycles need no ownership tricks. A graph read from a file may contain
// cycles: whoever walks it must not follow references blindly.
//
// Storage is flat: every value of every node sits in one array and every text
// in one buffer, so that reading a file of thousands of records allocates a
// handful of times instead of once a record.
class Graph {
 public:
  Ref AddString(std::string_view strText);
  Ref AddClass(Layout info, const Values& values, bool bInPlace = false);
  // A one-dimensional, zero-based array.
  Ref AddArray(TypeSpec element, const Values& elements);
  Ref AddArray(ArrayShape eShape, std::span<const std::int32_t> lengths, std::span<const std::int32_t> lowerBounds,
               TypeSpec element, const Values& elements);
  // A decimal primitive; its text stays in the graph.
  Primitive AddDecimal(std::string_view strText);
  // The text of a decimal primitive of this graph.
  std::optional<std::string_view> GetDecimal(const Primitive& value) const;

  void SetRoot(Ref root) { m_root = root; }
  Ref GetRoot() const { return m_root; }

  std::size_t GetNodeCount() const { return m_nodes.size(); }
  // Nothing for a reference outside the graph.
  std::optional<Node> Find(Ref ref) const;

  // Lookups through a value; nothing unless the value refers to a node of
  // that kind. Inline, as a binding makes one for every record it reads.
  std::optional<ClassObject> GetClass(const Value& value) const {
    const Head* pHead = HeadOf(value, Kind::Class);
    if (pHead == nullptr) return std::nullopt;
    return ClassObject{m_layouts[pHead->nType].get(), ValuesOf(*pHead), pHead->bInPlace};
  }
  std::optional<ArrayObject> GetArray(const Value& value) const {
    const Head* pHead = HeadOf(value, Kind::Array);
    if (pHead == nullptr) return std::nullopt;
    return std::get<ArrayObject>(View(*pHead));
  }
  std::optional<std::string_view> GetString(const Value& value) const {
    const Head* pHead = HeadOf(value, Kind::String);
    if (pHead == nullptr) return std::nullopt;
    return std::string_view(m_text).substr(pHead->nFirst, pHead->nCount);
  }

  // ---- For readers, which fill nodes in place ----------------------------
  void Reserve(std::size_t nNodes, std::size_t nValues, std::size_t nTextBytes);
  // A layout's number in this graph (the same for the same layout object).
  std::uint32_t AddLayout(Layout info);
  std::uint32_t AddElementType(TypeSpec element);
  const TypeSpec& GetElementType(std::uint32_t nType) const { return m_elementTypes[nType]; }
  // A class object of layout nLayout with nCount null values, the first at ValueAt(FirstValue(ref)).
  Ref AddClassSlots(std::uint32_t nLayout, std::size_t nCount, bool bInPlace) {
    Head head;
    head.eKind = Kind::Class;
    head.bInPlace = bInPlace;
    head.nType = nLayout;
    head.nFirst = m_values.size();
    head.nCount = CountOf(nCount);
    m_values.resize(m_values.size() + nCount);
    return Push(head);
  }
  // An array of nCount elements, of which the first nReserved are null slots;
  // the rest come with GrowElements, and until they have, the array must not
  // be looked at through a view.
  Ref AddArraySlots(ArrayShape eShape, std::span<const std::int32_t> lengths,
                    std::span<const std::int32_t> lowerBounds, std::uint32_t nElementType, std::size_t nCount,
                    std::size_t nReserved);
  // Makes the first nAtLeast elements of an array slots of their own. The
  // slots may move: address them through FirstValue after this.
  void GrowElements(Ref array, std::size_t nAtLeast) {
    if (nAtLeast > m_nodes[array.nIndex].nSlots) MoreSlots(m_nodes[array.nIndex], nAtLeast);
  }
  std::size_t FirstValue(Ref ref) const { return m_nodes[ref.nIndex].nFirst; }
  Value& ValueAt(std::size_t nSlot) { return m_values[nSlot]; }
  bool IsString(Ref ref) const { return m_nodes[ref.nIndex].eKind == Kind::String; }
  bool IsInPlace(Ref ref) const { return m_nodes[ref.nIndex].bInPlace; }

 private:
  enum class Kind : std::uint8_t { String, Class, Array };

  struct Head {
    Kind eKind = Kind::String;
    ArrayShape eShape = ArrayShape::Single;
    bool bInPlace = false;      // classes
    bool bLowerBounds = false;  // arrays
    std::uint8_t nRank = 0;     // arrays
    std::uint32_t nType = 0;    // class: layout; array: element type
    std::size_t nFirst = 0;     // first value, or first byte of the text
    std::uint32_t nCount = 0;   // values, elements or bytes
    std::uint32_t nDims = 0;    // array: first length in m_dims, lower bounds after the lengths
    std::uint32_t nSlots = 0;   // array: elements that have slots so far
  };

  static std::uint32_t CountOf(std::size_t nCount) {
    // Readers stay far below this through their limits; a builder past it is a bug.
    if (nCount > UINT32_MAX) [[unlikely]] TooLarge();
    return static_cast<std::uint32_t>(nCount);
  }
  [[noreturn]] static void TooLarge();
  const Head* HeadOf(const Value& value, Kind eKind) const {
    const auto ref = value.GetRef();
    if (!ref || ref->nIndex >= m_nodes.size() || m_nodes[ref->nIndex].eKind != eKind) return nullptr;
    return &m_nodes[ref->nIndex];
  }
  std::span<const Value> ValuesOf(const Head& head) const { return std::span(m_values).subspan(head.nFirst, head.nCount); }
  Ref Push(const Head& head) {
    m_nodes.push_back(head);
    return Ref{CountOf(m_nodes.size() - 1)};
  }
  void MoreSlots(Head& head, std::size_t nAtLeast);
  std::uint32_t AddDims(std::span<const std::int32_t> lengths, std::span<const std::int32_t> lowerBounds);
  Node View(const Head& head) const;

  std::vector<Head> m_nodes;
  std::vector<Value> m_values;
  std::string m_text;  // string and decimal texts
  std::vector<std::pair<std::size_t, std::uint32_t>> m_decimals;  // text offset and length
  std::vector<std::int32_t> m_dims;
  std::vector<Layout> m_layouts;
  std::deque<TypeSpec> m_elementTypes;  // a reader holds on to one while it adds others
  Ref m_root;
};

// Whether a member or element declared as `declared` may refer to `node`.
// Class-typed members may hold anything (a base class or interface type can
// hold a string or an array); string and array kinds must match.
bool CanHold(const TypeSpec& declared, const Node& node);

// Short texts for messages: "PrimitiveArray of Int32", "Class Cars", "an array of ...".
std::string Describe(const TypeSpec& type);
std::string Describe(const Node& node);

}  // namespace nrbf
