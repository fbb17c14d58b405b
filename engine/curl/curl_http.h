#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "engine/http/http.h"

namespace engine {

struct CurlHttpSettings {
  // Values below one millisecond count as one: zero would mean no limit.
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{30000};
  // A longer answer is a failure, so that a broken or hostile server cannot
  // make the game hold an unbounded text.
  std::size_t nMaxAnswerBytes = std::size_t{1} << 20;
};

// The real transport, on libcurl's multi interface. Every transfer moves only
// inside Poll, which never waits on the network, so a frame costs no more
// with a silent server than with none. https works when the URL says so,
// with the system's certificate authorities. A status outside 200-299 is a
// failure naming the status. Failures name the URL's path only: the query
// carries the device identifier, which never reaches a log.
std::unique_ptr<HttpClient> MakeCurlHttpClient(CurlHttpSettings settings = {});

}  // namespace engine
