#pragma once

#include <cstdint>
#include <string>

namespace qserver {

// Where a back end shared between server processes finds its database and
// its rank server. The database password is never a setting of its own on
// the command line, where every user of the machine could read it: it comes
// from a file only its owner reads, or from the environment (PGPASSWORD).
struct SharedServers {
  std::string strPgHost = "127.0.0.1";  // a folder (starting with '/') for a Unix socket
  std::uint16_t nPgPort = 5432;
  std::string strPgDatabase = "quorvane";
  std::string strPgUser = "quorvane";
  std::string strPgPasswordFile;  // empty: none, or PGPASSWORD
  std::string strRedisHost = "127.0.0.1";
  std::uint16_t nRedisPort = 6379;
};

}  // namespace qserver
