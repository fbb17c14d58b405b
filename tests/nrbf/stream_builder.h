#pragma once

// Spells out streams record by record for the tests, independently of the
// writer, so that a fixture reads like the annotated dump it was checked
// against.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/graph.h"

namespace nrbf_test {

inline const std::string kLib = "QuorvaneGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// One member of a class record: name, kind byte and its extra information.
struct Member {
  std::string strName;
  std::uint8_t nKind = 0;
  std::uint8_t nPrimitive = 0;  // kinds 0 and 7
  std::string strClass;         // kinds 3 and 4
  std::int32_t nLibrary = 0;    // kind 4
};

inline Member Int32M(std::string strName) { return {std::move(strName), 0, 8, {}, 0}; }
inline Member BoolM(std::string strName) { return {std::move(strName), 0, 1, {}, 0}; }
inline Member PrimM(std::string strName, std::uint8_t nPrimitive) { return {std::move(strName), 0, nPrimitive, {}, 0}; }
inline Member StrM(std::string strName) { return {std::move(strName), 1, 0, {}, 0}; }
inline Member ObjM(std::string strName) { return {std::move(strName), 2, 0, {}, 0}; }
inline Member ClassM(std::string strName, std::string strClass, std::int32_t nLibrary) {
  return {std::move(strName), 4, 0, std::move(strClass), nLibrary};
}
inline Member PrimArrM(std::string strName, std::uint8_t nPrimitive) {
  return {std::move(strName), 7, nPrimitive, {}, 0};
}

class Stream {
 public:
  Stream& U8(std::uint8_t n) {
    m_bytes.push_back(n);
    return *this;
  }
  Stream& I32(std::int32_t n) { return Little(static_cast<std::uint32_t>(n), 4); }
  Stream& I64(std::int64_t n) { return Little(static_cast<std::uint64_t>(n), 8); }
  Stream& U64(std::uint64_t n) { return Little(n, 8); }
  Stream& F32(float f) {
    std::uint32_t n = 0;
    std::memcpy(&n, &f, 4);
    return Little(n, 4);
  }
  Stream& Raw(std::string_view str) {
    m_bytes.insert(m_bytes.end(), str.begin(), str.end());
    return *this;
  }
  Stream& Text(std::string_view str) {
    auto n = static_cast<std::uint32_t>(str.size());
    for (; n >= 0x80; n >>= 7) U8(static_cast<std::uint8_t>(n | 0x80));
    U8(static_cast<std::uint8_t>(n));
    return Raw(str);
  }

  Stream& Header(std::int32_t nRoot = 1) { return U8(0).I32(nRoot).I32(-1).I32(1).I32(0); }
  Stream& Library(std::int32_t nId, std::string_view strName = kLib) { return U8(12).I32(nId).Text(strName); }
  Stream& Class(std::int32_t nId, std::string_view strName, const std::vector<Member>& members, std::int32_t nLibrary) {
    ClassHead(5, nId, strName, members);
    return I32(nLibrary);
  }
  Stream& SystemClass(std::int32_t nId, std::string_view strName, const std::vector<Member>& members) {
    return ClassHead(4, nId, strName, members);
  }
  // A class record without member types: every value is a record.
  Stream& UntypedClass(std::int32_t nId, std::string_view strName, const std::vector<std::string>& names,
                       std::int32_t nLibrary) {
    U8(3).I32(nId).Text(strName).I32(static_cast<std::int32_t>(names.size()));
    for (const auto& strMember : names) Text(strMember);
    return I32(nLibrary);
  }
  Stream& ClassWithId(std::int32_t nId, std::int32_t nMetadata) { return U8(1).I32(nId).I32(nMetadata); }
  Stream& String(std::int32_t nId, std::string_view str) { return U8(6).I32(nId).Text(str); }
  Stream& Ref(std::int32_t nId) { return U8(9).I32(nId); }
  Stream& Null() { return U8(10); }
  Stream& Nulls256(std::uint8_t n) { return U8(13).U8(n); }
  Stream& Nulls(std::int32_t n) { return U8(14).I32(n); }
  Stream& Boxed(std::uint8_t nPrimitive) { return U8(8).U8(nPrimitive); }  // the value follows
  // BinaryArray of one rank, zero-based, class elements.
  Stream& ClassArray(std::int32_t nId, std::int32_t nLength, std::string_view strClass, std::int32_t nLibrary) {
    return U8(7).I32(nId).U8(0).I32(1).I32(nLength).U8(4).Text(strClass).I32(nLibrary);
  }
  Stream& PrimitiveArray(std::int32_t nId, std::int32_t nLength, std::uint8_t nPrimitive) {
    return U8(15).I32(nId).I32(nLength).U8(nPrimitive);  // the values follow
  }
  Stream& End() { return U8(11); }

  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

 private:
  Stream& Little(std::uint64_t n, int nCount) {
    for (int i = 0; i < nCount; ++i) m_bytes.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    return *this;
  }
  Stream& ClassHead(std::uint8_t nRecord, std::int32_t nId, std::string_view strName,
                    const std::vector<Member>& members) {
    U8(nRecord).I32(nId).Text(strName).I32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) Text(m.strName);
    for (const Member& m : members) U8(m.nKind);
    for (const Member& m : members) {
      if (m.nKind == 0 || m.nKind == 7) U8(m.nPrimitive);
      if (m.nKind == 3) Text(m.strClass);
      if (m.nKind == 4) Text(m.strClass).I32(m.nLibrary);
    }
    return *this;
  }

  std::vector<std::uint8_t> m_bytes;
};

// Bytes as hex, sixteen to a line, so that gtest shows where two streams part.
inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* const kDigits = "0123456789abcdef";
  std::string strOut;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    strOut += kDigits[bytes[i] >> 4];
    strOut += kDigits[bytes[i] & 0xF];
    strOut += (i % 16 == 15) ? '\n' : ' ';
  }
  return strOut;
}

// Graph-building shorthands.
// Named apart from nrbf::Layout, so that tests may use both namespaces.
inline nrbf::Layout MakeLayout(std::string strName, std::vector<nrbf::MemberInfo> members,
                                     std::string strLibrary = kLib) {
  return std::make_shared<const nrbf::ClassInfo>(
      nrbf::ClassInfo{std::move(strName), std::move(strLibrary), std::move(members)});
}

inline nrbf::TypeSpec Int32T() { return nrbf::TypeSpec::Primitive(nrbf::PrimitiveType::Int32); }
inline nrbf::TypeSpec ClassT(std::string strName) {
  return nrbf::TypeSpec::Class(std::move(strName), kLib);
}

inline nrbf::Primitive I32V(std::int32_t n) { return nrbf::Primitive{n}; }

// The Ref that a node added later will get, nAhead nodes after the next one.
// Nodes cannot be changed once added, so a cycle names its far end ahead.
inline nrbf::Ref NextRef(const nrbf::Graph& graph, std::uint32_t nAhead = 0) {
  return nrbf::Ref{static_cast<std::uint32_t>(graph.GetNodeCount()) + nAhead};
}

// An enumeration value as BinaryFormatter writes it: in place, one Int32 "value__".
inline nrbf::Value Enum(nrbf::Graph& graph, const std::string& strEnum, std::int32_t nValue) {
  return graph.AddClass(MakeLayout(strEnum, {{"value__", Int32T()}}), {I32V(nValue)}, true);
}

}  // namespace nrbf_test
