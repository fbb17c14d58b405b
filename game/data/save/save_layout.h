#pragma once

// The saved classes as the file describes them: the class descriptions that
// our writer puts in a file and that a file must carry to be read without
// a search by member name. The same for every save.

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nrbf/graph.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_schema.h"

namespace game::saved {

inline std::string Library() { return std::string(kSaveLibrary); }

// A file cannot make a reader build more records than any real save holds
// many times over, however its objects share each other.
inline constexpr std::size_t kMaxRecords = 20'000;

// Nor more memory for array fields, empty elements included, than some
// hundreds of full accounts take, however often a file refers to one array.
inline constexpr std::size_t kMaxArrayBytes = std::size_t{32} << 20;

// Adds an array field of nCount elements to `nSpent`; false past the bound.
template <class Element>
bool SpendArray(std::size_t& nSpent, std::size_t nCount) {
  const std::size_t nBytes = nCount * sizeof(Element);  // counts are below 2^31
  if (nBytes > kMaxArrayBytes - nSpent) return false;
  nSpent += nBytes;
  return true;
}

template <class T>
struct LayoutBuilder {
  using TypeSpec = nrbf::TypeSpec;
  using PrimitiveType = nrbf::PrimitiveType;

  template <class Type>
  void Add(const char* name, Type type) { info.members.push_back(nrbf::MemberInfo{name, type}); }
  template <class Field>
  void operator()(const char* name, const Field&) { Add(name, TypeOf(static_cast<const Field*>(nullptr))); }
  template <class E>
  void Enum(const char* name, std::string_view enumClass, const E&) { Add(name, TypeSpec::Class(std::string(enumClass), Library())); }

  static TypeSpec TypeOf(const std::int32_t*) { return TypeSpec::Primitive(PrimitiveType::Int32); }
  static TypeSpec TypeOf(const std::int64_t*) { return TypeSpec::Primitive(PrimitiveType::Int64); }
  static TypeSpec TypeOf(const float*) { return TypeSpec::Primitive(PrimitiveType::Single); }
  static TypeSpec TypeOf(const bool*) { return TypeSpec::Primitive(PrimitiveType::Boolean); }
  static TypeSpec TypeOf(const engine::DateTime*) { return TypeSpec::Primitive(PrimitiveType::DateTime); }
  static TypeSpec TypeOf(const game::Text*) { return TypeSpec::String(); }
  template <class R>
  static TypeSpec TypeOf(const RecordArray<R>*) { return TypeSpec::Class(std::string(Schema<R>::kClass) + "[]", Library()); }
  static TypeSpec TypeOf(const FlagArray*) { return TypeSpec::PrimitiveArray(PrimitiveType::Boolean); }
  static TypeSpec TypeOf(const IntArray*) { return TypeSpec::PrimitiveArray(PrimitiveType::Int32); }
  static TypeSpec TypeOf(const Account*) { return TypeSpec::Class(std::string(Schema<Account>::kClass), Library()); }

  nrbf::ClassInfo info{std::string(Schema<T>::kClass), Library(), {}};
};

// Described from the first record seen: a layout depends on the types alone.
template <class T, class R>
const nrbf::ClassInfo& LayoutOf(const R& record) {
  static const nrbf::ClassInfo info = [&record] {
    LayoutBuilder<T> builder;
    Schema<T>::Members(builder, record);
    return std::move(builder.info);
  }();
  return info;
}

// The member lists that files store for T: the one this game writes and, for
// the account, the one of files from before the game had modes, which ends
// where m_GameMode begins. A reader that matched members by name alone would
// read a damaged name as an absent member, a zero that the file never held.
template <class T>
inline constexpr std::string_view kOlderLayoutEnd{};
template <>
inline constexpr std::string_view kOlderLayoutEnd<Account> = "m_GameMode";

// Why `info` is not a layout of T that files store ("" when it is).
template <class T, class R>
std::string UnknownLayout(const nrbf::ClassInfo& info, const R& record) {
  const std::vector<nrbf::MemberInfo>& current = LayoutOf<T>(record).members;
  std::size_t nStored = current.size();
  if (info.members.size() != nStored && !kOlderLayoutEnd<T>.empty()) {
    nStored = LayoutOf<T>(record).FindMember(kOlderLayoutEnd<T>).value_or(nStored);
  }
  for (std::size_t i = 0; i < std::min(nStored, info.members.size()); ++i) {
    if (info.members[i].strName != current[i].strName) {
      return "member " + std::to_string(i) + " is '" + info.members[i].strName + "', expected '" +
             current[i].strName + "'";
    }
  }
  if (info.members.size() != nStored) {
    return std::to_string(info.members.size()) + " members, expected " + std::to_string(current.size()) +
           (kOlderLayoutEnd<T>.empty() ? std::string() : " or " + std::to_string(nStored));
  }
  return {};
}

// The element type of a record array.
template <class R>
const nrbf::TypeSpec& ElementType() {
  static const nrbf::TypeSpec type = nrbf::TypeSpec::Class(std::string(Schema<R>::kClass), Library());
  return type;
}

// An enumeration in place: one Int32 named "value__". By class name, as
// fields of one C++ type may stand for different enumerations; the same
// object for the same name, for the whole run.
inline const nrbf::ClassInfo& EnumLayout(std::string_view enumClass) {
  static std::mutex guard;
  static std::map<std::string, nrbf::ClassInfo, std::less<>> layouts;
  const std::lock_guard lock(guard);
  auto it = layouts.find(enumClass);
  if (it == layouts.end()) {
    nrbf::ClassInfo info{std::string(enumClass), Library(),
                         {{"value__", nrbf::TypeSpec::Primitive(nrbf::PrimitiveType::Int32)}}};
    it = layouts.emplace(std::string(enumClass), std::move(info)).first;
  }
  return it->second;
}

}  // namespace game::saved
