/*
 * Runs the curl HTTP client against a small real server on the loopback interface and checks
 * answers, size bounds, failures, timeouts and cancelling. The server works on its own thread,
 * while the test thread polls the client, which runs the completions from there. What the two
 * threads share is the list of request lines, guarded by a mutex, and a stop flag. A test
 * therefore starts the server, makes a request, polls until it is over and then looks at the
 * result.
 */
#include "engine/curl/curl_http.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/memory_file_store.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The longest the server thread waits before it looks at the stop flag again, and so roughly the
// longest the destructor waits for it when it is idle.
constexpr int kPollMillis = 20;

// A TCP socket bound to a free port of 127.0.0.1, and that port.
int BindLoopback(std::uint16_t& nPort) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0 from the initialiser, which asks the system for a free one; getsockname then
  // tells which it chose.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The ASSERT macros need a function that returns void, so the failure is recorded here and the
    // function goes on.
    ADD_FAILURE() << "no loopback socket";
  }
  nPort = ntohs(address.sin_port);
  // The caller owns the descriptor and has to close it.
  return fd;
}

// An HTTP server on 127.0.0.1, on a port of its own, run by one thread. It
// reads each request's head and then does as told: answers what the responder
// makes of the request line, closes without a word, or keeps the connection
// open and never says anything.
class LoopbackServer {
 public:
  enum class Act { Answer, Close, Silent };
  using Responder = std::function<std::string(const std::string& requestLine)>;

  explicit LoopbackServer(Act act, Responder responder = {}) : m_act(act), m_responder(std::move(responder)) {
    // The socket listens before the constructor returns, so a client may connect at once; its
    // connection waits in the backlog until the thread accepts it.
    m_listener = BindLoopback(m_nPort);
    if (listen(m_listener, 16) != 0) ADD_FAILURE() << "cannot listen on loopback";
    // Started last, because the thread uses the listener right away.
    m_thread = std::thread([this] { Serve(); });
  }

  ~LoopbackServer() {
    // The order matters: the flag ends the waits, the join waits for the thread to leave, and only
    // then are the sockets closed that it was using. After the join the held connections need no
    // lock.
    m_bStop = true;
    m_thread.join();
    for (int held : m_held) close(held);
    close(m_listener);
  }

  // The thread holds a pointer to this object, so it must not be copied.
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& pathAndQuery, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(m_nPort) + pathAndQuery;
  }

  // Returns a copy made under the lock, since the server thread may add a line while a test is
  // reading.
  std::vector<std::string> RequestLines() const {
    const std::lock_guard lock(m_mutex);
    return m_requestLines;
  }

 private:
  // Waits for `events` on `fd`; false once the server is stopping.
  bool WaitFor(int fd, short events) const {
    while (!m_bStop) {
      pollfd waiting{fd, events, 0};
      // A count above zero also covers errors and hang-ups; the accept, recv or send that follows
      // reports them.
      if (poll(&waiting, 1, kPollMillis) > 0) return true;
    }
    return false;
  }

  // Serves one connection at a time; others wait in the backlog until Handle returns.
  void Serve() {
    while (WaitFor(m_listener, POLLIN)) {
      const int connection = accept(m_listener, nullptr, nullptr);
      if (connection >= 0) Handle(connection);
    }
  }

  void Handle(int connection) {
    const std::string head = ReadHead(connection);
    // If no line end was found, substr takes the whole head.
    const std::string line = head.substr(0, head.find("\r\n"));
    {
      // The line is recorded before the answer goes out, so a client that has its answer can rely
      // on finding it in RequestLines.
      const std::lock_guard lock(m_mutex);
      m_requestLines.push_back(line);
    }
    if (m_act == Act::Silent) {
      // Keeping the descriptor open is what makes the server silent; closing it would give the
      // client an empty reply instead of a wait.
      m_held.push_back(connection);
      return;
    }
    // The responder is called for this act alone, so Close and Silent servers may be built without
    // one.
    if (m_act == Act::Answer) Send(connection, m_responder(line));
    // The close also marks the end of a body sent without a declared length.
    close(connection);
  }

  // Up to the blank line that ends an HTTP head; anything that does not open
  // like a request (a TLS hello) is taken as it first comes.
  std::string ReadHead(int connection) const {
    std::string head;
    char buffer[4096];
    // The head can arrive in pieces, so the search is repeated over everything received so far.
    while (head.find("\r\n\r\n") == std::string::npos && WaitFor(connection, POLLIN)) {
      const ssize_t nRead = recv(connection, buffer, sizeof buffer, 0);
      if (nRead <= 0) break;
      head.append(buffer, static_cast<std::size_t>(nRead));
      // A request opens with the capital letter of its method, a TLS record does not. Waiting for
      // a blank line in a TLS hello would hold the thread until the server stops.
      if (head[0] < 'A' || head[0] > 'Z') break;
    }
    return head;
  }

  void Send(int connection, const std::string& bytes) const {
    std::size_t nSent = 0;
    while (nSent < bytes.size() && WaitFor(connection, POLLOUT)) {
      // send may take only part of the bytes, so the loop goes on from nSent. Without
      // MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and end
      // the test process.
      const ssize_t n = send(connection, bytes.data() + nSent, bytes.size() - nSent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client went away, as it does past its bound
      nSent += static_cast<std::size_t>(n);
    }
  }

  Act m_act;
  Responder m_responder;
  int m_listener = -1;
  std::uint16_t m_nPort = 0;
  // Atomic because the test thread sets it while the server thread reads it.
  std::atomic<bool> m_bStop{false};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_requestLines;
  std::vector<int> m_held;  // the silent server's connections, closed at the end
  std::thread m_thread;
};

