#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The location code that the account keeps for a device's system language
// (a SystemLanguage number): "kr" for Korean, "us" for English, ... None for
// a language that has no code (Chinese in traditional script, a language the
// device cannot name, a number outside the list): the account then keeps
// the location it had.
[[nodiscard]] std::optional<std::string_view> LocationCode(std::int32_t nSystemLanguage);

}  // namespace game
