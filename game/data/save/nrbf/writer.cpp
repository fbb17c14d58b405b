/*
 * Turns an object graph into the byte stream of .NET's BinaryFormatter, or returns an error.
 * GraphWriter gives the root an id and queues it, then writes queued nodes one by one; references
 * met on the way queue further nodes, while strings and in-place objects are written where they
 * are met. Objects, strings and libraries draw ids from one counter, so the order of lookups
 * decides the numbers in the output. The first failure is kept, ends the loop and discards the
 * bytes so far. The lookup maps hold views and pointers into the graph, which must stay unchanged
 * during the write.
 */
#include "game/data/save/nrbf/writer.h"

#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/data/save/nrbf/limits.h"
#include "game/data/save/nrbf/wire.h"

namespace game::nrbf {

namespace {

using wire::RecordType;

// Append-only output buffer. Numbers are split by shifts rather than copied from memory, so the
// output does not depend on the host's byte order.
class ByteSink {
 public:
  void U8(std::uint8_t nValue) { m_bytes.push_back(nValue); }
  void Record(RecordType eType) { U8(static_cast<std::uint8_t>(eType)); }
  void U32(std::uint32_t nValue) { Little(nValue, 4); }
  void I32(std::int32_t nValue) { U32(static_cast<std::uint32_t>(nValue)); }
  void Text(std::string_view strText) {
    // The caller has checked that the length fits in 31 bits.
    auto nLength = static_cast<std::uint32_t>(strText.size());
    // Seven bits per byte, low bits first, with the top bit set while more follow. A length of 300
    // (0x12C) gives 0xAC, then 300 >> 7 = 2 gives 0x02; an empty text is the single byte 0x00.
    while (nLength >= 0x80) {
      U8(static_cast<std::uint8_t>(nLength | 0x80));
      nLength >>= 7;
    }
    U8(static_cast<std::uint8_t>(nLength));
    m_bytes.insert(m_bytes.end(), strText.begin(), strText.end());
  }
  std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

  // The low nBytes bytes of nValue, least significant first.
  void Little(std::uint64_t nValue, std::size_t nBytes) {
    for (std::size_t i = 0; i < nBytes; ++i) {
      m_bytes.push_back(static_cast<std::uint8_t>(nValue >> (8 * i)));
    }
  }

