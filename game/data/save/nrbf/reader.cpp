/*
 * Turns the bytes of a binary serialization stream into a Graph, or into the first error met with
 * its offset. The parser reads the header, then records up to MessageEnd, adding a node for each
 * object and descending into records written inside others. References may point forward, so they
 * are queued while reading and filled in once every id is known. Counts and lengths from the
 * stream are checked against the bytes left or the limits before memory is set aside for them.
 */
#include "game/data/save/nrbf/reader.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/data/save/nrbf/wire.h"

namespace game::nrbf {

namespace {

using wire::RecordType;

// Bounds the vector of lengths that ReadBinaryArray creates before it has read any of them.
constexpr std::int32_t kMaxRank = 32;

// Built by shifts, so the result doesn't depend on the machine's byte order: the bytes 2C 01 give
// 0x012C, which is 300.
template <std::size_t N>
std::uint64_t LoadLittle(const std::uint8_t* pBytes) {
  std::uint64_t nValue = 0;
  for (std::size_t i = 0; i < N; ++i) nValue |= static_cast<std::uint64_t>(pBytes[i]) << (8 * i);
  return nValue;
}

// The record types that become a node. ReadRecords and ReadValue both ask this before they call
// ReadObject, and its switch has to cover the same types.
bool IsObjectRecord(std::uint8_t nType) {
  switch (static_cast<RecordType>(nType)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// Ties an object id of the stream to its node. The offset orders duplicates and places the error
// about them.
struct IdEntry {
  std::int32_t nId;
  std::uint32_t nNode;
  std::size_t nOffset;
};

// Where a resolved reference goes once every record has been read.
struct PendingRef {
  std::uint32_t nNode;
  std::uint32_t nSlot;
  std::int32_t nId;
  // Only the kind and the primitive type are kept, not the class names, because CanHold looks at
  // nothing else.
  BinaryType eDeclared;
  PrimitiveType eDeclaredPrimitive;  // PrimitiveArray only
  std::size_t nOffset;
};

// A parser serves one stream: Run moves the graph out at the end. Its bool methods return false on
// failure, and apart from IndexDense and IsObjectRecord-style tests they have recorded an error by
// then, so callers just pass the false on.
class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const Limits& limits) : m_bytes(bytes), m_limits(limits) {}

  Result<Graph> Run() {
    std::int32_t nRootId = 0;
    // Every object record takes at least 6 bytes; the limits bound the rest.
    const std::size_t nObjectsAtMost = std::min(m_bytes.size() / 6, m_limits.nMaxNodes);
    m_ids.reserve(nObjectsAtMost);
    m_pending.reserve(nObjectsAtMost);
    // The order matters: ids can be indexed only when all records are in, and references resolved
    // only through that index. A false from any step means Fail has run, so m_error holds a value
    // here.
    if (!ReadHeader(nRootId) || !ReadRecords() || !IndexIds() || !ResolveReferences()) return *m_error;
    const IdEntry* pRoot = FindId(nRootId);
    if (pRoot == nullptr) {
      // The root id sits right after the one-byte record type, hence offset 1.
      return Error{"the root object " + std::to_string(nRootId) + " is not in the stream", std::size_t{1}};
    }
    m_graph.SetRoot(Ref{pRoot->nNode});
    return std::move(m_graph);
  }

 private:
  // ---- errors and raw input ------------------------------------------------

  bool Fail(std::string strMessage, std::size_t nOffset) {
    // The first error is kept, since a later one could only be a consequence of it.
    if (!m_error) m_error = Error{std::move(strMessage), nOffset};
    return false;
  }
  bool Fail(std::string strMessage) { return Fail(std::move(strMessage), m_nPos); }

  // Can't wrap below zero, as m_nPos moves forward only over bytes already checked to be there.
  std::size_t Remaining() const { return m_bytes.size() - m_nPos; }

  // Compares with what is left instead of adding to the position, so a huge count can't overflow
  // the sum.
  bool Need(std::size_t nCount, const char* pWhat) { return nCount <= Remaining() || FailEnds(pWhat); }
  // Out of line, so that the checks before every read stay small.
  [[gnu::noinline]] bool FailEnds(const char* pWhat) { return Fail(std::string("the stream ends inside ") + pWhat); }

  bool ReadU8(std::uint8_t& nValue, const char* pWhat) {
    if (!Need(1, pWhat)) return false;
    nValue = m_bytes[m_nPos++];
    return true;
  }

  bool ReadI32(std::int32_t& nValue, const char* pWhat) {
    if (!Need(4, pWhat)) return false;
    // Goes through the unsigned type so that the top bit becomes the sign: FF FF FF FF reads as
    // -1.
    nValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(LoadLittle<4>(m_bytes.data() + m_nPos)));
    m_nPos += 4;
    return true;
  }

  // A count or length: never negative.
  bool ReadCount(std::int32_t& nValue, const char* pWhat) {
    // Remembered so that the error points at the number and not past it.
    const std::size_t nAt = m_nPos;
    if (!ReadI32(nValue, pWhat)) return false;
    return nValue >= 0 || Fail(std::string("negative ") + pWhat + " " + std::to_string(nValue), nAt);
  }

