/*
 * Maps the names a setting may hold to the functions that open a back end, through one table that
 * both the list of names and the opening read, so the error for an unknown name lists just what
 * can be looked up.
 */
#include "server/backends/backends.h"

#include <array>
#include <utility>

#include "server/postgres_redis/postgres_redis_backend.h"
#include "server/sqlite/sqlite_backend.h"

namespace qserver {
namespace {

using Opener = std::optional<Backend> (*)(const BackendSettings&, std::string&);

constexpr std::array<std::pair<std::string_view, Opener>, 2> kBackends = {{
    {kDefaultBackend, &OpenSqliteBackend},
    {"postgres-redis", &OpenPostgresRedisBackend},
}};

}  // namespace

std::string KnownBackends() {
  std::string names;
  for (const auto& [name, open] : kBackends) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

std::optional<Backend> OpenBackend(std::string_view name, const BackendSettings& settings, std::string& error) {
  for (const auto& [known, open] : kBackends) {
    // The opener's result and its own text in `error` are passed on unchanged.
    if (known == name) return open(settings, error);
  }
  error = "unknown back end '" + std::string(name) + "'; this server knows: " + KnownBackends();
  return std::nullopt;
}

}  // namespace qserver
