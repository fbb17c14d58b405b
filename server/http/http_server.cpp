#include "server/http/http_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <csignal>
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

// The client sends short GET requests with no body: anything larger is not
// ours, and is refused before it costs memory.
constexpr std::uint32_t kMaxHeaderBytes = 8 * 1024;
constexpr std::uint64_t kMaxBodyBytes = 0;

http::status StatusOfReadError(const beast::error_code& error) {
  if (error == http::error::header_limit) return http::status::request_header_fields_too_large;
  if (error == http::error::body_limit) return http::status::payload_too_large;
  return http::status::bad_request;
}

// One connection: read a request, answer it, and again while the client keeps
// the connection alive and not idle.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, GameService& service, std::chrono::seconds idleTimeout)
      : m_stream(std::move(socket)), m_service(service), m_idleTimeout(idleTimeout) {}

  void Start() {
    asio::dispatch(m_stream.get_executor(), beast::bind_front_handler(&Session::Read, shared_from_this()));
  }

 private:
  void Read() {
    m_parser.emplace();
    m_parser->header_limit(kMaxHeaderBytes);
    m_parser->body_limit(kMaxBodyBytes);
    m_stream.expires_after(m_idleTimeout);
    http::async_read(m_stream, m_buffer, *m_parser, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code error, std::size_t) {
    if (error == http::error::end_of_stream || error == beast::error::timeout || error == asio::error::eof ||
        error == asio::error::connection_reset || error == asio::error::operation_aborted) {
      Close();
      return;
    }
    if (error) {
      Write(StatusOfReadError(error), "malformed request\n", false);
      return;
    }
    const http::request<http::empty_body>& request = m_parser->get();
    const bool bKeepAlive = request.keep_alive();
    if (request.method() != http::verb::get) {
      Write(http::status::method_not_allowed, "only GET is served\n", bKeepAlive);
      return;
    }
    ParsedRequest parsed = ParseRequestTarget(std::string_view(request.target().data(), request.target().size()));
    if (const auto* refused = std::get_if<RequestError>(&parsed)) {
      Write(static_cast<http::status>(refused->nStatus), refused->strReason + "\n", bKeepAlive);
      return;
    }
    m_service.Handle(std::get<Request>(parsed), [self = shared_from_this(), bKeepAlive](Answer answer) {
      // A name claim answers from the writer's thread: back onto ours.
      asio::dispatch(self->m_stream.get_executor(), [self, bKeepAlive, answer = std::move(answer)]() mutable {
        self->Write(static_cast<http::status>(answer.nStatus), std::move(answer.strBody), bKeepAlive);
      });
    });
  }

  void Write(http::status status, std::string body, bool bKeepAlive) {
    m_response = {};
    m_response.result(status);
    m_response.version(11);
    m_response.set(http::field::content_type, "text/plain; charset=utf-8");
    m_response.keep_alive(bKeepAlive);
    m_response.body() = std::move(body);
    m_response.prepare_payload();
    m_stream.expires_after(m_idleTimeout);
    http::async_write(m_stream, m_response, beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
  }

  void OnWrite(beast::error_code error, std::size_t) {
    if (error || !m_response.keep_alive()) {
      Close();
      return;
    }
    Read();
  }

  void Close() {
    beast::error_code ignored;
    m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream m_stream;
  GameService& m_service;
  std::chrono::seconds m_idleTimeout;
  beast::flat_buffer m_buffer{kMaxHeaderBytes};
  std::optional<http::request_parser<http::empty_body>> m_parser;
  http::response<http::string_body> m_response;
};

}  // namespace

class HttpServer::Impl {
 public:
  Impl(GameService& service, HttpSettings settings)
      : m_service(service), m_settings(std::move(settings)), m_io(static_cast<int>(m_settings.nThreads)),
        m_acceptor(asio::make_strand(m_io)) {}

  bool Listen(std::string& error) {
    beast::error_code code;
    const asio::ip::address address = asio::ip::make_address(m_settings.strAddress, code);
    if (code) {
      error = "not an address: " + m_settings.strAddress;
      return false;
    }
    const tcp::endpoint endpoint(address, m_settings.nPort);
    if (m_acceptor.open(endpoint.protocol(), code) || m_acceptor.set_option(asio::socket_base::reuse_address(true), code) ||
        m_acceptor.bind(endpoint, code) || m_acceptor.listen(asio::socket_base::max_listen_connections, code)) {
      error = "cannot listen on " + m_settings.strAddress + ":" + std::to_string(m_settings.nPort) + ": " + code.message();
      return false;
    }
    return true;
  }

  std::string BoundAddress() const {
    const tcp::endpoint endpoint = m_acceptor.local_endpoint();
    return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
  }

  void RunUntilSignalled() {
    asio::signal_set signals(m_io, SIGINT, SIGTERM);
    signals.async_wait([this](const beast::error_code&, int) {
      Log("stopping");
      m_io.stop();
    });
    Accept();
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < m_settings.nThreads; ++i) threads.emplace_back([this] { m_io.run(); });
    m_io.run();
    for (std::thread& thread : threads) thread.join();
  }

 private:
  void Accept() {
    m_acceptor.async_accept(asio::make_strand(m_io), [this](beast::error_code error, tcp::socket socket) {
      if (!error) {
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<Session>(std::move(socket), m_service, m_settings.idleTimeout)->Start();
      }
      if (m_acceptor.is_open()) Accept();
    });
  }

  GameService& m_service;
  HttpSettings m_settings;
  asio::io_context m_io;
  tcp::acceptor m_acceptor;
};

HttpServer::HttpServer(GameService& service, HttpSettings settings)
    : m_impl(std::make_unique<Impl>(service, std::move(settings))) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Listen(std::string& error) { return m_impl->Listen(error); }

std::string HttpServer::BoundAddress() const { return m_impl->BoundAddress(); }

void HttpServer::RunUntilSignalled() { m_impl->RunUntilSignalled(); }

}  // namespace qserver