  // A length-prefixed UTF-8 text: 7 bits of length per byte, at most 5 bytes,
  // at most 2^31 - 1. The bytes are kept as they are.
  bool ReadText(std::string& strText, const char* pWhat) {
    const std::size_t nAt = m_nPos;
    std::uint32_t nLength = 0;
    // The low seven bits come first and a set top bit means another byte follows: AC 02 gives 0x2C
    // + (2 << 7) = 44 + 256 = 300.
    for (int nShift = 0;; nShift += 7) {
      std::uint8_t nByte = 0;
      if (!ReadU8(nByte, pWhat)) return false;
      // The fifth byte has room for three more bits, since 28 + 3 = 31. Refusing anything above 7
      // also refuses a continuation bit here, which is what ends the loop after five bytes at the
      // latest.
      if (nShift == 28 && nByte > 0x07) return Fail(std::string("bad length of ") + pWhat, nAt);
      nLength |= static_cast<std::uint32_t>(nByte & 0x7F) << nShift;
      if ((nByte & 0x80) == 0) break;
    }
    // Checked before the text is assigned, so a false length fails without allocating.
    if (!Need(nLength, pWhat)) return false;
    const auto* pStart = reinterpret_cast<const char*>(m_bytes.data() + m_nPos);
    strText.assign(pStart, nLength);
    m_nPos += nLength;
    return true;
  }

  // ---- header and top level -------------------------------------------------

  bool ReadHeader(std::int32_t& nRootId) {
    std::uint8_t nType = 0;
    if (!ReadU8(nType, "the header")) return false;
    if (nType != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      return Fail("not a serialization stream (first record " + std::to_string(nType) + ")", 0);
    }
    std::int32_t nHeaderId = 0;
    std::int32_t nMajor = 0;
    std::int32_t nMinor = 0;
    if (!ReadI32(nRootId, "the header") || !ReadI32(nHeaderId, "the header") || !ReadI32(nMajor, "the header") ||
        !ReadI32(nMinor, "the header")) {
      return false;
    }
    if (nMajor != wire::kMajorVersion || nMinor != wire::kMinorVersion) {
      // The major version starts at offset 9, after the type byte and two four-byte ids.
      return Fail("unsupported format version " + std::to_string(nMajor) + "." + std::to_string(nMinor), 9);
    }
    return true;
  }

