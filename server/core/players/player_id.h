#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "server/core/crypto/sha256.h"

namespace qserver {

// A player as the server knows them: the salted digest of their device
// identifier. The identifier itself is never stored or logged.
using PlayerId = Sha256Digest;

[[nodiscard]] PlayerId HashDeviceId(std::string_view salt, std::string_view deviceId);

// The first eight hexadecimal digits of the digest, enough to follow one
// player through the log.
[[nodiscard]] std::string ShortForm(const PlayerId& id);

struct PlayerIdHash {
  // The digest is already uniformly spread; any eight of its bytes will do.
  std::size_t operator()(const PlayerId& id) const noexcept {
    std::size_t value = 0;
    std::memcpy(&value, id.data(), sizeof(value));
    return value;
  }
};

}  // namespace qserver
