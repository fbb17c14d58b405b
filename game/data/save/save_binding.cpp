/*
 * Turns an account into the bytes of a save and back, and tells whether a loaded account has the
 * records that play needs. Both directions run on the same Schema<T>::Members visit: writing
 * passes it a visitor that emits members, reading one that fills them, so the order of that visit
 * is the order in the file. Writing goes straight onto the thread's record stream, where arrays
 * and the account wait in a queue while the record that refers to them is finished. Reading tries
 * the direct stream reader and falls back to a parsed graph, walked by a reader that keeps its
 * first error and its totals for that one call.
 */
#include "game/data/save/save_binding.h"

#include <exception>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include "nrbf/reader.h"
#include "nrbf/writer.h"
#include "game/data/save/save_layout.h"
#include "game/data/save/save_schema.h"
#include "game/data/save/save_stream_reader.h"

namespace game {
namespace {

using nrbf::ArrayObject;
using nrbf::ClassInfo;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Value;
using saved::ElementType;
using saved::EnumLayout;
using saved::LayoutOf;

// Room for a full account, so that the bytes are not moved while written.
constexpr std::size_t kSaveBytesHint = 96 * 1024;

// This thread's stream for saves, restarted for each: handing its buffer and
// queue back to the system after every save and faulting them in again cost
// more than the writing. One per thread, so that games on threads never
// share one.
nrbf::RecordStream& ThreadSaveStream() {
  // The size hint counts only on a thread's first call. Later calls get the stream as the last
  // save left it, so a caller has to restart it before writing.
  thread_local nrbf::RecordStream stream(kSaveBytesHint);
  return stream;
}

// ---- Writing -------------------------------------------------------------

// Walks the account straight onto the record stream, in the order the
// stream's queue asks for the records.
class StreamWriter {
 public:
  explicit StreamWriter(nrbf::RecordStream& out) : m_out(out) {}

  // T picks the schema and R is the type the values are taken from; the two differ for the root,
  // where a SavedRootView is written as a SavedRoot. The id is drawn first because the header
  // names it. The queue holds only the record's address, so the record has to stay in place until
  // Drain returns.
  template <class T, class R>
  void Root(const R& record) {
    const auto lookup = m_out.LookupUnique();
    m_out.Header(lookup.nId);
    m_out.Enqueue(&StreamWriter::WriteRecord<T, R>, this, &record, lookup.nId);
    m_out.Drain();
  }

 private:
  template <class T>
  struct MemberWriter;

  // The plain function that a queue task needs. The template arguments bring back the types that
  // the void pointers lost, so it may only be queued with a StreamWriter as context and an R as
  // object.
  template <class T, class R>
  static void WriteRecord(void* pContext, const void* pRecord, std::int32_t nId) {
    static_cast<StreamWriter*>(pContext)->Record<T>(*static_cast<const R*>(pRecord), nId);
  }

  template <class T, class R>
  bool Record(const R& record, std::int32_t nId) {
    if (!m_out.ClassHead(LayoutOf<T>(record), nId)) return false;
    MemberWriter<T> members{*this};
    Schema<T>::Members(members, record);
    // The last primitive members may still sit in an open window; without this they would not be
    // committed before the next record starts.
    members.Flush();
    return !m_out.Failed();
  }

