#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "nrbf/graph.h"
#include "nrbf/result.h"
#include "nrbf/wire.h"

namespace nrbf {

// Serialises the graph from its root into the bytes that .NET's BinaryFormatter
// writes for the same object graph:
// - objects in the order of their first reference (breadth first), each class
//   described once (ClassWithMembersAndTypes) and referred to after that
//   (ClassWithId); libraries are written before the first record that needs them;
// - equal strings are one object: written at the first occurrence, referenced after;
// - in-place class objects (enumerations, other value types) are written inside
//   the referring record under negative ids;
// - runs of null elements use the shortest null record;
// - ids come from one counter, with BinaryFormatter's habit of spending an id on
//   every lookup of an object that is already known, except when it is the very
//   object that was looked up last (value types do not take part in that cache).
// Fails, without partial output, on a graph that the format cannot carry: a
// value that does not match its member's declared type, two layouts under one
// class name, in-place objects nested deeper than the reader accepts.
Result<std::vector<std::uint8_t>> Write(const Graph& graph);

// The record-level half of the writer: BinaryFormatter's id counter, its
// breadth-first queue of pending records, libraries, class descriptions and
// shared strings, written straight into bytes. `Write(graph)` walks a graph
// onto it; a binding may walk its own objects onto it without building a graph.
// The caller writes each record's values in member order with the raw
// operations (I32, Text, ...) and keeps them true to the declared types.
class RecordStream {
 public:
  struct Lookup {
    std::int32_t nId;
    bool bNew;
  };
  // Writes the record of `pObject` under `nId` once the records queued before it are out.
  // A task reports a failure through the stream (Fail), which stops the draining.
  using Task = void (*)(void* pContext, const void* pObject, std::int32_t nId);

  explicit RecordStream(std::size_t nReserveBytes = 0);

  // The header naming the root, whose id came from a lookup.
  void Header(std::int32_t nRootId);
  // The final record and the bytes; the first failure if there was one.
  Result<std::vector<std::uint8_t>> Finish();
  // The same, left in the stream's own buffer, good until the stream is
  // restarted or goes.
  Result<const std::vector<std::uint8_t>*> FinishInPlace();
  // A new stream in the memory of the last: its buffer and queue are kept,
  // so that one stream object writes save after save without asking the
  // system for them again.
  void Restart();

  // Id lookups. An object is known by its address; `nKnownId` is the
  // caller's slot for its id (0: none yet). Strings are known by their text.
  Lookup LookupObject(const void* pObject, std::int32_t& nKnownId);
  Lookup LookupString(std::string_view strText);
  // The lookup of an object that is referred to only this once: a new id.
  Lookup LookupUnique() {
    if (m_nNextId == kLastId) return {DrawLastId(), false};
    m_ePrevious = KeyKind::Unique;
    m_nPreviousId = m_nNextId;
    return {m_nNextId++, true};
  }
  // The next id for an object written in place (negated by the caller).
  std::optional<std::int32_t> DrawId();

  void Enqueue(Task task, void* pContext, const void* pObject, std::int32_t nId) {
    m_queue.push_back({task, pContext, pObject, nId});
  }
  // Runs queued tasks (which may queue more) until none is left or one fails.
  bool Drain();

  // A class record's head: the description the first time a layout is
  // written (libraries first), ClassWithId after that.
  bool ClassHead(const ClassInfo& info, std::int32_t nId) {
    if (&info != m_pLastLayout) return NewLayoutHead(info, nId);
    RecordWithId(nId);
    return true;
  }
  // A string member or element: the string record at its first occurrence, a reference after.
  bool StringValue(std::string_view strText);
  bool StringRecord(std::string_view strText, std::int32_t nId);
  // BinaryArray's head, for every array that has no single-array record.
  void PrimitiveArrayHead(PrimitiveType eElement, std::int32_t nLength, std::int32_t nId);
  bool BinaryArrayHead(ArrayShape eShape, std::span<const std::int32_t> lengths,
                       std::span<const std::int32_t> lowerBounds, const TypeSpec& element, std::int32_t nId);
  // A record's bare values and the small records between them.
  void Reference(std::int32_t nId) {
    std::uint8_t* pOut = Grow(5);
    pOut[0] = static_cast<std::uint8_t>(wire::RecordType::MemberReference);
    wire::StoreLittle<4>(pOut + 1, static_cast<std::uint32_t>(nId));
  }
  void Null();
  void NullRun(std::size_t nCount) {  // nCount below 2^31
    if (nCount != 0) WriteNullRun(nCount);
  }
  // Checks a member or element type once, before it goes out.
  bool CheckType(const TypeSpec& type);

