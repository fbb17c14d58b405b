#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace nrbf {

// Wire values of the primitive types. 4 is unused by the format; Null and
// String exist in the numbering but never carry a primitive value.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// How a member or an array element is declared (wire values).
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The shape of an array (wire values of the BinaryArray record).
enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

// A date-time exactly as stored: the low 62 bits are 100 ns ticks since
// 0001-01-01, the top two bits the kind. Kept raw so that a file reads back to
// the same bits, including the "ambiguous local hour" kind that has no public
// constructor on the .NET side.
struct DateTime {
  static constexpr std::uint64_t kTickMask = (std::uint64_t{1} << 62) - 1;

  std::uint64_t nRaw = 0;

  static constexpr DateTime FromTicks(std::int64_t nTicks, DateTimeKind eKind) {
    return DateTime{(static_cast<std::uint64_t>(nTicks) & kTickMask) | (static_cast<std::uint64_t>(eKind) << 62)};
  }
  constexpr std::int64_t GetTicks() const { return static_cast<std::int64_t>(nRaw & kTickMask); }
  constexpr DateTimeKind GetKind() const { return static_cast<DateTimeKind>(nRaw >> 62); }
  auto operator<=>(const DateTime&) const = default;
};

struct TimeSpan {
  std::int64_t nTicks = 0;
  auto operator<=>(const TimeSpan&) const = default;
};

// One UTF-16 code unit outside the surrogate range (stored as UTF-8 on the wire).
struct Char {
  char32_t cValue = 0;
  auto operator<=>(const Char&) const = default;
};

// One primitive value: its type and its bits (two's complement for integers,
// IEEE for floating point, the raw 64 bits of a date-time). A decimal, which is
// a text on the wire, keeps its text in the graph (Graph::AddDecimal).
class Primitive {
 public:
  constexpr Primitive() = default;  // Int32 0
  constexpr Primitive(bool bValue) : m_eType(PrimitiveType::Boolean), m_nBits(bValue ? 1 : 0) {}
  constexpr Primitive(std::uint8_t nValue) : m_eType(PrimitiveType::Byte), m_nBits(nValue) {}
  constexpr Primitive(std::int8_t nValue) : m_eType(PrimitiveType::SByte), m_nBits(static_cast<std::uint8_t>(nValue)) {}
  constexpr Primitive(std::int16_t nValue)
      : m_eType(PrimitiveType::Int16), m_nBits(static_cast<std::uint16_t>(nValue)) {}
  constexpr Primitive(std::uint16_t nValue) : m_eType(PrimitiveType::UInt16), m_nBits(nValue) {}
  constexpr Primitive(std::int32_t nValue)
      : m_eType(PrimitiveType::Int32), m_nBits(static_cast<std::uint32_t>(nValue)) {}
  constexpr Primitive(std::uint32_t nValue) : m_eType(PrimitiveType::UInt32), m_nBits(nValue) {}
  constexpr Primitive(std::int64_t nValue)
      : m_eType(PrimitiveType::Int64), m_nBits(static_cast<std::uint64_t>(nValue)) {}
  constexpr Primitive(std::uint64_t nValue) : m_eType(PrimitiveType::UInt64), m_nBits(nValue) {}
  constexpr Primitive(float fValue) : m_eType(PrimitiveType::Single), m_nBits(std::bit_cast<std::uint32_t>(fValue)) {}
  constexpr Primitive(double fValue) : m_eType(PrimitiveType::Double), m_nBits(std::bit_cast<std::uint64_t>(fValue)) {}
  constexpr Primitive(Char value) : m_eType(PrimitiveType::Char), m_nBits(value.cValue) {}
  constexpr Primitive(DateTime value) : m_eType(PrimitiveType::DateTime), m_nBits(value.nRaw) {}
  constexpr Primitive(TimeSpan value)
      : m_eType(PrimitiveType::TimeSpan), m_nBits(static_cast<std::uint64_t>(value.nTicks)) {}

  // The value of a type from its bits as they come off the wire: the value's
  // width, zero-extended (a decimal's bits are the index of its text in the
  // graph). Booleans are 0 or 1.
  static constexpr Primitive FromBits(PrimitiveType eType, std::uint64_t nBits) {
    Primitive value;
    value.m_eType = eType;
    value.m_nBits = nBits;
    return value;
  }

  constexpr PrimitiveType GetType() const { return m_eType; }
  constexpr std::uint64_t GetBits() const { return m_nBits; }

  // The value as T when it is of exactly that type (no widening).
  template <class T>
  constexpr std::optional<T> Get() const {
    if (m_eType != TypeFor<T>()) return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
      return m_nBits != 0;
    } else if constexpr (std::is_same_v<T, float>) {
      return std::bit_cast<float>(static_cast<std::uint32_t>(m_nBits));
    } else if constexpr (std::is_same_v<T, double>) {
      return std::bit_cast<double>(m_nBits);
    } else if constexpr (std::is_same_v<T, Char>) {
      return Char{static_cast<char32_t>(m_nBits)};
    } else if constexpr (std::is_same_v<T, DateTime>) {
      return DateTime{m_nBits};
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      return TimeSpan{static_cast<std::int64_t>(m_nBits)};
    } else {
      return static_cast<T>(m_nBits);
    }
  }

  // The primitive type that a C++ type stands for.
  template <class T>
  static constexpr PrimitiveType TypeFor() {
    if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
    if constexpr (std::is_same_v<T, std::uint8_t>) return PrimitiveType::Byte;
    if constexpr (std::is_same_v<T, std::int8_t>) return PrimitiveType::SByte;
    if constexpr (std::is_same_v<T, std::int16_t>) return PrimitiveType::Int16;
    if constexpr (std::is_same_v<T, std::uint16_t>) return PrimitiveType::UInt16;
    if constexpr (std::is_same_v<T, std::int32_t>) return PrimitiveType::Int32;
    if constexpr (std::is_same_v<T, std::uint32_t>) return PrimitiveType::UInt32;
    if constexpr (std::is_same_v<T, std::int64_t>) return PrimitiveType::Int64;
    if constexpr (std::is_same_v<T, std::uint64_t>) return PrimitiveType::UInt64;
    if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
    if constexpr (std::is_same_v<T, double>) return PrimitiveType::Double;
    if constexpr (std::is_same_v<T, Char>) return PrimitiveType::Char;
    if constexpr (std::is_same_v<T, DateTime>) return PrimitiveType::DateTime;
    if constexpr (std::is_same_v<T, TimeSpan>) return PrimitiveType::TimeSpan;
  }

  constexpr bool operator==(const Primitive&) const = default;

 private:
  PrimitiveType m_eType = PrimitiveType::Int32;
  std::uint64_t m_nBits = 0;
};

// Whether a wire byte names a primitive type that can carry a value.
constexpr bool IsValuePrimitive(std::uint8_t nType) {
  return nType >= static_cast<std::uint8_t>(PrimitiveType::Boolean) &&
         nType <= static_cast<std::uint8_t>(PrimitiveType::UInt64) && nType != 4;
}

std::string_view NameOf(PrimitiveType eType);
std::string_view NameOf(BinaryType eType);

}  // namespace nrbf
