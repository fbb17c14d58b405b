#include "game/data/save/save_binding.h"

#include <map>
#include <memory>
#include <optional>

#include "game/data/save/nrbf/reader.h"
#include "game/data/save/nrbf/writer.h"
#include "game/data/save/save_schema.h"

namespace game {
namespace {

using nrbf::ArrayObject;
using nrbf::ClassInfo;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::MemberInfo;
using nrbf::Null;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Ref;
using nrbf::TypeSpec;
using nrbf::Value;

// The root as the writer sees it: the account it is handed, not a copy.
struct SaveDataView {
  const Account& m_Account;
};

std::string Library() { return std::string(kSaveLibrary); }

// ---- Writing -------------------------------------------------------------

class GraphWriter {
 public:
  explicit GraphWriter(Graph& graph) : m_graph(graph) {}

  template <class T, class R>
  Ref Record(R& record) {
    // Only the first record of a class describes its members.
    std::shared_ptr<const ClassInfo>& info = m_infos[Schema<T>::kClass];
    RecordWriter<T> members(*this, info == nullptr);
    if (info != nullptr) members.values.reserve(info->members.size());
    Schema<T>::Members(members, record);
    if (info == nullptr) info = std::make_shared<const ClassInfo>(ClassInfo{std::string(Schema<T>::kClass), Library(), std::move(members.infos)});
    ClassObject object;
    object.info = info;
    object.values = std::move(members.values);
    return m_graph.AddClass(std::move(object));
  }

 private:
  template <class T>
  struct RecordWriter;


  Value Text(const game::Text& text) { return text ? Value(m_graph.AddString(*text)) : Value(Null{}); }

  Value Enum(std::string_view enumClass, std::int32_t value) {
    std::shared_ptr<const ClassInfo>& info = m_infos[enumClass];
    if (info == nullptr) {
      info = std::make_shared<const ClassInfo>(
          ClassInfo{std::string(enumClass), Library(), {{"value__", TypeSpec::Primitive(PrimitiveType::Int32)}}});
    }
    ClassObject object;
    object.info = info;
    object.values = {Value(Primitive(value))};
    object.bInPlace = true;
    return m_graph.AddClass(std::move(object));
  }

  template <class T>
  Value Records(const RecordArray<T>& array) {
    if (!array) return Null{};
    nrbf::Values elements;
    elements.reserve(array->size());
    for (const auto& element : *array) elements.push_back(element ? Value(Record<T>(*element)) : Value(Null{}));
    return m_graph.AddArray(ArrayObject::Single(TypeSpec::Class(std::string(Schema<T>::kClass), Library()), std::move(elements)));
  }

  template <class Element, class Array>
  Value Primitives(const Array& array, PrimitiveType type) {
    if (!array) return Null{};
    nrbf::Values elements;
    elements.reserve(array->size());
    for (const auto element : *array) elements.push_back(Primitive(static_cast<Element>(element)));
    return m_graph.AddArray(ArrayObject::Single(TypeSpec::Primitive(type), std::move(elements)));
  }

  Graph& m_graph;
  std::map<std::string_view, std::shared_ptr<const ClassInfo>> m_infos;  // names are the schema's constants
};

template <class T>
struct GraphWriter::RecordWriter {
  RecordWriter(GraphWriter& writer, bool bDescribe) : w(writer), describe(bDescribe) {}