  // The array record, with a reference to each element. Nothing else draws
  // ids meanwhile, so the elements' ids run on from the first, and one task
  // in the queue stands for the elements' records: they would come one after
  // the other anyway.
  template <class R>
  static void WriteRecords(void* pContext, const void* pArray, std::int32_t nId) {
    auto& self = *static_cast<StreamWriter*>(pContext);
    const auto& elements = *static_cast<const std::vector<std::optional<R>>*>(pArray);
    nrbf::RecordStream& out = self.m_out;
    const auto nLength = static_cast<std::int32_t>(elements.size());
    if (!out.BinaryArrayHead(nrbf::ArrayShape::Single, std::span(&nLength, 1), {}, ElementType<R>(), nId)) return;
    std::size_t nNulls = 0;
    std::int32_t nFirst = 0;
    std::int32_t nReferred = 0;
    // Nulls are counted and written as one run when the next element, or the end, is reached. For
    // [a, null, null, b] with first id 7 this gives reference 7, a run of 2, reference 8. The
    // exchange also sets the count back to 0 for the next run.
    for (const auto& element : elements) {
      if (!element) {
        ++nNulls;
        continue;
      }
      out.NullRun(std::exchange(nNulls, 0));
      const auto lookup = out.LookupUnique();
      if (out.Failed()) return;
      if (nReferred == 0) nFirst = lookup.nId;
      // WriteElements gets only the first id and counts on from it, so this has to hold for each
      // element: with first id 7 the third one present must have drawn 9. A gap would leave
      // references that name the wrong records.
      if (lookup.nId != nFirst + nReferred++) {
        out.Fail("the elements of an array took ids that do not follow on");
        return;
      }
      out.Reference(lookup.nId);
    }
    out.NullRun(nNulls);
    // An array that is empty or holds nothing but nulls has no records to follow, so no task is
    // queued for it.
    if (nReferred != 0) out.Enqueue(&WriteElements<R>, &self, &elements, nFirst);
  }

  template <class R>
  static void WriteElements(void* pContext, const void* pArray, std::int32_t nFirst) {
    auto& self = *static_cast<StreamWriter*>(pContext);
    std::int32_t nId = nFirst;
    for (const auto& element : *static_cast<const std::vector<std::optional<R>>*>(pArray)) {
      // The id moves on only for an element that is there, the same count that WriteRecords made
      // when it wrote the references. The array must therefore not change between the two passes.
      // The first record that fails ends the task.
      if (element && !self.Record<R>(*element, nId++)) return;
    }
  }

  // A reference to a record of its own, written when the queue comes to it.
  // Every object of the account is referred to once.
  void Queue(nrbf::RecordStream::Task task, const void* pObject) {
    // One id serves both the queued record and the reference written in the current one. After a
    // failed lookup neither is made. The object is queued by address and must stay where it is
    // until the queue is drained.
    const auto lookup = m_out.LookupUnique();
    if (m_out.Failed()) return;
    m_out.Enqueue(task, this, pObject, lookup.nId);
    m_out.Reference(lookup.nId);
  }

  // An absent text becomes a null and an empty one a string of length 0, so the two stay apart
  // when the file is read again.
  void Text(const game::Text& text) {
    if (text) {
      m_out.StringValue(*text);
    } else {
      m_out.Null();
    }
  }

  template <class E>
  void Enum(std::string_view enumClass, E value) {
    const auto nId = m_out.DrawId();
    // The enumeration sits inside the record being written, so it is neither queued nor referred
    // to, and its id is negated: a drawn 12 is written as -12. Its single Int32 value follows the
    // head at once.
    if (!nId || !m_out.ClassHead(EnumLayout(enumClass), -*nId)) return;
    m_out.I32(static_cast<std::int32_t>(value));
  }

  template <class Element, class Array>
  static void WritePrimitives(void* pContext, const void* pArray, std::int32_t nId) {
    nrbf::RecordStream& out = static_cast<StreamWriter*>(pContext)->m_out;
    // Primitives queues the address of the vector inside the optional, not of the optional itself,
    // and this cast relies on that.
    const auto& elements = *static_cast<const typename Array::value_type*>(pArray);
    // Whatever is not bool is labelled Int32, while the elements below are written at
    // sizeof(Element). Another element type needs its own case here, or head and data would
    // disagree.
    const PrimitiveType eType = std::is_same_v<Element, bool> ? PrimitiveType::Boolean : PrimitiveType::Int32;
    out.PrimitiveArrayHead(eType, static_cast<std::int32_t>(elements.size()), nId);
    for (const auto element : elements) out.Little<sizeof(Element)>(Primitive(static_cast<Element>(element)).GetBits());
  }

