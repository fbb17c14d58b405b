#include "game/data/save/save_stream_reader.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "nrbf/limits.h"
#include "nrbf/wire.h"
#include "game/data/save/save_layout.h"

namespace game {
namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::PrimitiveType;
using nrbf::TypeSpec;
using nrbf::wire::RecordType;

constexpr auto Byte(RecordType eType) { return static_cast<std::uint8_t>(eType); }

class StreamReader {
 public:
  // What a record must be when it comes, and where it goes; or, for a
  // string, its text.
  using Fill = bool (*)(StreamReader& reader, std::uint8_t nType, void* pTarget);
  enum class State : std::uint8_t { Unseen, Claimed, Done, String };
  struct Id {
    State eState = State::Unseen;
    std::uint32_t nTextLength = 0;  // String
    Fill fill = nullptr;            // Claimed
    union {
      void* pTarget = nullptr;  // Claimed: the field to fill
      const char* pText;        // String
    };
  };

  using IdTable = std::vector<Id>;

  // `ids` is working memory, emptied first: a caller that reads file after
  // file hands in the same table each time.
  StreamReader(std::span<const std::uint8_t> bytes, IdTable& ids)
      : m_pIn(bytes.data()),
        m_pEnd(bytes.data() + bytes.size()),
        m_nMaxId(std::min(4 * bytes.size(), 4 * saved::kMaxRecords) + 64),
        m_ids(ids) {
    // Ids are numbered densely, about one for every few tens of bytes.
    m_ids.assign(std::min(bytes.size() / 32 + 16, m_nMaxId + 1), Id{});
  }

  std::optional<Account> Run() {
    SavedRoot root;
    if (!ReadHeader(root)) return std::nullopt;
    for (;;) {
      std::uint8_t nType = 0;
      if (!U8(nType)) return std::nullopt;
      if (nType == Byte(RecordType::MessageEnd)) break;
      if (!(nType == Byte(RecordType::BinaryLibrary) ? ReadLibrary() : ReadClaimed(nType))) return std::nullopt;
    }
    if (m_pIn != m_pEnd || m_nOutstanding != 0) return std::nullopt;
    return std::move(root.m_Account);
  }

 private:
  template <auto Member>
  static bool Call(StreamReader& reader, std::uint8_t nType, void* pTarget) {
    return (reader.*Member)(nType, pTarget);
  }

  // ---- raw input: false at the end of the bytes --------------------------

  std::size_t Remaining() const { return static_cast<std::size_t>(m_pEnd - m_pIn); }

  template <std::size_t N>
  [[gnu::always_inline]] bool Little(std::uint64_t& nValue) {
    if (Remaining() < N) return false;
    nValue = LoadUnchecked<N>();
    return true;
  }
  [[gnu::always_inline]] bool U8(std::uint8_t& nValue) {
    if (m_pIn == m_pEnd) return false;
    nValue = *m_pIn++;
    return true;
  }
  [[gnu::always_inline]] bool I32(std::int32_t& nValue) {
    std::uint64_t nRaw = 0;
    if (!Little<4>(nRaw)) return false;
    nValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(nRaw));
    return true;
  }
  bool Count(std::int32_t& nValue) { return I32(nValue) && nValue >= 0; }

  bool Text(std::string_view& strText) {
    std::uint32_t nLength = 0;
    if (nrbf::wire::ReadLengthPrefix(m_pIn, m_pEnd, nLength) != nrbf::wire::Prefix::Ok) return false;
    if (Remaining() < nLength) return false;
    strText = std::string_view(reinterpret_cast<const char*>(m_pIn), nLength);
    m_pIn += nLength;
    return true;
  }
  bool TextIs(std::string_view strExpected) {
    std::string_view strText;
    return Text(strText) && strText == strExpected;
  }

  // ---- budgets, within every bound of the general road ---------------------

  bool CountRecord() { return ++m_nRecords <= saved::kMaxRecords; }
  bool SpendValues(std::size_t nCount) {
    if (nCount > nrbf::Limits{}.nMaxValues - m_nValues) return false;
    m_nValues += nCount;
    return true;
  }

  // ---- ids -----------------------------------------------------------------

