/*
 * Moves a race car by the distance it has driven, not by steering towards points: one running
 * count in course units selects the segment, and the segment decides between turning and being set
 * on a line. Each frame refreshes the turbo speed, then moves, then draws sounds, and that order
 * matters because moving clears the flags that the sound draws read. Payment stands apart from the
 * count: the goal volume's trigger starts it, and it shows and credits one and the same amount.
 */
#include "game/play/car_manager.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/play/goal_profit_manager.h"
#include "game/play/money_counter.h"
#include "game/play/race_track.h"
#include "game/presentation/sound_manager.h"

namespace game {
namespace {

constexpr float kTurboCheckPeriod = 0.5F;
// Of 100 draws: a skid on at most 6, an engine sound on at most 9.
constexpr int kSkidChance = 6;
constexpr int kRunChance = 9;
constexpr int kSkidSounds = 3;
constexpr int kRunSounds = 2;

// Where each segment of the lap ends, in course units.
constexpr float kFirstCornerFrom = 4.9F;
// Each corner spans 3 units, here 7.9 - 4.9, which at 30 degrees a unit makes 90 degrees. Its arc
// of 60 world units has a radius of about 38.2, so a car that turns in at z = -20 + 4.9 * 20 = 78
// comes out near z = 116, the layout's TOP_Z. A change to one limit must keep this sum right for
// the whole course.
constexpr float kTopStraightFrom = 7.9F;
constexpr float kSecondCornerFrom = 12.2F;
constexpr float kRightStraightFrom = 15.2F;
constexpr float kThirdCornerFrom = 22.1F;
constexpr float kBottomStraightFrom = 25.1F;
constexpr float kFourthCornerFrom = 29.4F;
constexpr float kLastStraightFrom = 32.4F;

constexpr glm::vec3 kUp{0.0F, 1.0F, 0.0F};
constexpr glm::vec3 kForward{0.0F, 0.0F, 1.0F};

// A positive angle about +y swings +z towards +x, which is the right turn of the course: 90
// degrees heads along +x.
glm::quat Heading(float fDegrees) { return glm::angleAxis(glm::radians(fDegrees), kUp); }

// The headings of the straights, found once: a car on a straight is set to
// one every frame.
const glm::quat kLeftStraightHeading = Heading(0.0F);
const glm::quat kTopStraightHeading = Heading(90.0F);
const glm::quat kRightStraightHeading = Heading(180.0F);
const glm::quat kBottomStraightHeading = Heading(270.0F);

// The chance itself still counts as a hit: with kSkidChance the draws 0 to 6 succeed.
bool Draw(engine::Random& random, int nChance) { return random.Range(0, 100) <= nChance; }

}  // namespace

void CarManager::Start() {
  m_objUIRoot = GetScene().Find("UI Root");
  m_context = GetScene().GetServices().Find<PlayContext>();
  m_raceTrack = GetScene().GetServices().Find<RaceTrack>();
  if (m_context != nullptr) {
    // Looked up in a play scene only; elsewhere the pointer stays null and SetTurboEffect does
    // nothing.
    m_objTurboEffect = GetGameObject().Find("TurboFlame");
    if (m_objTurboEffect != nullptr) m_objTurboEffect->SetActive(false);
  }
  const CarData& cars = DataManager::Of(GetEngine()).GetCarData();
  m_nLevel = cars.GetLevel(m_nID);
  // Replaces whatever SetSpeed gave before Start.
  m_fSpeed = cars.GetSpeed(m_nID);
  FindCarRecord();
  // Needs m_objUIRoot from above, as the profit marker is built under it.
  CreateEffects();
  m_AudioGoal = GetGameObject().GetComponent<engine::AudioVoice>();
  if (m_AudioGoal != nullptr) m_AudioGoal->Settings().clip = SoundManager::Instance(GetScene()).GetGoalClip();
}

// Runs once, from Start. Only the index is kept, and PayLap reads the profit through it at each
// goal, so a changed profit counts from the next goal on.
void CarManager::FindCarRecord() {
  // Read around the accessors: a damaged file may leave records out, and a
  // missing record only means this car has no income of its own.
  const auto& records = ActiveLedger(DataManager::Of(GetEngine()).GetAccount()).m_Cars;
  if (!records) return;
  const std::size_t count = std::min<std::size_t>(records->size(), Contents::MAX_CAR);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& record = (*records)[i];
    if (record && record->GetID() == m_nID) m_nIndex = static_cast<int>(i);  // the last match
  }
}