  // Objects found here are at depth 0, which is what marks them as records of their own and not as
  // written in place. Null, reference and null-run records are refused at this level.
  bool ReadRecords() {
    for (;;) {
      const std::size_t nAt = m_nPos;
      std::uint8_t nType = 0;
      if (!ReadU8(nType, "the record list (no MessageEnd)")) return false;
      if (nType == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (nType == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        if (!ReadLibrary(nAt)) return false;
      } else if (IsObjectRecord(nType)) {
        std::uint32_t nNode = 0;
        if (!ReadObject(nType, nAt, 0, nNode)) return false;
      } else {
        return Fail("unexpected record type " + std::to_string(nType) + " between objects", nAt);
      }
    }
    // The stream must end exactly at MessageEnd; bytes left over are an error.
    return m_nPos == m_bytes.size() || Fail("data after MessageEnd");
  }

  bool ReadLibrary(std::size_t nAt) {
    std::int32_t nId = 0;
    std::string strName;
    if (!ReadI32(nId, "a library") || !ReadText(strName, "a library name") || !CountRecord(nAt)) return false;
    // emplace leaves the first entry alone when the id is taken, and the false it returns is
    // reported as a duplicate.
    if (!m_libraries.emplace(nId, std::move(strName)).second) {
      return Fail("duplicate library id " + std::to_string(nId), nAt);
    }
    return true;
  }

  // Looks only among the libraries read so far, so a library record has to come before the first
  // class that names it.
  bool LibraryName(std::int32_t nId, std::size_t nAt, std::string& strName) {
    const auto it = m_libraries.find(nId);
    if (it == m_libraries.end()) return Fail("unknown library id " + std::to_string(nId), nAt);
    strName = it->second;
    return true;
  }

  // ---- nodes, ids and budgets -----------------------------------------------

  bool AddNode(Node&& node, std::int32_t nId, std::size_t nAt, std::uint32_t& nNode) {
    // Negative ids are accepted, only 0 is not. Duplicates aren't noticed here but in IndexIds.
    if (nId == 0) return Fail("object id 0", nAt);
    if (!CountRecord(nAt)) return false;
    // Graph::Add appends, so the count before the call is the new node's index. Callers add a
    // container before its contents, so that the contents can name it as the owner of their slots.
    nNode = static_cast<std::uint32_t>(m_graph.GetNodeCount());
    m_ids.push_back({nId, nNode, nAt});
    m_graph.Add(std::move(node));
    return true;
  }

  // Objects and libraries, each of which costs memory of its own.
  bool CountRecord(std::size_t nAt) {
    // Counts before it compares: with a limit of 100 the 101st record fails.
    if (++m_nRecords > m_limits.nMaxNodes) {
      return Fail("more than " + std::to_string(m_limits.nMaxNodes) + " objects and libraries", nAt);
    }
    return true;
  }

  bool SpendValues(std::size_t nCount, std::size_t nAt) {
    // m_nValues never passes the limit, because this check comes before every increase, so the
    // subtraction can't wrap.
    if (nCount > m_limits.nMaxValues - m_nValues) return FailValueBudget(nAt);
    m_nValues += nCount;
    return true;
  }
  bool FailValueBudget(std::size_t nAt) {
    return Fail("more than " + std::to_string(m_limits.nMaxValues) + " member values and array elements", nAt);
  }

  // Only for the node and slot of a pending reference. Those come from ReadValue, whose owner is a
  // class object or an array, so the node exists, isn't a string and has that slot.
  Value& Slot(std::uint32_t nNode, std::uint32_t nSlot) {
    Node& node = *m_graph.Find(Ref{nNode});
    if (auto* pObject = std::get_if<ClassObject>(&node)) return pObject->values[nSlot];
    return std::get<ArrayObject>(node).elements[nSlot];
  }

  // ---- object records --------------------------------------------------------

  bool ReadObject(std::uint8_t nType, std::size_t nAt, std::size_t nDepth, std::uint32_t& nNode) {
    // The type byte has been consumed already, and nAt is its offset. The two flags given to
    // ReadClass say whether member types and a library id are part of the record.
    switch (static_cast<RecordType>(nType)) {
      case RecordType::BinaryObjectString:
        return ReadString(nAt, nNode);
      case RecordType::ClassWithId:
        return ReadClassWithId(nAt, nDepth, nNode);
      case RecordType::SystemClassWithMembers:
        return ReadClass(nAt, nDepth, false, false, nNode);
      case RecordType::ClassWithMembers:
        return ReadClass(nAt, nDepth, false, true, nNode);
      case RecordType::SystemClassWithMembersAndTypes:
        return ReadClass(nAt, nDepth, true, false, nNode);
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(nAt, nDepth, true, true, nNode);
      case RecordType::BinaryArray:
        return ReadBinaryArray(nAt, nDepth, nNode);
      case RecordType::ArraySinglePrimitive:
        // Takes no depth, as primitive elements can't hold further records.
        return ReadSinglePrimitiveArray(nAt, nNode);
      case RecordType::ArraySingleObject:
        return ReadSingleArray(TypeSpec::Object(), nAt, nDepth, nNode);
      case RecordType::ArraySingleString:
        return ReadSingleArray(TypeSpec::String(), nAt, nDepth, nNode);
      default:
        return Fail("record type " + std::to_string(nType) + " is not an object", nAt);
    }
  }

  bool ReadString(std::size_t nAt, std::uint32_t& nNode) {
    std::int32_t nId = 0;
    StringObject string;
    if (!ReadI32(nId, "a string") || !ReadText(string.strText, "a string")) return false;
    return AddNode(std::move(string), nId, nAt, nNode);
  }

  bool ReadClass(std::size_t nAt, std::size_t nDepth, bool bTyped, bool bLibrary, std::uint32_t& nNode) {
    std::int32_t nId = 0;
    auto info = std::make_shared<ClassInfo>();
    // The fields are read in stream order: id, name, members and, below, the library id, which
    // comes last even though it belongs to the class name.
    if (!ReadI32(nId, "a class record") || !ReadText(info->strName, "a class name") || !ReadMembers(*info, bTyped)) {
      return false;
    }
    if (bLibrary) {
      const std::size_t nLibAt = m_nPos;
      std::int32_t nLibrary = 0;
      if (!ReadI32(nLibrary, "a class record") || !LibraryName(nLibrary, nLibAt, info->strLibrary)) return false;
    }
    // Registered before the values, which may describe further objects of
    // the same class in place.
    m_metadata.emplace(nId, info);
    return ReadClassValues(info, nId, nAt, nDepth, nNode);
  }

  // The stream lists members by column: all names, then all kinds, then the extra information of
  // those kinds that have some. Hence three passes over the same vector.
  bool ReadMembers(ClassInfo& info, bool bTyped) {
    std::int32_t nCount = 0;
    if (!ReadCount(nCount, "member count")) return false;
    // Every member needs at least a one-byte name.
    if (!Need(static_cast<std::size_t>(nCount), "the member names")) return false;
    info.members.resize(static_cast<std::size_t>(nCount));
    for (MemberInfo& member : info.members) {
      if (!ReadText(member.strName, "a member name")) return false;
    }
    if (!bTyped) return true;  // untyped members hold records of any kind: Object
    if (!Need(info.members.size(), "the member types")) return false;
    for (MemberInfo& member : info.members) {
      const std::size_t nAt = m_nPos;
      std::uint8_t nKind = 0;
      if (!ReadU8(nKind, "the member types")) return false;
      // One comparison is enough because PrimitiveArray is taken as the highest kind; a kind
      // numbered above it would be refused here and in ReadBinaryArray.
      if (nKind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        return Fail("unknown member kind " + std::to_string(nKind), nAt);
      }
      member.type.eKind = static_cast<BinaryType>(nKind);
    }
    // Can't be merged with the loop above: the first extra information comes only after the kind
    // of the last member.
    for (MemberInfo& member : info.members) {
      if (!ReadTypeInfo(member.type)) return false;
    }
    return true;
  }

  // The additional information that follows some member and element kinds.
  bool ReadTypeInfo(TypeSpec& type) {
    switch (type.eKind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        const std::size_t nAt = m_nPos;
        std::uint8_t nPrimitive = 0;
        if (!ReadU8(nPrimitive, "a primitive type")) return false;
        // ReadPrimitive relies on this check and doesn't repeat it.
        if (!IsValuePrimitive(nPrimitive)) return Fail("bad primitive type " + std::to_string(nPrimitive), nAt);
        type.ePrimitive = static_cast<PrimitiveType>(nPrimitive);
        return true;
      }
      case BinaryType::SystemClass:
        return ReadText(type.strClass, "a class name");
      case BinaryType::Class: {
        if (!ReadText(type.strClass, "a class name")) return false;
        const std::size_t nAt = m_nPos;
        std::int32_t nLibrary = 0;
        return ReadI32(nLibrary, "a class type") && LibraryName(nLibrary, nAt, type.strLibrary);
      }
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        return true;
    }
    return true;
  }

