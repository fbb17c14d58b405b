/*
 * Stores the nodes of an object graph and follows values to them. The Add functions append a node
 * and hand back its index as a Ref; the Get functions take a value's Ref, look the node up and
 * check its kind, giving null at the first step that fails. CanHold is the type rule for a
 * reference, and the Describe functions put types and nodes into words for messages.
 */
#include "game/data/save/nrbf/graph.h"

namespace game::nrbf {

std::optional<std::size_t> ClassInfo::FindMember(std::string_view strMember) const {
  for (std::size_t i = 0; i < members.size(); ++i) {
    // The first match wins if a layout lists a name twice.
    if (members[i].strName == strMember) return i;
  }
  return std::nullopt;
}

const Value* ClassObject::Find(std::string_view strMember) const {
  if (info == nullptr) return nullptr;
  const auto index = info->FindMember(strMember);
  // The second check covers an object with fewer values than its layout has members.
  return index && *index < values.size() ? &values[*index] : nullptr;
}

ArrayObject ArrayObject::Single(TypeSpec element, Values elements) {
  ArrayObject array;
  // The length is taken before the elements are moved away in the last step.
  array.lengths = {static_cast<std::int32_t>(elements.size())};
  array.element = std::move(element);
  array.elements = std::move(elements);
  return array;
}

Ref Graph::AddString(std::string strText) { return Add(StringObject{std::move(strText)}); }
Ref Graph::AddClass(ClassObject object) { return Add(std::move(object)); }
Ref Graph::AddArray(ArrayObject array) { return Add(std::move(array)); }

Primitive Graph::AddDecimal(std::string strText) {
  m_decimals.push_back(std::move(strText));
  // The primitive's bits are the text's index in m_decimals, not the number itself, so a decimal
  // means something only together with the graph that made it.
  return Primitive::FromBits(PrimitiveType::Decimal, m_decimals.size() - 1);
}

const std::string* Graph::GetDecimal(const Primitive& value) const {
  if (value.GetType() != PrimitiveType::Decimal || value.GetBits() >= m_decimals.size()) return nullptr;
  return &m_decimals[static_cast<std::size_t>(value.GetBits())];
}

Ref Graph::Add(Node node) {
  m_nodes.push_back(std::move(node));
  return Ref{static_cast<std::uint32_t>(m_nodes.size() - 1)};
}

const Node* Graph::Find(Ref ref) const { return ref.nIndex < m_nodes.size() ? &m_nodes[ref.nIndex] : nullptr; }
Node* Graph::Find(Ref ref) { return ref.nIndex < m_nodes.size() ? &m_nodes[ref.nIndex] : nullptr; }

bool CanHold(const TypeSpec& declared, const Node& node) {
  const auto* pArray = std::get_if<ArrayObject>(&node);
  switch (declared.eKind) {
    case BinaryType::String:
      return std::holds_alternative<StringObject>(node);
    case BinaryType::PrimitiveArray:
      // The element type must match exactly: an Int32 array doesn't fit where an Int64 array is
      // declared.
      return pArray != nullptr && pArray->element.eKind == BinaryType::Primitive &&
             pArray->element.ePrimitive == declared.ePrimitive;
    case BinaryType::StringArray:
      return pArray != nullptr && pArray->element.eKind == BinaryType::String;
    case BinaryType::ObjectArray:
      return pArray != nullptr && pArray->element.eKind == BinaryType::Object;
    case BinaryType::Object:
    case BinaryType::SystemClass:
    case BinaryType::Class:
      // The class name isn't compared, so a mismatch between declared and actual class passes
      // here.
      return true;
    case BinaryType::Primitive:
      // A primitive sits in the Value itself and is never a node, so no reference can stand for
      // one.
      return false;
  }
  return false;
}

std::string Describe(const TypeSpec& type) {
  std::string strText(NameOf(type.eKind));
  if (type.eKind == BinaryType::Primitive || type.eKind == BinaryType::PrimitiveArray) {
    strText += " of " + std::string(NameOf(type.ePrimitive));
  } else if (!type.strClass.empty()) {
    strText += " " + type.strClass;
  }
  return strText;
}

std::string Describe(const Node& node) {
  if (std::holds_alternative<StringObject>(node)) return "a string";
  if (const auto* pObject = std::get_if<ClassObject>(&node)) {
    return "an object of class " + (pObject->info ? pObject->info->strName : std::string("?"));
  }
  return "an array of " + Describe(std::get<ArrayObject>(node).element);
}

namespace {

// Null for a value that isn't a reference, for a Ref outside the graph, and for a node of another
// kind; callers can't tell these apart.
template <class T>
const T* NodeAs(const Graph& graph, const Value& value) {
  const auto ref = value.GetRef();
  const Node* pNode = ref ? graph.Find(*ref) : nullptr;
  return pNode == nullptr ? nullptr : std::get_if<T>(pNode);
}

}  // namespace

const ClassObject* Graph::GetClass(const Value& value) const { return NodeAs<ClassObject>(*this, value); }
const ArrayObject* Graph::GetArray(const Value& value) const { return NodeAs<ArrayObject>(*this, value); }

const std::string* Graph::GetString(const Value& value) const {
  const auto* pString = NodeAs<StringObject>(*this, value);
  return pString == nullptr ? nullptr : &pString->strText;
}

}  // namespace game::nrbf