  template <class Type>
  void Add(const char* name, Type type, Value value) {
    if (describe) infos.push_back(MemberInfo{name, type()});
    values.push_back(std::move(value));
  }
  void operator()(const char* name, std::int32_t value) { Add(name, [] { return TypeSpec::Primitive(PrimitiveType::Int32); }, Primitive(value)); }
  void operator()(const char* name, std::int64_t value) { Add(name, [] { return TypeSpec::Primitive(PrimitiveType::Int64); }, Primitive(value)); }
  void operator()(const char* name, float value) { Add(name, [] { return TypeSpec::Primitive(PrimitiveType::Single); }, Primitive(value)); }
  void operator()(const char* name, bool value) { Add(name, [] { return TypeSpec::Primitive(PrimitiveType::Boolean); }, Primitive(value)); }
  void operator()(const char* name, const engine::DateTime& value) {
    Add(name, [] { return TypeSpec::Primitive(PrimitiveType::DateTime); }, Primitive(nrbf::DateTime{value.ToRaw()}));
  }
  void operator()(const char* name, const game::Text& value) { Add(name, [] { return TypeSpec::String(); }, w.Text(value)); }
  template <class R>
  void operator()(const char* name, const RecordArray<R>& value) {
    Add(name, [] { return TypeSpec::Class(std::string(Schema<R>::kClass) + "[]", Library()); }, w.Records(value));
  }
  void operator()(const char* name, const FlagArray& value) {
    Add(name, [] { return TypeSpec::PrimitiveArray(PrimitiveType::Boolean); }, w.Primitives<bool>(value, PrimitiveType::Boolean));
  }
  void operator()(const char* name, const IntArray& value) {
    Add(name, [] { return TypeSpec::PrimitiveArray(PrimitiveType::Int32); }, w.Primitives<std::int32_t>(value, PrimitiveType::Int32));
  }
  void operator()(const char* name, const Account& value) {
    Add(name, [] { return TypeSpec::Class(std::string(Schema<Account>::kClass), Library()); }, w.Record<Account>(value));
  }
  template <class E>
  void Enum(const char* name, std::string_view enumClass, const E& value) {
    Add(name, [enumClass] { return TypeSpec::Class(std::string(enumClass), Library()); },
        w.Enum(enumClass, static_cast<std::int32_t>(value)));
  }

  GraphWriter& w;
  bool describe;
  std::vector<MemberInfo> infos;
  nrbf::Values values;
};

// ---- Reading -------------------------------------------------------------

// A file cannot make the reader build more records than any real save holds
// many times over, however its objects share each other.
constexpr std::size_t kMaxRecords = 20'000;

// Where in the file a value sits ("SaveData.m_Account.m_Cars[3].m_nID"),
// kept as a chain on the stack and spelled out only for an error.
struct Where {
  const Where* parent = nullptr;
  const char* member = nullptr;  // or an element of the parent array:
  std::size_t index = 0;

  std::string Describe() const {
    std::string text = parent == nullptr ? std::string() : parent->Describe();
    if (member == nullptr) return text + "[" + std::to_string(index) + "]";
    return parent == nullptr ? std::string(member) : text + "." + member;
  }
};

class GraphReader {
 public:
  explicit GraphReader(const Graph& graph) : m_graph(graph) {}

  const std::string& Error() const { return m_error; }

  template <class T>
  bool Record(const Value& value, T& record, const Where& where) {
    const ClassObject* object = m_graph.GetClass(value);
    if (object == nullptr || object->info == nullptr) {
      return Fail(where, "expected a " + std::string(Schema<T>::kClass) + " object");
    }
    if (object->info->strName != Schema<T>::kClass) {
      return Fail(where, "expected class " + std::string(Schema<T>::kClass) + ", found " + object->info->strName);
    }
    if (++m_nRecords > kMaxRecords) return Fail(where, "more than " + std::to_string(kMaxRecords) + " records");
    RecordReader<T> members{*this, *object, where};
    Schema<T>::Members(members, record);
    return m_error.empty();
  }

 private:
  template <class T>
  struct RecordReader;

  bool Fail(const Where& where, const std::string& message) {
    if (m_error.empty()) m_error = where.Describe() + ": " + message;
    return false;
  }

  template <class P, class Field>
  void ReadPrimitive(const Value& value, Field& field, const Where& where, const char* kind) {
    if (const auto primitive = value.Get<P>()) {
      field = static_cast<Field>(*primitive);
    } else {
      Fail(where, std::string("expected ") + kind);
    }
  }

