#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/http/http.h"
#include "engine/scene/component.h"
#include "game/online/protocol.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// The game server client, one per scene, made on first use on an object
// named "PHP" and gone with its scene (a request in flight then is dropped).
// It tracks a single awaited answer and a single last answer: an answer
// completes between frames and is parsed at once, the client's frame step
// dispatches it (the rank rows it keeps, flags for the play scene's network
// step), and an awaited answer that takes longer than 30 s raises
// "no answer" once.
//
// Diagnostics go to the log only and name the endpoint, never the query,
// which carries the device identifier.
class PHP : public engine::Behaviour {
 public:
  static constexpr float ANSWER_TIMEOUT = 30.0F;

  static PHP& Instance(engine::Scene& scene);

  explicit PHP(engine::GameObject& owner);
  void Update() override;
  void OnDestroy() override;

  // Every request of the game goes through here. `strRequest` is the path
  // and query after the base path (RankRequest and its kin). A report
  // (bLog true) awaits nothing and so stops the timeout of any answer that
  // was awaited; otherwise the timeout starts anew.
  void SendPacket(const std::string& strRequest, bool bLog);
  // Starts a GET of the whole URL and the wait for its answer; returns at once.
  void GET(const std::string& url);
  // The same as a POST of a form with one field per entry.
  void POST(const std::string& url, const std::map<std::string, std::string>& post);
  // Reads an answer text into the message id and payload, for dispatch in
  // the next frame step; a text whose id is not a decimal number is dropped.
  void ParketParsing(const std::string& strMsg);

  // The frame step: the timeout, then the dispatch of a parsed answer.
  void UpdatePacketTime(float fDeltaTime);
  void UpdatePacket();

  int GetMsgID() const { return m_nMsgID; }
  // The rows of the last rank answer: the player's own first, then the
  // leaders; empty until one arrives.
  const std::vector<RankListInfo>& GetRankRows() const { return m_RankList; }
  const std::string& GetReqMsg() const { return m_strReqMsg; }
  // An answer is awaited and the timeout runs.
  bool IsPacketSend() const { return m_bPacketSend; }
  // The flags for the network step, cleared as they are read.
  [[nodiscard]] bool TakeRecvComplete();
  [[nodiscard]] bool TakeNoAnswer();

 private:
  void Await(const std::string& url, engine::HttpRequest request);
  void WaitForRequest(const std::string& strEndpoint, const engine::HttpResult& result);

  std::vector<engine::HttpRequest> m_requests;  // the holds on those in flight
  bool m_bRecvMsg = false;
  bool m_bRecvComplete = false;
  int m_nMsgID = 0;
  std::string m_strReqMsg;
  std::vector<RankListInfo> m_RankList;
  float m_fSendTime = 0.0F;
  bool m_bPacketSend = false;
  bool m_bNoAnswer = false;
};

}  // namespace game
