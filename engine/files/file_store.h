#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// The game's save folder. Names are plain file names inside it; anything that
// could leave the folder ("..", a separator) is refused.
class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual bool Exists(const std::string& name) const = 0;
  // The whole file; nothing when it is missing, cannot be read or holds more
  // than nMaxBytes, so that a file from outside never makes the reader take
  // more memory than its caller allows.
  virtual std::optional<Bytes> Read(const std::string& name, std::size_t nMaxBytes) const = 0;
  // Replaces the file so that a crash at any moment leaves either the old or
  // the new content, never a mix; false when it could not be written.
  virtual bool WriteAtomic(const std::string& name, const Bytes& content) = 0;
  // The same, and the file it replaces stays behind as `backup`: at every
  // moment `name` holds a whole file, and `backup`, once there is one, a
  // whole earlier file.
  virtual bool WriteAtomicKeepingBackup(const std::string& name, const std::string& backup, const Bytes& content) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& name) = 0;
  // Where the files are, for messages and tools.
  virtual std::filesystem::path Folder() const = 0;
};

bool IsPlainFileName(const std::string& name);

// Files on disk in one folder, created on first write.
class DiskFileStore : public FileStore {
 public:
  explicit DiskFileStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

  bool Exists(const std::string& name) const override;
  std::optional<Bytes> Read(const std::string& name, std::size_t nMaxBytes) const override;
  bool WriteAtomic(const std::string& name, const Bytes& content) override;
  bool WriteAtomicKeepingBackup(const std::string& name, const std::string& backup, const Bytes& content) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& name) override;
  std::filesystem::path Folder() const override { return m_folder; }

 private:
  // Writes and flushes `name`.tmp; false (and nothing left behind) on failure.
  bool WriteTemporary(const std::string& name, const Bytes& content, std::filesystem::path& temporary);
  // Makes `backup` hold what `name` holds now, replacing the old backup in one step.
  bool KeepAsBackup(const std::string& name, const std::string& backup);

  std::filesystem::path m_folder;
};

// The save folder on Linux: $QUORVANE_DATA_DIR, else $XDG_DATA_HOME/quorvane,
// else ~/.local/share/quorvane.
std::filesystem::path DefaultDataFolder();

}  // namespace engine
