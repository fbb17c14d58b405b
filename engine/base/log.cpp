/*
 * Passes each line to the installed sink, or to stderr when there is none.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void Log(std::string_view line) {
  if (const LogSink& sink = CurrentSink()) {
    sink(line);
    return;
  }
  // The precision bounds the print, since a view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink SetLogSink(LogSink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace engine
