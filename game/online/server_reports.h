#pragma once

namespace game {

class PlayContext;
struct PlayEventInfo;

// The reports the game server keeps of a play scene and nobody awaits the
// answer of: each rewarded advert watched, with its purpose, and each
// interstitial shown for a mode change. It hears the
// play events, so the parts that report need not know the server.
class ServerReports {
 public:
  explicit ServerReports(PlayContext& context);

 private:
  void Hear(const PlayEventInfo& info) const;

  PlayContext* m_context;
};

}  // namespace game
