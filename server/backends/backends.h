#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/core/backend/backend.h"

namespace qserver {

// The back end a server starts on unless told otherwise.
inline constexpr std::string_view kDefaultBackend = "sqlite";

// The back ends this build knows, by the name the setting takes, for a help
// text or an error: "sqlite, postgres-redis".
[[nodiscard]] std::string KnownBackends();

// Opens the back end called `name`; nullopt with the reason in `error` when
// the name is unknown or it cannot open.
[[nodiscard]] std::optional<Backend> OpenBackend(std::string_view name, const BackendSettings& settings,
                                                 std::string& error);

}  // namespace qserver
