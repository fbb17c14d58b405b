#pragma once

#include <array>
#include <cstdint>

#include "game/data/account/enums.h"
#include "game/data/contents.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class PlayContext;

// The income factor of the seasonal modes: their laps and their profit per
// second pay ten times the normal mode's.
struct GameModeProfit {
  static constexpr std::int64_t NORMAL = 1;
  static constexpr std::int64_t XMAS = 10;
  static constexpr std::int64_t SPRING = 10;
  static constexpr std::int64_t SUMMER = 10;
  static constexpr std::int64_t HALLOWEEN = 10;
};

// The factor of eMode: its GameModeProfit constant for the four seasonal
// modes, 1 for every other mode.
std::int64_t GetGameModeProfit(GAME_MODE eMode);
// nGold times the factor of eMode, stopping at the int64 limit.
std::int64_t ApplyGameModeProfit(std::int64_t nGold, GAME_MODE eMode);

// The cars out on the course and the profit per second they stand for.
class RaceTrack {
 public:
  explicit RaceTrack(PlayContext& context) : m_context(&context) {}

  // Scene start: a race car for every slot marked as on the track.
  void RefreshTrackCar();
  // The profit per second of the cars on the track, from the car table.
  void RefreshProfit();
  // The same every 0.2 s, from the account display step.
  void UpdateProfit(float fDeltaTime);
  // The race car of slot nIndex, or null.
  engine::GameObject* GetRaceCar(int nIndex) const;

  // A race car for the car in slot nIndex, from its "Cars/Car_NN" asset; the
  // slot's picture goes to half opacity. Null when the asset is missing.
  engine::GameObject* CreateRaceCar(int nIndex);
  // Takes slot nIndex's race car off the course.
  void DestroyRaceCar(int nIndex);

  // Sends the car parked in slot nIndex onto the track: the slot is marked,
  // counted among the cars racing and its race car starts. The caller has
  // checked that a track place is free, where that matters.
  void SendToTrack(int nIndex);

  // Whether turbo runs; the race cars ask it from time to time.
  bool IsTurbo() const { return m_bTurbo; }
  void SetTurbo(bool bTurbo) { m_bTurbo = bTurbo; }

  std::array<engine::GameObject*, Contents::MAX_PARKZONE> m_objRaceCar{};
  // The slots' car pictures (the parking lot's own), wired by the scene.
  std::array<engine::Sprite*, Contents::MAX_PARKZONE> m_sprParkingCar{};
  float m_fProfitRefreshTime = 0.0F;

 private:
  bool m_bTurbo = false;
  PlayContext* m_context;
};

}  // namespace game
