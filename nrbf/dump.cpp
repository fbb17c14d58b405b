/*
 * Writes a graph as text by walking it breadth first from its root. Dump runs a Dumper once:
 * Number gives an object its number at the first reference and queues it, and Run takes the queue
 * from the front, so bodies appear in the order of their numbers. Strings and in-place objects
 * skip the queue and are written where they are referenced. The numbers, the queue and the growing
 * text are shared by all the methods, so the order of the calls shapes the output.
 */
#include "nrbf/dump.h"

#include <charconv>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "nrbf/limits.h"

namespace nrbf {

namespace {

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// value, whatever the locale. It adds no terminating zero, hence the end pointer.
template <class T>
std::string Shortest(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// nDigits is a minimum width: 0xA with 2 gives 0A, while a value with more digits is written in
// full.
std::string Hex(std::uint32_t nValue, int nDigits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", nDigits, nValue);
  return buffer;
}

// A line feed becomes \x0A, and a backslash in the text is doubled, so the two cannot be confused.
// Bytes from 0x80 up pass unchanged, which keeps UTF-8 intact; the unsigned cast stops them from
// counting as negative and so as control characters.
std::string Quote(std::string_view strText) {
  std::string strOut = "\"";
  for (const char c : strText) {
    const auto nByte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      strOut += '\\';
      strOut += c;
    } else if (nByte < 0x20 || nByte == 0x7F) {
      strOut += "\\x" + Hex(nByte, 2);
    } else {
      strOut += c;
    }
  }
  return strOut + "\"";
}

// The type's name goes before the value, so that equal numbers of different types can be told
// apart. Each case reads the value as the type just matched, which is why the results of Get are
// dereferenced directly.
std::string PrimitiveText(const Graph& graph, const Primitive& value) {
  std::string strValue;
  switch (value.GetType()) {
    case PrimitiveType::Boolean:
      strValue = *value.Get<bool>() ? "true" : "false";
      break;
    case PrimitiveType::Byte:
      strValue = std::to_string(*value.Get<std::uint8_t>());
      break;
    case PrimitiveType::SByte:
      strValue = std::to_string(*value.Get<std::int8_t>());
      break;
    case PrimitiveType::Int16:
      strValue = std::to_string(*value.Get<std::int16_t>());
      break;
    case PrimitiveType::UInt16:
      strValue = std::to_string(*value.Get<std::uint16_t>());
      break;
    case PrimitiveType::Int32:
      strValue = std::to_string(*value.Get<std::int32_t>());
      break;
    case PrimitiveType::UInt32:
      strValue = std::to_string(*value.Get<std::uint32_t>());
      break;
    case PrimitiveType::Int64:
      strValue = std::to_string(*value.Get<std::int64_t>());
      break;
    case PrimitiveType::UInt64:
      strValue = std::to_string(*value.Get<std::uint64_t>());
      break;
    case PrimitiveType::Single:
      strValue = Shortest(*value.Get<float>());
      break;
    case PrimitiveType::Double:
      strValue = Shortest(*value.Get<double>());
      break;
    case PrimitiveType::Char:
      // Written as a code, for example U+0041 for bits of 0x41, so that control characters and
      // lone surrogates stay readable.
      strValue = "U+" + Hex(static_cast<std::uint32_t>(value.GetBits()), 4);
      break;
    case PrimitiveType::TimeSpan:
      strValue = "ticks=" + std::to_string(value.Get<TimeSpan>()->nTicks);
      break;
    case PrimitiveType::DateTime: {
      const DateTime date = *value.Get<DateTime>();
      strValue =
          "ticks=" + std::to_string(date.GetTicks()) + " kind=" + std::to_string(static_cast<int>(date.GetKind()));
      break;
    }
    case PrimitiveType::Decimal: {
      // The value holds only an index; the digits are in the graph, and an index it does not know
      // gives "?".
      strValue = graph.GetDecimal(value).value_or("?");
      break;
    }
    case PrimitiveType::Null:
    case PrimitiveType::String:
      strValue = "?";
      break;
  }
  return std::string(NameOf(value.GetType())) + " " + strValue;
}

std::string Library(const std::string& strLibrary) { return strLibrary.empty() ? "" : " [" + strLibrary + "]"; }

std::string TypeText(const TypeSpec& type) { return Describe(type) + Library(type.strLibrary); }

class Dumper {
 public:
  explicit Dumper(const Graph& graph) : m_graph(graph) {}