  [[gnu::always_inline]] Id* Entry(std::int32_t nId) {
    if (nId <= 0 || static_cast<std::size_t>(nId) > m_nMaxId) return nullptr;
    const auto nIndex = static_cast<std::size_t>(nId);
    if (nIndex >= m_ids.size()) m_ids.resize(std::min(std::max(nIndex + 1, 2 * m_ids.size()), m_nMaxId + 1));
    return &m_ids[nIndex];
  }

  // An object referred to for the first time: it must come later, once.
  [[gnu::always_inline]] bool Claim(std::int32_t nId, Fill fill, void* pTarget) {
    Id* pEntry = Entry(nId);
    if (pEntry == nullptr || pEntry->eState != State::Unseen) return false;
    pEntry->eState = State::Claimed;
    pEntry->fill = fill;
    pEntry->pTarget = pTarget;
    ++m_nOutstanding;
    return true;
  }

  bool ReadClaimed(std::uint8_t nType) {
    std::int32_t nId = 0;
    if (!I32(nId) || !CountRecord()) return false;
    Id* pEntry = Entry(nId);
    if (pEntry == nullptr || pEntry->eState != State::Claimed) return false;
    pEntry->eState = State::Done;
    --m_nOutstanding;
    m_nClaimedId = nId;
    return pEntry->fill(*this, nType, pEntry->pTarget);
  }

  // In-place objects have negative ids of their own, which must not repeat.
  bool UseInPlaceId(std::int32_t nId) {
    if (nId >= 0 || static_cast<std::size_t>(-static_cast<std::int64_t>(nId)) > m_nMaxId) return false;
    const auto nIndex = static_cast<std::size_t>(-static_cast<std::int64_t>(nId));
    if (nIndex >= m_inPlaceIds.size()) {
      m_inPlaceIds.resize(std::min(std::max(nIndex + 1, 2 * m_inPlaceIds.size()), m_nMaxId + 1));
    }
    if (m_inPlaceIds[nIndex]) return false;
    m_inPlaceIds[nIndex] = true;
    return true;
  }

  // ---- header, libraries, class descriptions --------------------------------

  bool ReadHeader(SavedRoot& root) {
    std::uint8_t nType = 0;
    std::int32_t nRoot = 0;
    std::int32_t nHeader = 0;
    std::int32_t nMajor = 0;
    std::int32_t nMinor = 0;
    return U8(nType) && nType == Byte(RecordType::SerializedStreamHeader) && I32(nRoot) && I32(nHeader) &&
           I32(nMajor) && I32(nMinor) && nMajor == nrbf::wire::kMajorVersion &&
           nMinor == nrbf::wire::kMinorVersion && Claim(nRoot, &Call<&StreamReader::FillRecord<SavedRoot>>, &root);
  }

  bool ReadLibrary() {
    std::int32_t nId = 0;
    std::string_view strName;
    if (!I32(nId) || !Text(strName) || !CountRecord()) return false;
    for (const auto& [nKnown, strKnown] : m_libraries) {
      if (nKnown == nId) return false;
    }
    m_libraries.emplace_back(nId, strName);
    return m_libraries.size() <= kMaxLibraries;
  }

  bool IsSaveLibrary() {
    std::int32_t nId = 0;
    if (!I32(nId)) return false;
    for (const auto& [nKnown, strName] : m_libraries) {
      if (nKnown == nId) return strName == kSaveLibrary;
    }
    return false;
  }

  // A class description that is exactly `layout`, library and all; it names
  // the layout for the ClassWithId records that follow.
  bool MatchDescription(std::int32_t nId, const ClassInfo& layout) {
    std::int32_t nCount = 0;
    if (!TextIs(layout.strName) || !Count(nCount) || static_cast<std::size_t>(nCount) != layout.members.size()) {
      return false;
    }
    for (const auto& member : layout.members) {
      if (!TextIs(member.strName)) return false;
    }
    for (const auto& member : layout.members) {
      std::uint8_t nKind = 0;
      if (!U8(nKind) || nKind != static_cast<std::uint8_t>(member.type.eKind)) return false;
    }
    for (const auto& member : layout.members) {
      if (!MatchTypeInfo(member.type)) return false;
    }
    if (!IsSaveLibrary() || m_described.size() >= kMaxDescriptions) return false;
    m_described.emplace_back(nId, &layout);
    return true;
  }

