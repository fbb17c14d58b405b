#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "server/core/service/rate_limits.h"

namespace qserver {

class GameService;

struct HttpSettings {
  std::string strAddress = "127.0.0.1";
  // Where the game looks for a server unless told otherwise; 0: the system
  // picks a free one.
  std::uint16_t nPort = 8470;
  unsigned nThreads = 4;
  // Share the port with the other processes of this user that ask for it
  // too (SO_REUSEPORT): the kernel spreads new connections over them.
  bool bReusePort = false;
  std::chrono::seconds idleTimeout{15};
  // Requests of one player (by the id the request carries) and of one
  // address, on every endpoint; beyond them the answer is 429.
  RateLimit playerLimit{10, 20};
  RateLimit addressLimit{200, 400};
};

// The HTTP/1.1 front of the service: GET requests with keep-alive, on a pool
// of threads that each run the same event loop.
class HttpServer {
 public:
  HttpServer(GameService& service, HttpSettings settings);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; false with the reason in `error` when it cannot.
  // Afterwards BoundAddress tells where, as a URL writes it: "127.0.0.1:PORT",
  // "[::1]:PORT".
  [[nodiscard]] bool Listen(std::string& error);
  [[nodiscard]] std::string BoundAddress() const;

  // Serves until SIGINT or SIGTERM, then stops accepting and returns.
  void RunUntilSignalled();

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace qserver