  // A short record for a further object of a known class: it carries no layout but names the id of
  // an earlier object whose record did. The layout must already have been read, so unlike a
  // reference this can't point forward.
  bool ReadClassWithId(std::size_t nAt, std::size_t nDepth, std::uint32_t& nNode) {
    std::int32_t nId = 0;
    std::int32_t nMetadataId = 0;
    if (!ReadI32(nId, "a ClassWithId record") || !ReadI32(nMetadataId, "a ClassWithId record")) return false;
    const auto it = m_metadata.find(nMetadataId);
    if (it == m_metadata.end()) {
      return Fail("ClassWithId refers to class metadata " + std::to_string(nMetadataId) + " not seen before", nAt);
    }
    // Passed by reference into the map while nested records may add to it, which holds because
    // inserting into a std::map leaves references to its entries valid.
    return ReadClassValues(it->second, nId, nAt, nDepth, nNode);
  }

  bool ReadClassValues(const std::shared_ptr<const ClassInfo>& info, std::int32_t nId, std::size_t nAt,
                       std::size_t nDepth, std::uint32_t& nNode) {
    const std::size_t nCount = info->members.size();
    // Every value takes at least one byte.
    if (!Need(nCount, "the member values") || !SpendValues(nCount, nAt)) return false;
    // The values start out null, which lets ReadValue return early for a null or a pending
    // reference. A depth above 0 means the object was met inside another record and sets bInPlace.
    if (!AddNode(ClassObject{info, Values(nCount), nDepth > 0}, nId, nAt, nNode)) return false;
    // Nodes never move, and nothing else grows this object's values.
    Values& values = std::get<ClassObject>(*m_graph.Find(Ref{nNode})).values;
    for (std::size_t i = 0; i < nCount; ++i) {
      if (!ReadValue(info->members[i].type, nDepth, nNode, static_cast<std::uint32_t>(i), values[i])) return false;
    }
    return true;
  }

  // ---- values ----------------------------------------------------------------

  // Reads one member value or array element into `out`, which is slot
  // `nSlot` of node `nNode` (where a reference is filled in later).
  bool ReadValue(const TypeSpec& declared, std::size_t nDepth, std::uint32_t nNode, std::uint32_t nSlot, Value& out) {
    // A declared primitive is written bare, with no record type in front, so this must come before
    // the type byte is read.
    if (declared.eKind == BinaryType::Primitive) return ReadPrimitive(declared.ePrimitive, out);
    const std::size_t nAt = m_nPos;
    std::uint8_t nType = 0;
    if (!ReadU8(nType, "a value")) return false;
    switch (static_cast<RecordType>(nType)) {
      case RecordType::ObjectNull:
        return true;  // slots start out null
      case RecordType::MemberReference: {
        std::int32_t nId = 0;
        if (!ReadI32(nId, "a reference")) return false;
        // The target may not have been read yet, so the slot stays null until ResolveReferences
        // fills it. The declared type goes along for the check that can't be made now.
        m_pending.push_back({nNode, nSlot, nId, declared.eKind, declared.ePrimitive, nAt});
        return true;
      }
      case RecordType::MemberPrimitiveTyped:
        return ReadTypedPrimitive(declared, nAt, out);
      default:
        break;
    }
    // Null runs end up here too: ReadRecordElements takes them before it calls this, so they are
    // valid between array elements but not as a class member.
    if (!IsObjectRecord(nType)) {
      return Fail("record type " + std::to_string(nType) + " cannot be a value", nAt);
    }
    // ReadObject and ReadValue call each other for every level of nesting, so this limit is what
    // bounds the use of the stack.
    if (nDepth + 1 > m_limits.nMaxDepth) {
      return Fail("records nested deeper than " + std::to_string(m_limits.nMaxDepth), nAt);
    }
    std::uint32_t nInner = 0;
    if (!ReadObject(nType, nAt, nDepth + 1, nInner)) return false;
    // Checked only afterwards, since the kind of the inner node and its element type are known
    // once it has been read.
    if (!CheckHolds(declared, nInner, nAt)) return false;
    out = Ref{nInner};
    return true;
  }

