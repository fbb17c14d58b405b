/*
 * Supplies tests with game tables and headless sessions; when either cannot be made, it records a
 * test failure and returns null.
 */
#include "tests/support/game_session.h"

#include <gtest/gtest.h>

namespace testsupport {

std::shared_ptr<const game::GameTables> ShippedTables() {
  // A failed load is kept too, so later calls report the same error again.
  static const auto loaded = game::LoadGameTables(QUORVANE_TEST_ASSET_DIR);
  if (!loaded.tables) ADD_FAILURE() << loaded.error;
  return loaded.tables;
}

std::unique_ptr<sim::HeadlessSession> NewSession(sim::HeadlessSession::Options options) {
  if (!options.tables) options.tables = ShippedTables();
  std::string error;
  auto session = sim::HeadlessSession::Create(options, error);
  if (!session) ADD_FAILURE() << error;
  return session;
}

}  // namespace testsupport
