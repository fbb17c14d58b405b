#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The platform's diagnostic log. The player never sees it; back ends and tests
// may redirect it (the headless back end records every line).
using LogSink = std::function<void(std::string_view)>;

void Log(std::string_view line);
// Installs a sink and returns the previous one; an empty sink means stderr.
LogSink SetLogSink(LogSink sink);

}  // namespace engine