  bool ReadTypedPrimitive(const TypeSpec& declared, std::size_t nAt, Value& out) {
    // A primitive with its own type byte fits only a slot declared Object; for a declared
    // primitive ReadValue has returned before this.
    if (declared.eKind != BinaryType::Object) return Fail(Describe(declared) + " cannot hold a primitive", nAt);
    const std::size_t nTypeAt = m_nPos;
    std::uint8_t nPrimitive = 0;
    if (!ReadU8(nPrimitive, "a primitive type")) return false;
    if (!IsValuePrimitive(nPrimitive)) return Fail("bad primitive type " + std::to_string(nPrimitive), nTypeAt);
    return ReadPrimitive(static_cast<PrimitiveType>(nPrimitive), out);
  }

  bool CheckHolds(const TypeSpec& declared, std::uint32_t nNode, std::size_t nAt) {
    const Node& node = *m_graph.Find(Ref{nNode});
    return CanHold(declared, node) || Fail(Describe(declared) + " cannot hold " + Describe(node), nAt);
  }

  // eType carries a value: checked where the type was read.
  bool ReadPrimitive(PrimitiveType eType, Value& value) {
    switch (wire::FixedSize(eType)) {
      case 1:
        return ReadFixed<1>(eType, value);
      case 2:
        return ReadFixed<2>(eType, value);
      case 4:
        return ReadFixed<4>(eType, value);
      case 8:
        return ReadFixed<8>(eType, value);
      default:
        break;
    }
    // Char and Decimal are the types without a fixed size, so whatever isn't a Char here is read
    // as a decimal's text.
    if (eType == PrimitiveType::Char) return ReadChar(value);
    std::string strText;
    if (!ReadText(strText, "a decimal")) return false;
    // The text is stored as it came, unparsed; the value holds only its index in the graph.
    value = m_graph.AddDecimal(std::move(strText));
    return true;
  }

  // The bulk of a save's values: one size check and one load each.
  template <std::size_t N>
  bool ReadFixed(PrimitiveType eType, Value& value) {
    if (!Need(N, "a primitive value")) return false;
    const std::uint64_t nRaw = LoadLittle<N>(m_bytes.data() + m_nPos);
    m_nPos += N;
    // A Boolean is reduced to 0 or 1: a stored byte of 2 becomes 1. Values compare by their bits,
    // so two different bytes for true would otherwise be unequal.
    value = Primitive::FromBits(eType, eType == PrimitiveType::Boolean ? (nRaw != 0 ? 1 : 0) : nRaw);
    return true;
  }

  // One UTF-16 code unit in UTF-8: one to three bytes, shortest form, no surrogate.
  bool ReadChar(Value& value) {
    const std::size_t nAt = m_nPos;
    std::uint8_t nLead = 0;
    if (!ReadU8(nLead, "a Char")) return false;
    std::size_t nTrail = 0;
    std::uint32_t nCode = nLead;
    std::uint32_t nMin = 0;
    // The lead byte gives the number of trailing bytes and the smallest code that needs that
    // length. E2 82 AC starts as 2, becomes 0x82 after the second byte and 0x20AC after the third.
    if (nLead >= 0xE0 && nLead < 0xF0) {
      nTrail = 2;
      nCode = nLead & 0x0Fu;
      nMin = 0x800;
    } else if (nLead >= 0xC0 && nLead < 0xE0) {
      nTrail = 1;
      nCode = nLead & 0x1Fu;
      nMin = 0x80;
    } else if (nLead >= 0x80) {
      // Catches stray trailing bytes (80 to BF) and leads from F0 up, whose four-byte codes don't
      // fit into one UTF-16 unit.
      return Fail("invalid UTF-8 in a Char", nAt);
    }
    for (std::size_t i = 0; i < nTrail; ++i) {
      std::uint8_t nByte = 0;
      if (!ReadU8(nByte, "a Char")) return false;
      if ((nByte & 0xC0) != 0x80) return Fail("invalid UTF-8 in a Char", nAt);
      nCode = (nCode << 6) | (nByte & 0x3Fu);
    }
    // A code below nMin was written longer than needed: C0 80 decodes to 0, which is less than
    // 0x80.
    if (nCode < nMin || (nCode >= 0xD800 && nCode <= 0xDFFF)) return Fail("invalid UTF-8 in a Char", nAt);
    value = Primitive{Char{static_cast<char32_t>(nCode)}};
    return true;
  }

  // ---- arrays ----------------------------------------------------------------