 private:
  std::vector<std::uint8_t> m_bytes;
};

// ByteSink::Text narrows the size to 32 bits without a check, so callers test a string here before
// handing it over.
bool FitsLength(std::string_view strText) {
  return strText.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

// What BinaryFormatter's id lookups see as "the same object": a node, a string
// by its text (we share equal strings), or a library by its name.
struct NodeKey {
  std::uint32_t nIndex;
  bool operator==(const NodeKey&) const = default;
};
struct StringKey {
  std::string_view strText;
  bool operator==(const StringKey&) const = default;
};
struct LibraryKey {
  std::string_view strName;
  bool operator==(const LibraryKey&) const = default;
};
using Identity = std::variant<NodeKey, StringKey, LibraryKey>;

// bNew is true just for the lookup that assigned the id, which tells the caller that the object
// still has to be written. A failed draw gives {0, false}, so m_error must be tested before the id
// is used.
struct Lookup {
  std::int32_t nId;
  bool bNew;
};

class GraphWriter {
 public:
  explicit GraphWriter(const Graph& graph) : m_graph(graph), m_nodeIds(graph.GetNodeCount(), 0) {}

  Result<std::vector<std::uint8_t>> Run() {
    const Ref root = m_graph.GetRoot();
    if (m_graph.Find(root) == nullptr) return Error{"the graph has no root node", std::nullopt};
    // This is the first draw, so the root gets id 1 and the header can name it before its record
    // exists.
    const Lookup rootLookup = LookupId(IdentityOf(root));
    m_out.Record(RecordType::SerializedStreamHeader);
    m_out.I32(rootLookup.nId);
    m_out.I32(wire::kHeaderId);
    m_out.I32(wire::kMajorVersion);
    m_out.I32(wire::kMinorVersion);
    m_queue.emplace_back(root, rootLookup.nId);
    // WriteTopLevel returns nothing because a failing path leaves m_error set, which is tested
    // before the next node. Using a queue instead of recursion keeps a long chain of references
    // from using up the call stack.
    while (!m_queue.empty() && !m_error) {
      const auto [ref, nId] = m_queue.front();
      m_queue.pop_front();
      WriteTopLevel(ref, nId);
    }
    if (m_error) return *m_error;
    m_out.Record(RecordType::MessageEnd);
    return m_out.Take();
  }

 private:
  struct Described {
    std::int32_t nMetadataId;
    const ClassInfo* pInfo;
  };

  // Returns false so that a caller can fail and return in one statement. A later message does not
  // replace an earlier one.
  bool Fail(std::string strMessage) {
    if (!m_error) m_error = Error{std::move(strMessage), std::nullopt};
    return false;
  }

  // Prefixes the pending error with where it happened, innermost last.
  bool Within(const std::string& strWhere) {
    if (m_error) m_error->strMessage = strWhere + ": " + m_error->strMessage;
    return false;
  }

  // Callers have already found ref in the graph; LookupId uses its index on m_nodeIds without a
  // bounds check.
  Identity IdentityOf(Ref ref) const {
    const auto* pString = std::get_if<StringObject>(m_graph.Find(ref));
    if (pString != nullptr) return StringKey{pString->strText};
    return NodeKey{ref.nIndex};
  }

  std::optional<std::int32_t> DrawId() {
    // Stopping one short of the largest value keeps the increment from overflowing.
    if (m_nNextId == std::numeric_limits<std::int32_t>::max()) {
      Fail("the graph needs more object ids than the format has");
      return std::nullopt;
    }
    return m_nNextId++;
  }

  // BinaryFormatter's id lookup for objects that are written once and
  // referred to after that.
  Lookup LookupId(const Identity& identity) {
    // Asking again for the object of the preceding lookup costs no id.
    if (m_previous && *m_previous == identity) return {m_nPreviousId, false};
    // The id is drawn before the maps are searched, so a repeat lookup of a known object uses one
    // up. If A has 2 and B has just got 3, looking up A draws 4, drops it and returns 2, and the
    // next new object gets 5. Searching first would change the ids in the output.
    const auto nDrawn = DrawId();
    if (!nDrawn) return {0, false};
    Lookup lookup{*nDrawn, true};
    std::visit(
        [&](const auto& key) {
          using Key = std::decay_t<decltype(key)>;
          if constexpr (std::is_same_v<Key, NodeKey>) {
            std::int32_t& nKnown = m_nodeIds[key.nIndex];
            if (nKnown != 0) lookup = {nKnown, false};
            nKnown = lookup.nId;
          } else if constexpr (std::is_same_v<Key, StringKey>) {
            const auto [it, bInserted] = m_stringIds.emplace(key.strText, lookup.nId);
            if (!bInserted) lookup = {it->second, false};
          } else {
            const auto [it, bInserted] = m_libraryIds.emplace(key.strName, lookup.nId);
            if (!bInserted) lookup = {it->second, false};
          }
        },
        identity);
    m_previous = identity;
    m_nPreviousId = lookup.nId;
    return lookup;
  }

  // Libraries are looked up once each; the record goes out just before the
  // first record that names it.
  std::int32_t LibraryId(const std::string& strName) {
    // Searching here first means that a known library draws no id and leaves m_previous alone,
    // unlike a repeat through LookupId. strName must belong to the graph, because the map key is a
    // view of it.
    const auto it = m_libraryIds.find(strName);
    if (it != m_libraryIds.end()) return it->second;
    if (!FitsLength(strName)) {
      Fail("library name too long");
      return 0;
    }
    const Lookup lookup = LookupId(LibraryKey{strName});
    // The record is appended at once, so LibraryId may be called only between records, not halfway
    // through one.
    m_out.Record(RecordType::BinaryLibrary);
    m_out.I32(lookup.nId);
    m_out.Text(strName);
    return lookup.nId;
  }

  // Runs before the record that carries the type is begun, so WriteTypeInfo can write names and
  // codes without checks of its own.
  bool CheckType(const TypeSpec& type) {
    switch (type.eKind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!IsValuePrimitive(static_cast<std::uint8_t>(type.ePrimitive))) {
          return Fail("primitive type " + std::string(NameOf(type.ePrimitive)) + " carries no value");
        }
        return true;
      case BinaryType::Class:
        if (type.strLibrary.empty()) return Fail("class type " + type.strClass + " has no library");
        [[fallthrough]];
      case BinaryType::SystemClass:
        if (type.strClass.empty() || !FitsLength(type.strClass)) return Fail("class type without a usable name");
        return true;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        return true;
    }
    return Fail("unknown member kind");
  }

  // Writes what follows a kind byte: a primitive code, a class name, or a class name with its
  // library id. The remaining kinds need nothing more.
  void WriteTypeInfo(const TypeSpec& type) {
    switch (type.eKind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        m_out.U8(static_cast<std::uint8_t>(type.ePrimitive));
        break;
      case BinaryType::SystemClass:
        m_out.Text(type.strClass);
        break;
      case BinaryType::Class:
        m_out.Text(type.strClass);
        // LibraryId must have run for this library before; at() throws on an unknown name.
        m_out.I32(m_libraryIds.at(type.strLibrary));
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
    }
  }

  void WriteTopLevel(Ref ref, std::int32_t nId) {
    const Node& node = *m_graph.Find(ref);
    // A string gets here only as the root, since WriteReference writes other strings inline
    // instead of queueing them.
    if (const auto* pString = std::get_if<StringObject>(&node)) {
      WriteString(pString->strText, nId);
    } else if (const auto* pObject = std::get_if<ClassObject>(&node)) {
      WriteClass(*pObject, nId, 0);
    } else {
      WriteArray(std::get<ArrayObject>(node), nId);
    }
  }

  bool WriteString(std::string_view strText, std::int32_t nId) {
    if (!FitsLength(strText)) return Fail("string too long");
    m_out.Record(RecordType::BinaryObjectString);
    m_out.I32(nId);
    m_out.Text(strText);
    return true;
  }

  // nId is negative for an object written in place and positive for a queued one. Values follow
  // the layout in member order with no count or names of their own, so their number has to match
  // the layout exactly.
  bool WriteClass(const ClassObject& object, std::int32_t nId, std::size_t nDepth) {
    if (object.info == nullptr) return Fail("class object without a layout");
    const ClassInfo& info = *object.info;
    if (!DescribeOrRefer(info, nId)) return Within("class " + info.strName);
    if (object.values.size() != info.members.size()) {
      return Fail("class " + info.strName + " has " + std::to_string(info.members.size()) + " members but " +
                  std::to_string(object.values.size()) + " values");
    }
    for (std::size_t i = 0; i < info.members.size(); ++i) {
      if (!WriteValue(info.members[i].type, object.values[i], nDepth)) {
        return Within("class " + info.strName + ", member " + info.members[i].strName);
      }
    }
    return true;
  }

  // The first object of a class carries the full layout, and later ones name that object's id
  // instead. Layouts are searched by address, then by library and name, so equal copies at
  // different addresses share one description.
  bool DescribeOrRefer(const ClassInfo& info, std::int32_t nId) {
    const auto key = std::make_pair(std::string_view(info.strLibrary), std::string_view(info.strName));
    auto known = m_layoutIds.find(&info);
    if (known == m_layoutIds.end()) {
      // Another copy of a layout already written must be the same layout.
      const auto it = m_classes.find(key);
      if (it != m_classes.end()) {
        if (*it->second.pInfo != info) return Fail("two different layouts");
        // Remembering this address spares later objects with the same copy the full comparison.
        known = m_layoutIds.emplace(&info, it->second.nMetadataId).first;
      }
    }
    if (known != m_layoutIds.end()) {
      m_out.Record(RecordType::ClassWithId);
      m_out.I32(nId);
      m_out.I32(known->second);
      return true;
    }
    if (info.strName.empty() || !FitsLength(info.strName)) return Fail("class without a usable name");
    if (info.members.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      return Fail("too many members");
    }
    const bool bSystem = info.strLibrary.empty();
    // Library records cannot sit inside the class record, so the class's own library and then
    // those of its members are settled before its first byte.
    const std::int32_t nLibrary = bSystem ? 0 : LibraryId(info.strLibrary);
    for (const MemberInfo& member : info.members) {
      if (!FitsLength(member.strName)) return Fail("member name too long");
      if (!CheckType(member.type)) return Within("member " + member.strName);
      if (member.type.eKind == BinaryType::Class) LibraryId(member.type.strLibrary);
    }
    // LibraryId reports failure only through m_error, so this covers the calls above.
    if (m_error) return false;
    m_out.Record(bSystem ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    m_out.I32(nId);
    m_out.Text(info.strName);
    m_out.I32(static_cast<std::int32_t>(info.members.size()));
    // The layout goes out as parallel lists, each in member order: names, then kind bytes, then
    // the extra type data.
    for (const MemberInfo& member : info.members) m_out.Text(member.strName);
    for (const MemberInfo& member : info.members) m_out.U8(static_cast<std::uint8_t>(member.type.eKind));
    for (const MemberInfo& member : info.members) WriteTypeInfo(member.type);
    if (!bSystem) m_out.I32(nLibrary);
    // Registered before the values are written, so an in-place object of the same class among them
    // can already refer to this description. The metadata id keeps the sign of nId.
    m_classes.emplace(key, Described{nId, &info});
    m_layoutIds.emplace(&info, nId);
    return true;
  }

  bool WriteValue(const TypeSpec& declared, const Value& value, std::size_t nDepth) {
    const auto primitive = value.GetPrimitive();
    // A declared primitive is sent as bare bytes with no record in front, so its type must match
    // exactly. Testing this before null makes a null in such a slot an error.
    if (declared.eKind == BinaryType::Primitive) {
      if (!primitive || primitive->GetType() != declared.ePrimitive) {
        return Fail("expects a value of " + Describe(declared));
      }
      return WritePrimitive(*primitive);
    }
    if (value.IsNull()) {
      m_out.Record(RecordType::ObjectNull);
      return true;
    }
    if (primitive) {
      if (declared.eKind != BinaryType::Object) return Fail(Describe(declared) + " cannot hold a primitive");
      // An Object slot does not tell the reader which primitive follows, so the type code goes out
      // with the value.
      m_out.Record(RecordType::MemberPrimitiveTyped);
      m_out.U8(static_cast<std::uint8_t>(primitive->GetType()));
      return WritePrimitive(*primitive);
    }
    return WriteReference(declared, *value.GetRef(), nDepth);
  }

  bool WriteReference(const TypeSpec& declared, Ref ref, std::size_t nDepth) {
    const Node* pNode = m_graph.Find(ref);
    if (pNode == nullptr) return Fail("reference to node " + std::to_string(ref.nIndex) + " outside the graph");
    if (!CanHold(declared, *pNode)) return Fail(Describe(declared) + " cannot hold " + Describe(*pNode));
    const auto* pObject = std::get_if<ClassObject>(pNode);
    // An in-place object is written in full at each reference, with a fresh id sent negated. No
    // lookup is made, so only the depth limit ends a cycle of such objects.
    if (pObject != nullptr && pObject->bInPlace) {
      if (nDepth + 1 > Limits{}.nMaxDepth) return Fail("in-place objects nested too deep (or in a cycle)");
      const auto nId = DrawId();
      return nId && WriteClass(*pObject, -*nId, nDepth + 1);
    }
    const Lookup lookup = LookupId(IdentityOf(ref));
    if (m_error) return false;
    if (lookup.bNew) {
      // A new string's record takes the place of the reference. Other new nodes are queued, and
      // the reference written here names an id whose record comes later.
      if (const auto* pString = std::get_if<StringObject>(pNode)) return WriteString(pString->strText, lookup.nId);
      m_queue.emplace_back(ref, lookup.nId);
    }
    m_out.Record(RecordType::MemberReference);
    m_out.I32(lookup.nId);
    return true;
  }

  bool CheckShape(const ArrayObject& array) {
    const std::size_t nRank = array.lengths.size();
    const bool bOneRank = array.eShape != ArrayShape::Rectangular && array.eShape != ArrayShape::RectangularOffset;
    if (nRank == 0 || (bOneRank && nRank != 1)) return Fail("array rank does not fit its shape");
    if (array.lowerBounds.size() != (wire::HasLowerBounds(array.eShape) ? nRank : 0)) {
      return Fail("array lower bounds do not fit its shape");
    }
    std::uint64_t nTotal = 1;
    for (const std::int32_t nLength : array.lengths) {
      if (nLength < 0) return Fail("negative array length");
      // Both factors are at most 2^31 - 1, so the product cannot wrap before it is tested. Lengths
      // of 70000 and 70000 give 4900000000 and are refused.
      nTotal *= static_cast<std::uint64_t>(nLength);
      if (nTotal > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return Fail("array too large");
      }
    }
    if (nTotal != array.elements.size()) return Fail("array lengths do not match its elements");
    return CheckType(array.element);
  }

  bool WriteArray(const ArrayObject& array, std::int32_t nId) {
    if (!CheckShape(array)) return Within("array");
    const BinaryType eElement = array.element.eKind;
    const bool bSingle = array.eShape == ArrayShape::Single;
    // The three compact records cover Single arrays of primitives, Object and String. Other
    // element kinds and shapes need a BinaryArray head, which spells out shape and element type.
    if (bSingle && eElement == BinaryType::Primitive) {
      m_out.Record(RecordType::ArraySinglePrimitive);
    } else if (bSingle && eElement == BinaryType::Object) {
      m_out.Record(RecordType::ArraySingleObject);
    } else if (bSingle && eElement == BinaryType::String) {
      m_out.Record(RecordType::ArraySingleString);
    } else {
      return WriteBinaryArrayHead(array, nId) && WriteElements(array);
    }
    m_out.I32(nId);
    m_out.I32(array.lengths[0]);
    if (eElement == BinaryType::Primitive) m_out.U8(static_cast<std::uint8_t>(array.element.ePrimitive));
    return WriteElements(array);
  }

  bool WriteBinaryArrayHead(const ArrayObject& array, std::int32_t nId) {
    // As with classes, the library record has to come before the array record that names it.
    if (array.element.eKind == BinaryType::Class) LibraryId(array.element.strLibrary);
    if (m_error) return false;
    m_out.Record(RecordType::BinaryArray);
    m_out.I32(nId);
    m_out.U8(static_cast<std::uint8_t>(array.eShape));
    m_out.I32(static_cast<std::int32_t>(array.lengths.size()));
    for (const std::int32_t nLength : array.lengths) m_out.I32(nLength);
    for (const std::int32_t nBound : array.lowerBounds) m_out.I32(nBound);
    m_out.U8(static_cast<std::uint8_t>(array.element.eKind));
    WriteTypeInfo(array.element);
    return true;
  }

  bool WriteElements(const ArrayObject& array) {
    std::size_t nNulls = 0;
    for (std::size_t i = 0; i < array.elements.size(); ++i) {
      const Value& element = array.elements[i];
      // Nulls are counted until the next non-null element or the end, then sent as one run: {null,
      // null, x, null} gives a run of 2, x, and a single ObjectNull. A null among primitives is
      // not counted, so WriteValue refuses it.
      if (array.element.eKind != BinaryType::Primitive && element.IsNull()) {
        ++nNulls;
        continue;
      }
      WriteNullRun(nNulls);
      nNulls = 0;
      if (!WriteValue(array.element, element, 0)) return Within("array element " + std::to_string(i));
    }
    WriteNullRun(nNulls);
    return true;
  }

  // Picks the record by run length, so that short runs take fewer bytes. A count of 0 writes
  // nothing, which WriteElements relies on when no nulls precede an element.
  void WriteNullRun(std::size_t nCount) {
    if (nCount == 1) {
      m_out.Record(RecordType::ObjectNull);
    } else if (nCount > 1 && nCount <= wire::kMaxShortNullRun) {
      m_out.Record(RecordType::ObjectNullMultiple256);
      m_out.U8(static_cast<std::uint8_t>(nCount));
    } else if (nCount > wire::kMaxShortNullRun) {
      // CheckShape keeps every array below 2^31 elements.
      m_out.Record(RecordType::ObjectNullMultiple);
      m_out.I32(static_cast<std::int32_t>(nCount));
    }
  }

  bool WritePrimitive(const Primitive& value) {
    switch (value.GetType()) {
      case PrimitiveType::Char:
        return WriteChar(static_cast<char32_t>(value.GetBits()));
      case PrimitiveType::Decimal: {
        // A Decimal is sent as length-prefixed text that the graph keeps, not as its bits.
        const std::string* pText = m_graph.GetDecimal(value);
        if (pText == nullptr) return Fail("decimal without a text in this graph");
        if (!FitsLength(*pText)) return Fail("decimal text too long");
        m_out.Text(*pText);
        return true;
      }
      case PrimitiveType::Boolean:
        // Any nonzero bits become 1.
        m_out.U8(value.GetBits() != 0 ? 1 : 0);
        return true;
      default:
        if (!IsValuePrimitive(static_cast<std::uint8_t>(value.GetType()))) {
          return Fail("primitive type " + std::string(NameOf(value.GetType())) + " carries no value");
        }
        m_out.Little(value.GetBits(), wire::FixedSize(value.GetType()));
        return true;
    }
  }

  // A Char is one UTF-16 code unit, sent as its UTF-8 form; a lone surrogate
  // has none.
  bool WriteChar(char32_t cValue) {
    const auto nCode = static_cast<std::uint32_t>(cValue);
    if (nCode > 0xFFFF || (nCode >= 0xD800 && nCode <= 0xDFFF)) return Fail("Char outside one UTF-16 unit");
    // 0x41 stays one byte, 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. Values above 0xFFFF
    // were refused, so no four-byte form is needed.
    if (nCode < 0x80) {
      m_out.U8(static_cast<std::uint8_t>(nCode));
    } else if (nCode < 0x800) {
      m_out.U8(static_cast<std::uint8_t>(0xC0 | (nCode >> 6)));
      m_out.U8(static_cast<std::uint8_t>(0x80 | (nCode & 0x3F)));
    } else {
      m_out.U8(static_cast<std::uint8_t>(0xE0 | (nCode >> 12)));
      m_out.U8(static_cast<std::uint8_t>(0x80 | ((nCode >> 6) & 0x3F)));
      m_out.U8(static_cast<std::uint8_t>(0x80 | (nCode & 0x3F)));
    }
    return true;
  }

  const Graph& m_graph;
  ByteSink m_out;
  std::optional<Error> m_error;
  std::int32_t m_nNextId = 1;
  // Set by LookupId alone; the bare DrawId for an in-place object leaves it as it was.
  std::optional<Identity> m_previous;
  std::int32_t m_nPreviousId = 0;
  std::vector<std::int32_t> m_nodeIds;  // 0: not looked up yet
  std::map<std::string_view, std::int32_t> m_stringIds;
  std::map<std::string_view, std::int32_t> m_libraryIds;
  std::map<std::pair<std::string_view, std::string_view>, Described> m_classes;  // by library and name
  std::map<const ClassInfo*, std::int32_t> m_layoutIds;                          // metadata id by layout
  // Nodes that have an id, and may already be referred to, but whose records are still to be
  // written.
  std::deque<std::pair<Ref, std::int32_t>> m_queue;
};

}  // namespace

Result<std::vector<std::uint8_t>> Write(const Graph& graph) {
  try {
    // Ids and buffer are not reset after a run, so each call builds a new GraphWriter.
    return GraphWriter(graph).Run();
  } catch (const std::exception& e) {  // only allocation failures can get here
    return Error{std::string("cannot write: ") + e.what(), std::nullopt};
  }
}

}  // namespace game::nrbf
