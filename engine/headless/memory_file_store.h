#pragma once

#include <map>

#include "engine/files/file_store.h"

namespace engine {

// A save folder in memory, for tests that must not touch the disk.
class MemoryFileStore : public FileStore {
 public:
  bool Exists(const std::string& name) const override { return m_files.contains(name); }
  std::optional<Bytes> Read(const std::string& name, std::size_t nMaxBytes) const override;
  bool WriteAtomic(const std::string& name, const Bytes& content) override;
  bool WriteAtomicKeepingBackup(const std::string& name, const std::string& backup, const Bytes& content) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& name) override { return m_files.erase(name) > 0; }
  std::filesystem::path Folder() const override { return "(memory)"; }
  // While full, every write fails and leaves the files as they were, as a
  // full disk or a read-only folder does.
  void SetFull(bool bFull) { m_bFull = bFull; }

 private:
  std::map<std::string, Bytes> m_files;
  bool m_bFull = false;
};

}  // namespace engine
