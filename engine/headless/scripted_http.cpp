#include "engine/headless/scripted_http.h"

namespace engine {

void ScriptedHttp::Begin(RequestId nId, const HttpOutgoing& request) {
  m_urls.push_back(request.url);
  if (request.form) m_forms.push_back(*request.form);
  m_waiting.push_back(nId);
}

// A cancelled request leaves the line, so the replies go to those still asking.
void ScriptedHttp::Abort(RequestId nId) { std::erase(m_waiting, nId); }

void ScriptedHttp::Progress() {
  while (!m_waiting.empty() && !m_replies.empty()) {
    Finish(m_waiting.front(), std::move(m_replies.front()));
    m_waiting.pop_front();
    m_replies.pop_front();
  }
}

}  // namespace engine
