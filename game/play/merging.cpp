/*
 * Turns two equal cars on the board into the next model and runs the event panel for a record one.
 * Merge changes both parking zones in the ledger first, then starts the target slot's
 * MergeManager, and only for a new highest level also the panel and the car's store entry. From
 * there UpdateMergeEvent, called once per frame, takes the panel's copies through shake and slide
 * until CompleteMergeEvent swaps them for the new car, and OnPressMergeClose ends the event.
 * BuildSceneObjects has to run before the first merge, because the pointers it fills are used
 * without a null check.
 */
#include "game/play/merging.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/value_bar.h"
#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"
#include "game/play/merge_manager.h"
#include "game/play/parking_position.h"
#include "game/presentation/caption_texts.h"
#include "game/presentation/car_stats.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/sparkle_burst.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// Keep this equal to the last entry of kShakeEdges: with a longer time the copies would hang still
// at their last tilt until the slide begins.
constexpr float kShakeTime = 1.0F;     // the copies shake this long, then slide
// From kMergeStartPos the slide takes 250 / 700, about 0.36 s, so the new car appears some 1.36 s
// after the event starts.
constexpr float kSlideSpeed = 700.0F;  // interface units per second
constexpr float kTilt = 10.0F;         // how high a shake lifts the copies
// The shake alternates every tenth of a second: down below the first edge, up
// below the second, and so on; past the last edge the tilt stays as it was.
constexpr std::array<float, 10> kShakeEdges{0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F, 0.7F, 0.8F, 0.9F, 1.0F};

// The panel's sparkles: the glow while the copies shake, the burst that
// uncovers the new car and the glow behind it.
constexpr float kStartGlowPeriod = 0.5F;
constexpr float kRevealLife = 0.9F;
constexpr float kCompleteGlowPeriod = 1.6F;

// The panel's layers count up from here: plate 0, glows +1, cars and texts +2, burst +3, title and
// close button +4. The burst must stay above the cars to cover the swap.
constexpr int kPanelDepth = 150;
constexpr int kCloseCaptionText = 1033;
constexpr glm::vec2 kLineSize{600.0F, 60.0F};
constexpr glm::vec3 kCarRow{0.0F, 80.0F, 0.0F};
constexpr float kBarX = 30.0F;
constexpr float kBarWidth = 300.0F;
constexpr float kSpeedRow = -130.0F;
constexpr float kCornerRow = -180.0F;

engine::ValueBar* AddBar(engine::GameObject& panel, const char* name, float fY) {
  engine::GameObject& object = panel.AddChild(name);
  object.SetLocalPosition({kBarX, fY, 0.0F});
  auto& bar = object.AddComponent<engine::ValueBar>();
  bar.SetSize({kBarWidth, 24.0F});
  bar.SetDepth(kPanelDepth + 2);
  return &bar;
}

// The caption left of a bar and its number right of it.
std::array<engine::Label*, 2> AddBarLabels(engine::GameObject& panel, const std::string& name, float fY) {
  // Half the bar's width leads to its edge: the caption sits at 30 - 150 - 80 = -200 and the
  // number at 30 + 150 + 45 = 225. With their widths of 150 and 80 both end 5 units from the bar.
  constexpr float kCaptionX = kBarX - 0.5F * kBarWidth - 80.0F;
  constexpr float kValueX = kBarX + 0.5F * kBarWidth + 45.0F;
  engine::Label& caption = AddLabel(panel, name, {kCaptionX, fY, 0.0F}, {150.0F, 40.0F}, 26, kPanelDepth + 2);
  caption.SetAlignment(engine::TextAlignment::Right);
  engine::Label& value = AddLabel(panel, name + "Value", {kValueX, fY, 0.0F}, {80.0F, 40.0F}, 26, kPanelDepth + 2);
  return {&caption, &value};
}

// Shows an effect from the start of its motion.
void ShowEffect(engine::GameObject& effect) {
  effect.SetActive(true);
  if (auto* sparkle = effect.GetComponent<SparkleBurst>()) sparkle->Restart();
}

