#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace qserver {

// The five requests of the game client, decoded from the request target. The
// client sends every request as a GET whose query carries all its data, with
// the keys always in the same order; anything else is not our client.

struct LoginRequest {
  std::string strId;
  std::string strVersion;
  std::int32_t nPlayCount = 0;
  std::string strDevice;
};

struct RankRequest {
  std::string strId;
  std::string strName;  // decoded text; the name rules are the service's to apply
  std::int32_t nLevel = 0;
  std::int64_t nScore = 0;
};

struct NameRequest {
  std::string strId;
  // Decoded bytes, not yet checked: a name that breaks the name rules (empty,
  // too long, not UTF-8, ...) is refused by the service like a taken one.
  // The target's limit bounds its size.
  std::string strName;
};

struct AdvertRequest {
  std::string strId;
  std::int32_t nType = 0;  // the advert's purpose, 1 to 6
};

struct InterstitialRequest {
  std::string strId;
};

using Request = std::variant<LoginRequest, RankRequest, NameRequest, AdvertRequest, InterstitialRequest>;

// Why a target was turned away, with the HTTP status to answer.
struct RequestError {
  unsigned nStatus = 400;
  std::string strReason;
};

using ParsedRequest = std::variant<Request, RequestError>;

// Limits on what a request may carry, decoded.
struct RequestLimits {
  static constexpr std::size_t kMaxTargetBytes = 1024;
  static constexpr std::size_t kMaxIdBytes = 128;
  static constexpr std::size_t kMaxTextBytes = 256;  // the name a rank request shows
  static constexpr std::size_t kMaxTokenBytes = 32;  // version and device kind
  static constexpr std::int32_t kMinAdvertType = 1;
  static constexpr std::int32_t kMaxAdvertType = 6;
};

// The path every endpoint lies under.
inline constexpr std::string_view kBasePath = "/quorvane/";

// Decodes a request target such as "/quorvane/updateName.php?id=...&name=...".
// An unknown path answers 404; a known one with missing, extra, reordered,
// repeated, oversized or malformed fields answers 400, except a name claim's
// name, which needs only a well-formed percent-encoding.
[[nodiscard]] ParsedRequest ParseRequestTarget(std::string_view target);

}  // namespace qserver