LoopbackServer::Responder Always(std::string response) {
  return [response = std::move(response)](const std::string&) { return response; };
}

// Without a declared length the client learns the size of the body only when the connection
// closes, so a size bound has to be applied while the bytes arrive.
std::string Response(const std::string& statusLine, const std::string& body, bool bDeclareLength = true) {
  const std::string head = bDeclareLength ? "Content-Length: " + std::to_string(body.size()) : "Connection: close";
  return "HTTP/1.1 " + statusLine + "\r\n" + head + "\r\n\r\n" + body;
}

// Polls as a game's frames would, a bounded number of times with short
// sleeps between them, until the request is over.
void PollUntilDone(HttpClient& http, const HttpRequest& request) {
  // 2000 rounds of 5 ms give at least 10 s, after which the test fails instead of hanging.
  for (int i = 0; i < 2000 && request.IsPending(); ++i) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A failed ASSERT leaves only this function, and the caller carries on, so callers have to cope
  // with a result that never came.
  ASSERT_FALSE(request.IsPending()) << "no answer within the bounded number of polls";
}

// One GET to the end: its result.
HttpResult Fetch(HttpClient& http, const std::string& url) {
  std::optional<HttpResult> result;
  HttpRequest request = http.Get(url, [&](const HttpResult& answer) { result = answer; });
  PollUntilDone(http, request);
  // If polling gave up, the optional is still empty; a failure stands in for it so that the
  // caller's checks can run.
  return result.value_or(HttpResult::Failure("the completion never ran"));
}

// The word "secret" lets the failure tests see whether any of the query leaked into an error text,
// and the %20 shows that the query reaches the server still escaped.
const std::string kQuery = "?id=secret-device-id&name=a%20b";

TEST(CurlHttp, AnAnswerBringsItsTextAndTheServerSeesTheWholeRequest) {
  LoopbackServer server(LoopbackServer::Act::Answer, Always(Response("200 OK", "1001|1!a!2!3\n")));
  auto http = MakeCurlHttpClient();
  const HttpResult result = Fetch(*http, server.Url("/quorvane/readRankList.php" + kQuery));
  EXPECT_TRUE(result.IsSuccess()) << result.GetError();
  EXPECT_EQ(result.GetText(), "1001|1!a!2!3\n");
  EXPECT_THAT(server.RequestLines(), ElementsAre("GET /quorvane/readRankList.php" + kQuery + " HTTP/1.1"));
}

TEST(CurlHttp, APostIsSentAsAPostAndItsAnswerComesBack) {
  LoopbackServer server(LoopbackServer::Act::Answer, Always(Response("200 OK", "1002|")));
  auto http = MakeCurlHttpClient();
  std::optional<HttpResult> result;
  HttpRequest request = http->Post(server.Url("/quorvane/form"), "id=dev&name=Ann%20%26%20Bob",
                                   [&](const HttpResult& answer) { result = answer; });
  PollUntilDone(*http, request);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->GetText(), "1002|") << result->GetError();
  EXPECT_THAT(server.RequestLines(), ElementsAre("POST /quorvane/form HTTP/1.1"));
}

TEST(CurlHttp, AFailedPostSaysItWasAPost) {
  LoopbackServer server(LoopbackServer::Act::Answer, Always(Response("405 Method Not Allowed", "")));
  auto http = MakeCurlHttpClient();
  std::optional<HttpResult> result;
  HttpRequest request =
      http->Post(server.Url("/quorvane/form"), "id=dev", [&](const HttpResult& answer) { result = answer; });
  PollUntilDone(*http, request);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->IsSuccess());
  EXPECT_THAT(result->GetError(), HasSubstr("POST /quorvane/form: HTTP status 405"));
}

struct AnswerCase {
  const char* name;
  std::string response;
  std::size_t nMaxBytes;
  std::string expectedText;
};