  bool ReadSinglePrimitiveArray(std::size_t nAt, std::uint32_t& nNode) {
    std::int32_t nId = 0;
    std::int32_t nLength = 0;
    // Int32 is only a start value: ReadTypeInfo replaces it with the type from the stream, and
    // needs the kind Primitive to know that it has to read one.
    TypeSpec element = TypeSpec::Primitive(PrimitiveType::Int32);
    if (!ReadI32(nId, "an array") || !ReadCount(nLength, "array length") || !ReadTypeInfo(element)) return false;
    return ReadArrayBody(ArrayShape::Single, {nLength}, {}, std::move(element), nId, nAt, 0, nNode);
  }

  bool ReadSingleArray(TypeSpec element, std::size_t nAt, std::size_t nDepth, std::uint32_t& nNode) {
    std::int32_t nId = 0;
    std::int32_t nLength = 0;
    if (!ReadI32(nId, "an array") || !ReadCount(nLength, "array length")) return false;
    return ReadArrayBody(ArrayShape::Single, {nLength}, {}, std::move(element), nId, nAt, nDepth, nNode);
  }

  // The general array record. Its fields come in a fixed order: id, shape, rank, one length per
  // rank, lower bounds if the shape has them, and the element type.
  bool ReadBinaryArray(std::size_t nAt, std::size_t nDepth, std::uint32_t& nNode) {
    std::int32_t nId = 0;
    std::uint8_t nShape = 0;
    std::int32_t nRank = 0;
    if (!ReadI32(nId, "an array") || !ReadU8(nShape, "an array")) return false;
    if (nShape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
      return Fail("unknown array shape " + std::to_string(nShape), m_nPos - 1);
    }
    const auto eShape = static_cast<ArrayShape>(nShape);
    const std::size_t nRankAt = m_nPos;
    if (!ReadI32(nRank, "an array")) return false;
    const bool bRectangular = eShape == ArrayShape::Rectangular || eShape == ArrayShape::RectangularOffset;
    // Only rectangular shapes may have several dimensions; the others must state a rank of 1.
    if (nRank < 1 || nRank > kMaxRank || (!bRectangular && nRank != 1)) {
      return Fail("bad array rank " + std::to_string(nRank), nRankAt);
    }
    std::vector<std::int32_t> lengths(static_cast<std::size_t>(nRank));
    for (std::int32_t& nLength : lengths) {
      if (!ReadCount(nLength, "array length")) return false;
    }
    // Without lower bounds in the shape the vector stays empty and the loop below reads nothing.
    std::vector<std::int32_t> lowerBounds(wire::HasLowerBounds(eShape) ? lengths.size() : 0);
    for (std::int32_t& nBound : lowerBounds) {
      // Read as a plain number and not as a count, because a lower bound may be negative.
      if (!ReadI32(nBound, "an array")) return false;
    }
    const std::size_t nKindAt = m_nPos;
    std::uint8_t nKind = 0;
    if (!ReadU8(nKind, "an array")) return false;
    if (nKind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail("unknown element kind " + std::to_string(nKind), nKindAt);
    }
    TypeSpec element;
    element.eKind = static_cast<BinaryType>(nKind);
    if (!ReadTypeInfo(element)) return false;
    return ReadArrayBody(eShape, std::move(lengths), std::move(lowerBounds), std::move(element), nId, nAt, nDepth,
                         nNode);
  }

  bool ReadArrayBody(ArrayShape eShape, std::vector<std::int32_t> lengths, std::vector<std::int32_t> lowerBounds,
                     TypeSpec element, std::int32_t nId, std::size_t nAt, std::size_t nDepth, std::uint32_t& nNode) {
    std::size_t nCount = 0;
    // The count is charged to the budget before any element is stored, so even an array made of
    // null runs pays for its full length.
    if (!CountElements(lengths, nAt, nCount) || !SpendValues(nCount, nAt)) return false;
    const bool bPrimitive = element.eKind == BinaryType::Primitive;
    if (bPrimitive) {
      const std::size_t nMinSize = std::max<std::size_t>(1, wire::FixedSize(element.ePrimitive));
      // Divides the bytes left instead of multiplying the count, which could overflow. With 20
      // bytes left and 8-byte elements, 2 fit and a count of 3 fails. Types without a fixed size
      // count as one byte.
      if (nCount > Remaining() / nMinSize) return Fail("the stream ends inside an array", nAt);
    }
    // Primitive elements are known to be in the input; elements that are
    // records may be null runs, so they get no more room than the input left.
    Values elements;
    if (bPrimitive) {
      elements.resize(nCount);
    } else {
      elements.reserve(std::min(nCount, Remaining()));
    }
    ArrayObject array{eShape, std::move(lengths), std::move(lowerBounds), std::move(element), std::move(elements)};
    if (!AddNode(std::move(array), nId, nAt, nNode)) return false;
    // Nodes never move, and nothing else changes this array's element type.
    const TypeSpec& type = std::get<ArrayObject>(*m_graph.Find(Ref{nNode})).element;
    return bPrimitive ? ReadPrimitiveElements(type, nNode, nCount) : ReadRecordElements(type, nNode, nCount, nDepth);
  }

