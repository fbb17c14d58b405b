#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qserver {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 of a byte string, from OpenSSL's libcrypto. Device identifiers are
// stored only as salted digests, and this is the one place that computes
// them. Safe to call from any thread.
[[nodiscard]] Sha256Digest Sha256(std::string_view bytes);

}  // namespace qserver
