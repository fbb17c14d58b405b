#pragma once

// Record numbering and fixed sizes shared by the writer and the reader.

#include <cstddef>
#include <cstdint>

#include "nrbf/types.h"

namespace nrbf::wire {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
// The longest run that the short null-run record can carry.
inline constexpr std::size_t kMaxShortNullRun = 255;

// Bytes of a primitive value on the wire; 0 for the variable-length ones
// (Char is UTF-8, Decimal a length-prefixed text).
constexpr std::size_t FixedSize(PrimitiveType eType) {
  switch (eType) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
      return 0;
  }
  return 0;
}

// The low N bytes of nValue, least significant first.
template <std::size_t N>
[[gnu::always_inline]] constexpr void StoreLittle(std::uint8_t* pOut, std::uint64_t nValue) {
  for (std::size_t i = 0; i < N; ++i) pOut[i] = static_cast<std::uint8_t>(nValue >> (8 * i));
}

// The N bytes at pBytes, least significant first.
template <std::size_t N>
[[gnu::always_inline]] constexpr std::uint64_t LoadLittle(const std::uint8_t* pBytes) {
  std::uint64_t nValue = 0;
  for (std::size_t i = 0; i < N; ++i) nValue |= static_cast<std::uint64_t>(pBytes[i]) << (8 * i);
  return nValue;
}

enum class Prefix : std::uint8_t { Ok, Ended, Malformed };

// The length prefix of a text at pIn, which it moves past the prefix: 7 bits
// a byte, least significant first, at most five bytes, at most 2^31 - 1.
constexpr Prefix ReadLengthPrefix(const std::uint8_t*& pIn, const std::uint8_t* pEnd, std::uint32_t& nLength) {
  nLength = 0;
  for (int nShift = 0;; nShift += 7) {
    if (pIn == pEnd) return Prefix::Ended;
    const std::uint8_t nByte = *pIn++;
    if (nShift == 28 && nByte > 0x07) return Prefix::Malformed;
    nLength |= static_cast<std::uint32_t>(nByte & 0x7F) << nShift;
    if ((nByte & 0x80) == 0) return Prefix::Ok;
  }
}

constexpr bool HasLowerBounds(ArrayShape eShape) {
  return eShape == ArrayShape::SingleOffset || eShape == ArrayShape::JaggedOffset ||
         eShape == ArrayShape::RectangularOffset;
}

}  // namespace nrbf::wire
