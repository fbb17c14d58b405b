/*
 * Creates a uniquely named folder with mkdtemp, which fills in the X's of the pattern in place,
 * and deletes it without reporting errors on destruction.
 */
#include "tests/server/support/temp_dir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace servertest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-server-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace servertest