  template <class Element, class Array>
  void Primitives(const Array& array) {
    if (array) {
      Queue(&WritePrimitives<Element, Array>, &*array);
    } else {
      m_out.Null();
    }
  }

  template <class R>
  void Records(const RecordArray<R>& array) {
    if (array) {
      Queue(&WriteRecords<R>, &*array);
    } else {
      m_out.Null();
    }
  }

  nrbf::RecordStream& m_out;
};

// The visitor that Schema<T>::Members calls once for each member; the overload chosen by the
// member's type decides its form in the file. Names are ignored, because ClassHead has already
// dealt with the layout and the values follow by position alone. Record must flush it after the
// last member.
template <class T>
struct StreamWriter::MemberWriter {
  explicit MemberWriter(StreamWriter& writer) : w(writer) {}

  // The cast to the unsigned type of the same width keeps the upper bits zero: -1 is passed on as
  // 0xFFFFFFFF, not as 64 set bits.
  void operator()(const char*, std::int32_t value) { Put<4>(static_cast<std::uint32_t>(value)); }
  void operator()(const char*, std::int64_t value) { Put<8>(static_cast<std::uint64_t>(value)); }
  void operator()(const char*, float value) { Put<4>(Primitive(value).GetBits()); }
  void operator()(const char*, bool value) { Put<1>(value ? 1 : 0); }
  void operator()(const char*, const engine::DateTime& value) { Put<8>(nrbf::DateTime{value.ToRaw()}.nRaw); }
  void operator()(const char*, const game::Text& value) {
    Flush();
    w.Text(value);
  }
  template <class R>
  void operator()(const char*, const RecordArray<R>& value) {
    Flush();
    w.Records(value);
  }
  void operator()(const char*, const FlagArray& value) {
    Flush();
    w.Primitives<bool>(value);
  }
  void operator()(const char*, const IntArray& value) {
    Flush();
    w.Primitives<std::int32_t>(value);
  }
  // The enclosing record gets only a reference here; the account's own record comes later from the
  // queue.
  void operator()(const char*, const Account& value) {
    Flush();
    w.Queue(&WriteRecord<Account, Account>, &value);
  }
  template <class E>
  void Enum(const char*, std::string_view enumClass, const E& value) {
    Flush();
    w.Enum(enumClass, value);
  }

  // Primitive values go straight into a window of the output, through a
  // pointer that stays in a register; other members close the window first.
  template <std::size_t N>
  [[gnu::always_inline]] void Put(std::uint64_t bits) {
    // With no window open both pointers are null, the room is 0, and the first value opens one. A
    // window of 64 bytes takes sixteen Int32 values; the seventeenth finds no room and opens the
    // next.
    if (static_cast<std::size_t>(m_pLimit - m_pOut) < N) Open();
    nrbf::wire::StoreLittle<N>(m_pOut, bits);
    m_pOut += N;
  }
  void Open() {
    // The old window has to be committed before a new one is asked for. Commit is given the end of
    // what was written, so a tail too short for the next value adds nothing to the output: after
    // 60 bytes, an Int64 leaves 4 bytes unused.
    Flush();
    m_pOut = w.m_out.Window(kWindow);
    m_pLimit = m_pOut + kWindow;
  }
  // May be called with no window open, as happens when two arrays follow each other. Clearing both
  // pointers makes the next Put open a window behind whatever the stream has written meanwhile.
  void Flush() {
    if (m_pOut != nullptr) w.m_out.Commit(m_pOut);
    m_pOut = m_pLimit = nullptr;
  }

  // Must be no smaller than the widest value, 8 bytes, because Put opens one window and then
  // stores without looking again.
  static constexpr std::size_t kWindow = 64;
  StreamWriter& w;
  std::uint8_t* m_pOut = nullptr;
  std::uint8_t* m_pLimit = nullptr;
};

// ---- Reading -------------------------------------------------------------

using saved::kMaxRecords;

// Where in the file a value sits ("SaveData.m_Account.m_Cars[3].m_nID"),
// kept as a chain on the stack and spelled out only for an error.
struct Where {
  // Points at a Where further up the call stack, so a chain may not be kept after the call that
  // built it.
  const Where* parent = nullptr;
  const char* member = nullptr;  // or an element of the parent array:
  std::size_t index = 0;

