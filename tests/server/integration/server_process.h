#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace servertest {

// Which port the server is started on.
enum class ServerPort {
  kFree,     // --port 0: one the system picks
  kDefault,  // no --port at all
};

// The real quorvane-server on a loopback port, with its own data folder.
// Ended with SIGKILL when the object goes, if nothing ended it before.
class ServerProcess {
 public:
  // `nMaxOpenFiles` lowers the child's limit of open descriptors (0: the
  // limit this process has).
  explicit ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArgs = {},
                         ServerPort port = ServerPort::kFree, unsigned nMaxOpenFiles = 0);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Where it said it listens, as printed ("127.0.0.1:PORT", "[::1]:PORT").
  const std::string& Address() const { return m_strAddress; }
  std::uint16_t Port() const { return m_nPort; }
  pid_t Pid() const { return m_pid; }
  // SIGTERM, then the exit status (-1 when it did not exit normally).
  int Terminate();
  // SIGKILL: no chance to write anything more.
  void Kill();

 private:
  int Wait();

  pid_t m_pid = -1;
  std::string m_strAddress;
  std::uint16_t m_nPort = 0;
};

// How a server that was not expected to serve ended.
struct ServerExit {
  int nStatus = -1;  // the exit status; -1 when it did not exit normally
  std::string strError;  // what it wrote on standard error
};

// Runs quorvane-server with `args` (and no --port or --data-dir of its own)
// until it exits; it is killed when it serves instead.
[[nodiscard]] ServerExit RunUntilExit(const std::vector<std::string>& args);

// True when a socket of `family` (AF_INET or AF_INET6) can listen on the
// loopback address at `port` right now: whether a test may expect a server
// to get it.
[[nodiscard]] bool CanListenOnLoopback(int family, std::uint16_t port);

struct HttpReply {
  unsigned nStatus = 0;  // 0: no answer (connection refused or closed early)
  std::string strBody;
};

// A loopback connection to the server that stays open across requests.
class Connection {
 public:
  explicit Connection(std::uint16_t port);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  [[nodiscard]] bool Send(const std::string& bytes);
  // The next answer on the connection, read as far as its Content-Length;
  // status 0 when the connection closed or stalled before it was whole.
  HttpReply ReadAnswer();
  // True once the server closed the connection; false when it stayed open
  // past the patience of the tests.
  bool WaitForClose();
  // True when something arrives (or the server closes) within `nMs`.
  [[nodiscard]] bool IsAnsweredWithin(int nMs);
  // The status line and headers of the answer read last, each line ended by "\r\n".
  [[nodiscard]] const std::string& LastHead() const { return m_strLastHead; }
  // Everything received and not yet read as an answer.
  [[nodiscard]] const std::string& Unread() const { return m_strReceived; }

 private:
  // Appends what arrives next; false on the end of the stream or an error.
  bool Receive();

  int m_fd = -1;
  bool m_bClosed = false;
  std::string m_strReceived;
  std::string m_strLastHead;
};

// Sends `bytes` as they are on a new loopback connection and reads the
// answer until the server closes it.
HttpReply SendRaw(std::uint16_t port, const std::string& bytes);
// A GET of `target` that asks the server to close afterwards.
HttpReply Get(std::uint16_t port, const std::string& target);

}  // namespace servertest
