#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/core/backend/shared_servers.h"
#include "server/core/names/name_registry.h"
#include "server/core/protocol/answers.h"
#include "server/core/rank/leader_rows.h"
#include "server/core/rank/order_stamps.h"
#include "server/core/rank/rank_index.h"
#include "server/core/store/player_store.h"

namespace qserver {

// Everything the endpoints keep about the list, in the parts a back end
// provides: the store and, beside it, what every server process on one list
// must share (the rank index, the held and claimed names, the order stamps,
// the leaders' rows). The endpoints keep no list state of their own, so
// parts shared between processes let several of them serve one list.
struct Backend {
  std::unique_ptr<PlayerStore> store;
  std::unique_ptr<RankIndex> index;
  std::unique_ptr<NameRegistry> names;
  std::unique_ptr<OrderStamps> stamps;
  std::unique_ptr<LeaderRows> leaders;  // last: it reads the index
  // Every part keeps its own operations safe from many threads at once (as
  // parts shared between processes must be against the other processes):
  // the service then serialises nothing, and a move waiting on a shared
  // server holds up no read.
  bool bSynchronised = false;
};

struct BackendSettings {
  std::filesystem::path dataDir;  // where a back end that keeps files keeps them
  std::size_t nSeedPlayers = 0;   // synthetic players added to the store first
  std::uint64_t nSeed = 1;
  SharedServers shared{};  // for a back end whose parts live in servers of their own
};

// The leaders' rows in every rank answer, after the asking player's own.
inline constexpr std::size_t kLeaderRows = Protocol::kMaxRankRows - 1;

// `store` with the other parts in this process's memory, filled from it
// after it received the synthetic players the settings ask for; nullopt with
// the reason in `error` when those could not be stored.
[[nodiscard]] std::optional<Backend> InProcessBackend(std::unique_ptr<PlayerStore> store, const BackendSettings& settings,
                                                      std::string& error);

}  // namespace qserver
