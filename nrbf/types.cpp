/*
 * Maps the wire enumerations for primitive types and declared member types to readable names,
 * returning views of string literals that stay valid for the whole run and need no freeing.
 */
#include "nrbf/types.h"

namespace nrbf {

std::string_view NameOf(PrimitiveType eType) {
  switch (eType) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    // Null and String get names too, although IsValuePrimitive rejects both as value types.
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  // Reached when the enum holds a number without an enumerator, such as 4 cast from a raw byte;
  // with no default case above, compilers can warn about an enumerator left out.
  return "?";
}

std::string_view NameOf(BinaryType eType) {
  switch (eType) {
    case BinaryType::Primitive:
      return "Primitive";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::SystemClass:
      return "SystemClass";
    case BinaryType::Class:
      return "Class";
    case BinaryType::ObjectArray:
      return "ObjectArray";
    case BinaryType::StringArray:
      return "StringArray";
    case BinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  // Wire values 0 to 7 are all named above, so a cast 8 ends here.
  return "?";
}

}  // namespace nrbf
