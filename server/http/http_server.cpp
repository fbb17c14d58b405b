#include "server/http/http_server.h"

#include <boost/asio/basic_socket_acceptor.hpp>
#include <boost/asio/basic_stream_socket.hpp>
#include <boost/asio/basic_waitable_timer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <optional>
#include <thread>
#include <vector>

#include "server/core/log.h"
#include "server/core/service/game_service.h"

namespace qserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Each thread runs an event loop of its own and owns the connections it was
// handed, so that a request never waits for a lock shared with the other
// threads nor wakes one of them. The concrete executor type spares every
// operation the type-erased one's bookkeeping.
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Executor>;
using Acceptor = asio::basic_socket_acceptor<tcp, Executor>;
using ReusePort = asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;
using Clock = std::chrono::steady_clock;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Executor>;

// The client sends short GET requests with no body: anything larger is not
// ours, and is refused before it costs memory.
constexpr std::uint32_t kMaxHeaderBytes = 8 * 1024;
constexpr std::uint64_t kMaxBodyBytes = 0;

http::status StatusOfReadError(const beast::error_code& error) {
  if (error == http::error::header_limit) return http::status::request_header_fields_too_large;
  if (error == http::error::body_limit) return http::status::payload_too_large;
  return http::status::bad_request;
}

// How the connection goes on after an answer. An HTTP/1.0 client keeps it
// open only when the answer says so, an HTTP/1.1 client unless it says
// otherwise.
enum class AfterAnswer { e_CLOSE, e_KEEP_OPEN, e_KEEP_OPEN_SAID };

AfterAnswer AfterAnswerTo(const http::request<http::empty_body>& request) {
  if (!request.keep_alive()) return AfterAnswer::e_CLOSE;
  return request.version() < 11 ? AfterAnswer::e_KEEP_OPEN_SAID : AfterAnswer::e_KEEP_OPEN;
}

// The status line and headers of every answer: they differ only in status,
// length and how the connection goes on.
void WriteHead(std::string& out, http::status status, std::size_t nBodyBytes, AfterAnswer after) {
  const beast::string_view reason = http::obsolete_reason(status);
  out.clear();
  out += "HTTP/1.1 ";
  out += std::to_string(static_cast<unsigned>(status));
  out += ' ';
  out.append(reason.data(), reason.size());
  out += "\r\nContent-Type: text/plain; charset=utf-8\r\n";
  if (after == AfterAnswer::e_CLOSE) out += "Connection: close\r\n";
  if (after == AfterAnswer::e_KEEP_OPEN_SAID) out += "Connection: keep-alive\r\n";
  out += "Content-Length: ";
  out += std::to_string(nBodyBytes);
  out += "\r\n\r\n";
}

// The request budgets of the players and of the addresses, shared by every
// connection.
struct Limits {
  RateLimits players;
  RateLimits addresses;
};

const std::string& IdOf(const Request& request) {
  return std::visit([](const auto& typed) -> const std::string& { return typed.strId; }, request);
}

// A level or score that does not parse is negative or beyond its type, as a
// wrapped counter is: no play reaches it, so it is worth a line in the log.
void LogImpossibleNumber(const RequestError& refused) {
  const std::string_view reason = refused.strReason;
  if (reason.starts_with("level:") || reason.starts_with("score:")) Log("refused a rank request: " + refused.strReason);
}

