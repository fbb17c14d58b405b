#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {
class AudioVoice;
class GameObject;
}  // namespace engine

namespace game {

class DataManager;
class GoalProfitManager;
class PlayContext;
class RaceTrack;

// The course that race cars drive, in world units (y up) and course units
// (20 world units each). A car starts on the left straight heading +z, turns
// right through four corners of 3 course units each and is back at the start
// after 34.4 course units. The snaps of the frame step keep it on these lines.
struct RaceCourseLayout {
  static constexpr float WORLD_PER_COURSE_UNIT = 20.0F;
  static constexpr float LAP = 34.4F;
  static constexpr float LEFT_X = -80.5F;    // start straight and the one before it
  static constexpr float TOP_Z = 116.0F;     // after the first corner
  static constexpr float RIGHT_X = 81.0F;    // after the second corner
  static constexpr float BOTTOM_Z = -98.0F;  // after the third corner
  static constexpr float START_Z = -20.0F;   // where a lap begins
  static constexpr float TURN_DEGREES_PER_UNIT = 30.0F;
  // A race car's stored pose: the lap-end pose, at the course's ground height.
  static constexpr glm::vec3 START_POSITION{LEFT_X, 0.0F, START_Z};
};

// The race car behaviour on every "Cars/Car_NN" asset: drives laps of the
// course segment by segment, draws its skid and engine sounds once a lap,
// and pays its lap income when it enters the goal volume "Cube_Goal". It
// finds the play scene's context and race track through the scene; where the
// scene offers none (the title's backdrop) it only drives.
class CarManager : public engine::Behaviour {
 public:
  static constexpr float DEFAULT_SPEED = 1.5F;
  static constexpr float TURBO_SPEED = 2.0F;

  CarManager(engine::GameObject& owner, int nID) : Behaviour(owner), m_nID(nID) {}

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;

  // The turbo step switches the flame of every race car with these.
  void SetTurboEffect(bool bEnable);
  bool IsTurboEffect() const { return m_bTurboEffect; }
  void SetSpeed(float fSpeed) { m_fSpeed = fSpeed; }
  void SetTurbo(bool bOn) { m_fDefaultSpeed = bOn ? TURBO_SPEED : DEFAULT_SPEED; }

  int GetID() const { return m_nID; }
  // The car's record in the active ledger's cars, or -1.
  int GetCarIndex() const { return m_nIndex; }
  // Course units into the lap; it falls back at every lap's start.
  float GetMoveTime() const { return m_fMoveTime; }
  float GetDefaultSpeed() const { return m_fDefaultSpeed; }
  // The flame child, or null where the scene is no play scene.
  const engine::GameObject* GetTurboFlame() const { return m_objTurboEffect; }

 private:
  int m_nID;  // 1000 + car level, set by the asset
  int m_nLevel = 1;
  float m_fSpeed = 1.0F;
  float m_fDefaultSpeed = DEFAULT_SPEED;
  float m_fMoveTime = 0.0F;  // course units into the lap
  // The car's record in the active ledger's cars, or -1 when the ledger has
  // none for this id: such a car pays nothing at the goal rather than the
  // first car's income.
  int m_nIndex = -1;
  float m_bTurboTimeCheck = 0.0F;                   // seconds, despite the name
  bool m_bGoal = false;                             // this lap's start bookkeeping is done
  engine::GameObject* m_objEffect = nullptr;        // "Effect/CoinDrop"
  engine::GameObject* m_objEffectProfit = nullptr;  // "UI/objGoalProfit"
  GoalProfitManager* m_ProfitMarker = nullptr;      // its behaviour, found once
  engine::GameObject* m_objTurboEffect = nullptr;   // the "TurboFlame" child
  bool m_bTurboEffect = false;
  engine::GameObject* m_objUIRoot = nullptr;
  engine::AudioVoice* m_AudioGoal = nullptr;
  PlayContext* m_context = nullptr;        // null where the scene is no play scene
  const RaceTrack* m_raceTrack = nullptr;  // likewise
  std::array<bool, 4> m_bCorner{};         // this lap's skid draw of each corner is done
  std::array<bool, 2> m_bRun{};            // this lap's engine draw of each long straight is done
  // A corner's turn of one frame, kept while the frame time and speed stay
  // the same, as its sine and cosine would be found again every frame.
  float m_fTurnDegrees = 0.0F;
  glm::quat m_qTurn{1.0F, 0.0F, 0.0F, 0.0F};

  void FindCarRecord();
  void CreateEffects();
  void CheckTurbo(float fDeltaTime);
  void Move(float fDeltaTime);
  void Turn(float fDeltaTime);
  void PlaySounds();
  void PayLap();
};

}  // namespace game