// Builds the coin effect and the profit marker ahead of the first goal, so that PayLap only has to
// switch them on. A missing asset leaves its pointer null, which PayLap checks.
void CarManager::CreateEffects() {
  const engine::Resources& resources = GetEngine().GetResources();
  m_objEffect = resources.Instantiate("Effect/CoinDrop", GetScene());
  if (m_objEffect != nullptr) m_objEffect->SetActive(false);
  m_objEffectProfit = resources.Instantiate("UI/objGoalProfit", GetScene(), m_objUIRoot);
  if (m_objEffectProfit == nullptr) return;
  m_ProfitMarker = m_objEffectProfit->GetComponent<GoalProfitManager>();
  if (m_ProfitMarker == nullptr) return;
  m_ProfitMarker->SetCar(GetGameObject());
  // The marker switches the effect off when its show ends and destroys it once the car is gone.
  m_ProfitMarker->SetCoin(m_objEffect);
}

void CarManager::Update() {
  const float deltaTime = GetEngine().GetDeltaTime();
  CheckTurbo(deltaTime);
  Move(deltaTime);
  PlaySounds();
}

// Asks the track about twice a second and sets the base speed from the answer, so a SetTurbo from
// elsewhere holds only until the next check. Without a track the speed stays as it is.
void CarManager::CheckTurbo(float fDeltaTime) {
  m_bTurboTimeCheck += fDeltaTime;
  if (m_bTurboTimeCheck <= kTurboCheckPeriod) return;
  m_bTurboTimeCheck = 0.0F;
  if (m_raceTrack != nullptr) SetTurbo(m_raceTrack->IsTurbo());
}

// Turns by the distance driven, not by time, so a faster car takes the same curve: 0.02 s at 1.5 *
// 1.0 is 0.03 units, hence 0.9 degrees.
void CarManager::Turn(float fDeltaTime) {
  engine::Transform& transform = GetGameObject().GetTransform();
  const float degrees = fDeltaTime * m_fDefaultSpeed * m_fSpeed * RaceCourseLayout::TURN_DEGREES_PER_UNIT;
  // An exact comparison is enough here: a tiny difference merely costs a new quaternion.
  if (degrees != m_fTurnDegrees) {
    m_fTurnDegrees = degrees;
    m_qTurn = Heading(degrees);
  }
  // Repeated products drift away from unit length, which would also stretch the step that Move
  // derives from this rotation.
  transform.localRotation = glm::normalize(transform.localRotation * m_qTurn);
}