  bool MatchTypeInfo(const TypeSpec& type) {
    std::uint8_t nPrimitive = 0;
    switch (type.eKind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return U8(nPrimitive) && nPrimitive == static_cast<std::uint8_t>(type.ePrimitive);
      case BinaryType::Class:
        return TextIs(type.strClass) && IsSaveLibrary();
      case BinaryType::SystemClass:
        return TextIs(type.strClass);
      default:
        return true;
    }
  }

  // The head of a class record of `layout`, after its id: its description, or
  // a reference to one of the same layout.
  [[gnu::always_inline]] bool ClassHead(std::uint8_t nType, std::int32_t nId, const ClassInfo& layout) {
    if (nType == Byte(RecordType::ClassWithMembersAndTypes)) return MatchDescription(nId, layout);
    std::int32_t nMetadata = 0;
    if (nType != Byte(RecordType::ClassWithId) || !I32(nMetadata)) return false;
    // Records of a class come in runs.
    if (m_nLastDescribed < m_described.size() && m_described[m_nLastDescribed].first == nMetadata) {
      return m_described[m_nLastDescribed].second == &layout;
    }
    return FindDescribed(nMetadata, layout);
  }

  bool FindDescribed(std::int32_t nMetadata, const ClassInfo& layout) {
    for (std::size_t i = 0; i < m_described.size(); ++i) {
      if (m_described[i].first == nMetadata) {
        m_nLastDescribed = i;
        return m_described[i].second == &layout;
      }
    }
    return false;
  }

  // ---- records ------------------------------------------------------------------

  template <class T>
  bool FillRecord(std::uint8_t nType, void* pTarget) {
    T& record = *static_cast<T*>(pTarget);
    const ClassInfo& layout = saved::LayoutOf<T>(record);
    if (!ClassHead(nType, m_nClaimedId, layout) || !SpendValues(layout.members.size())) return false;
    // Most records hold primitives alone: one bounds check covers them all.
    static const std::size_t nFixedBytes = FixedBytes(layout);
    if (nFixedBytes != 0 && Remaining() >= nFixedBytes) {
      MemberReader<false> members{*this};
      Schema<T>::Members(members, record);
      return members.bOk;
    }
    MemberReader<true> members{*this};
    Schema<T>::Members(members, record);
    return members.bOk;
  }

  // The bytes of a layout's values when all are fixed-size primitives, else 0.
  static std::size_t FixedBytes(const ClassInfo& layout) {
    std::size_t nBytes = 0;
    for (const auto& member : layout.members) {
      if (member.type.eKind != BinaryType::Primitive || nrbf::wire::FixedSize(member.type.ePrimitive) == 0) return 0;
      nBytes += nrbf::wire::FixedSize(member.type.ePrimitive);
    }
    return nBytes;
  }

  // Unchecked: the caller made sure that N bytes are there. Loaded into a
  // local first, as stores to a field could alias the input bytes and keep
  // the loads from becoming one.
  template <std::size_t N>
  [[gnu::always_inline]] std::uint64_t LoadUnchecked() {
    const std::uint64_t nValue = nrbf::wire::LoadLittle<N>(m_pIn);
    m_pIn += N;
    return nValue;
  }

  template <bool kChecked>
  struct MemberReader {
    StreamReader& r;
    bool bOk = true;

    template <std::size_t N>
    [[gnu::always_inline]] std::uint64_t Load() {
      if constexpr (kChecked) {
        std::uint64_t nRaw = 0;
        bOk = bOk && r.Little<N>(nRaw);
        return nRaw;
      } else {
        return r.LoadUnchecked<N>();
      }
    }

