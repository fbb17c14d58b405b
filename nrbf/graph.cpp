/*
 * Keeps a graph in a few flat pools: one text, one run of values, one run of dimensions, and lists
 * of layouts and element types. The Add methods append to the pools and push a small head with
 * offsets and counts, whose index is the Ref they return. Find turns a Ref back into a node that
 * views the pools and does not own its text or dimensions. Adding can move a pool's memory, so a
 * node found earlier should be looked up again afterwards. CanHold and the Describe functions work
 * on such nodes and on declared types.
 */
#include "nrbf/graph.h"

#include <algorithm>
#include <stdexcept>

namespace nrbf {

// Compares exact names in layout order; with duplicate names the first one wins.
std::optional<std::size_t> ClassInfo::FindMember(std::string_view strMember) const {
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].strName == strMember) return i;
  }
  return std::nullopt;
}

// Null stands for three cases: no layout, no such member, or a member whose value is not there
// because the object has fewer values than its layout has members.
const Value* ClassObject::Find(std::string_view strMember) const {
  if (info == nullptr) return nullptr;
  const auto index = info->FindMember(strMember);
  return index && *index < values.size() ? &values[*index] : nullptr;
}

// ---- building ---------------------------------------------------------------

void Graph::TooLarge() { throw std::length_error("graph node too large"); }

// The offset is taken before the append: with 10 bytes in the pool, "abc" gets nFirst 10 and
// nCount 3. Equal texts are not shared; each call makes its own node.
Ref Graph::AddString(std::string_view strText) {
  Head head;
  head.eKind = Kind::String;
  head.nFirst = m_text.size();
  head.nCount = CountOf(strText.size());
  m_text.append(strText);
  return Push(head);
}

// Sets capacity only and adds no nodes. The text bytes cover strings and decimals alike, since
// both go into m_text.
void Graph::Reserve(std::size_t nNodes, std::size_t nValues, std::size_t nTextBytes) {
  m_nodes.reserve(nNodes);
  m_values.reserve(nValues);
  m_text.reserve(nTextBytes);
}

std::uint32_t Graph::AddLayout(Layout info) {
  m_layouts.push_back(std::move(info));
  return CountOf(m_layouts.size() - 1);
}

// Adds an entry on each call, even for a type already listed, unlike the layouts in AddClass.
std::uint32_t Graph::AddElementType(TypeSpec element) {
  m_elementTypes.push_back(std::move(element));
  return CountOf(m_elementTypes.size() - 1);
}

// Builders hold a handful of layouts, so a search is cheaper than an index.
Ref Graph::AddClass(Layout info, const Values& values, bool bInPlace) {
  // Searched from the newest entry back. The distance to rend, less one, is the forward index:
  // with 5 layouts, a match on the newest is 5 - 1 = 4. The layout is moved from only when the
  // search has failed.
  const auto it = std::find(m_layouts.rbegin(), m_layouts.rend(), info);
  const std::uint32_t nLayout =
      it != m_layouts.rend() ? CountOf(static_cast<std::size_t>(m_layouts.rend() - it) - 1) : AddLayout(std::move(info));
  const Ref ref = AddClassSlots(nLayout, values.size(), bInPlace);
  // The position is asked for after the slots exist, because adding them may have moved the pool.
  std::copy(values.begin(), values.end(), m_values.begin() + static_cast<std::ptrdiff_t>(FirstValue(ref)));
  return ref;
}

// Lengths and lower bounds lie back to back, so {2, 3} with bounds {1, 0} is stored as 2, 3, 1, 0.
// No count is stored here; View takes it from the head's nRank and bLowerBounds.
std::uint32_t Graph::AddDims(std::span<const std::int32_t> lengths, std::span<const std::int32_t> lowerBounds) {
  const std::uint32_t nDims = CountOf(m_dims.size());
  m_dims.insert(m_dims.end(), lengths.begin(), lengths.end());
  m_dims.insert(m_dims.end(), lowerBounds.begin(), lowerBounds.end());
  return nDims;
}

Ref Graph::AddArraySlots(ArrayShape eShape, std::span<const std::int32_t> lengths,
                         std::span<const std::int32_t> lowerBounds, std::uint32_t nElementType, std::size_t nCount,
                         std::size_t nReserved) {
  // The rank is kept in 8 bits, and lower bounds are either absent or one for each dimension. The
  // test comes before the pools are touched, so a refusal here leaves no half-built array.
  if (lengths.size() > UINT8_MAX || (!lowerBounds.empty() && lowerBounds.size() != lengths.size())) {
    throw std::invalid_argument("array bounds do not fit its rank");
  }
  Head head;
  head.eKind = Kind::Array;
  head.eShape = eShape;
  head.nRank = static_cast<std::uint8_t>(lengths.size());
  head.bLowerBounds = !lowerBounds.empty();
  head.nType = nElementType;
  head.nFirst = m_values.size();
  head.nCount = CountOf(nCount);
  head.nDims = AddDims(lengths, lowerBounds);
  // nCount is the array's declared length and nSlots how many elements have storage so far. A
  // length of 1000 with 16 reserved takes 16 slots, and MoreSlots adds the others later.
  head.nSlots = CountOf(std::min(nReserved, nCount));
  m_values.resize(m_values.size() + head.nSlots);
  return Push(head);
}