// Returns the object rather than the sprite, because the panel switches its effects on and off as
// whole objects and ShowEffect looks for the SparkleBurst there.
engine::GameObject& WithSparkle(engine::Sprite& sprite, SparkleBurst::KIND eKind, float fLife) {
  sprite.GetGameObject().AddComponent<SparkleBurst>(eKind, fLife);
  return sprite.GetGameObject();
}

}  // namespace

void Merging::BuildSceneObjects(engine::GameObject& uiRoot,
                                const std::array<engine::Sprite*, Contents::MAX_PARKZONE>& slotPictures) {
  for (std::size_t i = 0; i < slotPictures.size(); ++i) {
    // Each picture must already hang under its slot object: the copies and the sparkle become its
    // siblings, so their positions are relative to the slot.
    engine::GameObject& slot = *slotPictures[i]->GetGameObject().GetParent();
    auto& merge = slot.AddComponent<MergeManager>(*m_context, static_cast<int>(i));
    std::array<engine::Sprite*, 2> copies{};
    for (std::size_t copy = 0; copy < copies.size(); ++copy) {
      copies[copy] = &AddSprite(slot, IndexedName("sprMergeCar", copy), "", {0.0F, 0.0F, 0.0F}, SlotGeometry::CAR_SIZE,
                                SlotGeometry::DEPTH + 2);
    }
    engine::Sprite& sparkle = AddSprite(slot, "objMergeEffect", "ef_merge_sparkle", {0.0F, 0.0F, 0.0F},
                                        SlotGeometry::SIZE, SlotGeometry::DEPTH + 3);
    merge.Wire(copies, *slotPictures[i], sparkle);
    // The same index serves as parking zone number and array position, which lets
    // StartSlotAnimation find the animation by the target slot's number.
    m_MergeManager[i] = &merge;
  }

  constexpr int depth = kPanelDepth;
  engine::GameObject& panel = AddPanel(uiRoot, "objMergeCar", "sprMergeBack", depth);
  m_objMergeCar = &panel;
  AddPanelPlate(panel, "sprMergeBG", {0.0F, 0.0F, 0.0F}, {640.0F, 740.0F}, depth);
  AddPanelTitle(panel, "lbMergeTitle", m_context->GetText(CaptionText::NEW_CAR_TITLE), 370.0F, depth + 4);
  m_objMergeStartEffect =
      &WithSparkle(AddSprite(panel, "objMergeStartEffect", "ef_merge_start", kCarRow, {600.0F, 300.0F}, depth + 1),
                   SparkleBurst::KIND::e_GLOW, kStartGlowPeriod);
  for (std::size_t copy = 0; copy < m_sprMergeCar.size(); ++copy) {
    m_sprMergeCar[copy] = &AddSprite(panel, IndexedName("sprMergeCar", copy), "", kCarRow, {260.0F, 160.0F}, depth + 2);
  }
  m_sprCompleteCar = &AddSprite(panel, "sprCompleteCar", "", kCarRow, {320.0F, 190.0F}, depth + 2);
  m_objMergeEffect = &WithSparkle(AddSprite(panel, "objMergeEffect", "ef_merge", kCarRow, {600.0F, 300.0F}, depth + 3),
                                  SparkleBurst::KIND::e_BURST, kRevealLife);
  m_objMergeCompleteEffect = &WithSparkle(
      AddSprite(panel, "objMergeCompleteEffect", "ef_merge_complete", kCarRow, {700.0F, 400.0F}, depth + 1),
      SparkleBurst::KIND::e_GLOW, kCompleteGlowPeriod);
  m_lbCompleteCarName = &AddLabel(panel, "lbCompleteCarName", {0.0F, -60.0F, 0.0F}, kLineSize, 40, depth + 2);
  m_sldMergeSpeed = AddBar(panel, "sldMergeSpeed", kSpeedRow);
  m_sldMergeCorner = AddBar(panel, "sldMergeCorner", kCornerRow);
  const auto speed = AddBarLabels(panel, "lbMergeSpeed", kSpeedRow);
  const auto corner = AddBarLabels(panel, "lbMergeCorner", kCornerRow);
  // SetMerge writes the numbers through positions 1 and 3, so this order is fixed; the captions at
  // 0 and 2 are set once, here.
  m_lbMergeStats = {speed[0], speed[1], corner[0], corner[1]};
  speed[0]->SetText(m_context->GetText(CaptionText::SPEED));
  corner[0]->SetText(m_context->GetText(CaptionText::CORNERING));
  m_btnMergeClose = &AddCloseButton(panel, "btnMergeClose", "lbMergeClose", {0.0F, -300.0F, 0.0F}, depth + 4,
                                    m_context->GetText(kCloseCaptionText), m_lbMergeClose);
  // The handler holds a pointer to this object, which must therefore stay in place for as long as
  // the button can be pressed.
  m_btnMergeClose->SetOnPress([this] { OnPressMergeClose(); });
}

