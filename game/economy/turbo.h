#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class Adverts;
class Payments;
class PlayContext;
class RaceTrack;
class TurboEffect;

// The "mm:ss" of a bank of fSeconds, truncated to whole seconds: 65.7 s reads
// "01:05". Written into `text`, which holds the five characters and an end.
void FormatTurboTime(float fSeconds, char (&text)[6]);

// Turbo: a bank of boost time in the active ledger, at most an hour, filled
// five minutes at a time for gems or for an advert. While it holds time it
// drains with the frames of play, every car on the track drives faster with
// its flame burning, and the profit label shows the income doubled. The
// race track carries the running flag to its cars; this part decides it
// from the bank every frame, so a scene start or a mode change needs nothing
// more than the bank.
class Turbo {
 public:
  static constexpr std::int64_t kRunningProfitFactor = 2;
  static constexpr int kTurboGems = 3;
  static constexpr float kTurboStep = 300.0F;  // seconds a fill adds
  static constexpr int kTurboMessageText = 1006;

  // The advert fill pays through adverts, which turbo hands its grant to.
  Turbo(PlayContext& context, Payments& payments, RaceTrack& raceTrack, Adverts& adverts);

  // The turbo button on the bottom bar, the panel, and the fill
  // celebration over the parking lot ("objParkingZone" under the root).
  void BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& bottomBar);
  // Scene start: the panel and the celebration hidden.
  void InitTurbo();

  // Frame step: drains the bank by the frame time and derives from it the
  // running flag, the shown-profit factor, the labels, the gauge and the
  // flames. Nothing drains while the application is paused.
  void UpdateTurbo(float fDeltaTime);
  void OnApplicationPause(bool bPause) { m_bPaused = bPause; }

  void OnPressTurboBoost();
  // Five minutes for 3 gems; a refused payment changes nothing. Gems paid at
  // a full bank buy nothing more and are not refunded.
  void OnPressAddTurbo();
  // Asks for a rewarded video; its reward is AddTurboTime. Without a video
  // ready the player is told so and nothing is granted.
  void OnPressAddFreeTurbo();
  void OnPressTurboClose();
  // The advert's reward: five minutes more, capped at the hour, with the
  // celebration, and the panel closed.
  void AddTurboTime();

  [[nodiscard]] bool IsTurbo() const { return m_bTurbo; }
  [[nodiscard]] bool IsActiveTurbo() const;
  // The factor of the shown profit: 2 while turbo runs, 1 otherwise.
  [[nodiscard]] std::int64_t GetProfitFactor() const { return m_nTurboProfit; }
  // Seconds left in the active ledger's bank.
  [[nodiscard]] float GetTurboTime() const;

 private:
  void SetTurbo(bool bTurbo);
  void ShowTime(const char* strTime);
  void FillBank();
  void Celebrate();

  bool m_bTurbo = false;
  std::int64_t m_nTurboProfit = 1;
  bool m_bPaused = false;
  engine::GameObject* m_objTurbo = nullptr;
  engine::Sprite* m_sprTurboGauge = nullptr;
  engine::Label* m_lbTurboTime = nullptr;
  engine::Label* m_lbTurboButtonTime = nullptr;
  std::string m_strTurboCaption;  // looked up once: the empty bank writes it every frame
  engine::Label* m_lbTurboMessage = nullptr;
  engine::GameObject* m_objTurboON = nullptr;
  TurboEffect* m_TurboEffect = nullptr;

  PlayContext* m_context;
  Payments* m_payments;
  RaceTrack* m_raceTrack;
  Adverts* m_adverts;
};

}  // namespace game
