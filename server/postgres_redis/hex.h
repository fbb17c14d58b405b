#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/core/players/player_id.h"

namespace qserver {

// Player ids travel to PostgreSQL as hexadecimal text, which every statement
// decodes to bytes: one form for single values and arrays alike.
[[nodiscard]] std::string ToHex(const PlayerId& id);
// nullopt when `hex` is not the 64 digits of an id.
[[nodiscard]] std::optional<PlayerId> IdFromHex(std::string_view hex);

}  // namespace qserver