void CarManager::Move(float fDeltaTime) {
  using Layout = RaceCourseLayout;
  const float k = m_fDefaultSpeed * m_fSpeed;
  engine::Transform& transform = GetGameObject().GetTransform();
  glm::vec3& position = transform.localPosition;
  // The step follows the heading of the frame before; the branches below then correct position and
  // heading for the new distance.
  position += transform.localRotation * kForward * (fDeltaTime * Layout::WORLD_PER_COURSE_UNIT * k);
  m_fMoveTime += fDeltaTime * k;

  // The limits are tested from the lap's end backwards, so the first one passed names the segment.
  // Below 4.9 none matches and the car runs straight on with the heading it has. The distance
  // beyond the lap is dropped, 34.41 becoming 0, because the car is also put exactly on the start
  // point.
  if (m_fMoveTime >= Layout::LAP) {
    m_fMoveTime = 0.0F;
    position = {Layout::LEFT_X, position.y, Layout::START_Z};
    transform.localRotation = kLeftStraightHeading;
    m_bGoal = false;
  } else if (m_fMoveTime > kLastStraightFrom) {
    // A straight fixes the coordinate across it and the heading, which removes the error that the
    // frame steps of the corner left; the coordinate along it runs free until the lap's end.
    position.x = Layout::LEFT_X;
    transform.localRotation = kLeftStraightHeading;
    m_bRun[1] = true;
  } else if (m_fMoveTime > kFourthCornerFrom) {
    Turn(fDeltaTime);
    m_bCorner[3] = true;
  } else if (m_fMoveTime > kBottomStraightFrom) {
    position.z = Layout::BOTTOM_Z;
    transform.localRotation = kBottomStraightHeading;
  } else if (m_fMoveTime > kThirdCornerFrom) {
    Turn(fDeltaTime);
    m_bCorner[2] = true;
  } else if (m_fMoveTime > kRightStraightFrom) {
    position.x = Layout::RIGHT_X;
    transform.localRotation = kRightStraightHeading;
    m_bRun[0] = true;
  } else if (m_fMoveTime > kSecondCornerFrom) {
    Turn(fDeltaTime);
    m_bCorner[1] = true;
  } else if (m_fMoveTime > kTopStraightFrom) {
    position.z = Layout::TOP_Z;
    transform.localRotation = kTopStraightHeading;
  } else if (m_fMoveTime > kFirstCornerFrom) {
    Turn(fDeltaTime);
    m_bCorner[0] = true;
  }

  // A new lap (and the car's first frame): its sound draws are still to come.
  if (!m_bGoal && m_fMoveTime >= 0.0F) {
    // m_bGoal falls only at the lap's end, so the flags are cleared once a lap.
    m_bGoal = true;
    m_bCorner.fill(false);
    m_bRun.fill(false);
  }
}

// Move clears the flags just before this runs, so all six draws of a lap fall in the frame that
// starts it. Each flag is set whether or not its draw made a sound, which keeps later frames from
// drawing again.
void CarManager::PlaySounds() {
  engine::Random& random = GetEngine().GetRandom();
  for (bool& done : m_bCorner) {
    if (done) continue;
    if (Draw(random, kSkidChance)) SoundManager::Instance(GetScene()).PlaySkidSound(random.Range(0, kSkidSounds));
    done = true;
  }
  for (bool& done : m_bRun) {
    if (done) continue;
    if (Draw(random, kRunChance)) SoundManager::Instance(GetScene()).PlayRunSound(random.Range(0, kRunSounds));
    done = true;
  }
}

// The goal is known by its object name alone, so renaming that object would stop all lap income.
void CarManager::OnTriggerEnter(engine::GameObject& other) {
  if (other.GetName() != "Cube_Goal") return;
  if (m_context == nullptr) return;
  PayLap();
}

void CarManager::PayLap() {
  if (m_objEffect != nullptr) m_objEffect->SetActive(true);
  const Account& account = m_context->GetAccount();
  // Index -1 must not reach GetCar; such a car enters the sum with 0.
  const std::int64_t perLap = m_nIndex >= 0 ? ActiveLedger(account).GetCar(m_nIndex).GetProfit() : 0;
  const std::int64_t amount = ApplyGameModeProfit(perLap, account.m_eGAME_MODE);
  if (m_ProfitMarker != nullptr) {
    // The fourth column of the world matrix is the car's translation.
    const glm::vec3 at(GetGameObject().WorldMatrix()[3]);
    // If the car has no point on the interface, the marker shows at the interface origin and the
    // income is still paid.
    m_ProfitMarker->SetProfit(amount, GoalProfitManager::InterfacePointOf(GetScene(), at).value_or(glm::vec2(0.0F)));
  }
  if (m_AudioGoal != nullptr) m_AudioGoal->Play();
  m_context->GetMoney().Credit(amount);
}

// Switches the flame only; the speed belongs to SetTurbo. Without a flame the state stays false.
void CarManager::SetTurboEffect(bool bEnable) {
  if (m_objTurboEffect == nullptr) return;
  m_objTurboEffect->SetActive(bEnable);
  m_bTurboEffect = bEnable;
}

}  // namespace game
