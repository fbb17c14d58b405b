#include "engine/files/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Writes everything or reports failure; retries short writes and signals.
bool WriteAll(int fd, const Bytes& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The whole of a regular file of at most nMaxBytes, or nothing: a folder or a
// read error is no content (the stream library would throw on those instead).
// The size is checked before and while reading, as the file may grow.
std::optional<Bytes> ReadAll(int fd, std::size_t nMaxBytes) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  if (static_cast<std::uintmax_t>(status.st_size) > nMaxBytes) return std::nullopt;
  Bytes content;
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return content;
    if (static_cast<std::size_t>(got) > nMaxBytes - content.size()) return std::nullopt;
    content.insert(content.end(), buffer, buffer + got);
  }
}

bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool DiskFileStore::Exists(const std::string& name) const {
  std::error_code error;
  return IsPlainFileName(name) && std::filesystem::is_regular_file(m_folder / name, error);
}

std::optional<Bytes> DiskFileStore::Read(const std::string& name, std::size_t nMaxBytes) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  const int fd = ::open((m_folder / name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<Bytes> content = ReadAll(fd, nMaxBytes);
  ::close(fd);
  return content;
}

bool DiskFileStore::WriteTemporary(const std::string& name, const Bytes& content, std::filesystem::path& temporary) {
  std::error_code error;
  std::filesystem::create_directories(m_folder, error);
  // The temporary lives beside the target so that the rename never crosses
  // file systems, and is flushed before it replaces the old file.
  temporary = m_folder / (name + ".tmp");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) ::unlink(temporary.c_str());
  return written && closed;
}

bool DiskFileStore::WriteAtomic(const std::string& name, const Bytes& content) {
  if (!IsPlainFileName(name)) return false;
  std::filesystem::path temporary;
  if (!WriteTemporary(name, content, temporary)) return false;
  const std::filesystem::path target = m_folder / name;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(m_folder);
}

bool DiskFileStore::WriteAtomicKeepingBackup(const std::string& name, const std::string& backup, const Bytes& content) {
  if (!IsPlainFileName(name) || !IsPlainFileName(backup) || name == backup) return false;
  std::filesystem::path temporary;
  if (!WriteTemporary(name, content, temporary)) return false;
  if (::access((m_folder / name).c_str(), F_OK) == 0 && !KeepAsBackup(name, backup)) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), (m_folder / name).c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(m_folder);
}

bool DiskFileStore::KeepAsBackup(const std::string& name, const std::string& backup) {
  // A second name for the current file, made under a temporary name and then
  // renamed over the old backup: each step is atomic, so a crash at any moment
  // leaves the old backup or the new one, never none.
  const std::filesystem::path linked = m_folder / (backup + ".tmp");
  ::unlink(linked.c_str());  // left by a crash between the two steps
  if (::link((m_folder / name).c_str(), linked.c_str()) == 0) {
    if (::rename(linked.c_str(), (m_folder / backup).c_str()) == 0) return true;
    ::unlink(linked.c_str());
    return false;
  }
  // A file system without hard links: a copy, written the same atomic way.
  // The file being replaced is the one the last write made, so it needs no
  // bound of its own.
  const auto old = Read(name, std::numeric_limits<std::size_t>::max());
  return old && WriteAtomic(backup, *old);
}

bool DiskFileStore::Rename(const std::string& from, const std::string& to) {
  if (!IsPlainFileName(from) || !IsPlainFileName(to)) return false;
  return ::rename((m_folder / from).c_str(), (m_folder / to).c_str()) == 0 && SyncFolder(m_folder);
}

bool DiskFileStore::Remove(const std::string& name) {
  if (!IsPlainFileName(name)) return false;
  std::error_code error;
  return std::filesystem::remove(m_folder / name, error);
}

std::filesystem::path DefaultDataFolder() {
  auto fromEnv = [](const char* variable) -> const char* {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  if (const char* explicitFolder = fromEnv("QUORVANE_DATA_DIR")) return explicitFolder;
  // A relative data home is invalid by the XDG rules and must be ignored.
  const char* xdg = fromEnv("XDG_DATA_HOME");
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "quorvane";
  if (const char* home = fromEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / "quorvane";
  return std::filesystem::path(".quorvane");
}

}  // namespace engine