bool Merging::Merge(int nSource, int nTarget) {
  if (!IsParkingSlot(nSource) || !IsParkingSlot(nTarget) || nSource == nTarget) return false;
  Ledger& ledger = m_context->GetLedger();
  ParkingZone& target = ledger.GetParkingZone(nTarget);
  ParkingZone& source = ledger.GetParkingZone(nSource);
  const int nID = source.GetID();
  // Equality alone is not enough: two slots that both hold id 0 would otherwise count as a pair.
  if (nID <= 0 || nID >= kLastCarID || target.GetID() != nID) return false;

  target.LevelUp();
  source.ClearZone();
  // A car id without a table row has level 0 and is never a record.
  const int level = m_context->GetRegistry().GetCarData().GetLevel(target.GetID());
  // Only a strictly higher level counts: with a maximum of 5, a merge that gives level 5 gets just
  // the slot's sparkle, one that gives 6 opens the panel.
  const bool record = level > ledger.GetMaxCarLevel();
  if (record) ledger.SetMaxCarLevel(level);
  StartSlotAnimation(nTarget, nID, record);

  m_context->GetEvents().Raise(PlayEvent::e_Merged, nTarget);
  // Saving last puts both zones, the new maximum and the opened store entry into the same save.
  // The experience is not in it yet; MergeManager grants that when the slot animation ends.
  m_context->SaveGameUnlessTutorial();
  return true;
}

// Expects a valid slot number, since the array access does not check it. The slot animation also
// runs beneath the panel, as it is what grants the experience; it gets the old id because the
// pair's model decides the amount.
void Merging::StartSlotAnimation(int nTarget, int nID, bool bRecord) {
  MergeManager& slot = *m_MergeManager[static_cast<std::size_t>(nTarget)];
  SoundManager& sound = m_context->GetSound();
  slot.SetMerge(nID, true);
  if (bRecord) {
    SetMerge(nID);
    SetUnLockStoreCarInfo(nID + 1);
    const InterfaceClips& clips = m_context->GetClips();
    sound.PlayAudioClip(clips.m_acSndLightning, false);
    sound.PlayAudioClip(clips.m_acSndMergeEvent, false);
  } else {
    slot.SetEffect(true);
    sound.PlayMergeSound();
  }
}

void Merging::SetMerge(int nID) {
  m_bFullScreenMergeEvent = true;
  m_fMergeDelayTime = 0.0F;
  m_fMergePos = kMergeStartPos;
  m_fMergeTiltPos = 0.0F;
  m_objMergeCar->SetActive(true);
  m_bActiveMerge = true;

  const CarData& cars = m_context->GetRegistry().GetCarData();
  const int newID = nID + 1;
  for (engine::Sprite* copy : m_sprMergeCar) {
    copy->SetSpriteName(cars.GetPictureName(nID));
    copy->SetEnabled(true);
  }
  m_sprCompleteCar->SetSpriteName(cars.GetPictureName(newID));
  // The name is the same in every language.
  m_lbCompleteCarName->SetText(cars.GetName(newID).value_or(std::string()));
  const CarStatScale scale(cars);
  m_sldMergeSpeed->SetValue(scale.SpeedFill(cars.GetSpeed(newID)));
  m_sldMergeCorner->SetValue(scale.CornerFill(cars.GetCorner(newID)));
  m_lbMergeStats[1]->SetText(StatText(cars.GetSpeed(newID)));
  m_lbMergeStats[3]->SetText(StatText(cars.GetCorner(newID)));
  // Needed for a restart as well: a result picture left enabled would make UpdateMergeEvent return
  // at once and the event would never move.
  ShowResult(false);
  ShowEffect(*m_objMergeStartEffect);
  m_objMergeEffect->SetActive(false);
  m_objMergeCompleteEffect->SetActive(false);
  PlaceCopies();
}

