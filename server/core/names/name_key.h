#pragma once

#include <string>
#include <string_view>

namespace qserver {

// The form under which names that a reader cannot tell apart meet: case and
// width folded (NFKC case folding), then every letter replaced by the one it
// is confused with (Unicode's confusable skeleton), so that "Admin",
// "ADMIN", "Ａｄｍｉｎ" and "Аdmin" (a Cyrillic А) share one key. Two
// players never hold names of the same key. Only for a name that obeys the
// name rules (valid UTF-8).
[[nodiscard]] std::string NameKey(std::string_view name);

}  // namespace qserver