  [[gnu::always_inline]] void U8(std::uint8_t nValue) { *Grow(1) = nValue; }
  void Record(wire::RecordType eType) { U8(static_cast<std::uint8_t>(eType)); }
  [[gnu::always_inline]] void I32(std::int32_t nValue) { Little<4>(static_cast<std::uint32_t>(nValue)); }
  // The low N bytes of nValue, least significant first.
  template <std::size_t N>
  [[gnu::always_inline]] void Little(std::uint64_t nValue) {
    wire::StoreLittle<N>(Grow(N), nValue);
  }
  // Room for at least nCount more bytes that the caller writes itself and
  // then hands back with Commit: a run of values written through a local
  // pointer, which the compiler keeps in a register.
  [[gnu::always_inline]] std::uint8_t* Window(std::size_t nCount) {
    if (m_bytes.size() - m_nUsed < nCount) GrowBuffer(nCount);
    return m_bytes.data() + m_nUsed;
  }
  // The end of what was written into the latest window.
  void Commit(const std::uint8_t* pEnd) { m_nUsed = static_cast<std::size_t>(pEnd - m_bytes.data()); }
  void Little(std::uint64_t nValue, std::size_t nBytes) {
    std::uint8_t* pOut = Grow(nBytes);
    for (std::size_t i = 0; i < nBytes; ++i) pOut[i] = static_cast<std::uint8_t>(nValue >> (8 * i));
  }
  // A length-prefixed text; false (and the stream failed) past 2^31 - 1 bytes.
  bool Text(std::string_view strText);

  bool Fail(std::string strMessage);
  // Prefixes the pending error with where it happened, innermost last.
  bool Within(const std::string& strWhere);
  bool Failed() const { return m_error.has_value(); }

 private:
  struct Pending {
    Task task;
    void* pContext;
    const void* pObject;
    std::int32_t nId;
  };
  struct Described {
    std::int32_t nMetadataId;
    const ClassInfo* pInfo;
  };
  enum class KeyKind : std::uint8_t { None, Object, Unique, String, Library };

  // Room for nCount more bytes, which the caller fills.
  [[gnu::always_inline]] std::uint8_t* Grow(std::size_t nCount) {
    if (m_bytes.size() - m_nUsed < nCount) GrowBuffer(nCount);
    std::uint8_t* pOut = m_bytes.data() + m_nUsed;
    m_nUsed += nCount;
    return pOut;
  }
  void GrowBuffer(std::size_t nCount);
  void WriteNullRun(std::size_t nCount);
  bool NewLayoutHead(const ClassInfo& info, std::int32_t nId);
  void RecordWithId(std::int32_t nId) {
    std::uint8_t* pOut = Grow(9);
    pOut[0] = static_cast<std::uint8_t>(wire::RecordType::ClassWithId);
    wire::StoreLittle<4>(pOut + 1, static_cast<std::uint32_t>(nId));
    wire::StoreLittle<4>(pOut + 5, static_cast<std::uint32_t>(m_nLastLayoutId));
  }
  std::int32_t DrawLastId();  // fails: the counter is spent
  Lookup Remember(KeyKind eKind, const void* pObject, std::string_view strText, Lookup lookup);
  std::int32_t LibraryId(std::string_view strName);
  std::optional<std::int32_t> KnownLibraryId(std::string_view strName);
  bool Describe(const ClassInfo& info, std::int32_t nId);
  void WriteTypeInfo(const TypeSpec& type);

  std::vector<std::uint8_t> m_bytes;  // sized ahead in steps; the first m_nUsed are written
  std::size_t m_nUsed = 0;
  std::optional<Error> m_error;
  static constexpr std::int32_t kLastId = std::numeric_limits<std::int32_t>::max();
  std::int32_t m_nNextId = 1;
  // The last lookup, which BinaryFormatter answers without spending an id.
  KeyKind m_ePrevious = KeyKind::None;
  const void* m_pPrevious = nullptr;
  std::string_view m_strPrevious;
  std::int32_t m_nPreviousId = 0;
  // Hashed: the game writes its own texts; graphs read from files are
  // written back only by tests and tools.
  std::unordered_map<std::string_view, std::int32_t> m_stringIds;
  std::map<std::string_view, std::int32_t> m_libraryIds;
  std::pair<std::string_view, std::int32_t> m_lastLibrary;  // the text last looked up and its id
  std::map<std::pair<std::string_view, std::string_view>, Described> m_classes;  // by library and name
  std::map<const ClassInfo*, std::int32_t> m_layoutIds;                          // metadata id by layout
  const ClassInfo* m_pLastLayout = nullptr;                                      // records of a class come in runs
  std::int32_t m_nLastLayoutId = 0;
  std::vector<Pending> m_queue;
  std::size_t m_nQueueHead = 0;
};

}  // namespace nrbf