void Merging::UpdateMergeEvent(float fDeltaTime) {
  // The enabled result picture doubles as the mark that the animation is over; the event itself
  // stays on until the panel is closed.
  if (!m_bFullScreenMergeEvent || m_sprCompleteCar->IsEnabled()) return;
  m_fMergeDelayTime += fDeltaTime;
  if (m_fMergeDelayTime > kShakeTime) {
    m_fMergePos -= fDeltaTime * kSlideSpeed;
    // A step past 0 is caught here, before the copies are placed, so they never cross over.
    if (m_fMergePos < 0.0F) CompleteMergeEvent();
  }
  const bool bStill = m_context->GetRegistry().IsReducedMotion();
  // The first edge above the time decides: at 0.15 s that is 0.2, index 1, so the copies are up;
  // at 0.25 s it is 0.3, index 2, so they are down. The last tenth is an up one, and the slide
  // keeps that height.
  for (std::size_t edge = 0; edge < kShakeEdges.size(); ++edge) {
    if (m_fMergeDelayTime < kShakeEdges[edge]) {
      // With reduced motion the tilt keeps the 0 from SetMerge, while the waiting time and the
      // slide stay the same.
      if (bStill) break;
      m_fMergeTiltPos = edge % 2 == 0 ? 0.0F : kTilt;
      break;
    }
  }
  PlaceCopies();
}

void Merging::CompleteMergeEvent() {
  m_fMergeDelayTime = 0.0F;
  m_fMergePos = 0.0F;
  m_fMergeTiltPos = 0.0F;
  for (engine::Sprite* copy : m_sprMergeCar) copy->SetEnabled(false);
  ShowResult(true);
  m_objMergeStartEffect->SetActive(false);
  ShowEffect(*m_objMergeEffect);
  ShowEffect(*m_objMergeCompleteEffect);
}

// The new car with its name and bars, and the way out: hidden while the
// copies are still on their way.
void Merging::ShowResult(bool bShow) {
  m_sprCompleteCar->SetEnabled(bShow);
  m_lbCompleteCarName->SetEnabled(bShow);
  m_sldMergeSpeed->SetEnabled(bShow);
  m_sldMergeCorner->SetEnabled(bShow);
  for (engine::Label* label : m_lbMergeStats) label->SetEnabled(bShow);
  m_btnMergeClose->SetButtonEnabled(bShow);
  m_lbMergeClose->SetEnabled(bShow);
}

void Merging::PlaceCopies() {
  m_sprMergeCar[0]->GetGameObject().SetLocalPosition({m_fMergePos, m_fMergeTiltPos, 0.0F});
  m_sprMergeCar[1]->GetGameObject().SetLocalPosition({-m_fMergePos, m_fMergeTiltPos, 0.0F});
}

void Merging::OnPressMergeClose() {
  m_objMergeCar->SetActive(false);
  // Both flags fall before the event is raised, so a listener that asks already finds the merge
  // panel closed.
  m_bFullScreenMergeEvent = false;
  m_bActiveMerge = false;
  m_context->GetEvents().Raise(PlayEvent::e_MergePanelClosed);
}

// The car store reads the open flag afresh each time it is opened; while it
// is open it covers the board, so no merge happens under it.
void Merging::SetUnLockStoreCarInfo(int nID) {
  RecordArray<Cars>& cars = m_context->GetLedger().m_Cars;
  if (!cars) return;
  // Stops at the shorter of the record array and the car limit; entries without a record are
  // skipped, and an id that is not found changes nothing.
  const std::size_t count = std::min(cars->size(), static_cast<std::size_t>(Contents::MAX_CAR));
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<Cars>& car = (*cars)[i];
    if (car && car->GetID() == nID) car->SetOpen(true);
  }
}

}  // namespace game