    void operator()(const char*, std::int32_t& field) {
      field = static_cast<std::int32_t>(static_cast<std::uint32_t>(Load<4>()));
    }
    void operator()(const char*, std::int64_t& field) { field = static_cast<std::int64_t>(Load<8>()); }
    void operator()(const char*, float& field) { field = std::bit_cast<float>(static_cast<std::uint32_t>(Load<4>())); }
    void operator()(const char*, bool& field) { field = Load<1>() != 0; }
    void operator()(const char*, engine::DateTime& field) {
      const auto parsed = engine::DateTime::FromRaw(Load<8>());
      bOk = bOk && parsed.has_value();
      if (parsed) field = *parsed;
    }
    void operator()(const char*, game::Text& field) { bOk = bOk && r.ReadText(field); }
    template <class R>
    void operator()(const char*, RecordArray<R>& field) {
      bOk = bOk && r.ReadReference(field, &Call<&StreamReader::FillRecords<R>>, true);
    }
    void operator()(const char*, FlagArray& field) {
      bOk = bOk && r.ReadReference(field, &Call<&StreamReader::FillPrimitives<bool, PrimitiveType::Boolean>>, true);
    }
    void operator()(const char*, IntArray& field) {
      bOk = bOk && r.ReadReference(field, &Call<&StreamReader::FillPrimitives<std::int32_t, PrimitiveType::Int32>>, true);
    }
    void operator()(const char*, Account& field) {
      bOk = bOk && r.ReadReference(field, &Call<&StreamReader::FillRecord<Account>>, false);
    }
    template <class E>
    void Enum(const char*, std::string_view enumClass, E& field) {
      std::int32_t nValue = 0;
      bOk = bOk && r.ReadEnum(saved::EnumLayout(enumClass), nValue);
      field = static_cast<E>(nValue);
    }
  };

  // A reference to an object that comes later; null leaves an optional field empty.
  template <class Field>
  bool ReadReference(Field& field, Fill fill, bool bNullable) {
    std::uint8_t nType = 0;
    std::int32_t nId = 0;
    if (!U8(nType)) return false;
    if constexpr (requires { field.reset(); }) field.reset();
    if (nType == Byte(RecordType::ObjectNull)) return bNullable;
    return nType == Byte(RecordType::MemberReference) && I32(nId) && Claim(nId, fill, &field);
  }

  bool ReadText(game::Text& field) {
    std::uint8_t nType = 0;
    std::int32_t nId = 0;
    if (!U8(nType)) return false;
    if (nType == Byte(RecordType::ObjectNull)) {
      field.reset();
      return true;
    }
    if (!I32(nId)) return false;
    Id* pEntry = Entry(nId);
    if (pEntry == nullptr) return false;
    if (nType == Byte(RecordType::MemberReference)) {
      if (pEntry->eState != State::String) return false;
    } else if (nType == Byte(RecordType::BinaryObjectString)) {
      std::string_view strText;
      if (pEntry->eState != State::Unseen || !Text(strText) || !CountRecord()) return false;
      pEntry->eState = State::String;
      pEntry->nTextLength = static_cast<std::uint32_t>(strText.size());
      pEntry->pText = strText.data();
    } else {
      return false;
    }
    field.emplace(pEntry->pText, pEntry->nTextLength);
    return true;
  }

  bool ReadEnum(const ClassInfo& layout, std::int32_t& nValue) {
    std::uint8_t nType = 0;
    std::int32_t nId = 0;
    return U8(nType) && I32(nId) && UseInPlaceId(nId) && CountRecord() && ClassHead(nType, nId, layout) &&
           SpendValues(1) && I32(nValue);
  }

  // ---- arrays ------------------------------------------------------------------

  template <class R>
  bool FillRecords(std::uint8_t nType, void* pTarget) {
    auto& field = *static_cast<RecordArray<R>*>(pTarget);
    std::uint8_t nShape = 0;
    std::int32_t nRank = 0;
    std::int32_t nLength = 0;
    std::uint8_t nKind = 0;
    if (nType != Byte(RecordType::BinaryArray) || !U8(nShape) || nShape != 0 || !I32(nRank) || nRank != 1 ||
        !Count(nLength) || !U8(nKind) || nKind != static_cast<std::uint8_t>(BinaryType::Class) ||
        !MatchTypeInfo(saved::ElementType<R>())) {
      return false;
    }
    // Every element takes a byte at least, unless long runs of nulls end the
    // file: those are left to the general road.
    const auto nCount = static_cast<std::size_t>(nLength);
    if (nCount > Remaining() || !SpendValues(nCount) || !saved::SpendArray<std::optional<R>>(m_nArrayBytes, nCount)) {
      return false;
    }
    auto& records = field.emplace(nCount);
    for (std::size_t i = 0; i < nCount;) {
      std::size_t nNulls = 0;
      if (!ReadElement(nNulls, &Call<&StreamReader::FillRecord<R>>, records[i])) return false;
      if (nNulls > nCount - i) return false;
      i += nNulls;
    }
    return true;
  }