  void ReadText(const Value& value, game::Text& field, const Where& where) {
    if (value.IsNull()) {
      field.reset();
    } else if (const std::string* text = m_graph.GetString(value)) {
      field = *text;
    } else {
      Fail(where, "expected a string");
    }
  }

  void ReadDateTime(const Value& value, engine::DateTime& field, const Where& where) {
    const auto raw = value.Get<nrbf::DateTime>();
    const auto parsed = raw ? engine::DateTime::FromRaw(raw->nRaw) : std::nullopt;
    if (parsed) {
      field = *parsed;
    } else {
      Fail(where, "expected a date-time within 0001-01-01..9999-12-31");
    }
  }

  template <class E>
  void ReadEnum(const Value& value, E& field, const Where& where) {
    const ClassObject* object = m_graph.GetClass(value);
    const Value* inner = object == nullptr ? nullptr : object->Find("value__");
    const auto number = inner == nullptr ? std::nullopt : inner->Get<std::int32_t>();
    if (!number) {
      Fail(where, "expected an enumeration value");
      return;
    }
    field = static_cast<E>(*number);
  }

  const ArrayObject* ArrayOf(const Value& value, const Where& where) {
    const ArrayObject* array = m_graph.GetArray(value);
    if (array == nullptr || array->lengths.size() != 1) Fail(where, "expected a one-dimensional array");
    return m_error.empty() ? array : nullptr;
  }

  template <class T>
  void ReadRecords(const Value& value, RecordArray<T>& field, const Where& where) {
    field.reset();
    if (value.IsNull()) return;
    const ArrayObject* array = ArrayOf(value, where);
    if (array == nullptr) return;
    std::vector<std::optional<T>> records(array->elements.size());
    for (std::size_t i = 0; i < records.size() && m_error.empty(); ++i) {
      if (array->elements[i].IsNull()) continue;
      records[i].emplace();
      Record(array->elements[i], *records[i], Where{&where, nullptr, i});
    }
    field = std::move(records);
  }

  template <class P, class Array>
  void ReadPrimitives(const Value& value, Array& field, const Where& where, const char* kind) {
    field.reset();
    if (value.IsNull()) return;
    const ArrayObject* array = ArrayOf(value, where);
    if (array == nullptr) return;
    typename Array::value_type elements(array->elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const auto element = array->elements[i].Get<P>();
      if (!element) {
        Fail(Where{&where, nullptr, i}, std::string("expected ") + kind);
        return;
      }
      elements[i] = *element;
    }
    field = std::move(elements);
  }

  const Graph& m_graph;
  std::string m_error;
  std::size_t m_nRecords = 0;
};

template <class T>
struct GraphReader::RecordReader {
  // The member's value, or null when the file's class lacks it. Files of
  // this layout store the members in the order they are asked for, so the
  // next stored member is tried before a search.
  const Value* Member(const char* name) {
    if (!r.m_error.empty()) return nullptr;
    const auto& members = object.info->members;
    if (next < members.size() && next < object.values.size() && members[next].strName == name) {
      return &object.values[next++];
    }
    return object.Find(name);
  }
  Where At(const char* name) const { return Where{&where, name, 0}; }