// One connection: read a request, answer it, and again while the client keeps
// the connection alive and not idle. Its buffers live as long as it does, so
// that a kept-alive connection reuses them for every request.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Socket socket, GameService& service, std::chrono::seconds idleTimeout, Limits& limits)
      : m_socket(std::move(socket)),
        m_idleTimer(m_socket.get_executor()),
        m_service(service),
        m_idleTimeout(idleTimeout),
        m_limits(limits),
        m_address(AddressBucket(m_socket, limits.addresses)) {}

  // Called on the accepting thread: the session's work starts on its own.
  void Start() {
    asio::dispatch(m_socket.get_executor(), beast::bind_front_handler(&Session::Begin, shared_from_this()));
  }

 private:
  void Begin() {
    m_lastActive = Clock::now();
    WatchIdleness();
    Read();
  }

  void Read() {
    m_parser.emplace();
    m_parser->header_limit(kMaxHeaderBytes);
    m_parser->body_limit(kMaxBodyBytes);
    http::async_read(m_socket, m_buffer, *m_parser, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code error, std::size_t) {
    m_lastActive = Clock::now();
    if (error == http::error::end_of_stream || error == asio::error::eof || error == asio::error::connection_reset ||
        error == asio::error::operation_aborted) {
      Close();
      return;
    }
    if (error) {
      Write(StatusOfReadError(error), "malformed request\n", AfterAnswer::e_CLOSE);
      return;
    }
    const http::request<http::empty_body>& request = m_parser->get();
    const AfterAnswer after = AfterAnswerTo(request);
    // Every request counts against its address, a bad one too.
    if (m_address && !m_limits.addresses.Allow(*m_address, m_lastActive)) {
      Write(http::status::too_many_requests, "too many requests from this address\n", after);
      return;
    }
    if (request.method() != http::verb::get) {
      Write(http::status::method_not_allowed, "only GET is served\n", after);
      return;
    }
    ParsedRequest parsed = ParseRequestTarget(std::string_view(request.target().data(), request.target().size()));
    if (const auto* refused = std::get_if<RequestError>(&parsed)) {
      LogImpossibleNumber(*refused);
      Write(static_cast<http::status>(refused->nStatus), refused->strReason + "\n", after);
      return;
    }
    if (!m_limits.players.Allow(IdOf(std::get<Request>(parsed)), m_lastActive)) {
      Write(http::status::too_many_requests, "too many requests from this player\n", after);
      return;
    }
    m_service.Handle(std::get<Request>(parsed), [self = shared_from_this(), after](Answer answer) {
      // A name claim answers from the writer's thread: back onto ours.
      asio::dispatch(self->m_socket.get_executor(), [self, after, answer = std::move(answer)]() mutable {
        self->Write(static_cast<http::status>(answer.nStatus), std::move(answer.strBody), after);
      });
    });
  }

  void Write(http::status status, std::string body, AfterAnswer after) {
    m_body = std::move(body);
    WriteHead(m_head, status, m_body.size(), after);
    m_bKeepAlive = after != AfterAnswer::e_CLOSE;
    m_lastActive = Clock::now();
    asio::async_write(m_socket, std::array{asio::buffer(m_head), asio::buffer(m_body)},
                      beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
  }

  void OnWrite(beast::error_code error, std::size_t) {
    m_lastActive = Clock::now();
    if (error || !m_bKeepAlive) {
      Close();
      return;
    }
    Read();
  }

  // One timer a connection, moved only when it fires: arming it anew for
  // every read and write would cost more than the request itself.
  void WatchIdleness() {
    m_idleTimer.expires_at(m_lastActive + m_idleTimeout);
    m_idleTimer.async_wait(beast::bind_front_handler(&Session::OnIdleTimer, shared_from_this()));
  }

  void OnIdleTimer(beast::error_code error) {
    if (error) return;  // cancelled: the connection is closing
    if (Clock::now() - m_lastActive < m_idleTimeout) {
      WatchIdleness();
      return;
    }
    // Ends whatever read or write waits, whose handler then closes.
    beast::error_code ignored;
    m_socket.close(ignored);
  }

  // The budget of the peer's address, looked up once for the connection.
  static std::shared_ptr<RateLimits::Bucket> AddressBucket(const Socket& socket, RateLimits& addresses) {
    if (!addresses.IsOn()) return nullptr;
    beast::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    return addresses.BucketOf(error ? std::string() : peer.address().to_string(), Clock::now());
  }

  void Close() {
    beast::error_code ignored;
    m_socket.shutdown(tcp::socket::shutdown_send, ignored);
    m_idleTimer.cancel();
  }

  Socket m_socket;
  Timer m_idleTimer;
  GameService& m_service;
  std::chrono::seconds m_idleTimeout;
  Limits& m_limits;
  const std::shared_ptr<RateLimits::Bucket> m_address;  // null when addresses are not limited
  Clock::time_point m_lastActive;
  beast::flat_buffer m_buffer{kMaxHeaderBytes};
  std::optional<http::request_parser<http::empty_body>> m_parser;
  std::string m_head;
  std::string m_body;
  bool m_bKeepAlive = false;
};

}  // namespace

class HttpServer::Impl {
 public:
  Impl(GameService& service, HttpSettings settings)
      : m_service(service),
        m_settings(std::move(settings)),
        m_limits{RateLimits(m_settings.playerLimit), RateLimits(m_settings.addressLimit)},
        m_loops(MakeLoops(m_settings.nThreads)),
        m_acceptor(m_loops.front()->get_executor()),
        m_acceptTimer(m_loops.front()->get_executor()) {}

  bool Listen(std::string& error) {
    beast::error_code code;
    const asio::ip::address address = asio::ip::make_address(m_settings.strAddress, code);
    if (code) {
      error = "not an address: " + m_settings.strAddress;
      return false;
    }
    const tcp::endpoint endpoint(address, m_settings.nPort);
    if (m_acceptor.open(endpoint.protocol(), code) || m_acceptor.set_option(asio::socket_base::reuse_address(true), code) ||
        (m_settings.bReusePort && m_acceptor.set_option(ReusePort(true), code)) || m_acceptor.bind(endpoint, code) || m_acceptor.listen(asio::socket_base::max_listen_connections, code)) {
      error = "cannot listen on " + m_settings.strAddress + ":" + std::to_string(m_settings.nPort) + ": " + code.message();
      return false;
    }
    return true;
  }