void Graph::MoreSlots(Head& head, std::size_t nAtLeast) {
  // Doubling keeps an array whose elements are interleaved with the values of
  // records written inside it from being copied once an element.
  const std::size_t nSlots = std::min<std::size_t>(head.nCount, std::max<std::size_t>(nAtLeast, 2 * head.nSlots));
  // Only the array at the end of the pool can grow where it is. Any other is copied to the end and
  // its old slots stay behind unused. The iterators are formed after the resize, which may move
  // the memory, and nFirst changes only after the copy that still reads from the old place.
  if (head.nFirst + head.nSlots != m_values.size()) {
    const std::size_t nFirst = m_values.size();
    m_values.resize(nFirst + nSlots);
    std::copy_n(m_values.begin() + static_cast<std::ptrdiff_t>(head.nFirst), head.nSlots,
                m_values.begin() + static_cast<std::ptrdiff_t>(nFirst));
    head.nFirst = nFirst;
  } else {
    m_values.resize(head.nFirst + nSlots);
  }
  head.nSlots = CountOf(nSlots);
}

Ref Graph::AddArray(TypeSpec element, const Values& elements) {
  const std::int32_t nLength = static_cast<std::int32_t>(CountOf(elements.size()));
  // The span over the local length is enough, since AddDims copies the numbers into its pool.
  return AddArray(ArrayShape::Single, std::span(&nLength, 1), {}, std::move(element), elements);
}

Ref Graph::AddArray(ArrayShape eShape, std::span<const std::int32_t> lengths,
                    std::span<const std::int32_t> lowerBounds, TypeSpec element, const Values& elements) {
  const std::uint32_t nType = AddElementType(std::move(element));
  // Reserves as many slots as there are elements, so the copy below has its whole range and
  // MoreSlots is not needed.
  const Ref ref = AddArraySlots(eShape, lengths, lowerBounds, nType, elements.size(), elements.size());
  std::copy(elements.begin(), elements.end(), m_values.begin() + static_cast<std::ptrdiff_t>(FirstValue(ref)));
  return ref;
}

// The primitive carries only the index into m_decimals, which holds offset and length of the text.
// It therefore has meaning only together with this graph.
Primitive Graph::AddDecimal(std::string_view strText) {
  m_decimals.emplace_back(m_text.size(), CountOf(strText.size()));
  m_text.append(strText);
  return Primitive::FromBits(PrimitiveType::Decimal, m_decimals.size() - 1);
}

// ---- looking up --------------------------------------------------------------

std::optional<std::string_view> Graph::GetDecimal(const Primitive& value) const {
  if (value.GetType() != PrimitiveType::Decimal || value.GetBits() >= m_decimals.size()) return std::nullopt;
  const auto [nFirst, nCount] = m_decimals[static_cast<std::size_t>(value.GetBits())];
  return std::string_view(m_text).substr(nFirst, nCount);
}

Node Graph::View(const Head& head) const {
  switch (head.eKind) {
    case Kind::String:
      return StringObject{std::string_view(m_text).substr(head.nFirst, head.nCount)};
    case Kind::Class:
      return ClassObject{m_layouts[head.nType].get(), ValuesOf(head), head.bInPlace};
    case Kind::Array:
      break;
  }
  // Starts at this array's dimensions and runs to the end of the pool; the rank then cuts out the
  // lengths and, directly behind them, the lower bounds if there are any.
  const auto dims = std::span(m_dims).subspan(head.nDims);
  return ArrayObject{head.eShape, dims.first(head.nRank),
                     head.bLowerBounds ? dims.subspan(head.nRank, head.nRank) : std::span<const std::int32_t>{},
                     m_elementTypes[head.nType], ValuesOf(head)};
}

std::optional<Node> Graph::Find(Ref ref) const {
  // A Ref is a plain index, so one beyond the nodes is answered with nothing, which callers treat
  // as a dangling reference.
  if (ref.nIndex >= m_nodes.size()) return std::nullopt;
  return View(m_nodes[ref.nIndex]);
}

// ---- types -----------------------------------------------------------------------

bool CanHold(const TypeSpec& declared, const Node& node) {
  // Arrays of primitives must agree in the element's primitive type, and string and object arrays
  // in the element's kind. For a declared object or class the answer is yes without comparing
  // class names. A declared primitive is always refused, because a primitive is held as a value
  // and not as a node.
  const auto* pArray = std::get_if<ArrayObject>(&node);
  switch (declared.eKind) {
    case BinaryType::String:
      return std::holds_alternative<StringObject>(node);
    case BinaryType::PrimitiveArray:
      return pArray != nullptr && pArray->element.eKind == BinaryType::Primitive &&
             pArray->element.ePrimitive == declared.ePrimitive;
    case BinaryType::StringArray:
      return pArray != nullptr && pArray->element.eKind == BinaryType::String;
    case BinaryType::ObjectArray:
      return pArray != nullptr && pArray->element.eKind == BinaryType::Object;
    case BinaryType::Object:
    case BinaryType::SystemClass:
    case BinaryType::Class:
      return true;
    case BinaryType::Primitive:
      return false;
  }
  return false;
}

std::string Describe(const TypeSpec& type) {
  std::string strText(NameOf(type.eKind));
  // Primitive kinds are told apart by their primitive type, other kinds by a class name if they
  // have one. The library is not part of the text.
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
    // An object without a layout has no name to give and is shown as "?".
    return "an object of class " + (pObject->info ? pObject->info->strName : std::string("?"));
  }
  return "an array of " + Describe(std::get<ArrayObject>(node).element);
}

}  // namespace nrbf