  // The product of the lengths, refused before it can overflow or pass the budget.
  bool CountElements(const std::vector<std::int32_t>& lengths, std::size_t nAt, std::size_t& nCount) {
    nCount = 1;
    for (const std::int32_t nLength : lengths) {
      // A zero in any dimension makes the array empty, so zeros are looked for first. This also
      // keeps the division below from dividing by zero.
      if (nLength == 0) {
        nCount = 0;
        return true;
      }
    }
    const std::size_t nBudget = m_limits.nMaxValues - m_nValues;
    for (const std::int32_t nLength : lengths) {
      const auto nFactor = static_cast<std::size_t>(nLength);
      // With a budget of 100 and lengths 20 and 6, the first step passes (1 <= 5) and gives 20;
      // the second fails, as 20 > 100 / 6 = 16.
      if (nCount > nBudget / nFactor) return FailValueBudget(nAt);
      nCount *= nFactor;
    }
    return true;
  }

  bool ReadPrimitiveElements(const TypeSpec& type, std::uint32_t nNode, std::size_t nCount) {
    Values& elements = std::get<ArrayObject>(*m_graph.Find(Ref{nNode})).elements;
    for (std::size_t i = 0; i < nCount; ++i) {
      // The vector already has its full size from ReadArrayBody, so this only fills it in.
      if (!ReadPrimitive(type.ePrimitive, elements[i])) return false;
    }
    return true;
  }

  bool ReadRecordElements(const TypeSpec& type, std::uint32_t nNode, std::size_t nCount, std::size_t nDepth) {
    // Nodes never move, and nothing else grows this array's elements.
    Values& elements = std::get<ArrayObject>(*m_graph.Find(Ref{nNode})).elements;
    std::size_t nDone = 0;
    // Each pass takes either one null run or one value. For five elements stored as a run of 3 and
    // two values, nDone goes 3, 4, 5.
    while (nDone < nCount) {
      const std::size_t nAt = m_nPos;
      std::size_t nNulls = 0;
      if (!ReadNullRun(nNulls)) return false;
      if (nNulls > nCount - nDone) return Fail("a null run goes past the end of its array", nAt);
      // Grows with what has been read, and new elements are null, which is all a run needs. The
      // resize must come before elements[nDone] is handed out, because it may move the vector's
      // contents.
      elements.resize(nDone + std::max<std::size_t>(nNulls, 1));
      if (nNulls == 0 && !ReadValue(type, nDepth, nNode, static_cast<std::uint32_t>(nDone), elements[nDone])) {
        return false;
      }
      nDone += std::max<std::size_t>(nNulls, 1);
    }
    return true;
  }

  // Consumes a null-run record if one is next; 0 when the next record is not one.
  bool ReadNullRun(std::size_t& nNulls) {
    nNulls = 0;
    if (!Need(1, "an array")) return false;
    const std::size_t nAt = m_nPos;
    // Only a look at the type byte: the position moves on just for a null run, so ReadValue finds
    // the byte of any other record still unread.
    const auto eType = static_cast<RecordType>(m_bytes[m_nPos]);
    std::int32_t nRun = 0;
    if (eType == RecordType::ObjectNullMultiple256) {
      ++m_nPos;
      std::uint8_t nShort = 0;
      if (!ReadU8(nShort, "a null run")) return false;
      nRun = nShort;
    } else if (eType == RecordType::ObjectNullMultiple) {
      ++m_nPos;
      if (!ReadI32(nRun, "a null run")) return false;
    } else {
      return true;
    }
    // A run of 0 has to be refused, because the caller takes 0 to mean that no run was there and
    // would read a value in its place.
    if (nRun <= 0) return Fail("null run of " + std::to_string(nRun), nAt);
    nNulls = static_cast<std::size_t>(nRun);
    return true;
  }

  // ---- references --------------------------------------------------------------

  // Once all records are in. A writer's ids are a compact range, so a table
  // indexed by id finds them; a crafted spread of ids, or a duplicate, takes
  // the sorted list instead. Either is cheaper than a map kept up to date, and
  // has no hashing that crafted ids could defeat.
  bool IndexIds() { return IndexDense() || IndexSorted(); }

  bool IndexDense() {
    // There is no lowest id in an empty list. IndexSorted then succeeds trivially, and each lookup
    // finds nothing.
    if (m_ids.empty()) return false;
    const auto [pLow, pHigh] = std::minmax_element(m_ids.begin(), m_ids.end(),
                                                   [](const IdEntry& a, const IdEntry& b) { return a.nId < b.nId; });
    // Computed in 64 bits, since ids may be negative and the distance between two of them can
    // exceed 32 bits.
    const std::int64_t nRange = std::int64_t{pHigh->nId} - std::int64_t{pLow->nId} + 1;
    // The ids 1, 2, 3 and 10 span 10 entries, within 4 * 4 = 16, and get a table; 1 and 100 span
    // 100, more than 4 * 2 = 8, and are sorted instead.
    if (nRange > static_cast<std::int64_t>(kMaxDenseSpread * m_ids.size())) return false;
    m_dense.assign(static_cast<std::size_t>(nRange), kNoEntry);
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
      std::uint32_t& nEntry = m_dense[DenseSlot(m_ids[i].nId, pLow->nId)];
      if (nEntry != kNoEntry) {
        // The table must be emptied, as FindId takes a non-empty one as the sign that it is in
        // use. IndexSorted then finds the duplicate again and reports it.
        m_dense.clear();
        return false;
      }
      nEntry = static_cast<std::uint32_t>(i);
    }
    m_nDenseLow = pLow->nId;
    return true;
  }

