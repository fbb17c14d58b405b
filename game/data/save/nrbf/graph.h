#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/data/save/nrbf/types.h"

namespace game::nrbf {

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
    const auto value = GetPrimitive();
    return value ? value->Get<T>() : std::nullopt;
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

struct StringObject {
  std::string strText;
};

struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  Values values;  // one per member, in member order
  // Written inside the record that refers to it (enumerations and other value
  // types) under a negative id, instead of as a record of its own.
  bool bInPlace = false;

  // The value of a member, or null when the class has no such member (an
  // older layout, or a foreign file).
  const Value* Find(std::string_view strMember) const;
};

struct ArrayObject {
  ArrayShape eShape = ArrayShape::Single;
  std::vector<std::int32_t> lengths;      // one per rank
  std::vector<std::int32_t> lowerBounds;  // one per rank for the *Offset shapes, else empty
  TypeSpec element;
  Values elements;  // row-major

  // The common case: one rank, zero-based.
  static ArrayObject Single(TypeSpec element, Values elements);
};

using Node = std::variant<StringObject, ClassObject, ArrayObject>;

namespace detail {

// Nodes in blocks of a fixed size: a node never moves once added (so the
// reader may hold on to one while it adds others), and lookups are a shift
// and a mask.
class NodeStore {
 public:
  NodeStore() = default;
  NodeStore(NodeStore&& other) noexcept
      : m_blocks(std::move(other.m_blocks)), m_nSize(std::exchange(other.m_nSize, 0)) {}
  NodeStore& operator=(NodeStore&& other) noexcept {
    m_blocks = std::move(other.m_blocks);
    m_nSize = std::exchange(other.m_nSize, 0);
    return *this;
  }
  ~NodeStore() = default;

  std::size_t size() const { return m_nSize; }
  Node& operator[](std::size_t nIndex) { return m_blocks[nIndex >> kShift][nIndex & kMask]; }
  const Node& operator[](std::size_t nIndex) const { return m_blocks[nIndex >> kShift][nIndex & kMask]; }
  void push_back(Node&& node) {
    if ((m_nSize & kMask) == 0) m_blocks.push_back(std::make_unique<Node[]>(kMask + 1));
    (*this)[m_nSize++] = std::move(node);
  }

 private:
  static constexpr std::size_t kShift = 8;
  static constexpr std::size_t kMask = (std::size_t{1} << kShift) - 1;

  std::vector<std::unique_ptr<Node[]>> m_blocks;
  std::size_t m_nSize = 0;
};

}  // namespace detail

// An object graph: the nodes own everything and refer to each other by Ref,
// so shared objects and cycles need no ownership tricks. A graph read from a
// file may contain cycles: whoever walks it must not follow references blindly.
class Graph {
 public:
  Ref AddString(std::string strText);
  Ref AddClass(ClassObject object);
  Ref AddArray(ArrayObject array);
  Ref Add(Node node);
  // A decimal primitive; its text stays in the graph.
  Primitive AddDecimal(std::string strText);
  // The text of a decimal primitive of this graph, or null.
  const std::string* GetDecimal(const Primitive& value) const;

  void SetRoot(Ref root) { m_root = root; }
  Ref GetRoot() const { return m_root; }

  std::size_t GetNodeCount() const { return m_nodes.size(); }
  // Null for a reference outside the graph.
  const Node* Find(Ref ref) const;
  Node* Find(Ref ref);

  // Lookups through a value; null unless the value refers to a node of that kind.
  const ClassObject* GetClass(const Value& value) const;
  const ArrayObject* GetArray(const Value& value) const;
  const std::string* GetString(const Value& value) const;

 private:
  detail::NodeStore m_nodes;
  std::vector<std::string> m_decimals;
  Ref m_root;
};

// Whether a member or element declared as `declared` may refer to `node`.
// Class-typed members may hold anything (a base class or interface type can
// hold a string or an array); string and array kinds must match.
bool CanHold(const TypeSpec& declared, const Node& node);

// Short texts for messages: "PrimitiveArray of Int32", "Class Cars", "an array of ...".
std::string Describe(const TypeSpec& type);
std::string Describe(const Node& node);

}  // namespace game::nrbf