  void operator()(const char* name, std::int32_t& field) { Primitive<std::int32_t>(name, field, "Int32"); }
  void operator()(const char* name, std::int64_t& field) { Primitive<std::int64_t>(name, field, "Int64"); }
  void operator()(const char* name, float& field) { Primitive<float>(name, field, "Single"); }
  void operator()(const char* name, bool& field) { Primitive<bool>(name, field, "Boolean"); }
  void operator()(const char* name, engine::DateTime& field) {
    if (const Value* value = Member(name)) r.ReadDateTime(*value, field, At(name));
  }
  void operator()(const char* name, game::Text& field) {
    if (const Value* value = Member(name)) r.ReadText(*value, field, At(name));
  }
  template <class R>
  void operator()(const char* name, RecordArray<R>& field) {
    if (const Value* value = Member(name)) r.ReadRecords(*value, field, At(name));
  }
  void operator()(const char* name, FlagArray& field) {
    if (const Value* value = Member(name)) r.ReadPrimitives<bool>(*value, field, At(name), "Boolean");
  }
  void operator()(const char* name, IntArray& field) {
    if (const Value* value = Member(name)) r.ReadPrimitives<std::int32_t>(*value, field, At(name), "Int32");
  }
  void operator()(const char* name, Account& field) {
    if (const Value* value = Member(name)) {
      r.Record(*value, field, At(name));
    } else if (r.m_error.empty()) {
      r.Fail(At(name), "missing");
    }
  }
  template <class E>
  void Enum(const char* name, std::string_view enumClass, E& field) {
    static_cast<void>(enumClass);  // matched by member name; any enumeration with a value__ reads
    if (const Value* value = Member(name)) r.ReadEnum(*value, field, At(name));
  }
  template <class P, class Field>
  void Primitive(const char* name, Field& field, const char* kind) {
    if (const Value* value = Member(name)) r.ReadPrimitive<P>(*value, field, At(name), kind);
  }

  GraphReader& r;
  const ClassObject& object;
  const Where& where;
  std::size_t next = 0;
};

// ---- Playability ---------------------------------------------------------

template <class T>
std::string NeedRecords(const RecordArray<T>& array, std::size_t count, const std::string& where) {
  if (!array) return where + " is missing";
  if (array->size() < count) return where + " holds " + std::to_string(array->size()) + " elements, needs " + std::to_string(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!(*array)[i]) return where + "[" + std::to_string(i) + "] is empty";
  }
  return {};
}

std::string CheckLedger(const Ledger& ledger, const std::string& where) {
  for (const std::string& problem : {NeedRecords(ledger.m_Items, Contents::MAX_ITEM, where + ".m_Items"),
                                     NeedRecords(ledger.m_Cars, Contents::MAX_CAR, where + ".m_Cars"),
                                     NeedRecords(ledger.m_Achieve, Contents::MAX_QUESTLIST, where + ".m_Achieve"),
                                     NeedRecords(ledger.m_DailyQuest, Contents::MAX_DAYQUEST, where + ".m_DailyQuest"),
                                     NeedRecords(ledger.m_ParkingZone, Contents::MAX_PARKZONE, where + ".m_ParkingZone")}) {
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace

nrbf::Result<std::vector<std::uint8_t>> SerializeAccount(const Account& account) {
  Graph graph;
  GraphWriter writer(graph);
  const SaveDataView root{account};
  graph.SetRoot(writer.Record<SavedRoot>(root));
  return nrbf::Write(graph);
}

nrbf::Result<Account> DeserializeAccount(std::span<const std::uint8_t> bytes) {
  auto read = nrbf::Read(bytes);
  if (!read) return read.GetError();
  const Graph& graph = read.GetValue();
  GraphReader reader(graph);
  SavedRoot root;
  if (!reader.Record(Value(graph.GetRoot()), root, Where{nullptr, "SaveData", 0})) {
    return nrbf::Error{reader.Error(), std::nullopt};
  }
  return std::move(root.m_Account);
}

std::string CheckPlayable(const Account& account) {
  if (std::string problem = CheckLedger(account, "Account"); !problem.empty()) return problem;
  if (!account.m_GameMode) return {};
  if (std::string problem = NeedRecords(account.m_GameMode, Contents::MAX_GAMEMODE, "Account.m_GameMode"); !problem.empty()) {
    return problem;
  }
  for (std::size_t mode = 0; mode < Contents::MAX_GAMEMODE; ++mode) {
    const std::string where = "Account.m_GameMode[" + std::to_string(mode) + "]";
    if (std::string problem = CheckLedger(*(*account.m_GameMode)[mode], where); !problem.empty()) return problem;
  }
  return {};
}

}  // namespace game
