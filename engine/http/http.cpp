/*
 * Carries each request from the asker's hold to its completion through one small shared state.
 * Start files that state under a fresh id and hands the request to the transport, and Finish moves
 * it from the in-flight map to the finished list. Poll ties the steps together. Cancelling only
 * marks the state, so the client notices at its next poll.
 */
#include "engine/http/http.h"

namespace engine {

namespace detail {

struct HttpRequestState {
  HttpCompletion completion;
  bool bPending = true;

  // Clears the completion as well, so that what it holds goes at once.
  HttpCompletion Take() {
    bPending = false;
    return std::exchange(completion, nullptr);
  }
};

}  // namespace detail

HttpResult HttpResult::Failure(std::string strError) {
  if (strError.empty()) strError = "unknown error";
  return HttpResult(false, std::move(strError));
}

const std::string& HttpResult::Empty() {
  static const std::string empty;
  return empty;
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    // Cancelled before its state is let go; otherwise the old request's completion could still run
    // with nobody holding it.
    Cancel();
    m_state = std::move(other.m_state);
  }
  return *this;
}

void HttpRequest::Cancel() {
  if (m_state) static_cast<void>(m_state->Take());
}

bool HttpRequest::IsPending() const { return m_state && m_state->bPending; }

HttpRequest HttpClient::Get(const std::string& url, HttpCompletion completion) {
  return Start({url, std::nullopt}, std::move(completion));
}

HttpRequest HttpClient::Post(const std::string& url, std::string form, HttpCompletion completion) {
  return Start({url, std::move(form)}, std::move(completion));
}

HttpRequest HttpClient::Start(HttpOutgoing request, HttpCompletion completion) {
  auto state = std::make_shared<detail::HttpRequestState>();
  state->completion = std::move(completion);
  const RequestId nId = m_nNextId++;
  // Filed before Begin, so that a Finish called from inside Begin finds the id.
  m_inFlight.emplace(nId, state);
  Begin(nId, request);
  return HttpRequest(std::move(state));
}

void HttpClient::Poll() {
  // Cancelled requests leave first, so the transport spends no progress, and no scripted reply, on
  // them.
  AbortCancelled();
  Progress();
  DeliverFinished();
}

std::size_t HttpClient::GetPendingCount() const {
  std::size_t nCount = 0;
  for (const auto& entry : m_inFlight) nCount += entry.second->bPending ? 1U : 0U;
  for (const auto& entry : m_finished) nCount += entry.first->bPending ? 1U : 0U;
  return nCount;
}

void HttpClient::Finish(RequestId nId, HttpResult result) {
  const auto found = m_inFlight.find(nId);
  // An id already finished or aborted is ignored.
  if (found == m_inFlight.end()) return;
  m_finished.emplace_back(std::move(found->second), std::move(result));
  m_inFlight.erase(found);
}

void HttpClient::AbortCancelled() {
  for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
    if (it->second->bPending) {
      ++it;
      continue;
    }
    Abort(it->first);
    it = m_inFlight.erase(it);
  }
}

void HttpClient::DeliverFinished() {
  // A completion may ask again; that request's answer waits for the next poll.
  std::vector<std::pair<State, HttpResult>> finished = std::exchange(m_finished, {});
  for (auto& [state, result] : finished) {
    // Checked at the moment of the call: an earlier completion may have
    // cancelled a later request.
    if (!state->bPending) continue;
    // Take moves the completion into a local and clears the pending flag first, so the completion
    // may cancel or destroy its own hold while it runs.
    if (HttpCompletion completion = state->Take()) completion(result);
  }
}

}  // namespace engine
