#include "nrbf/reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "nrbf/wire.h"

namespace nrbf {

namespace {

using wire::RecordType;

constexpr std::int32_t kMaxRank = 32;

using wire::LoadLittle;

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

struct IdEntry {
  std::int32_t nId;
  std::uint32_t nNode;
  std::size_t nOffset;
};

// Where a resolved reference goes once every record has been read: element
// or member nIndex of node nNode (array slots may move while they are read).
struct PendingRef {
  std::uint32_t nNode;
  std::uint32_t nIndex;
  std::int32_t nId;
  BinaryType eDeclared;
  PrimitiveType eDeclaredPrimitive;  // PrimitiveArray only
  std::size_t nOffset;
};

// How a layout's values are read, worked out once per class description: the
// fixed-size primitives (the bulk of a save) are loaded in runs behind one
// bounds check each.
struct Plan {
  struct Step {
    PrimitiveType eType;
    std::uint8_t nSize;         // a fixed-size primitive's bytes; 0: any other value
    std::uint32_t nRunLength;   // fixed-size primitives from this one on
    std::size_t nRunBytes;      // and their bytes
  };
  const ClassInfo* pInfo = nullptr;
  std::vector<Step> steps;

  explicit Plan(const ClassInfo& info) : pInfo(&info), steps(info.members.size()) {
    std::uint32_t nRunLength = 0;
    std::size_t nRunBytes = 0;
    for (std::size_t i = steps.size(); i-- > 0;) {
      const TypeSpec& type = info.members[i].type;
      const std::size_t nSize = type.eKind == BinaryType::Primitive ? wire::FixedSize(type.ePrimitive) : 0;
      nRunLength = nSize == 0 ? 0 : nRunLength + 1;
      nRunBytes = nSize == 0 ? 0 : nRunBytes + nSize;
      steps[i] = {type.ePrimitive, static_cast<std::uint8_t>(nSize), nRunLength, nRunBytes};
    }
  }
};

// A primitive of a fixed size, straight off the wire; booleans become 0 or 1.
[[gnu::always_inline]] inline Value LoadFixed(const std::uint8_t* pBytes, PrimitiveType eType, std::size_t nSize) {
  std::uint64_t nRaw = 0;
  switch (nSize) {
    case 1:
      nRaw = pBytes[0];
      if (eType == PrimitiveType::Boolean) nRaw = nRaw != 0 ? 1 : 0;
      break;
    case 2:
      nRaw = LoadLittle<2>(pBytes);
      break;
    case 4:
      nRaw = LoadLittle<4>(pBytes);
      break;
    default:
      nRaw = LoadLittle<8>(pBytes);
      break;
  }
  return Primitive::FromBits(eType, nRaw);
}

class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const Limits& limits) : m_bytes(bytes), m_limits(limits) {}

  Result<Graph> Run() {
    std::int32_t nRootId = 0;
    // Room for what a typical stream holds (a record of some tens of bytes,
    // a value of a few); more grows as it comes.
    const std::size_t nRecords = std::min(m_bytes.size() / 32, m_limits.nMaxNodes);
    m_ids.reserve(nRecords);
    m_pending.reserve(nRecords);
    m_graph.Reserve(nRecords, std::min(m_bytes.size() / 5, m_limits.nMaxValues), m_bytes.size() / 16);
    if (!ReadHeader(nRootId) || !ReadRecords() || !IndexIds() || !ResolveReferences()) return *m_error;
    const IdEntry* pRoot = FindId(nRootId);
    if (pRoot == nullptr) {
      return Error{"the root object " + std::to_string(nRootId) + " is not in the stream", std::size_t{1}};
    }
    m_graph.SetRoot(Ref{pRoot->nNode});
    return std::move(m_graph);
  }

 private:
  // ---- errors and raw input ------------------------------------------------

  bool Fail(std::string strMessage, std::size_t nOffset) {
    if (!m_error) m_error = Error{std::move(strMessage), nOffset};
    return false;
  }
  bool Fail(std::string strMessage) { return Fail(std::move(strMessage), m_nPos); }

  std::size_t Remaining() const { return m_bytes.size() - m_nPos; }

  bool Need(std::size_t nCount, const char* pWhat) { return nCount <= Remaining() || FailEnds(pWhat); }
  // Out of line, so that the checks before every read stay small.
  [[gnu::noinline]] bool FailEnds(const char* pWhat) { return Fail(std::string("the stream ends inside ") + pWhat); }