TEST(CurlHttp, AnswersUpToTheBoundAreKept) {
  // The bound is inclusive: 16 bytes pass here, and 17 fail in the failure test below.
  const std::string bound(16, 'x');
  const std::vector<AnswerCase> cases = {
      {"an empty answer", Response("200 OK", ""), 16, ""},
      {"no content", "HTTP/1.1 204 No Content\r\n\r\n", 16, ""},
      {"exactly the bound, declared", Response("200 OK", bound), 16, bound},
      {"exactly the bound, until the close", Response("200 OK", bound, false), 16, bound},
  };
  for (const AnswerCase& answerCase : cases) {
    SCOPED_TRACE(answerCase.name);
    LoopbackServer server(LoopbackServer::Act::Answer, Always(answerCase.response));
    auto http = MakeCurlHttpClient({.nMaxAnswerBytes = answerCase.nMaxBytes});
    const HttpResult result = Fetch(*http, server.Url("/quorvane/x.php"));
    EXPECT_TRUE(result.IsSuccess()) << result.GetError();
    EXPECT_EQ(result.GetText(), answerCase.expectedText);
  }
}

struct FailureCase {
  const char* name;
  LoopbackServer::Act act;
  std::string response;
  CurlHttpSettings settings;
  std::string expectedReason;
};

TEST(CurlHttp, FailuresSayWhyAndNameThePathButNeverTheQuery) {
  const CurlHttpSettings small{.nMaxAnswerBytes = 16};
  const std::string tooLong(17, 'x');
  // The redirect is reported as status 301 and not followed. The last case sends 1048576 + 1
  // bytes, one past the default bound, and declares no length.
  const std::vector<FailureCase> cases = {
      {"not found", LoopbackServer::Act::Answer, Response("404 Not Found", "no"), {}, "HTTP status 404"},
      {"server error", LoopbackServer::Act::Answer, Response("503 Busy", "1001|"), {}, "HTTP status 503"},
      {"a redirect",
       LoopbackServer::Act::Answer,
       "HTTP/1.1 301 Moved\r\nLocation: /y\r\nContent-Length: 0\r\n\r\n",
       {},
       "HTTP status 301"},
      {"closed without an answer", LoopbackServer::Act::Close, "", {}, "Empty reply"},
      {"declared past the bound", LoopbackServer::Act::Answer, Response("200 OK", tooLong), small,
       "longer than 16 bytes"},
      {"running past the bound", LoopbackServer::Act::Answer, Response("200 OK", tooLong, false), small,
       "longer than 16 bytes"},
      {"past the default bound",
       LoopbackServer::Act::Answer,
       Response("200 OK", std::string((std::size_t{1} << 20) + 1, 'x'), false),
       {},
       "longer than 1048576 bytes"},
  };
  for (const FailureCase& failureCase : cases) {
    SCOPED_TRACE(failureCase.name);
    LoopbackServer server(failureCase.act, Always(failureCase.response));
    auto http = MakeCurlHttpClient(failureCase.settings);
    const HttpResult result = Fetch(*http, server.Url("/quorvane/x.php" + kQuery));
    EXPECT_FALSE(result.IsSuccess());
    EXPECT_THAT(result.GetError(), HasSubstr("GET /quorvane/x.php: "));
    EXPECT_THAT(result.GetError(), HasSubstr(failureCase.expectedReason));
    EXPECT_THAT(result.GetError(), Not(HasSubstr("secret")));
    // The 404 and 503 answers do carry a body, but a failed result must not pass it on as text.
    EXPECT_THAT(result.GetText(), IsEmpty());
  }
}

// A port that nobody listens on: bound for a moment, then let go.
std::uint16_t ClosedPort() {
  std::uint16_t nPort = 0;
  // The socket never listened and is closed again, so a connection to its port finds no server.
  close(BindLoopback(nPort));
  return nPort;
}

TEST(CurlHttp, NoServerIsAFailure) {
  auto http = MakeCurlHttpClient();
  const HttpResult result =
      Fetch(*http, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/quorvane/loginAccount.php" + kQuery);
  EXPECT_FALSE(result.IsSuccess());
  EXPECT_THAT(result.GetError(), HasSubstr("GET /quorvane/loginAccount.php: "));
  EXPECT_THAT(result.GetError(), Not(HasSubstr("secret")));
}

TEST(CurlHttp, UrlsThatAreNotHttpFailAtTheNextPollNotInsideGet) {
  // One malformed host and two schemes that are not HTTP.
  for (const char* url : {"http://[::1", "file:///etc/hostname", "ftp://127.0.0.1/x"}) {
    SCOPED_TRACE(url);
    auto http = MakeCurlHttpClient();
    std::optional<HttpResult> result;
    HttpRequest request = http->Get(url, [&](const HttpResult& answer) { result = answer; });
    // A completion that ran inside Get would reach the caller before it had the request handle, so
    // even a hopeless URL has to wait for a poll.
    EXPECT_FALSE(result.has_value());
    PollUntilDone(*http, request);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->IsSuccess());
  }
}