  std::string BoundAddress() const {
    const tcp::endpoint endpoint = m_acceptor.local_endpoint();
    const std::string host = endpoint.address().to_string();
    const std::string port = std::to_string(endpoint.port());
    // Brackets keep an IPv6 address's colons apart from the port's.
    return endpoint.address().is_v6() ? "[" + host + "]:" + port : host + ":" + port;
  }

  void RunUntilSignalled() {
    asio::signal_set signals(*m_loops.front(), SIGINT, SIGTERM);
    signals.async_wait([this](const beast::error_code&, int) {
      Log("stopping");
      for (const auto& loop : m_loops) loop->stop();
    });
    // A loop without a connection yet must wait for one rather than return.
    std::vector<asio::executor_work_guard<Executor>> keepRunning;
    for (const auto& loop : m_loops) keepRunning.push_back(asio::make_work_guard(*loop));
    Accept();
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < m_loops.size(); ++i) threads.emplace_back([this, i] { RunLoop(*m_loops[i]); });
    RunLoop(*m_loops.front());
    for (std::thread& thread : threads) thread.join();
  }

 private:
  using Loops = std::vector<std::unique_ptr<asio::io_context>>;

  // The serving threads run one step below the threads that apply moves
  // and commit them: with as many serving threads as cores, those two,
  // woken for a moment, would otherwise wait for a core behind the serving
  // threads' time slices, and every answer to a move with them.
  static void RunLoop(asio::io_context& loop) {
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int nNice = getpriority(PRIO_PROCESS, self);
    if (errno == 0) static_cast<void>(setpriority(PRIO_PROCESS, self, nNice + 1));
    loop.run();
  }

  static Loops MakeLoops(unsigned nThreads) {
    Loops loops;
    // One thread runs each loop: the hint lets it skip locking it would only
    // need among several threads.
    for (unsigned i = 0; i < nThreads; ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    return loops;
  }

  // Hands the connections to the loops in turn.
  void Accept() {
    asio::io_context& loop = *m_loops[m_nNextLoop];
    m_acceptor.async_accept(loop.get_executor(), [this](beast::error_code error, Socket socket) {
      if (!m_acceptor.is_open()) return;
      if (IsOutOfResources(error)) {
        PauseAccepting(error);
        return;
      }
      m_nNextLoop = (m_nNextLoop + 1) % m_loops.size();
      if (!error) {
        m_acceptPause = kFirstAcceptPause;
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<Session>(std::move(socket), m_service, m_settings.idleTimeout, m_limits)->Start();
      }
      Accept();
    });
  }

  // Out of descriptors (or kernel memory) the waiting connection stays in
  // the queue and the listening socket stays ready: accepting again at once
  // would spin on the same error. The connections held are served on
  // meanwhile, and some of them close, giving descriptors back.
  static bool IsOutOfResources(const beast::error_code& error) {
    return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
           error == asio::error::no_memory || error == beast::errc::too_many_files_open_in_system;
  }

  void PauseAccepting(const beast::error_code& error) {
    // Once a spell, not once a try.
    if (m_acceptPause == kFirstAcceptPause) Log("cannot accept connections for now: " + error.message());
    m_acceptTimer.expires_after(m_acceptPause);
    m_acceptPause = std::min(m_acceptPause * 2, kLongestAcceptPause);
    m_acceptTimer.async_wait([this](beast::error_code waited) {
      if (!waited) Accept();
    });
  }

  static constexpr std::chrono::milliseconds kFirstAcceptPause{10};
  static constexpr std::chrono::milliseconds kLongestAcceptPause{1000};

  GameService& m_service;
  HttpSettings m_settings;
  Limits m_limits;
  Loops m_loops;
  Acceptor m_acceptor;
  Timer m_acceptTimer;
  std::chrono::milliseconds m_acceptPause = kFirstAcceptPause;
  std::size_t m_nNextLoop = 0;
};

HttpServer::HttpServer(GameService& service, HttpSettings settings)
    : m_impl(std::make_unique<Impl>(service, std::move(settings))) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Listen(std::string& error) { return m_impl->Listen(error); }

std::string HttpServer::BoundAddress() const { return m_impl->BoundAddress(); }

void HttpServer::RunUntilSignalled() { m_impl->RunUntilSignalled(); }

}  // namespace qserver
