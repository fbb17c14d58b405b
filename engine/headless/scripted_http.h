#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/http/http.h"

namespace engine {

// A server played by the test or the driver. It keeps every URL it was asked
// for and answers the requests in the order they came with the replies queued
// for it, in the order they were queued; a reply may be queued before its
// request is made. With no reply queued it answers nothing, as a silent server
// does. A reply reaches its asker at the first poll after both exist.
class ScriptedHttp final : public HttpClient {
 public:
  void QueueReply(HttpResult reply) { m_replies.push_back(std::move(reply)); }

  // Every URL asked for, cancelled requests too, in order.
  const std::vector<std::string>& GetRequestedUrls() const { return m_urls; }
  // The form of every POST, in order.
  const std::vector<std::string>& GetPostedForms() const { return m_forms; }
  // Replies that no request has taken yet.
  std::size_t GetQueuedReplyCount() const { return m_replies.size(); }

 private:
  void Begin(RequestId nId, const HttpOutgoing& request) override;
  void Abort(RequestId nId) override;
  void Progress() override;

  std::vector<std::string> m_urls;
  std::vector<std::string> m_forms;
  std::deque<RequestId> m_waiting;  // asked and not yet answered, oldest first
  std::deque<HttpResult> m_replies;
};

}  // namespace engine