  // The parent is spelled first, so the path reads from the root down. An element adds its index
  // without a dot, a member adds a dot and its name, and the root is its bare name.
  std::string Describe() const {
    std::string text = parent == nullptr ? std::string() : parent->Describe();
    if (member == nullptr) return text + "[" + std::to_string(index) + "]";
    return parent == nullptr ? std::string(member) : text + "." + member;
  }
};

// Fills records from a parsed graph, for one file. The visitors return nothing, so a mismatch is
// noted in m_error, and the methods look there to decide whether to go on and whether a record was
// read.
class GraphReader {
 public:
  explicit GraphReader(const Graph& graph) : m_graph(graph) {}

  const std::string& Error() const { return m_error; }

  template <class T>
  bool Record(const Value& value, T& record, const Where& where) {
    const auto object = m_graph.GetClass(value);
    if (!object || object->info == nullptr) {
      return Fail(where, "expected a " + std::string(Schema<T>::kClass) + " object");
    }
    if (!IsKnownLayout<T>(*object->info, record, where)) return false;
    // Counts records as they are read, so an object that several elements refer to counts once for
    // each of them. Exactly kMaxRecords are allowed; the next one fails.
    if (++m_nRecords > kMaxRecords) return Fail(where, "more than " + std::to_string(kMaxRecords) + " records");
    RecordReader<T> members{*this, *object, where};
    Schema<T>::Members(members, record);
    return m_error.empty();
  }

 private:
  template <class T>
  struct RecordReader;

  // Whether the layout is of T's class and one that files of T store; worked
  // out once per layout, not for every record.
  template <class T>
  bool IsKnownLayout(const ClassInfo& info, const T& record, const Where& where) {
    // The class is part of the key, so a layout accepted for one class is still checked when it
    // turns up where another is expected.
    const LayoutKey key{&info, Schema<T>::kClass.data()};
    if (key == m_lastKnown || m_known.contains(key)) {
      m_lastKnown = key;
      return true;
    }
    if (info.strName != Schema<T>::kClass) {
      return Fail(where, "expected class " + std::string(Schema<T>::kClass) + ", found " + info.strName);
    }
    if (const std::string problem = saved::UnknownLayout<T>(info, record); !problem.empty()) {
      return Fail(where, "class " + info.strName + " is not stored this way: " + problem);
    }
    // Reached only by a layout that passed both checks, so finding a key in the set is proof
    // enough for later records.
    m_known.insert(key);
    m_lastKnown = key;
    return true;
  }

  // Keeps the first message, the one nearest the cause, and spells out the path for that one
  // alone. It returns false so that a caller can fail and return in one statement.
  bool Fail(const Where& where, const std::string& message) {
    if (m_error.empty()) m_error = where.Describe() + ": " + message;
    return false;
  }

  // Kept out of line so that building the message does not swell the inlined Primitive that calls
  // it.
  [[gnu::noinline]] void Expected(const Where& where, const char* kind) { Fail(where, std::string("expected ") + kind); }

