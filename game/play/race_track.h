#pragma once

#include <array>
#include <cstdint>

#include "game/data/account/enums.h"
#include "game/context/mode_rules.h"
#include "game/data/contents.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class CarManager;
class PlayContext;

// nGold times the income factor of eMode, stopping at the int64 limit.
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

  // The slots' car pictures (the parking lot's own), which a car on the
  // track dims.
  void SetSlotPictures(const std::array<engine::Sprite*, Contents::MAX_PARKZONE>& pictures) {
    m_sprParkingCar = pictures;
  }

  // Whether turbo runs; the race cars ask it from time to time.
  bool IsTurbo() const { return m_bTurbo; }
  void SetTurbo(bool bTurbo) { m_bTurbo = bTurbo; }
  // Switches the turbo flame of every race car that shows otherwise; a car
  // finds its flame when it starts, so one made this frame follows the next.
  void SetTurboEffect(bool bEnable);

 private:
  std::array<engine::GameObject*, Contents::MAX_PARKZONE> m_objRaceCar{};
  // Each race car's behaviour, found once when it is made: the turbo asks
  // every car's flame every frame.
  std::array<CarManager*, Contents::MAX_PARKZONE> m_RaceCarManager{};
  std::array<engine::Sprite*, Contents::MAX_PARKZONE> m_sprParkingCar{};
  float m_fProfitRefreshTime = 0.0F;

  bool m_bTurbo = false;
  PlayContext* m_context;
};

}  // namespace game