  // One element, or a run of nulls: how many elements it covers.
  template <class R>
  bool ReadElement(std::size_t& nCovered, Fill fill, std::optional<R>& element) {
    std::uint8_t nType = 0;
    std::int32_t nRun = 0;
    if (!U8(nType)) return false;
    nCovered = 1;
    switch (static_cast<RecordType>(nType)) {
      case RecordType::ObjectNull:
        return true;
      case RecordType::MemberReference:
        return I32(nRun) && Claim(nRun, fill, &element.emplace());
      case RecordType::ObjectNullMultiple256: {
        std::uint8_t nShort = 0;
        if (!U8(nShort)) return false;
        nRun = nShort;
        break;
      }
      case RecordType::ObjectNullMultiple:
        if (!I32(nRun)) return false;
        break;
      default:
        return false;
    }
    nCovered = static_cast<std::size_t>(nRun);
    return nRun > 0;
  }

  template <class Element, PrimitiveType eType>
  bool FillPrimitives(std::uint8_t nType, void* pTarget) {
    auto& field = *static_cast<std::optional<std::vector<Element>>*>(pTarget);
    constexpr std::size_t kSize = nrbf::wire::FixedSize(eType);
    std::int32_t nLength = 0;
    std::uint8_t nPrimitive = 0;
    if (nType != Byte(RecordType::ArraySinglePrimitive) || !Count(nLength) || !U8(nPrimitive) ||
        nPrimitive != static_cast<std::uint8_t>(eType)) {
      return false;
    }
    const auto nCount = static_cast<std::size_t>(nLength);
    if (nCount > Remaining() / kSize || !SpendValues(nCount) || !saved::SpendArray<Element>(m_nArrayBytes, nCount)) {
      return false;
    }
    auto& elements = field.emplace(nCount);
    for (std::size_t i = 0; i < nCount; ++i) {
      std::uint64_t nRaw = 0;
      Little<kSize>(nRaw);
      if constexpr (std::is_same_v<Element, bool>) {
        elements[i] = nRaw != 0;
      } else {
        elements[i] = static_cast<Element>(static_cast<std::uint32_t>(nRaw));
      }
    }
    return true;
  }

  // Files that have more of these are left to the general road.
  static constexpr std::size_t kMaxLibraries = 16;
  static constexpr std::size_t kMaxDescriptions = 64;

  const std::uint8_t* m_pIn;
  const std::uint8_t* m_pEnd;
  // Ids beyond a few for every record that the budget allows are left to the
  // general road: the id tables stay small whatever the file claims.
  std::size_t m_nMaxId;
  IdTable& m_ids;
  std::vector<bool> m_inPlaceIds;
  std::size_t m_nOutstanding = 0;
  std::int32_t m_nClaimedId = 0;  // of the record being filled
  std::vector<std::pair<std::int32_t, std::string_view>> m_libraries;
  std::vector<std::pair<std::int32_t, const ClassInfo*>> m_described;  // by the id of the describing record
  std::size_t m_nLastDescribed = 0;
  std::size_t m_nRecords = 0;
  std::size_t m_nValues = 0;
  std::size_t m_nArrayBytes = 0;
};

}  // namespace

std::optional<Account> ReadSavedStream(std::span<const std::uint8_t> bytes) {
  try {
    // Kept from one load to the next, one per thread: a table of some tens
    // of KiB freed and faulted in again for every file cost more than its use.
    thread_local StreamReader::IdTable ids;
    return StreamReader(bytes, ids).Run();
  } catch (const std::exception&) {  // only allocation failures: the general road reports them
    return std::nullopt;
  }
}

}  // namespace game