  [[gnu::always_inline]] bool ReadU8(std::uint8_t& nValue, const char* pWhat) {
    if (!Need(1, pWhat)) return false;
    nValue = m_bytes[m_nPos++];
    return true;
  }

  [[gnu::always_inline]] bool ReadI32(std::int32_t& nValue, const char* pWhat) {
    if (!Need(4, pWhat)) return false;
    nValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(LoadLittle<4>(m_bytes.data() + m_nPos)));
    m_nPos += 4;
    return true;
  }

  // A count or length: never negative.
  bool ReadCount(std::int32_t& nValue, const char* pWhat) {
    const std::size_t nAt = m_nPos;
    if (!ReadI32(nValue, pWhat)) return false;
    return nValue >= 0 || Fail(std::string("negative ") + pWhat + " " + std::to_string(nValue), nAt);
  }

  // A length-prefixed UTF-8 text: 7 bits of length per byte, at most 5 bytes,
  // at most 2^31 - 1. The bytes are kept as they are.
  bool ReadText(std::string_view& strText, const char* pWhat) {
    const std::size_t nAt = m_nPos;
    const std::uint8_t* pIn = m_bytes.data() + m_nPos;
    std::uint32_t nLength = 0;
    const wire::Prefix eRead = wire::ReadLengthPrefix(pIn, m_bytes.data() + m_bytes.size(), nLength);
    m_nPos = static_cast<std::size_t>(pIn - m_bytes.data());
    if (eRead == wire::Prefix::Malformed) return Fail(std::string("bad length of ") + pWhat, nAt);
    if (eRead == wire::Prefix::Ended) return FailEnds(pWhat);
    if (!Need(nLength, pWhat)) return false;
    strText = std::string_view(reinterpret_cast<const char*>(m_bytes.data() + m_nPos), nLength);
    m_nPos += nLength;
    return true;
  }

  bool ReadText(std::string& strText, const char* pWhat) {
    std::string_view strView;
    if (!ReadText(strView, pWhat)) return false;
    strText.assign(strView);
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
      return Fail("unsupported format version " + std::to_string(nMajor) + "." + std::to_string(nMinor), 9);
    }
    return true;
  }

  bool ReadRecords() {
    for (;;) {
      const std::size_t nAt = m_nPos;
      std::uint8_t nType = 0;
      if (!ReadU8(nType, "the record list (no MessageEnd)")) return false;
      if (nType == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (nType == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        if (!ReadLibrary(nAt)) return false;
      } else if (IsObjectRecord(nType)) {
        Ref node;
        if (!ReadObject(nType, nAt, 0, node)) return false;
      } else {
        return Fail("unexpected record type " + std::to_string(nType) + " between objects", nAt);
      }
    }
    return m_nPos == m_bytes.size() || Fail("data after MessageEnd");
  }

  bool ReadLibrary(std::size_t nAt) {
    std::int32_t nId = 0;
    std::string strName;
    if (!ReadI32(nId, "a library") || !ReadText(strName, "a library name") || !CountRecord(nAt)) return false;
    if (!m_libraries.emplace(nId, std::move(strName)).second) {
      return Fail("duplicate library id " + std::to_string(nId), nAt);
    }
    return true;
  }

  bool LibraryName(std::int32_t nId, std::size_t nAt, std::string& strName) {
    const auto it = m_libraries.find(nId);
    if (it == m_libraries.end()) return Fail("unknown library id " + std::to_string(nId), nAt);
    strName = it->second;
    return true;
  }

  // ---- nodes, ids and budgets -----------------------------------------------

  // Counts and registers the node that the caller adds next.
  bool NewNode(std::int32_t nId, std::size_t nAt) {
    if (nId == 0) return Fail("object id 0", nAt);
    if (!CountRecord(nAt)) return false;
    m_ids.push_back({nId, static_cast<std::uint32_t>(m_graph.GetNodeCount()), nAt});
    return true;
  }

  // Objects and libraries, each of which costs memory of its own.
  bool CountRecord(std::size_t nAt) {
    if (++m_nRecords > m_limits.nMaxNodes) {
      return Fail("more than " + std::to_string(m_limits.nMaxNodes) + " objects and libraries", nAt);
    }
    return true;
  }

  bool SpendValues(std::size_t nCount, std::size_t nAt) {
    if (nCount > m_limits.nMaxValues - m_nValues) return FailValueBudget(nAt);
    m_nValues += nCount;
    return true;
  }
  bool FailValueBudget(std::size_t nAt) {
    return Fail("more than " + std::to_string(m_limits.nMaxValues) + " member values and array elements", nAt);
  }

  Value& Slot(Ref node, std::uint32_t nIndex) { return m_graph.ValueAt(m_graph.FirstValue(node) + nIndex); }

  // ---- object records --------------------------------------------------------

  bool ReadObject(std::uint8_t nType, std::size_t nAt, std::size_t nDepth, Ref& node) {
    switch (static_cast<RecordType>(nType)) {
      case RecordType::BinaryObjectString:
        return ReadString(nAt, node);
      case RecordType::ClassWithId:
        return ReadClassWithId(nAt, nDepth, node);
      case RecordType::SystemClassWithMembers:
        return ReadClass(nAt, nDepth, false, false, node);
      case RecordType::ClassWithMembers:
        return ReadClass(nAt, nDepth, false, true, node);
      case RecordType::SystemClassWithMembersAndTypes:
        return ReadClass(nAt, nDepth, true, false, node);
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(nAt, nDepth, true, true, node);
      case RecordType::BinaryArray:
        return ReadBinaryArray(nAt, nDepth, node);
      case RecordType::ArraySinglePrimitive:
        return ReadSinglePrimitiveArray(nAt, node);
      case RecordType::ArraySingleObject:
        return ReadSingleArray(BinaryType::Object, nAt, nDepth, node);
      case RecordType::ArraySingleString:
        return ReadSingleArray(BinaryType::String, nAt, nDepth, node);
      default:
        return Fail("record type " + std::to_string(nType) + " is not an object", nAt);
    }
  }

  bool ReadString(std::size_t nAt, Ref& node) {
    std::int32_t nId = 0;
    std::string_view strText;
    if (!ReadI32(nId, "a string") || !ReadText(strText, "a string") || !NewNode(nId, nAt)) return false;
    node = m_graph.AddString(strText);
    return true;
  }

  bool ReadClass(std::size_t nAt, std::size_t nDepth, bool bTyped, bool bLibrary, Ref& node) {
    std::int32_t nId = 0;
    auto info = std::make_shared<ClassInfo>();
    if (!ReadI32(nId, "a class record") || !ReadText(info->strName, "a class name") || !ReadMembers(*info, bTyped)) {
      return false;
    }
    if (bLibrary) {
      const std::size_t nLibAt = m_nPos;
      std::int32_t nLibrary = 0;
      if (!ReadI32(nLibrary, "a class record") || !LibraryName(nLibrary, nLibAt, info->strLibrary)) return false;
    }
    const std::uint32_t nLayout = m_graph.AddLayout(info);
    m_plans.emplace_back(*info);
    // Registered before the values, which may describe further objects of
    // the same class in place.
    m_metadata.emplace(nId, nLayout);
    return ReadClassValues(nLayout, nId, nAt, nDepth, node);
  }

  bool ReadMembers(ClassInfo& info, bool bTyped) {
    const std::size_t nCountAt = m_nPos;
    std::int32_t nCount = 0;
    if (!ReadCount(nCount, "member count")) return false;
    // Every member needs at least a one-byte name, and its record a value
    // each: a description costs no more than the budget lets its record have.
    if (!Need(static_cast<std::size_t>(nCount), "the member names")) return false;
    if (static_cast<std::size_t>(nCount) > m_limits.nMaxValues - m_nValues) return FailValueBudget(nCountAt);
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
      if (nKind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        return Fail("unknown member kind " + std::to_string(nKind), nAt);
      }
      member.type.eKind = static_cast<BinaryType>(nKind);
    }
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

  bool ReadClassWithId(std::size_t nAt, std::size_t nDepth, Ref& node) {
    std::int32_t nId = 0;
    std::int32_t nMetadataId = 0;
    if (!ReadI32(nId, "a ClassWithId record") || !ReadI32(nMetadataId, "a ClassWithId record")) return false;
    // Records of a class come in runs.
    if (nMetadataId != m_nLastMetadataId || !m_bLastMetadata) {
      const auto it = m_metadata.find(nMetadataId);
      if (it == m_metadata.end()) {
        return Fail("ClassWithId refers to class metadata " + std::to_string(nMetadataId) + " not seen before", nAt);
      }
      m_bLastMetadata = true;
      m_nLastMetadataId = nMetadataId;
      m_nLastLayout = it->second;
    }
    return ReadClassValues(m_nLastLayout, nId, nAt, nDepth, node);
  }

  bool ReadClassValues(std::uint32_t nLayout, std::int32_t nId, std::size_t nAt, std::size_t nDepth, Ref& node) {
    const Plan& plan = m_plans[nLayout];
    const std::size_t nCount = plan.steps.size();
    // Every value takes at least one byte.
    if (!Need(nCount, "the member values") || !SpendValues(nCount, nAt) || !NewNode(nId, nAt)) return false;
    node = m_graph.AddClassSlots(nLayout, nCount, nDepth > 0);
    for (std::size_t i = 0; i < nCount;) {
      const Plan::Step& step = plan.steps[i];
      if (step.nSize == 0) {
        if (!ReadValue(plan.pInfo->members[i].type, nDepth, node, static_cast<std::uint32_t>(i))) return false;
        ++i;
        continue;
      }
      if (step.nRunBytes > Remaining()) return ReadCutRun(plan, node, i);
      // Nothing below adds nodes or values, so the slots stay where they are.
      Value* pSlots = &Slot(node, 0);
      const std::uint8_t* pIn = m_bytes.data() + m_nPos;
      for (const std::size_t nEnd = i + step.nRunLength; i < nEnd; ++i) {
        const Plan::Step& run = plan.steps[i];
        pSlots[i] = LoadFixed(pIn, run.eType, run.nSize);
        pIn += run.nSize;
      }
      m_nPos += step.nRunBytes;
    }
    return true;
  }

  // A run of primitives that the stream ends inside: read one by one, so that
  // the error names the value that is cut.
  bool ReadCutRun(const Plan& plan, Ref node, std::size_t nFirst) {
    for (std::size_t i = nFirst; i < nFirst + plan.steps[nFirst].nRunLength; ++i) {
      if (!ReadPrimitive(plan.steps[i].eType, node, static_cast<std::uint32_t>(i))) return false;
    }
    return Fail("a run of values ends early");  // not reached: the run was longer than the input
  }

  // ---- values ----------------------------------------------------------------

  // Reads one member value or array element into slot nIndex of `node`
  // (where a reference is filled in later).
  bool ReadValue(const TypeSpec& declared, std::size_t nDepth, Ref node, std::uint32_t nIndex) {
    if (declared.eKind == BinaryType::Primitive) return ReadPrimitive(declared.ePrimitive, node, nIndex);
    const std::size_t nAt = m_nPos;
    std::uint8_t nType = 0;
    if (!ReadU8(nType, "a value")) return false;
    switch (static_cast<RecordType>(nType)) {
      case RecordType::ObjectNull:
        return true;  // slots start out null
      case RecordType::MemberReference: {
        std::int32_t nId = 0;
        if (!ReadI32(nId, "a reference")) return false;
        m_pending.push_back({node.nIndex, nIndex, nId, declared.eKind, declared.ePrimitive, nAt});
        return true;
      }
      case RecordType::MemberPrimitiveTyped:
        return ReadTypedPrimitive(declared, nAt, node, nIndex);
      default:
        break;
    }
    if (!IsObjectRecord(nType)) {
      return Fail("record type " + std::to_string(nType) + " cannot be a value", nAt);
    }
    if (nDepth + 1 > m_limits.nMaxDepth) {
      return Fail("records nested deeper than " + std::to_string(m_limits.nMaxDepth), nAt);
    }
    Ref inner;
    if (!ReadObject(nType, nAt, nDepth + 1, inner) || !CheckHolds(declared, inner, nAt)) return false;
    Slot(node, nIndex) = inner;
    return true;
  }

  bool ReadTypedPrimitive(const TypeSpec& declared, std::size_t nAt, Ref node, std::uint32_t nIndex) {
    if (declared.eKind != BinaryType::Object) return Fail(Describe(declared) + " cannot hold a primitive", nAt);
    const std::size_t nTypeAt = m_nPos;
    std::uint8_t nPrimitive = 0;
    if (!ReadU8(nPrimitive, "a primitive type")) return false;
    if (!IsValuePrimitive(nPrimitive)) return Fail("bad primitive type " + std::to_string(nPrimitive), nTypeAt);
    return ReadPrimitive(static_cast<PrimitiveType>(nPrimitive), node, nIndex);
  }

  // Most references are to records of classes, which class-typed members
  // hold whatever they are; only strings and arrays need a closer look.
  bool CheckHolds(BinaryType eDeclared, PrimitiveType eDeclaredPrimitive, Ref target, std::size_t nAt) {
    switch (eDeclared) {
      case BinaryType::Object:
      case BinaryType::SystemClass:
      case BinaryType::Class:
        return true;
      case BinaryType::String:
        if (m_graph.IsString(target)) return true;
        break;
      default:
        break;
    }
    return CheckHoldsSlowly(TypeSpec{eDeclared, eDeclaredPrimitive, {}, {}}, target, nAt);
  }
  // Only strings and arrays are checked, whose descriptions need no class names.
  bool CheckHolds(const TypeSpec& declared, Ref target, std::size_t nAt) {
    return CheckHolds(declared.eKind, declared.ePrimitive, target, nAt);
  }
  bool CheckHoldsSlowly(const TypeSpec& declared, Ref target, std::size_t nAt) {
    const Node node = *m_graph.Find(target);
    return CanHold(declared, node) || Fail(Describe(declared) + " cannot hold " + Describe(node), nAt);
  }

  // eType carries a value: checked where the type was read.
  bool ReadPrimitive(PrimitiveType eType, Ref node, std::uint32_t nIndex) {
    Value value;
    if (const std::size_t nSize = wire::FixedSize(eType); nSize != 0) {
      if (!Need(nSize, "a primitive value")) return false;
      value = LoadFixed(m_bytes.data() + m_nPos, eType, nSize);
      m_nPos += nSize;
    } else if (eType == PrimitiveType::Char) {
      if (!ReadChar(value)) return false;
    } else {
      std::string_view strText;
      if (!ReadText(strText, "a decimal")) return false;
      value = m_graph.AddDecimal(strText);
    }
    Slot(node, nIndex) = value;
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
    if (nLead >= 0xE0 && nLead < 0xF0) {
      nTrail = 2;
      nCode = nLead & 0x0Fu;
      nMin = 0x800;
    } else if (nLead >= 0xC0 && nLead < 0xE0) {
      nTrail = 1;
      nCode = nLead & 0x1Fu;
      nMin = 0x80;
    } else if (nLead >= 0x80) {
      return Fail("invalid UTF-8 in a Char", nAt);
    }
    for (std::size_t i = 0; i < nTrail; ++i) {
      std::uint8_t nByte = 0;
      if (!ReadU8(nByte, "a Char")) return false;
      if ((nByte & 0xC0) != 0x80) return Fail("invalid UTF-8 in a Char", nAt);
      nCode = (nCode << 6) | (nByte & 0x3Fu);
    }
    if (nCode < nMin || (nCode >= 0xD800 && nCode <= 0xDFFF)) return Fail("invalid UTF-8 in a Char", nAt);
    value = Primitive{Char{static_cast<char32_t>(nCode)}};
    return true;
  }

  // ---- arrays ----------------------------------------------------------------

  bool ReadSinglePrimitiveArray(std::size_t nAt, Ref& node) {
    std::int32_t nId = 0;
    std::int32_t nLength = 0;
    SetElementKind(BinaryType::Primitive);
    if (!ReadI32(nId, "an array") || !ReadCount(nLength, "array length") || !ReadTypeInfo(m_element)) return false;
    return ReadArrayBody(ArrayShape::Single, std::span(&nLength, 1), {}, nId, nAt, 0, node);
  }

  bool ReadSingleArray(BinaryType eElement, std::size_t nAt, std::size_t nDepth, Ref& node) {
    std::int32_t nId = 0;
    std::int32_t nLength = 0;
    if (!ReadI32(nId, "an array") || !ReadCount(nLength, "array length")) return false;
    SetElementKind(eElement);
    return ReadArrayBody(ArrayShape::Single, std::span(&nLength, 1), {}, nId, nAt, nDepth, node);
  }

  bool ReadBinaryArray(std::size_t nAt, std::size_t nDepth, Ref& node) {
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
    if (nRank < 1 || nRank > kMaxRank || (!bRectangular && nRank != 1)) {
      return Fail("bad array rank " + std::to_string(nRank), nRankAt);
    }
    std::array<std::int32_t, kMaxRank> lengths{};
    std::array<std::int32_t, kMaxRank> lowerBounds{};
    const auto nDims = static_cast<std::size_t>(nRank);
    const std::size_t nBounds = wire::HasLowerBounds(eShape) ? nDims : 0;
    for (std::size_t i = 0; i < nDims; ++i) {
      if (!ReadCount(lengths[i], "array length")) return false;
    }
    for (std::size_t i = 0; i < nBounds; ++i) {
      if (!ReadI32(lowerBounds[i], "an array")) return false;
    }
    const std::size_t nKindAt = m_nPos;
    std::uint8_t nKind = 0;
    if (!ReadU8(nKind, "an array")) return false;
    if (nKind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail("unknown element kind " + std::to_string(nKind), nKindAt);
    }
    SetElementKind(static_cast<BinaryType>(nKind));
    if (!ReadTypeInfo(m_element)) return false;
    return ReadArrayBody(eShape, std::span(lengths).first(nDims), std::span(lowerBounds).first(nBounds), nId, nAt,
                         nDepth, node);
  }

  // The scratch element type made ready for a kind, its texts cleared but their room kept.
  void SetElementKind(BinaryType eKind) {
    m_element.eKind = eKind;
    m_element.ePrimitive = PrimitiveType::Int32;
    m_element.strClass.clear();
    m_element.strLibrary.clear();
  }

  // The element type just read into m_element, as a type of the graph. Arrays
  // of one type come in runs, so the last few types are tried first.
  std::uint32_t ElementType() {
    constexpr std::uint32_t kRecent = 8;
    const std::uint32_t nTypes = m_nElementTypes;
    for (std::uint32_t i = nTypes; i > 0 && nTypes - i < kRecent; --i) {
      if (m_graph.GetElementType(i - 1) == m_element) return i - 1;
    }
    ++m_nElementTypes;
    return m_graph.AddElementType(m_element);
  }

  bool ReadArrayBody(ArrayShape eShape, std::span<const std::int32_t> lengths,
                     std::span<const std::int32_t> lowerBounds, std::int32_t nId, std::size_t nAt, std::size_t nDepth,
                     Ref& node) {
    std::size_t nCount = 0;
    if (!CountElements(lengths, nAt, nCount) || !SpendValues(nCount, nAt)) return false;
    const bool bPrimitive = m_element.eKind == BinaryType::Primitive;
    const std::size_t nFixed = bPrimitive ? wire::FixedSize(m_element.ePrimitive) : 0;
    if (bPrimitive && nCount > Remaining() / std::max<std::size_t>(1, nFixed)) {
      return Fail("the stream ends inside an array", nAt);
    }
    if (!NewNode(nId, nAt)) return false;
    const std::uint32_t nType = ElementType();
    // Primitive elements are known to be in the input; elements that are
    // records may be null runs, so they get no more room than the input left.
    node = m_graph.AddArraySlots(eShape, lengths, lowerBounds, nType, nCount,
                                 bPrimitive ? nCount : std::min(nCount, Remaining()));
    const TypeSpec& type = m_graph.GetElementType(nType);
    if (nFixed != 0) return ReadFixedElements(type.ePrimitive, nFixed, node, nCount);
    return bPrimitive ? ReadPrimitiveElements(type.ePrimitive, node, nCount)
                      : ReadRecordElements(type, node, nCount, nDepth);
  }

  // The product of the lengths, refused before it can overflow or pass the budget.
  bool CountElements(std::span<const std::int32_t> lengths, std::size_t nAt, std::size_t& nCount) {
    nCount = 1;
    for (const std::int32_t nLength : lengths) {
      if (nLength == 0) {
        nCount = 0;
        return true;
      }
    }
    const std::size_t nBudget = m_limits.nMaxValues - m_nValues;
    for (const std::int32_t nLength : lengths) {
      const auto nFactor = static_cast<std::size_t>(nLength);
      if (nCount > nBudget / nFactor) return FailValueBudget(nAt);
      nCount *= nFactor;
    }
    return true;
  }

  // The flag and number arrays of a save: checked against the input as a whole.
  bool ReadFixedElements(PrimitiveType eType, std::size_t nSize, Ref node, std::size_t nCount) {
    if (nCount == 0) return true;
    Value* pSlots = &Slot(node, 0);
    const std::uint8_t* pIn = m_bytes.data() + m_nPos;
    for (std::size_t i = 0; i < nCount; ++i, pIn += nSize) pSlots[i] = LoadFixed(pIn, eType, nSize);
    m_nPos += nCount * nSize;
    return true;
  }

  bool ReadPrimitiveElements(PrimitiveType eType, Ref node, std::size_t nCount) {
    for (std::size_t i = 0; i < nCount; ++i) {
      if (!ReadPrimitive(eType, node, static_cast<std::uint32_t>(i))) return false;
    }
    return true;
  }

  bool ReadRecordElements(const TypeSpec& type, Ref node, std::size_t nCount, std::size_t nDepth) {
    std::size_t nDone = 0;
    while (nDone < nCount) {
      const std::size_t nAt = m_nPos;
      std::size_t nNulls = 0;
      if (!ReadNullRun(nNulls)) return false;
      if (nNulls > nCount - nDone) return Fail("a null run goes past the end of its array", nAt);
      const std::size_t nTaken = std::max<std::size_t>(nNulls, 1);
      m_graph.GrowElements(node, nDone + nTaken);
      if (nNulls == 0 && !ReadValue(type, nDepth, node, static_cast<std::uint32_t>(nDone))) return false;
      nDone += nTaken;
    }
    return true;
  }

  // Consumes a null-run record if one is next; 0 when the next record is not one.
  bool ReadNullRun(std::size_t& nNulls) {
    nNulls = 0;
    if (!Need(1, "an array")) return false;
    const std::size_t nAt = m_nPos;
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
    if (m_ids.empty()) return false;
    const auto [pLow, pHigh] = std::minmax_element(m_ids.begin(), m_ids.end(),
                                                   [](const IdEntry& a, const IdEntry& b) { return a.nId < b.nId; });
    const std::int64_t nRange = std::int64_t{pHigh->nId} - std::int64_t{pLow->nId} + 1;
    if (nRange > static_cast<std::int64_t>(kMaxDenseSpread * m_ids.size())) return false;
    m_dense.assign(static_cast<std::size_t>(nRange), kNoEntry);
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
      std::uint32_t& nEntry = m_dense[DenseSlot(m_ids[i].nId, pLow->nId)];
      if (nEntry != kNoEntry) {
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
      return a.nId != b.nId ? a.nId < b.nId : a.nOffset < b.nOffset;
    });
    const auto it = std::adjacent_find(m_ids.begin(), m_ids.end(),
                                       [](const IdEntry& a, const IdEntry& b) { return a.nId == b.nId; });
    if (it == m_ids.end()) return true;
    return Fail("duplicate object id " + std::to_string(it->nId), std::next(it)->nOffset);
  }

  const IdEntry* FindId(std::int32_t nId) const {
    if (!m_dense.empty()) {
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
      const Ref target{pTarget->nNode};
      // An object written in place belongs to the record around it (it is a
      // value). Sharing it would let a few bytes stand for exponentially many
      // copies once the graph is written or walked again.
      if (m_graph.IsInPlace(target)) {
        return Fail("reference to object id " + std::to_string(pending.nId) + ", which is written in place",
                    pending.nOffset);
      }
      if (!CheckHolds(pending.eDeclared, pending.eDeclaredPrimitive, target, pending.nOffset)) return false;
      Slot(Ref{pending.nNode}, pending.nIndex) = target;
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
  std::vector<IdEntry> m_ids;
  // By id from m_nDenseLow, the index into m_ids; empty when m_ids is sorted instead.
  static constexpr std::uint32_t kNoEntry = std::numeric_limits<std::uint32_t>::max();
  static constexpr std::size_t kMaxDenseSpread = 4;  // table entries per object at most
  std::vector<std::uint32_t> m_dense;
  std::int32_t m_nDenseLow = 0;
  std::deque<Plan> m_plans;  // by layout; a plan stays put while later ones are added
  std::map<std::int32_t, std::uint32_t> m_metadata;  // layout by the id of the record that described it
  bool m_bLastMetadata = false;
  std::int32_t m_nLastMetadataId = 0;
  std::uint32_t m_nLastLayout = 0;
  TypeSpec m_element;  // the array element type being read, kept to reuse its texts' room
  std::uint32_t m_nElementTypes = 0;
  std::map<std::int32_t, std::string> m_libraries;
  std::vector<PendingRef> m_pending;
};

}  // namespace

Result<Graph> Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
  try {
    return Parser(bytes, limits).Run();
  } catch (const std::exception& e) {  // only allocation failures can get here
    return Error{std::string("cannot read: ") + e.what(), std::nullopt};
  }
}

}  // namespace nrbf
