#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What one GET came to: the answer's text, or why there is none.
class HttpResult {
 public:
  static HttpResult Answer(std::string strText) { return HttpResult(true, std::move(strText)); }
  // A failure always carries a reason, so that a log line never reads blank.
  static HttpResult Failure(std::string strError);

  bool IsSuccess() const { return m_bSuccess; }
  // The answer's text; empty for a failure.
  const std::string& GetText() const { return m_bSuccess ? m_strContent : Empty(); }
  // Why the transfer failed; empty for a success.
  const std::string& GetError() const { return m_bSuccess ? Empty() : m_strContent; }

 private:
  HttpResult(bool bSuccess, std::string strContent) : m_bSuccess(bSuccess), m_strContent(std::move(strContent)) {}
  static const std::string& Empty();

  bool m_bSuccess;
  std::string m_strContent;
};

using HttpCompletion = std::function<void(const HttpResult&)>;

// What a transport is asked to send: a GET of the URL, or, with a form, a
// POST of it (application/x-www-form-urlencoded, already encoded) to the URL.
struct HttpOutgoing {
  std::string url;
  std::optional<std::string> form;
};

namespace detail {
struct HttpRequestState;
}

// The asker's hold on one request. The completion runs only while the hold
// lasts: cancelling it, or destroying it with the behaviour that owns it (a
// scene being unloaded), drops the completion for good, so that an answer
// arriving late never calls into an object that is gone. The hold shares
// nothing with the client but the request's own small state, so it may also
// outlive the client.
class HttpRequest {
 public:
  HttpRequest() = default;  // holds no request
  ~HttpRequest() { Cancel(); }
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  HttpRequest(HttpRequest&& other) noexcept = default;
  HttpRequest& operator=(HttpRequest&& other) noexcept;

  // The completion will not run; the transfer stops at the next poll.
  void Cancel();
  // Neither completed nor cancelled yet.
  bool IsPending() const;

 private:
  friend class HttpClient;
  explicit HttpRequest(std::shared_ptr<detail::HttpRequestState> state) : m_state(std::move(state)) {}

  std::shared_ptr<detail::HttpRequestState> m_state;
};

// The platform's HTTP client: GET requests that complete in the background.
//
// Completions come on the main thread, from Poll, which the engine calls once
// per frame while it delivers the frame's queued events, before any Start or
// Update. The game's state is owned by the main thread and touched without
// locks; a completion that ran on a transfer thread, or in the middle of a
// frame's Update, would race with it or change it between two steps that
// expect to see the same values. Delivered between frames, an answer is just
// one more event, and a run that gets the same answers in the same frames
// plays the same game.
//
// A completion never runs inside Get, even when the answer is known at once
// (a malformed URL, a scripted reply): the earliest is the next Poll.
// Completions run in the order their transfers finished.
class HttpClient {
 public:
  HttpClient() = default;
  virtual ~HttpClient() = default;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url`; returns at once.
  [[nodiscard]] HttpRequest Get(const std::string& url, HttpCompletion completion);
  // Starts a POST of an encoded form to `url`; returns at once.
  [[nodiscard]] HttpRequest Post(const std::string& url, std::string form, HttpCompletion completion);
  // Moves the transfers on without waiting, then runs the completions of
  // those that finished.
  void Poll();
  // Requests that are neither completed nor cancelled.
  std::size_t GetPendingCount() const;

 protected:
  using RequestId = std::uint64_t;

  // The transport's side. None of these may block or run a completion; a
  // transport reports each finished transfer, once, with Finish.
  virtual void Begin(RequestId nId, const HttpOutgoing& request) = 0;
  // Stops a transfer that was begun and not finished; it must not be reported.
  virtual void Abort(RequestId nId) = 0;
  virtual void Progress() = 0;
  void Finish(RequestId nId, HttpResult result);

 private:
  using State = std::shared_ptr<detail::HttpRequestState>;

  HttpRequest Start(HttpOutgoing request, HttpCompletion completion);
  void AbortCancelled();
  void DeliverFinished();

  RequestId m_nNextId = 1;
  std::map<RequestId, State> m_inFlight;
  std::vector<std::pair<State, HttpResult>> m_finished;  // in finishing order
};

}  // namespace engine