TEST(CurlHttp, AnHttpsUrlSpeaksTls) {
  // A plain-text server cannot finish a TLS handshake; a library without TLS
  // would say instead that it does not know the protocol.
  LoopbackServer server(LoopbackServer::Act::Answer, Always(Response("200 OK", "1002|")));
  auto http = MakeCurlHttpClient();
  const HttpResult result = Fetch(*http, server.Url("/quorvane/updateName.php", "https"));
  EXPECT_FALSE(result.IsSuccess());
  EXPECT_THAT(result.GetError(), HasSubstr("SSL"));
}

TEST(CurlHttp, TwoRequestsAtOnceEachGetTheirOwnAnswer) {
  LoopbackServer server(LoopbackServer::Act::Answer,
                        [](const std::string& line) { return Response("200 OK", line.substr(4, 2)); });
  auto http = MakeCurlHttpClient();
  std::vector<std::string> answers;
  HttpRequest first = http->Get(server.Url("/a"), [&](const HttpResult& r) { answers.push_back(r.GetText()); });
  HttpRequest second = http->Get(server.Url("/b"), [&](const HttpResult& r) { answers.push_back(r.GetText()); });
  PollUntilDone(*http, first);
  PollUntilDone(*http, second);
  // The two may finish in either order, so only the set of answers is compared.
  EXPECT_THAT(answers, ::testing::UnorderedElementsAre("/a", "/b"));
}

TEST(CurlHttp, AFrameNeverWaitsForASilentServer) {
  LoopbackServer server(LoopbackServer::Act::Silent);
  auto http = MakeCurlHttpClient();  // the default 30 s: a waiting poll would sit here that long
  bool bCompleted = false;
  HttpRequest request =
      http->Get(server.Url("/quorvane/readRankList.php"), [&](const HttpResult&) { bCompleted = true; });
  // Polls until the server has read the request, so that from here on only the answer is missing.
  for (int i = 0; i < 2000 && server.RequestLines().empty(); ++i) {
    http->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_THAT(server.RequestLines(), ElementsAre(HasSubstr("GET /quorvane/readRankList.php")));
  // A poll that waited for the server would sit until the timeout and end the request, which would
  // then no longer be pending.
  for (int i = 0; i < 10; ++i) http->Poll();
  EXPECT_TRUE(request.IsPending()) << "every poll came back while the server said nothing";

  request.Cancel();
  // One more poll gives a completion that survived the cancel its chance to run before the flag is
  // checked.
  http->Poll();
  EXPECT_FALSE(bCompleted) << "a cancelled request never completes";
  EXPECT_EQ(http->GetPendingCount(), 0U);
}

TEST(CurlHttp, ASilentServerEndsAtTheTotalTimeout) {
  LoopbackServer server(LoopbackServer::Act::Silent);
  // 200 ms lies far inside the 10 s or more that polling allows, so it is the client's own timeout
  // that ends the request.
  auto http = MakeCurlHttpClient({.totalTimeout = std::chrono::milliseconds(200)});
  const HttpResult result = Fetch(*http, server.Url("/quorvane/readRankList.php" + kQuery));
  EXPECT_FALSE(result.IsSuccess());
  EXPECT_THAT(result.GetError(), HasSubstr("timed out"));
  EXPECT_THAT(result.GetError(), Not(HasSubstr("secret")));
}

TEST(CurlHttp, TheHeadlessPlatformCarriesTheRealTransportThroughTheEngine) {
  LoopbackServer server(LoopbackServer::Act::Answer, Always(Response("200 OK", "1002|")));
  HeadlessPlatform platform(std::make_unique<MemoryFileStore>(), FakeClock(nullptr, 0));
  // The real transport is installed before the engine is built on the platform, so a request made
  // through the engine goes out over it.
  platform.UseHttp(MakeCurlHttpClient());
  Engine engine(platform);
  std::optional<HttpResult> result;
  HttpRequest request =
      engine.GetHttp().Get(server.Url("/quorvane/updateName.php"), [&](const HttpResult& answer) { result = answer; });
  for (int i = 0; i < 2000 && request.IsPending(); ++i) {
    // Nothing here polls the client directly; the engine's tick has to do it for the answer to
    // arrive.
    engine.Tick(1.0F / 60.0F);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->GetText(), "1002|");
  EXPECT_THAT(platform.Http().GetRequestedUrls(), IsEmpty()) << "the scripted server stood aside";
}

}  // namespace
}  // namespace engine
