#pragma once

#include <string_view>

namespace qserver {

// One line to standard error, whole even when threads log at once. Callers
// never pass a device identifier, only ShortForm of its digest.
void Log(std::string_view line);

}  // namespace qserver
