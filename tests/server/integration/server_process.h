#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace servertest {

// The real quorvane-server on a free loopback port, with its own data folder.
// Ended with SIGKILL when the object goes, if nothing ended it before.
class ServerProcess {
 public:
  explicit ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArgs = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  std::uint16_t Port() const { return m_nPort; }
  // SIGTERM, then the exit status (-1 when it did not exit normally).
  int Terminate();
  // SIGKILL: no chance to write anything more.
  void Kill();

 private:
  int Wait();

  pid_t m_pid = -1;
  std::uint16_t m_nPort = 0;
};

struct HttpReply {
  unsigned nStatus = 0;  // 0: no answer (connection refused or closed early)
  std::string strBody;
};

// Sends `bytes` as they are on a new loopback connection and reads the
// answer until the server closes it.
HttpReply SendRaw(std::uint16_t port, const std::string& bytes);
// A GET of `target` that asks the server to close afterwards.
HttpReply Get(std::uint16_t port, const std::string& target);

}  // namespace servertest
