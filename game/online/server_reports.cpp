/*
 * Turns two kinds of play event, a watched advert and a watched interstitial, into packets for the
 * game server and ignores the rest.
 */
#include "game/online/server_reports.h"

#include "game/context/play_context.h"
#include "game/data/data_manager.h"
#include "game/online/php.h"
#include "game/online/protocol.h"

namespace game {

ServerReports::ServerReports(PlayContext& context) : m_context(&context) {
  // The listener captures this object's address, so it must stay in place while events can reach
  // it.
  context.GetEvents().Listen([this](const PlayEventInfo& info) { Hear(info); });
}

void ServerReports::Hear(const PlayEventInfo& info) const {
  const std::string& strID = m_context->GetRegistry().GetIdentifier();
  if (info.eEvent == PlayEvent::e_AdvertWatched) {
    PHP::Instance(m_context->GetScene()).SendPacket(AdvertRequest(strID, info.nValue), true);
  } else if (info.eEvent == PlayEvent::e_InterstitialWatched) {
    PHP::Instance(m_context->GetScene()).SendPacket(InterstitialRequest(strID), true);
  }
}

}  // namespace game
