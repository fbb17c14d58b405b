#pragma once

#include <optional>

#include "game/economy/helicopter_manager.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Adverts;
class DropBoxes;
class Levels;
class Merging;
class Payments;
class PlayContext;

// The helicopter bonus: once the player has reached car level 4, a
// helicopter comes over the play screen every 50 to 80 s of undisturbed play
// and wanders about for up to 30 s. A tap on it opens its bonus panel: four
// special drop boxes for 3 gems or for a watched advert. It keeps out of the
// way, neither coming nor showing while a panel that covers the board is
// open (its own, level-up, merge, store, turbo, quests, rank list) or the
// race is watched through another camera. Closing the panel without taking
// the bonus forfeits it; the tapped helicopter is gone either way.
class Helicopter {
 public:
  static constexpr int kBonusGems = 3;
  static constexpr int kBonusBoxes = 4;
  static constexpr int kFirstLevel = 4;  // the highest car level it needs

  // The advert's pay goes through adverts, which the helicopter hands its
  // grant to.
  Helicopter(PlayContext& context, Levels& levels, Merging& merging, Payments& payments, DropBoxes& dropBoxes,
             Adverts& adverts);
  // The helicopter's button with its picture, shadow and rotor over the
  // board, and the bonus panel above it.
  void BuildSceneObjects(engine::GameObject& uiRoot);
  // Scene start: the panel hidden, no helicopter out, a first way-point.
  void InitHelicopter();

  // Frame step: whether it shows, whether one comes, its lifetime, its flight.
  void UpdateHelicopter(float fDeltaTime);

  // A tap on the helicopter while it is shown and nothing holds it back.
  void OnPressHelicopter();
  // The bonus for 3 gems, while the panel is open; a refused payment changes
  // nothing.
  void OnPressHelicopterBonus();
  // The bonus for an advert, while the panel is open: paid when the video has
  // been watched, once, and only if the panel has not been paid meanwhile.
  void OnPressFreeHelicopterBonus();
  void OnPressHelicopterClose();

  [[nodiscard]] bool IsActiveHelicopter() const;
  // A panel that covers the board is open, or a race view is on.
  [[nodiscard]] bool IsBlocked() const;
  // The player has reached the car level it needs.
  [[nodiscard]] bool IsUnlocked() const;
  [[nodiscard]] const HelicopterManager& GetManager() const { return *m_manager; }

 private:
  void TakeBonus();

  std::optional<HelicopterManager> m_manager;  // made with the scene objects it flies
  engine::GameObject* m_objHelicopter = nullptr;  // the bonus panel

  PlayContext* m_context;
  Levels* m_levels;
  Merging* m_merging;
  Payments* m_payments;
  DropBoxes* m_dropBoxes;
  Adverts* m_adverts;
};

}  // namespace game
