/*
 * Turns an account into JSON text by letting the save schema walk its members. A writer holds the
 * growing text and the nesting depth; small visitors receive each member from the schema and pass
 * its value back to the writer, whose overloads choose the form by C++ type. Nested records and
 * array elements come back through the same object routine, so one walk covers the whole tree.
 * Printing a single member uses the same value code, with a visitor that skips every other name.
 */
#include "game/data/save/save_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/data/save/save_schema.h"

namespace game {
namespace {

void AppendString(std::string& out, const std::string& text) {
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast matters where char is signed: byte 0xC3 would be -61 there and pass for a
        // control character. Bytes from 0x80 up are copied unchanged, so UTF-8 text stays as it
        // is.
        if (static_cast<unsigned char>(c) < 0x20U) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escaped;
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

class JsonWriter {
 public:
  std::string& Out() { return m_out; }

  // Writes the value of one member of a record, and whether it had one.
  template <class T, class R>
  bool Member(R& record, std::string_view name) {
    MemberPicker<T> picker{*this, name};
    Schema<T>::Members(picker, record);
    return picker.found;
  }

  // T chooses the schema and R is deduced from the argument, so a SavedRootView can be written
  // with SavedRoot's schema.
  template <class T, class R>
  void Object(R& record) {
    m_out += "{\n";
    // Members sit one level deeper than their braces: the root's at two spaces, those of the
    // account inside it at four.
    ++m_nDepth;
    Indent();
    m_out += "\"$class\": ";
    AppendString(m_out, std::string(Schema<T>::kClass));
    Members<T> members{*this};
    Schema<T>::Members(members, record);
    --m_nDepth;
    m_out += "\n";
    Indent();
    m_out += "}";
  }

 private:
  template <class T>
  struct Members;
  template <class T>
  struct MemberPicker;

  void Indent() { m_out.append(static_cast<std::size_t>(2 * m_nDepth), ' '); }
  void Key(const char* name) {
    // The comma can come first because "$class" has already been written before any member.
    m_out += ",\n";
    Indent();
    AppendString(m_out, name);
    m_out += ": ";
  }
  template <class N>
  void Number(N value) {
    // The longest value, -9223372036854775808, takes 20 characters, so 32 leave room for every
    // number and ec needs no check.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    m_out.append(text, end);
  }
  void Value(std::int32_t value) { Number(value); }
  void Value(std::int64_t value) { Number(value); }
  // The shortest text that reads back as the same float; JSON has no words
  // for the values a damaged file may hold beyond the numbers.
  void Value(float value) {
    if (std::isnan(value)) {
      m_out += "\"NaN\"";
    } else if (std::isinf(value)) {
      m_out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
      Number(value);
    }
  }
  void Value(bool value) { m_out += value ? "true" : "false"; }
  void Value(const engine::DateTime& value) {
    m_out += "{\"ticks\": ";
    Number(value.Ticks());
    m_out += ", \"kind\": ";
    Number(static_cast<int>(value.Kind()));
    m_out += "}";
  }
  void Value(const game::Text& value) {
    if (value) {
      AppendString(m_out, *value);
    } else {
      m_out += "null";
    }
  }
  template <class R>
  void Value(const RecordArray<R>& array) {
    Array(array, [this](const std::optional<R>& element) {
      if (element) {
        Object<R>(*element);
      } else {
        m_out += "null";
      }
    });
  }
  void Value(const FlagArray& array) {
    Array(array, [this](bool element) { Value(element); });
  }
  void Value(const IntArray& array) {
    Array(array, [this](std::int32_t element) { Value(element); });
  }
  void Value(const Account& account) { Object<Account>(account); }

  template <class A, class Element>
  void Array(const A& array, Element element) {
    if (!array) {
      m_out += "null";
      return;
    }
    m_out += "[";
    ++m_nDepth;
    bool first = true;
    for (const auto& item : *array) {
      m_out += first ? "\n" : ",\n";
      first = false;
      Indent();
      element(item);
    }
    --m_nDepth;
    // An empty array skips this and prints as [] on one line, distinct from an absent one, which
    // prints as null.
    if (!first) {
      m_out += "\n";
      Indent();
    }
    m_out += "]";
  }

  std::string m_out;
  int m_nDepth = 0;
};

template <class T>
struct JsonWriter::Members {
  template <class Field>
  void operator()(const char* name, const Field& field) {
    w.Key(name);
    w.Value(field);
  }
  template <class E>
  void Enum(const char* name, std::string_view enumClass, const E& field) {
    static_cast<void>(enumClass);
    w.Key(name);
    w.Value(static_cast<std::int32_t>(field));
  }
  JsonWriter& w;
};

template <class T>
struct JsonWriter::MemberPicker {
  template <class Field>
  void operator()(const char* name, const Field& field) {
    // The schema's walk cannot be stopped early, so after a match the remaining members are
    // visited but ignored. The comparison is by content, as wanted is a string_view.
    if (found || name != wanted) return;
    found = true;
    w.Value(field);
  }
  template <class E>
  void Enum(const char* name, std::string_view enumClass, const E& field) {
    static_cast<void>(enumClass);
    if (found || name != wanted) return;
    found = true;
    w.Value(static_cast<std::int32_t>(field));
  }
  JsonWriter& w;
  std::string_view wanted;
  bool found = false;
};

}  // namespace

std::optional<std::string> AccountMemberToJson(const Account& account, std::string_view member) {
  JsonWriter writer;
  if (!writer.Member<Account>(account, member)) return std::nullopt;
  writer.Out() += "\n";
  return std::move(writer.Out());
}

std::string SaveToJson(const Account& account) {
  JsonWriter writer;
  // The view refers to the caller's account, so nothing is copied and the account must outlive
  // this call.
  const SavedRootView root{account};
  writer.Object<SavedRoot>(root);
  writer.Out() += "\n";
  // Out() returns a reference, so without the move the whole text would be copied.
  return std::move(writer.Out());
}

}  // namespace game
