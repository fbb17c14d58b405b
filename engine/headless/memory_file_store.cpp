/*
 * Keeps files as byte vectors in a map keyed by name, following the disk store's naming rules.
 * Writes check everything before changing the map, so a refused one alters nothing.
 */
#include "engine/headless/memory_file_store.h"

namespace engine {

std::optional<Bytes> MemoryFileStore::Read(const std::string& name, std::size_t nMaxBytes) const {
  auto it = m_files.find(name);
  // The limit is inclusive: a file of exactly nMaxBytes is returned.
  if (it == m_files.end() || it->second.size() > nMaxBytes) return std::nullopt;
  return it->second;
}

bool MemoryFileStore::WriteAtomic(const std::string& name, const Bytes& content) {
  if (m_bFull || !IsPlainFileName(name)) return false;
  m_files[name] = content;
  return true;
}

bool MemoryFileStore::WriteAtomicKeepingBackup(const std::string& name, const std::string& backup,
                                               const Bytes& content) {
  if (m_bFull || !IsPlainFileName(name) || !IsPlainFileName(backup) || name == backup) return false;
  // With A under name and B under backup, writing C leaves C and A; a first write leaves backup
  // untouched.
  if (auto it = m_files.find(name); it != m_files.end()) m_files[backup] = it->second;
  m_files[name] = content;
  return true;
}

bool MemoryFileStore::Rename(const std::string& from, const std::string& to) {
  auto it = m_files.find(from);
  if (it == m_files.end() || !IsPlainFileName(to)) return false;
  m_files[to] = std::move(it->second);
  m_files.erase(from);
  return true;
}

}  // namespace engine
