/*
 * Turns a graph into record bytes in two layers. The record layer appends to one growing buffer
 * and owns the id counter, the tables of known strings, libraries and layouts, and a queue of
 * records still to come; the graph layer picks the record for each node and value. A reference to
 * a new array or ordinary class object is written at once while its own record waits in the queue,
 * whereas strings and in-place objects are written on the spot. Written bytes are not revisited,
 * so a library must go out before the record naming it is begun. The first failure sticks in the
 * stream, stops the draining and is returned instead of bytes.
 */
#include "nrbf/writer.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "nrbf/limits.h"
#include "nrbf/wire.h"

namespace nrbf {

namespace {

using wire::RecordType;

// Lengths travel as signed 32-bit numbers, so 2^31 - 1 bytes is the longest text that can be
// announced.
bool FitsLength(std::string_view strText) {
  return strText.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

// ---- RecordStream -----------------------------------------------------------

RecordStream::RecordStream(std::size_t nReserveBytes) {
  m_bytes.reserve(nReserveBytes);
  // A record in the queue stands for some tens of bytes at the least.
  m_queue.reserve(nReserveBytes / 40);
}

// In steps of a few pages, so that little is cleared ahead of the writes.
void RecordStream::GrowBuffer(std::size_t nCount) {
  constexpr std::size_t kStep = 4096;
  // Counts from the used bytes, not the current size: with 100 used and 8 wanted, the new size is
  // 4196. A request above the step gets just what it asks for. The vector may move here, so
  // pointers from earlier Grow or Window calls no longer hold.
  m_bytes.resize(m_nUsed + std::max(nCount, kStep));
}

void RecordStream::Header(std::int32_t nRootId) {
  Record(RecordType::SerializedStreamHeader);
  I32(nRootId);
  I32(wire::kHeaderId);
  I32(wire::kMajorVersion);
  I32(wire::kMinorVersion);
}

Result<const std::vector<std::uint8_t>*> RecordStream::FinishInPlace() {
  // Comes first so that a failed stream gives its error and no half-written bytes.
  if (m_error) return *m_error;
  Record(RecordType::MessageEnd);
  // Smaller, never moved: the memory stays for a restart.
  m_bytes.resize(m_nUsed);
  return &m_bytes;
}

Result<std::vector<std::uint8_t>> RecordStream::Finish() {
  if (auto bytes = FinishInPlace(); !bytes) return bytes.GetError();
  // The buffer leaves with the result, so a Restart after this finds no buffer memory to keep;
  // FinishInPlace leaves it here.
  return std::move(m_bytes);
}

void RecordStream::Restart() {
  // Set aside because the assignment below replaces every member. The old bytes keep their size,
  // but m_nUsed returns to 0 and new records overwrite them from the front. The queue has to be
  // emptied, since its head also returns to 0 and the old tasks would run again.
  std::vector<std::uint8_t> bytes = std::move(m_bytes);
  std::vector<Pending> queue = std::move(m_queue);
  queue.clear();
  // Everything else as a new stream has it, so that nothing of the last
  // stream's ids and tables is carried over.
  *this = RecordStream();
  m_bytes = std::move(bytes);
  m_queue = std::move(queue);
}

bool RecordStream::Fail(std::string strMessage) {
  // A later failure is dropped, so the message names the first cause. The constant false lets a
  // caller fail and return in one statement.
  if (!m_error) m_error = Error{std::move(strMessage), std::nullopt};
  return false;
}

bool RecordStream::Within(const std::string& strWhere) {
  if (m_error) m_error->strMessage = strWhere + ": " + m_error->strMessage;
  return false;
}

bool RecordStream::Text(std::string_view strText) {
  if (!FitsLength(strText)) return Fail("text too long");
  // The length goes out in groups of seven bits, lowest first, with the top bit set on each byte
  // but the last. 300 is 0x12C: the first byte is 0x2C with the top bit, 0xAC, and the second is
  // 300 >> 7, 0x02. An empty text is the single byte 0.
  auto nLength = static_cast<std::uint32_t>(strText.size());
  while (nLength >= 0x80) {
    U8(static_cast<std::uint8_t>(nLength | 0x80));
    nLength >>= 7;
  }
  U8(static_cast<std::uint8_t>(nLength));
  std::copy(strText.begin(), strText.end(), Grow(strText.size()));
  return true;
}

std::optional<std::int32_t> RecordStream::DrawId() {
  // The largest id is held back as the stop mark, so the increment below cannot overflow.
  if (m_nNextId == kLastId) {
    DrawLastId();
    return std::nullopt;
  }
  return m_nNextId++;
}

std::int32_t RecordStream::DrawLastId() {
  Fail("the graph needs more object ids than the format has");
  // A filler that no draw hands out. Callers must look at the stream's error, not at this value.
  return 0;
}

// BinaryFormatter's id lookup for objects that are written once and referred
// to after that: every lookup spends an id unless it asks for the very object
// asked for last.
RecordStream::Lookup RecordStream::Remember(KeyKind eKind, const void* pObject, std::string_view strText,
                                            Lookup lookup) {
  // Known or new, the latest lookup replaces the one before it, and the kind keeps a string from
  // matching an object. The text is kept as a view, so the caller's characters must stay in place
  // while the stream is in use.
  m_ePrevious = eKind;
  m_pPrevious = pObject;
  m_strPrevious = strText;
  m_nPreviousId = lookup.nId;
  return lookup;
}

// With A at id 1 and B at id 2, asking for A again draws 3, drops it and answers 1, so the next
// new object gets 4. Asking for A twice in a row draws nothing the second time, which is why the
// repeat test stands before the draw.
RecordStream::Lookup RecordStream::LookupObject(const void* pObject, std::int32_t& nKnownId) {
  if (m_ePrevious == KeyKind::Object && m_pPrevious == pObject) return {m_nPreviousId, false};
  const auto nDrawn = DrawId();
  if (!nDrawn) return {0, false};
  Lookup lookup{*nDrawn, true};
  if (nKnownId != 0) lookup = {nKnownId, false};
  nKnownId = lookup.nId;
  return Remember(KeyKind::Object, pObject, {}, lookup);
}

RecordStream::Lookup RecordStream::LookupString(std::string_view strText) {
  if (m_ePrevious == KeyKind::String && m_strPrevious == strText) return {m_nPreviousId, false};
  const auto nDrawn = DrawId();
  if (!nDrawn) return {0, false};
  Lookup lookup{*nDrawn, true};
  // One emplace both searches and inserts. If the text is already there, the table stays as it was
  // and the id just drawn is lost, as for objects. The keys are views of the caller's text too.
  const auto [it, bInserted] = m_stringIds.emplace(strText, lookup.nId);
  if (!bInserted) lookup = {it->second, false};
  return Remember(KeyKind::String, nullptr, strText, lookup);
}

// Nearly every type names the one library, through the same text.
std::optional<std::int32_t> RecordStream::KnownLibraryId(std::string_view strName) {
  // Compares address and length, not characters. A miss costs little: the map below compares the
  // text itself, so an equal name at another address still finds its id.
  if (strName.data() == m_lastLibrary.first.data() && strName.size() == m_lastLibrary.first.size()) {
    return m_lastLibrary.second;
  }
  const auto it = m_libraryIds.find(strName);
  if (it == m_libraryIds.end()) return std::nullopt;
  m_lastLibrary = {strName, it->second};
  return it->second;
}

// Libraries are looked up once each; the record goes out just before the
// first record that names it.
std::int32_t RecordStream::LibraryId(std::string_view strName) {
  // Unlike a known object or string, a known library spends no id and leaves the last lookup as it
  // was.
  if (const auto nKnown = KnownLibraryId(strName)) return *nKnown;
  if (!FitsLength(strName)) {
    Fail("library name too long");
    return 0;
  }
  const auto nDrawn = DrawId();
  if (!nDrawn) return 0;
  m_libraryIds.emplace(strName, *nDrawn);
  // This displaces the object or string looked up last, so asking for that one again spends an id.
  Remember(KeyKind::Library, nullptr, strName, {*nDrawn, true});
  Record(RecordType::BinaryLibrary);
  I32(*nDrawn);
  Text(strName);
  return *nDrawn;
}

bool RecordStream::Drain() {
  while (m_nQueueHead < m_queue.size() && !m_error) {
    // Taken as a copy because the task may enqueue more, and a growing queue moves its entries.
    // Finished entries stay where they are; the head just steps past them.
    const Pending pending = m_queue[m_nQueueHead++];
    pending.task(pending.pContext, pending.pObject, pending.nId);
  }
  return !m_error;
}

bool RecordStream::CheckType(const TypeSpec& type) {
  // A Class needs a library and a name, a SystemClass just a name, and the last four kinds nothing
  // more. The failure after the switch catches a number that is none of the enum's values.
  switch (type.eKind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      if (!IsValuePrimitive(static_cast<std::uint8_t>(type.ePrimitive))) {
        return Fail("primitive type " + std::string(NameOf(type.ePrimitive)) + " carries no value");
      }
      return true;
    case BinaryType::Class:
      if (type.strLibrary.empty()) return Fail("class type " + type.strClass + " has no library");
      [[fallthrough]];
    case BinaryType::SystemClass:
      if (type.strClass.empty() || !FitsLength(type.strClass)) return Fail("class type without a usable name");
      return true;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      return true;
  }
  return Fail("unknown member kind");
}

void RecordStream::WriteTypeInfo(const TypeSpec& type) {
  // What follows must agree with the kind byte already written, since the reader uses that byte to
  // know what to expect: one type byte, a name, a name with a library id, or nothing.
  switch (type.eKind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      U8(static_cast<std::uint8_t>(type.ePrimitive));
      break;
    case BinaryType::SystemClass:
      Text(type.strClass);
      break;
    case BinaryType::Class:
      Text(type.strClass);
      // The library's record went out before the record that names it.
      if (const auto nLibrary = KnownLibraryId(type.strLibrary)) {
        I32(*nLibrary);
      } else {
        Fail("library " + type.strLibrary + " named before it was written");
      }
      break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      break;
  }
}

// Reached when the layout is not the one written last. It tries the address, then library and
// name, and describes the class when both miss.
bool RecordStream::NewLayoutHead(const ClassInfo& info, std::int32_t nId) {
  auto known = m_layoutIds.find(&info);
  if (known == m_layoutIds.end()) {
    // Another copy of a layout already written must be the same layout.
    const auto it = m_classes.find(std::make_pair(std::string_view(info.strLibrary), std::string_view(info.strName)));
    if (it == m_classes.end()) return Describe(info, nId);
    if (*it->second.pInfo != info) return Fail("two different layouts");
    // Keeps this copy's address as well, so its next use skips the full comparison.
    known = m_layoutIds.emplace(&info, it->second.nMetadataId).first;
  }
  // RecordWithId takes the metadata id from m_nLastLayoutId, so both fields are set before the
  // call.
  m_pLastLayout = &info;
  m_nLastLayoutId = known->second;
  RecordWithId(nId);
  return true;
}

// The given id also becomes the metadata id that later records of this layout repeat; it is
// negative when the class is first met in place.
bool RecordStream::Describe(const ClassInfo& info, std::int32_t nId) {
  if (info.strName.empty() || !FitsLength(info.strName)) return Fail("class without a usable name");
  if (info.members.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return Fail("too many members");
  }
  const bool bSystem = info.strLibrary.empty();
  // The class's own library comes before those of its members, which settles the order of their
  // ids. All of them must precede Record below, or a library record would land inside the class
  // record.
  const std::int32_t nLibrary = bSystem ? 0 : LibraryId(info.strLibrary);
  for (const MemberInfo& member : info.members) {
    if (!FitsLength(member.strName)) return Fail("member name too long");
    if (!CheckType(member.type)) return Within("member " + member.strName);
    if (member.type.eKind == BinaryType::Class) LibraryId(member.type.strLibrary);
  }
  // LibraryId signals failure by the stream's error and a 0, so this one test covers the libraries
  // of the class and its members.
  if (m_error) return false;
  Record(bSystem ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
  I32(nId);
  Text(info.strName);
  I32(static_cast<std::int32_t>(info.members.size()));
  // The description goes column by column, hence three passes. For a primitive member a and a
  // string member b: both names, both kind bytes, then one type byte for a and nothing for b.
  for (const MemberInfo& member : info.members) Text(member.strName);
  for (const MemberInfo& member : info.members) U8(static_cast<std::uint8_t>(member.type.eKind));
  for (const MemberInfo& member : info.members) WriteTypeInfo(member.type);
  if (!bSystem) I32(nLibrary);
  // The keys are views into info and the entry points at it, so the layout must outlive its use by
  // the stream.
  m_classes.emplace(std::make_pair(std::string_view(info.strLibrary), std::string_view(info.strName)),
                    Described{nId, &info});
  m_layoutIds.emplace(&info, nId);
  m_pLastLayout = &info;
  m_nLastLayoutId = nId;
  return true;
}

bool RecordStream::StringRecord(std::string_view strText, std::int32_t nId) {
  if (!FitsLength(strText)) return Fail("string too long");
  Record(RecordType::BinaryObjectString);
  I32(nId);
  return Text(strText);
}

bool RecordStream::StringValue(std::string_view strText) {
  const Lookup lookup = LookupString(strText);
  // A lookup without an id left answers 0 and not new, which would otherwise go out as a reference
  // to 0.
  if (m_error) return false;
  if (lookup.bNew) return StringRecord(strText, lookup.nId);
  Reference(lookup.nId);
  return true;
}

// The element type is given once here, so the caller follows with exactly nLength bare values,
// without type bytes.
void RecordStream::PrimitiveArrayHead(PrimitiveType eElement, std::int32_t nLength, std::int32_t nId) {
  Record(RecordType::ArraySinglePrimitive);
  I32(nId);
  I32(nLength);
  U8(static_cast<std::uint8_t>(eElement));
}

bool RecordStream::BinaryArrayHead(ArrayShape eShape, std::span<const std::int32_t> lengths,
                                   std::span<const std::int32_t> lowerBounds, const TypeSpec& element,
                                   std::int32_t nId) {
  // The library record has to be out before the array record starts; WriteTypeInfo then finds its
  // id.
  if (element.eKind == BinaryType::Class) LibraryId(element.strLibrary);
  if (m_error) return false;
  Record(RecordType::BinaryArray);
  I32(nId);
  U8(static_cast<std::uint8_t>(eShape));
  // The rank tells the reader how many lengths follow. Lower bounds have no count of their own, so
  // the caller must pass one per dimension or none, as the shape demands.
  I32(static_cast<std::int32_t>(lengths.size()));
  for (const std::int32_t nLength : lengths) I32(nLength);
  for (const std::int32_t nBound : lowerBounds) I32(nBound);
  U8(static_cast<std::uint8_t>(element.eKind));
  WriteTypeInfo(element);
  return true;
}

void RecordStream::Null() { Record(RecordType::ObjectNull); }

void RecordStream::WriteNullRun(std::size_t nCount) {
  // A single null takes one byte, a short run two and a longer run five. The short form holds
  // while the count fits its one byte.
  if (nCount == 1) {
    Null();
  } else if (nCount > 1 && nCount <= wire::kMaxShortNullRun) {
    Record(RecordType::ObjectNullMultiple256);
    U8(static_cast<std::uint8_t>(nCount));
  } else if (nCount > wire::kMaxShortNullRun) {
    Record(RecordType::ObjectNullMultiple);
    I32(static_cast<std::int32_t>(nCount));
  }
}

// ---- Write(graph) -------------------------------------------------------------

namespace {

// Feeds the nodes of a graph to the record stream. Each node has a slot in m_nodeIds whose address
// serves as its identity, so that vector is sized once and must not be resized while the stream
// runs.
class GraphWriter {
 public:
  explicit GraphWriter(const Graph& graph)
      : m_graph(graph), m_out(graph.GetNodeCount() * 32), m_nodeIds(graph.GetNodeCount(), 0) {}

  Result<std::vector<std::uint8_t>> Run() {
    const Ref root = m_graph.GetRoot();
    if (!m_graph.Find(root)) return Error{"the graph has no root node", std::nullopt};
    // Looked up before anything else, so the root gets id 1, the counter's start, and the header
    // can name it.
    const RecordStream::Lookup rootLookup = LookupId(root);
    m_out.Header(rootLookup.nId);
    m_out.Enqueue(&GraphWriter::WriteQueued, this, Identity(root), rootLookup.nId);
    // The result can be ignored, because Finish returns the same error.
    m_out.Drain();
    return m_out.Finish();
  }

 private:
  bool Fail(std::string strMessage) { return m_out.Fail(std::move(strMessage)); }
  bool Within(const std::string& strWhere) { return m_out.Within(strWhere); }

  // A node as the record stream knows it: the address of its id slot.
  const void* Identity(Ref ref) const { return &m_nodeIds[ref.nIndex]; }

  // Strings are one object per text (we share equal strings); other nodes are themselves.
  RecordStream::Lookup LookupId(Ref ref) {
    // Dereferenced without a test: both callers have already found this node.
    const Node node = *m_graph.Find(ref);
    if (const auto* pString = std::get_if<StringObject>(&node)) return m_out.LookupString(pString->strText);
    return m_out.LookupObject(Identity(ref), m_nodeIds[ref.nIndex]);
  }

  static void WriteQueued(void* pContext, const void* pIdentity, std::int32_t nId) {
    auto& self = *static_cast<GraphWriter*>(pContext);
    // The distance from the first slot to this one is the node's index.
    const auto nIndex = static_cast<std::uint32_t>(static_cast<const std::int32_t*>(pIdentity) - self.m_nodeIds.data());
    self.WriteTopLevel(*self.m_graph.Find(Ref{nIndex}), nId);
  }

  void WriteTopLevel(const Node& node, std::int32_t nId) {
    // A string gets here just as the root, since WriteReference writes the others inline. The
    // results of these calls are dropped because a failure is already held by the stream.
    if (const auto* pString = std::get_if<StringObject>(&node)) {
      m_out.StringRecord(pString->strText, nId);
    } else if (const auto* pObject = std::get_if<ClassObject>(&node)) {
      WriteClass(*pObject, nId, 0);
    } else {
      WriteArray(std::get<ArrayObject>(node), nId);
    }
  }

  bool WriteClass(const ClassObject& object, std::int32_t nId, std::size_t nDepth) {
    if (object.info == nullptr) return Fail("class object without a layout");
    const ClassInfo& info = *object.info;
    if (!m_out.ClassHead(info, nId)) return Within("class " + info.strName);
    // The head is out by now, but Finish returns no bytes after a failure. The values carry no
    // names or count, so a missing one would shift everything behind it.
    if (object.values.size() != info.members.size()) {
      return Fail("class " + info.strName + " has " + std::to_string(info.members.size()) + " members but " +
                  std::to_string(object.values.size()) + " values");
    }
    for (std::size_t i = 0; i < info.members.size(); ++i) {
      if (!WriteValue(info.members[i].type, object.values[i], nDepth)) {
        return Within("class " + info.strName + ", member " + info.members[i].strName);
      }
    }
    return true;
  }

  bool WriteValue(const TypeSpec& declared, const Value& value, std::size_t nDepth) {
    const auto primitive = value.GetPrimitive();
    if (declared.eKind == BinaryType::Primitive) {
      // The value goes out bare, as the declaration has named its type, so the types must match
      // exactly. Four bytes in a place declared as eight would make the reader take the next four
      // as well.
      if (!primitive || primitive->GetType() != declared.ePrimitive) {
        return Fail("expects a value of " + Describe(declared));
      }
      return WritePrimitive(*primitive);
    }
    if (value.IsNull()) {
      m_out.Null();
      return true;
    }
    if (primitive) {
      if (declared.eKind != BinaryType::Object) return Fail(Describe(declared) + " cannot hold a primitive");
      // A slot declared Object says nothing of the primitive's type, so the value brings its own
      // type byte.
      m_out.Record(RecordType::MemberPrimitiveTyped);
      m_out.U8(static_cast<std::uint8_t>(primitive->GetType()));
      return WritePrimitive(*primitive);
    }
    return WriteReference(declared, *value.GetRef(), nDepth);
  }

  bool WriteReference(const TypeSpec& declared, Ref ref, std::size_t nDepth) {
    const auto node = m_graph.Find(ref);
    if (!node) return Fail("reference to node " + std::to_string(ref.nIndex) + " outside the graph");
    if (!CanHold(declared, *node)) return Fail(Describe(declared) + " cannot hold " + Describe(*node));
    const auto* pObject = std::get_if<ClassObject>(&*node);
    if (pObject != nullptr && pObject->bInPlace) {
      // In-place objects are the one case that recurses, so this bound also ends a cycle made of
      // them.
      if (nDepth + 1 > Limits{}.nMaxDepth) return Fail("in-place objects nested too deep (or in a cycle)");
      // Each reference to an in-place object writes it out again under a fresh id. Drawing
      // directly, not through a lookup, leaves the memory of the last lookup alone. The minus sign
      // marks the id as in place.
      const auto nId = m_out.DrawId();
      return nId && WriteClass(*pObject, -*nId, nDepth + 1);
    }
    const RecordStream::Lookup lookup = LookupId(ref);
    if (m_out.Failed()) return false;
    if (lookup.bNew) {
      const auto* pString = std::get_if<StringObject>(&*node);
      if (pString != nullptr) return m_out.StringRecord(pString->strText, lookup.nId);
      // The reference below goes out ahead of the record it points to, which is written when the
      // queue reaches it.
      m_out.Enqueue(&GraphWriter::WriteQueued, this, Identity(ref), lookup.nId);
    }
    m_out.Reference(lookup.nId);
    return true;
  }

  bool CheckShape(const ArrayObject& array) {
    const std::size_t nRank = array.lengths.size();
    const bool bOneRank = array.eShape != ArrayShape::Rectangular && array.eShape != ArrayShape::RectangularOffset;
    if (nRank == 0 || (bOneRank && nRank != 1)) return Fail("array rank does not fit its shape");
    // One bound per dimension where the shape has bounds, otherwise none.
    if (array.lowerBounds.size() != (wire::HasLowerBounds(array.eShape) ? nRank : 0)) {
      return Fail("array lower bounds do not fit its shape");
    }
    std::uint64_t nTotal = 1;
    for (const std::int32_t nLength : array.lengths) {
      if (nLength < 0) return Fail("negative array length");
      // The total before this step and the length are both below 2^31, so the product fits 64 bits
      // and the test below sees its true value. Lengths 3 and 4 need 12 elements; 50000 and 50000
      // fail here.
      nTotal *= static_cast<std::uint64_t>(nLength);
      if (nTotal > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return Fail("array too large");
      }
    }
    if (nTotal != array.elements.size()) return Fail("array lengths do not match its elements");
    return m_out.CheckType(array.element);
  }

  bool WriteArray(const ArrayObject& array, std::int32_t nId) {
    if (!CheckShape(array)) return Within("array");
    const BinaryType eElement = array.element.eKind;
    // One-dimensional arrays of primitives, objects or strings have short records of their own.
    // Other arrays, a plain one of a class type included, take the general record with shape and
    // element type spelled out.
    const bool bSingle = array.eShape == ArrayShape::Single;
    if (bSingle && eElement == BinaryType::Primitive) {
      m_out.PrimitiveArrayHead(array.element.ePrimitive, array.lengths[0], nId);
      return WriteElements(array);
    }
    if (bSingle && eElement == BinaryType::Object) {
      m_out.Record(RecordType::ArraySingleObject);
    } else if (bSingle && eElement == BinaryType::String) {
      m_out.Record(RecordType::ArraySingleString);
    } else {
      return m_out.BinaryArrayHead(array.eShape, array.lengths, array.lowerBounds, array.element, nId) &&
             WriteElements(array);
    }
    m_out.I32(nId);
    m_out.I32(array.lengths[0]);
    return WriteElements(array);
  }

  bool WriteElements(const ArrayObject& array) {
    std::size_t nNulls = 0;
    for (std::size_t i = 0; i < array.elements.size(); ++i) {
      const Value& element = array.elements[i];
      // Nulls are counted, not written, until a value or the end shows how long the run is: x,
      // null, null, y becomes x, a run of 2, y. A null among primitives is let through, so that
      // WriteValue rejects it.
      if (array.element.eKind != BinaryType::Primitive && element.IsNull()) {
        ++nNulls;
        continue;
      }
      m_out.NullRun(nNulls);
      nNulls = 0;
      // Arrays are written from the queue, not nested in another record, so the depth starts again
      // at 0.
      if (!WriteValue(array.element, element, 0)) return Within("array element " + std::to_string(i));
    }
    // Writes the nulls at the end of the array, which no later value would flush.
    m_out.NullRun(nNulls);
    return true;
  }

  bool WritePrimitive(const Primitive& value) {
    switch (value.GetType()) {
      case PrimitiveType::Char:
        return WriteChar(static_cast<char32_t>(value.GetBits()));
      case PrimitiveType::Decimal: {
        // A decimal travels as length-prefixed text, which is fetched from the graph.
        const auto pText = m_graph.GetDecimal(value);
        if (!pText) return Fail("decimal without a text in this graph");
        if (!FitsLength(*pText)) return Fail("decimal text too long");
        m_out.Text(*pText);
        return true;
      }
      case PrimitiveType::Boolean:
        // Whatever bits are set, the byte is 0 or 1.
        m_out.U8(value.GetBits() != 0 ? 1 : 0);
        return true;
      default:
        if (!IsValuePrimitive(static_cast<std::uint8_t>(value.GetType()))) {
          return Fail("primitive type " + std::string(NameOf(value.GetType())) + " carries no value");
        }
        m_out.Little(value.GetBits(), wire::FixedSize(value.GetType()));
        return true;
    }
  }

  // A Char is one UTF-16 code unit, sent as its UTF-8 form; a lone surrogate
  // has none.
  bool WriteChar(char32_t cValue) {
    const auto nCode = static_cast<std::uint32_t>(cValue);
    if (nCode > 0xFFFF || (nCode >= 0xD800 && nCode <= 0xDFFF)) return Fail("Char outside one UTF-16 unit");
    // One, two or three bytes by size. 0x20AC takes three: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give
    // E2 82 AC.
    if (nCode < 0x80) {
      m_out.U8(static_cast<std::uint8_t>(nCode));
    } else if (nCode < 0x800) {
      m_out.U8(static_cast<std::uint8_t>(0xC0 | (nCode >> 6)));
      m_out.U8(static_cast<std::uint8_t>(0x80 | (nCode & 0x3F)));
    } else {
      m_out.U8(static_cast<std::uint8_t>(0xE0 | (nCode >> 12)));
      m_out.U8(static_cast<std::uint8_t>(0x80 | ((nCode >> 6) & 0x3F)));
      m_out.U8(static_cast<std::uint8_t>(0x80 | (nCode & 0x3F)));
    }
    return true;
  }

  const Graph& m_graph;
  RecordStream m_out;
  std::vector<std::int32_t> m_nodeIds;  // 0: not looked up yet
};

}  // namespace

Result<std::vector<std::uint8_t>> Write(const Graph& graph) {
  try {
    return GraphWriter(graph).Run();
  } catch (const std::exception& e) {  // only allocation failures can get here
    return Error{std::string("cannot write: ") + e.what(), std::nullopt};
  }
}

}  // namespace nrbf