  void ReadText(const Value& value, game::Text& field, const Where& where) {
    if (value.IsNull()) {
      field.reset();
    } else if (const auto text = m_graph.GetString(value)) {
      // Copied into the field, because the graph is gone once the account is handed back.
      field = std::string(*text);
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
    // An enumeration stores its one value and nothing else.
    const auto object = m_graph.GetClass(value);
    const bool bEnum = object && object->info != nullptr && object->info->members.size() == 1;
    const Value* inner = bEnum ? object->Find("value__") : nullptr;
    const auto number = inner == nullptr ? std::nullopt : inner->Get<std::int32_t>();
    if (!number) {
      Fail(where, "expected an enumeration value");
      return;
    }
    // The number is kept as stored, whether or not E has a name for it.
    field = static_cast<E>(*number);
  }

  // The array of a field whose elements are Element, within the bound on
  // what the fields of one file may take.
  template <class Element>
  std::optional<ArrayObject> ArrayOf(const Value& value, const Where& where) {
    // Element is the type the field will hold in memory, not the one in the file. The array is
    // charged to the file's running total before the caller makes room for it, so an oversized one
    // is refused first.
    auto array = m_graph.GetArray(value);
    if (!array || array->lengths.size() != 1) {
      Fail(where, "expected a one-dimensional array");
    } else if (!saved::SpendArray<Element>(m_nArrayBytes, array->elements.size())) {
      Fail(where, "the arrays take more than " + std::to_string(saved::kMaxArrayBytes >> 20) + " MiB");
    }
    // An error from an earlier member also gives nothing here, so no more arrays are filled once
    // the read has failed.
    return m_error.empty() ? array : std::nullopt;
  }

  template <class T>
  void ReadRecords(const Value& value, RecordArray<T>& field, const Where& where) {
    field.reset();
    if (value.IsNull()) return;
    const std::optional<ArrayObject> array = ArrayOf<std::optional<T>>(value, where);
    if (!array) return;
    // Starts with every element empty. A null in the file leaves its place empty instead of
    // closing the gap, so [a, null, b] still has b at index 2.
    auto& records = field.emplace(array->elements.size());
    for (std::size_t i = 0; i < records.size() && m_error.empty(); ++i) {
      if (array->elements[i].IsNull()) continue;
      Record(array->elements[i], records[i].emplace(), Where{&where, nullptr, i});
    }
  }

  template <class P, class Array>
  void ReadPrimitives(const Value& value, Array& field, const Where& where, const char* kind) {
    field.reset();
    if (value.IsNull()) return;
    // The first value_type is the vector inside the optional, the second that vector's element.
    const std::optional<ArrayObject> array = ArrayOf<typename Array::value_type::value_type>(value, where);
    if (!array) return;
    auto& elements = field.emplace(array->elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const auto element = array->elements[i].Get<P>();
      if (!element) {
        // One wrong element drops the whole array, so no half-filled one is left in the field.
        field.reset();
        Expected(Where{&where, nullptr, i}, kind);
        return;
      }
      elements[i] = *element;
    }
  }

  const Graph& m_graph;
  std::string m_error;
  std::size_t m_nRecords = 0;
  std::size_t m_nArrayBytes = 0;
  // By layout (which lives as long as the graph) and the class it is read as.
  using LayoutKey = std::pair<const ClassInfo*, const char*>;
  // The keys point into the graph, so the graph has to outlive this reader.
  std::set<LayoutKey> m_known;
  LayoutKey m_lastKnown{nullptr, nullptr};  // records of a class come in runs
};

// The reading visitor, made for one record and dropped after its members. It is filled by braces
// in the order its fields are declared, so r, object and where must keep that order.
template <class T>
struct GraphReader::RecordReader {
  // The member's value, or null when the file's layout is the older one that
  // ends before it. Members are asked for in the order they are stored.
  const Value* Member(const char*) {
    // The count moves on even when nothing is stored there, so each overload has to ask exactly
    // once or the members after it would read their neighbour's value. With 3 stored values and 5
    // members, slots 3 and 4 give null and those two fields stay as they were.
    const std::size_t slot = asked++;
    return slot < object.values.size() ? &object.values[slot] : nullptr;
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
      // Other members may be absent and keep their defaults, but without the account there is
      // nothing to hand back.
      r.Fail(At(name), "missing");
    }
  }
  template <class E>
  void Enum(const char* name, std::string_view enumClass, E& field) {
    static_cast<void>(enumClass);  // matched by member name; any enumeration with a value__ reads
    if (const Value* value = Member(name)) r.ReadEnum(*value, field, At(name));
  }
  // The bulk of a save: inline, and the error's text only made on failure.
  template <class P, class Field>
  [[gnu::always_inline]] void Primitive(const char* name, Field& field, const char* kind) {
    const Value* value = Member(name);
    if (value == nullptr) return;
    if (const auto primitive = value->Get<P>()) {
      field = static_cast<Field>(*primitive);
    } else {
      r.Expected(At(name), kind);
    }
  }

