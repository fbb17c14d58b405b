#pragma once

#include <memory>
#include <string>

#include "app/sim/headless_session.h"
#include "game/data/tables/game_tables.h"

namespace testsupport {

// The shipped tables, parsed once for the whole test run.
std::shared_ptr<const game::GameTables> ShippedTables();

// A headless game over the shipped tables with files in memory; fails the
// test at once if it cannot be made.
std::unique_ptr<sim::HeadlessSession> NewSession(sim::HeadlessSession::Options options = {});

}  // namespace testsupport
