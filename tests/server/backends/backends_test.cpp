/*
 * Opens back ends by name and judges them by the error, the folder and the parts they hand back.
 * An unknown name must leave the folder untouched, and a second opening of the same SQLite folder
 * must find what the first one stored.
 */
#include "server/backends/backends.h"
#include "server/core/names/name_key.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/server/support/temp_dir.h"

namespace qserver {
namespace {

TEST(Backends, AnUnknownNameIsRefusedWithTheKnownOnes) {
  const servertest::TempDir dir;
  std::string error;
  EXPECT_FALSE(OpenBackend("sqlight", {dir.Path()}, error));
  EXPECT_EQ(error, "unknown back end 'sqlight'; this server knows: sqlite, postgres-redis");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "nothing was made for it";
}

// The SQLite back end makes its folder, takes the synthetic players, and
// finds them all again at its next opening, ranked and named.
TEST(Backends, TheSqliteBackEndKeepsItsPlayersAcrossOpenings) {
  const servertest::TempDir dir;
  const BackendSettings seeded{dir.Path() / "new" / "folder", 3, 7};
  std::string error;
  std::optional<Backend> first = OpenBackend(kDefaultBackend, seeded, error);
  ASSERT_TRUE(first) << error;
  // Copied into a string, because the back end is closed before the rows are compared.
  const std::string leaders(first->leaders->Rows());
  first.reset();

  // Only the folder is passed this time, so the three players must come from storage.
  std::optional<Backend> again = OpenBackend("sqlite", {seeded.dataDir}, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->index->Size(), 3U);
  EXPECT_EQ(again->leaders->Rows(), leaders);
  EXPECT_EQ(std::count(leaders.begin(), leaders.end(), '\n'), 3);
  const std::optional<PlayerId> holder = again->names->FindHolder(NameKey("Seed2"));
  ASSERT_TRUE(holder);
  // This matches only if the salt was stored too, since the identifier is hashed with it.
  EXPECT_EQ(*holder, HashDeviceId(again->store->GetSalt(), "synthetic-2"));
  EXPECT_EQ(again->stamps->Next(), 4U) << "stamps carry on after the three stored";
}

}  // namespace
}  // namespace qserver