  std::string Run() {
    if (!m_graph.Find(m_graph.GetRoot())) return "no root\n";
    // The root takes number 0 and becomes the first entry of the queue, without which the loop
    // would not start.
    Number(m_graph.GetRoot());
    while (!m_queue.empty()) {
      const Ref ref = m_queue.front();
      m_queue.pop_front();
      m_strOut += "#" + std::to_string(m_numbers.at(ref.nIndex)) + " ";
      // Find cannot come back empty here: the root was checked above, and RefText numbers a
      // reference only after finding its node.
      Body(*m_graph.Find(ref), 1);
    }
    return m_strOut;
  }

 private:
  std::size_t Number(Ref ref) {
    // The map's size is read before the insertion, so numbers run 0, 1, 2 without gaps. A known
    // reference keeps its number and is not queued again, which is what ends the walk on a cycle.
    const auto [it, bNew] = m_numbers.emplace(ref.nIndex, m_numbers.size());
    if (bNew) m_queue.push_back(ref);
    return it->second;
  }

  void Body(const Node& node, std::size_t nIndent) {
    if (const auto* pString = std::get_if<StringObject>(&node)) {
      m_strOut += "string " + Quote(pString->strText) + "\n";
    } else if (const auto* pObject = std::get_if<ClassObject>(&node)) {
      ClassBody(*pObject, nIndent);
    } else {
      ArrayBody(std::get<ArrayObject>(node), nIndent);
    }
  }

  void ClassBody(const ClassObject& object, std::size_t nIndent) {
    if (object.info == nullptr) {
      m_strOut += "class without layout\n";
      return;
    }
    m_strOut += "class " + object.info->strName + Library(object.info->strLibrary) + "\n";
    const auto& members = object.info->members;
    for (std::size_t i = 0; i < members.size(); ++i) {
      Line(nIndent, members[i].strName + " (" + TypeText(members[i].type) + "): ");
      // An object with fewer values than its layout has members shows null for the rest.
      ValueText(i < object.values.size() ? object.values[i] : Value{Null{}}, nIndent);
    }
  }

  void ArrayBody(const ArrayObject& array, std::size_t nIndent) {
    m_strOut += "array shape=" + std::to_string(static_cast<int>(array.eShape)) + " lengths=";
    for (const std::int32_t nLength : array.lengths) m_strOut += std::to_string(nLength) + ",";
    m_strOut += " bounds=";
    for (const std::int32_t nBound : array.lowerBounds) m_strOut += std::to_string(nBound) + ",";
    m_strOut += " of " + TypeText(array.element) + "\n";
    for (std::size_t i = 0; i < array.elements.size();) {
      std::size_t nEnd = i + 1;
      // Only nulls are folded: nulls at 3 to 6 give one line [3..6], with nEnd at 7, while equal
      // elements of other kinds keep a line each.
      if (array.elements[i].IsNull()) {
        while (nEnd < array.elements.size() && array.elements[nEnd].IsNull()) ++nEnd;
      }
      Line(nIndent, nEnd - i > 1 ? "[" + std::to_string(i) + ".." + std::to_string(nEnd - 1) + "]: "
                                 : "[" + std::to_string(i) + "]: ");
      ValueText(array.elements[i], nIndent);
      i = nEnd;
    }
  }

  void ValueText(const Value& value, std::size_t nIndent) {
    if (value.IsNull()) {
      m_strOut += "null\n";
    } else if (const auto primitive = value.GetPrimitive()) {
      m_strOut += PrimitiveText(m_graph, *primitive) + "\n";
    } else {
      RefText(*value.GetRef(), nIndent);
    }
  }

  void RefText(Ref ref, std::size_t nIndent) {
    const auto node = m_graph.Find(ref);
    // Points into the local optional, so it is good only within this call.
    const auto* pObject = node ? std::get_if<ClassObject>(&*node) : nullptr;
    if (!node) {
      m_strOut += "dangling reference\n";
    } else if (std::holds_alternative<StringObject>(*node)) {
      Body(*node, nIndent);
    } else if (pObject != nullptr && pObject->bInPlace) {
      // In-place objects are written by recursion, where no number stops a cycle. The indent grows
      // by one with each level and so serves as the depth that bounds it.
      if (nIndent > Limits{}.nMaxDepth) {
        m_strOut += "in place, too deep\n";
        return;
      }
      m_strOut += "in place ";
      ClassBody(*pObject, nIndent + 1);
    } else {
      // Only the number is written here; the body follows when Run reaches the object in the
      // queue.
      m_strOut += "-> #" + std::to_string(Number(ref)) + "\n";
    }
  }

  void Line(std::size_t nIndent, const std::string& strText) { m_strOut += std::string(2 * nIndent, ' ') + strText; }

  const Graph& m_graph;
  std::map<std::uint32_t, std::size_t> m_numbers;
  std::deque<Ref> m_queue;
  std::string m_strOut;
};

}  // namespace

std::string Dump(const Graph& graph) { return Dumper(graph).Run(); }

}  // namespace nrbf
