/*
 * Sends requests to the game server and turns its answers into state that the play scene polls. An
 * answer runs from the HTTP callback through WaitForRequest and ParketParsing, which store its id
 * and payload and raise m_bRecvMsg; the next Update dispatches it in UpdatePacket, which ends the
 * wait. Meanwhile UpdatePacketTime counts the wait that SendPacket started and raises m_bNoAnswer
 * when it runs out. There is one slot for an answer, so a second one parsed before the next frame
 * replaces the first.
 */
#include "game/online/php.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/data/data_manager.h"
#include "game/online/protocol.h"

namespace game {
namespace {

// A log line shows this much of an answer: enough to see what came, never a
// flood from a broken server.
constexpr std::size_t kLoggedAnswerBytes = 200;

// The endpoint of a URL, "readRankList.php": the log names no query.
std::string Endpoint(const std::string& url) {
  // The query is cut off first, since a '/' inside it would mislead rfind. Without any '/', rfind
  // gives npos and npos + 1 wraps to 0, which keeps the whole path.
  const std::string path = url.substr(0, url.find('?'));
  return path.substr(path.rfind('/') + 1);
}

// An answer as one log line: control bytes escaped, so that a server cannot
// write lines of its own into the log, and cut short.
std::string Printable(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < kLoggedAnswerBytes; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unescaped, so UTF-8 text stays readable, while a line feed becomes
    // the four characters \x0A. The limit counts bytes read, so the shown text can grow longer
    // than 200.
    if (byte >= 0x20U && byte != 0x7FU) {
      shown.push_back(text[i]);
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    shown += escaped;
  }
  if (text.size() > kLoggedAnswerBytes) shown += "...";
  return shown;
}

std::string EncodeForm(const std::map<std::string, std::string>& post) {
  std::string form;
  for (const auto& [key, value] : post) {
    if (!form.empty()) form.push_back('&');
    form += PercentEncode(key) + "=" + PercentEncode(value);
  }
  return form;
}

}  // namespace

PHP& PHP::Instance(engine::Scene& scene) {
  // The constructor registers the new component with the scene's services, so the next call finds
  // it here instead of creating another.
  if (PHP* current = scene.GetServices().Find<PHP>()) return *current;
  return scene.CreateObject("PHP").AddComponent<PHP>();
}

PHP::PHP(engine::GameObject& owner) : Behaviour(owner) { GetScene().GetServices().Provide(*this); }

void PHP::OnDestroy() {
  m_requests.clear();  // their answers find nobody
  GetScene().GetServices().Withdraw(*this);
}

void PHP::Update() {
  // The timeout runs first so that an answer parsed just before the deadline frame wins:
  // UpdatePacket clears the m_bNoAnswer that this step may have raised.
  UpdatePacketTime(GetEngine().GetDeltaTime());
  UpdatePacket();
}

void PHP::SendPacket(const std::string& strRequest, bool bLog) {
  m_fSendTime = 0.0F;
  m_bNoAnswer = false;
  m_bPacketSend = !bLog;
  GET(DataManager::Of(GetEngine()).GetServerURL() + Protocol::BASE_PATH + strRequest);
}

void PHP::GET(const std::string& url) {
  Await(url, GetEngine().GetHttp().Get(
                 url, [this, url](const engine::HttpResult& result) { WaitForRequest(Endpoint(url), result); }));
}

void PHP::POST(const std::string& url, const std::map<std::string, std::string>& post) {
  Await(url, GetEngine().GetHttp().Post(url, EncodeForm(post), [this, url](const engine::HttpResult& result) {
    WaitForRequest(Endpoint(url), result);
  }));
}

void PHP::Await(const std::string& url, engine::HttpRequest request) {
  // Holds on finished requests are swept out here, when the next request starts, so the list does
  // not grow with every request.
  std::erase_if(m_requests, [](const engine::HttpRequest& held) { return !held.IsPending(); });
  m_requests.push_back(std::move(request));
  engine::Log("server: asked " + Endpoint(url));
}

void PHP::WaitForRequest(const std::string& strEndpoint, const engine::HttpResult& result) {
  if (!result.IsSuccess()) {
    // A failure leaves m_bPacketSend set, so an awaited request that fails reaches the player
    // through the timeout.
    engine::Log("server: " + strEndpoint + " failed: " + Printable(result.GetError()));
    return;
  }
  engine::Log("server: " + strEndpoint + " answered: " + Printable(result.GetText()));
  ParketParsing(result.GetText());
}

void PHP::ParketParsing(const std::string& strMsg) {
  std::optional<ServerAnswer> answer = ParseServerAnswer(strMsg);
  if (!answer) return;
  m_nMsgID = answer->nMsgID;
  m_strReqMsg = std::move(answer->strReqMsg);
  m_bRecvMsg = true;
}

void PHP::UpdatePacketTime(float fDeltaTime) {
  if (!m_bPacketSend) return;
  m_fSendTime += fDeltaTime;
  if (m_fSendTime > ANSWER_TIMEOUT) {
    m_bPacketSend = false;
    m_bNoAnswer = true;
    m_fSendTime = 0.0F;
  }
}

void PHP::UpdatePacket() {
  if (!m_bRecvMsg) return;
  m_bRecvMsg = false;
  m_bPacketSend = false;
  m_bNoAnswer = false;
  m_fSendTime = 0.0F;
  switch (m_nMsgID) {
    case Protocol::RECV_RANK_ACK:
      // The new rows replace the old ones whole, so a payload that cannot be read empties the list
      // and still counts as complete.
      m_RankList = ParseRankRows(m_strReqMsg);
      m_bRecvComplete = true;
      break;
    case Protocol::RECV_REGISTRATION_ACK:
    case Protocol::RECV_REGISTRATION_NAK:
      m_bRecvComplete = true;
      break;
    // An unknown id has ended the wait above but raises no completion flag.
    default:
      break;
  }
}

bool PHP::TakeRecvComplete() { return std::exchange(m_bRecvComplete, false); }

bool PHP::TakeNoAnswer() { return std::exchange(m_bNoAnswer, false); }

}  // namespace game