  static std::size_t DenseSlot(std::int32_t nId, std::int32_t nLow) {
    return static_cast<std::size_t>(std::int64_t{nId} - std::int64_t{nLow});
  }

  bool IndexSorted() {
    std::sort(m_ids.begin(), m_ids.end(), [](const IdEntry& a, const IdEntry& b) {
      // Equal ids are ordered by offset, so the error below points at the later of the two
      // records.
      return a.nId != b.nId ? a.nId < b.nId : a.nOffset < b.nOffset;
    });
    const auto it = std::adjacent_find(m_ids.begin(), m_ids.end(),
                                       [](const IdEntry& a, const IdEntry& b) { return a.nId == b.nId; });
    if (it == m_ids.end()) return true;
    return Fail("duplicate object id " + std::to_string(it->nId), std::next(it)->nOffset);
  }

  // Valid only after IndexIds. The pointer leads into m_ids, which doesn't change from then on.
  const IdEntry* FindId(std::int32_t nId) const {
    if (!m_dense.empty()) {
      // Ids outside the table's range are normal input, such as a reference to an object that
      // doesn't exist, and must not index it.
      if (nId < m_nDenseLow || DenseSlot(nId, m_nDenseLow) >= m_dense.size()) return nullptr;
      const std::uint32_t nEntry = m_dense[DenseSlot(nId, m_nDenseLow)];
      return nEntry == kNoEntry ? nullptr : &m_ids[nEntry];
    }
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), nId,
                                     [](const IdEntry& entry, std::int32_t nWanted) { return entry.nId < nWanted; });
    return it != m_ids.end() && it->nId == nId ? &*it : nullptr;
  }

  bool ResolveReferences() {
    for (const PendingRef& pending : m_pending) {
      const IdEntry* pTarget = FindId(pending.nId);
      if (pTarget == nullptr) {
        return Fail("reference to object id " + std::to_string(pending.nId) + ", which is not in the stream",
                    pending.nOffset);
      }
      // An object written in place belongs to the record around it (it is a
      // value). Sharing it would let a few bytes stand for exponentially many
      // copies once the graph is written or walked again.
      const auto* pObject = std::get_if<ClassObject>(m_graph.Find(Ref{pTarget->nNode}));
      if (pObject != nullptr && pObject->bInPlace) {
        return Fail("reference to object id " + std::to_string(pending.nId) + ", which is written in place",
                    pending.nOffset);
      }
      // Rebuilt without class names, which is enough for CheckHolds; an error about a class-typed
      // slot therefore names only its kind.
      const TypeSpec declared{pending.eDeclared, pending.eDeclaredPrimitive, {}, {}};
      if (!CheckHolds(declared, pTarget->nNode, pending.nOffset)) return false;
      // The same slot that ReadValue left null, now pointing at the node by its index in the
      // graph.
      Slot(pending.nNode, pending.nSlot) = Ref{pTarget->nNode};
    }
    return true;
  }

  std::span<const std::uint8_t> m_bytes;
  std::size_t m_nPos = 0;
  Limits m_limits;
  Graph m_graph;
  std::optional<Error> m_error;
  std::size_t m_nValues = 0;
  std::size_t m_nRecords = 0;
  // One entry for each node, in node order until IndexSorted reorders them; nNode keeps the link
  // to the graph.
  std::vector<IdEntry> m_ids;
  // By id from m_nDenseLow, the index into m_ids; empty when m_ids is sorted instead.
  static constexpr std::uint32_t kNoEntry = std::numeric_limits<std::uint32_t>::max();
  static constexpr std::size_t kMaxDenseSpread = 4;  // table entries per object at most
  std::vector<std::uint32_t> m_dense;
  std::int32_t m_nDenseLow = 0;
  // Layouts by the id of the object whose record carried them; the objects of a class share the
  // layout through the pointer.
  std::map<std::int32_t, std::shared_ptr<const ClassInfo>> m_metadata;
  std::map<std::int32_t, std::string> m_libraries;
  std::vector<PendingRef> m_pending;
};

}  // namespace

// Gives either a complete graph or an error, never a part of a graph.
Result<Graph> Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
  try {
    return Parser(bytes, limits).Run();
  } catch (const std::exception& e) {  // only allocation failures can get here
    // An exception has no position in the stream, so this error carries no offset.
    return Error{std::string("cannot read: ") + e.what(), std::nullopt};
  }
}

}  // namespace game::nrbf