  GraphReader& r;
  const ClassObject& object;
  const Where& where;
  std::size_t asked = 0;
};

// ---- Playability ---------------------------------------------------------

template <class T>
std::string NeedRecords(const RecordArray<T>& array, std::size_t count, const std::string& where) {
  // Three ways to fail, in order: no array, too short, or a gap among the first `count` elements.
  // Longer arrays pass, and elements beyond `count` may be empty.
  if (!array) return where + " is missing";
  if (array->size() < count) return where + " holds " + std::to_string(array->size()) + " elements, needs " + std::to_string(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!(*array)[i]) return where + "[" + std::to_string(i) + "] is empty";
  }
  return {};
}

std::string CheckLedger(const Ledger& ledger, const std::string& where) {
  // All five checks run while this list is built; the loop then returns the first problem in the
  // listed order. The account itself is checked through here as well as each mode's ledger.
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

nrbf::Result<const std::vector<std::uint8_t>*> SerializeAccountInPlace(const Account& account) {
  try {
    nrbf::RecordStream& out = ThreadSaveStream();
    out.Restart();
    StreamWriter writer(out);
    // The queue holds this object's address, which works because Root drains the queue before it
    // returns.
    const SavedRootView root{account};
    writer.Root<SavedRoot>(root);
    // Root returns nothing, so this result is what tells whether the write succeeded.
    return out.FinishInPlace();
  } catch (const std::exception& e) {  // only allocation failures can get here
    return nrbf::Error{std::string("cannot write: ") + e.what(), std::nullopt};
  }
}

nrbf::Result<std::vector<std::uint8_t>> SerializeAccount(const Account& account) {
  auto bytes = SerializeAccountInPlace(account);
  if (!bytes) return bytes.GetError();
  try {
    // Copies the bytes out of the thread's buffer, so the caller's vector outlasts the next save.
    // The copy allocates, hence a try of its own.
    return *bytes.GetValue();
  } catch (const std::exception& e) {
    return nrbf::Error{std::string("cannot write: ") + e.what(), std::nullopt};
  }
}

nrbf::Result<Account> DeserializeAccount(std::span<const std::uint8_t> bytes) {
  // An empty answer is not yet an error: the graph reader then takes the same bytes from the
  // start, and its result, account or message, is the one returned.
  if (auto account = ReadSavedStream(bytes)) return std::move(*account);
  return DeserializeAccountFromGraph(bytes);
}

nrbf::Result<Account> DeserializeAccountFromGraph(std::span<const std::uint8_t> bytes) {
  try {
    auto read = nrbf::Read(bytes);
    if (!read) return read.GetError();
    // Refers into `read`, which therefore has to stay alive as long as the reader does.
    const Graph& graph = read.GetValue();
    GraphReader reader(graph);
    SavedRoot root;
    // This Where has no parent, so "SaveData" heads the path in each error message.
    if (!reader.Record(Value(graph.GetRoot()), root, Where{nullptr, "SaveData", 0})) {
      return nrbf::Error{reader.Error(), std::nullopt};
    }
    // The account is a member of a local, so without the move it would be copied on return.
    return std::move(root.m_Account);
  } catch (const std::exception& e) {  // only allocation failures can get here
    return nrbf::Error{std::string("cannot read: ") + e.what(), std::nullopt};
  }
}

std::string CheckPlayable(const Account& account) {
  if (std::string problem = CheckLedger(account, "Account"); !problem.empty()) return problem;
  if (!account.m_GameMode) return {};
  // Must come before the loop, which dereferences each mode without looking. Modes beyond
  // MAX_GAMEMODE are not checked.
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
