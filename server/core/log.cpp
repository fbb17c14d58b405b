/*
 * Prefix, text and newline are joined before the lock is taken, so the mutex covers only one
 * write.
 */
#include "server/core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace qserver {

void Log(std::string_view line) {
  static std::mutex mutex;
  std::string text = "quorvane-server: ";
  text += line;
  text += '\n';
  const std::lock_guard lock(mutex);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace qserver
