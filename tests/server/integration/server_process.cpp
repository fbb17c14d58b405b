/*
 * Starts the server binary as a child process and talks to it over loopback TCP, so that tests can
 * judge the real program from outside. A ServerProcess learns its port from the child's first
 * output line; tests pass that port to a Connection or to the one-shot SendRaw and Get. A
 * Connection gathers incoming bytes in one buffer, from which ReadAnswer cuts whole answers. Waits
 * on pipes and sockets are bounded by the same patience, which starts again with each piece that
 * arrives.
 */
#include "tests/server/integration/server_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace servertest {
namespace {

// A guard against a hung child or socket, not a speed limit: a healthy
// server answers in milliseconds.
constexpr int kPatienceMs = 20000;

// Reads byte by byte so that nothing after the newline is consumed. On end of file or timeout it
// returns what came so far, perhaps an empty string.
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  pollfd watch{fd, POLLIN, 0};
  while (poll(&watch, 1, kPatienceMs) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArgs,
                             ServerPort port, unsigned nMaxOpenFiles) {
  std::vector<std::string> args = {QUORVANE_SERVER_BINARY, "--data-dir", dataDir.string()};
  if (port == ServerPort::kFree) args.insert(args.end(), {"--port", "0"});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  m_pid = fork();
  if (m_pid == 0) {
    if (nMaxOpenFiles > 0) {
      // Set between fork and execv: the limit carries over into the server but leaves the test
      // process alone.
      const rlimit limit{nMaxOpenFiles, nMaxOpenFiles};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
  // While the parent held a write end, a child that died early would not show as end of file, and
  // ReadLine would sit out its patience.
  close(out[1]);
  const std::string line = ReadLine(out[0]);
  close(out[0]);
  const std::string prefix = "listening on ";
  // The last colon, since an IPv6 address has its own: "listening on [::1]:8080" gives address
  // "[::1]:8080" and port 8080.
  const std::size_t colon = line.rfind(':');
  if (line.rfind(prefix, 0) != 0 || colon == std::string::npos) {
    throw std::runtime_error("the server did not start: '" + line + "'");
  }
  m_strAddress = line.substr(prefix.size());
  m_nPort = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
}

ServerProcess::~ServerProcess() {
  // Wait sets m_pid to -1, which kill() would take as every process the caller may signal, hence
  // the check.
  if (m_pid > 0) Kill();
}

int ServerProcess::Wait() {
  int status = 0;
  waitpid(m_pid, &status, 0);
  m_pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ServerProcess::Terminate() {
  kill(m_pid, SIGTERM);
  return Wait();
}

void ServerProcess::Kill() {
  kill(m_pid, SIGKILL);
  Wait();
}

Connection::Connection(std::uint16_t port) : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
  timeval patience{kPatienceMs / 1000, 0};
  setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A refused connection counts as closed, so Send and Receive fail at once and ReadAnswer gives
  // status 0.
  if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) m_bClosed = true;
}

Connection::~Connection() { close(m_fd); }

bool Connection::Send(const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would end
  // the test process.
  return !m_bClosed && send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool Connection::Receive() {
  if (m_bClosed) return false;
  char buffer[4096];
  const ssize_t n = recv(m_fd, buffer, sizeof(buffer), 0);
  if (n > 0) {
    m_strReceived.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // Only an orderly end of stream marks the connection closed; a timeout does not, which is how
  // WaitForClose tells the two apart.
  m_bClosed = n == 0;
  return false;
}

HttpReply Connection::ReadAnswer() {
  std::size_t headerEnd = std::string::npos;
  while ((headerEnd = m_strReceived.find("\r\n\r\n")) == std::string::npos) {
    if (!Receive()) return {};
  }
  HttpReply reply;
  if (m_strReceived.rfind("HTTP/1.1 ", 0) != 0) return reply;
  // Keeps the line end of the last header. With "HTTP/1.1 200 OK", "Content-Length: 2" and body
  // "hi", headerEnd is 34, the body starts at 38 and 40 bytes are erased below.
  const std::string head = m_strReceived.substr(0, headerEnd + 2);
  const std::string lengthField = "\r\nContent-Length: ";
  const std::size_t length = head.find(lengthField);
  if (length == std::string::npos) return reply;
  const std::size_t bodyStart = headerEnd + 4;
  const std::size_t bodyBytes = std::stoul(head.substr(length + lengthField.size()));
  while (m_strReceived.size() < bodyStart + bodyBytes) {
    if (!Receive()) return reply;
  }
  reply.nStatus = static_cast<unsigned>(std::stoul(m_strReceived.substr(9, 3)));
  reply.strBody = m_strReceived.substr(bodyStart, bodyBytes);
  m_strLastHead = head;
  // Bytes beyond this answer stay for the next call. The early returns above erase nothing, so a
  // partial answer remains in Unread.
  m_strReceived.erase(0, bodyStart + bodyBytes);
  return reply;
}

bool Connection::WaitForClose() {
  while (Receive()) {
  }
  return m_bClosed;
}

bool Connection::IsAnsweredWithin(int nMs) {
  if (!m_strReceived.empty() || m_bClosed) return true;
  pollfd watch{m_fd, POLLIN, 0};
  // The server closing also makes the socket readable, so poll reports that too.
  return poll(&watch, 1, nMs) > 0;
}

ServerExit RunUntilExit(const std::vector<std::string>& args) {
  std::vector<std::string> command = {QUORVANE_SERVER_BINARY};
  command.insert(command.end(), args.begin(), args.end());
  int err[2];
  if (pipe(err) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    close(err[1]);
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  ServerExit exit;
  char buffer[4096];
  pollfd watch{err[0], POLLIN, 0};
  ssize_t n = 0;
  while (poll(&watch, 1, kPatienceMs) > 0 && (n = read(err[0], buffer, sizeof(buffer))) > 0) {
    exit.strError.append(buffer, static_cast<std::size_t>(n));
  }
  close(err[0]);
  // Still running once the patience ran out: it serves, which it should not.
  kill(pid, SIGKILL);
  int status = 0;
  // The child stays a zombie until this call, so the signal above cannot reach another process
  // that took over its pid.
  waitpid(pid, &status, 0);
  exit.nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exit;
}

bool CanListenOnLoopback(int family, std::uint16_t port) {
  const int fd = socket(family, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const int reuse = 1;
  // Lets bind succeed despite old connections lingering in TIME_WAIT; a port with an active
  // listener still fails.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  v4.sin_port = htons(port);
  v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_port = htons(port);
  v6.sin6_addr = in6addr_loopback;
  const bool bBound = family == AF_INET6 ? bind(fd, reinterpret_cast<sockaddr*>(&v6), sizeof(v6)) == 0
                                         : bind(fd, reinterpret_cast<sockaddr*>(&v4), sizeof(v4)) == 0;
  const bool bListening = bBound && listen(fd, 1) == 0;
  close(fd);
  return bListening;
}

HttpReply SendRaw(std::uint16_t port, const std::string& bytes) {
  Connection connection(port);
  if (!connection.Send(bytes)) return {};
  // The whole answer first: the server may close the connection with an
  // answer whose length it could not know.
  connection.WaitForClose();
  const std::string& received = connection.Unread();
  HttpReply reply;
  const std::size_t headerEnd = received.find("\r\n\r\n");
  if (received.rfind("HTTP/1.1 ", 0) != 0 || headerEnd == std::string::npos) return reply;
  reply.nStatus = static_cast<unsigned>(std::stoul(received.substr(9, 3)));
  // Everything after the blank line is the body, whatever length the headers state.
  reply.strBody = received.substr(headerEnd + 4);
  return reply;
}

HttpReply Get(std::uint16_t port, const std::string& target) {
  // "Connection: close" matters: SendRaw reads until the server closes, and would otherwise wait
  // out the receive timeout.
  return SendRaw(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

}  // namespace servertest
