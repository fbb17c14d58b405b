/*
 * Shows a one-line notice on a band and takes it away after a time. BuildSceneObjects must run
 * first, since the other methods write to the label and band it wires. SetInstanceMessage shows
 * both and starts the clock; UpdateInstanceMessage adds up frame time and calls Hide when it runs
 * out. A failed save raises a notice through the event listener.
 */
#include "game/presentation/instance_message.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr int kSaveFailedText = 5001;
constexpr glm::vec3 kNoticeAt{0.0F, 120.0F, 0.0F};
constexpr float kBandAlpha = 0.85F;

}  // namespace

// The notice stands on a dark band of its own: it may come over any part of
// the course or the lot.
void InstanceMessage::BuildSceneObjects(engine::GameObject& uiRoot) {
  m_sprInstanceMsgBand = &AddSprite(uiRoot, "sprInstanceMsgBand", "popup_dim", kNoticeAt, {680.0F, 76.0F}, 99);
  m_sprInstanceMsgBand->SetAlpha(kBandAlpha);
  m_sprInstanceMsgBand->SetEnabled(false);
  m_lbInstanceMsg = &AddLabel(uiRoot, "lbInstanceMsg", kNoticeAt, {640.0F, 60.0F}, 32, 100);
  m_context->GetEvents().Listen([this](const PlayEventInfo& info) {
    if (info.eEvent == PlayEvent::e_SaveFailed) SetInstanceMessage(m_context->GetText(kSaveFailedText));
  });
}

void InstanceMessage::SetInstanceMessage(const std::string& strMsg) {
  m_fInstanceMsgTime = 0.0F;
  m_bInstanceMsg = true;
  m_lbInstanceMsg->SetEnabled(true);
  m_sprInstanceMsgBand->SetEnabled(true);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIMsgError, false);
  m_lbInstanceMsg->SetText(strMsg);
}

void InstanceMessage::UpdateInstanceMessage(float fDeltaTime) {
  if (!m_bInstanceMsg) return;
  m_fInstanceMsgTime += fDeltaTime;
  // Strictly greater: with frames of 0.5 s the sum is exactly 3.0 after six, so the notice stays,
  // and it goes on the seventh at 3.5.
  if (m_fInstanceMsgTime > 3.0F) {
    m_fInstanceMsgTime = 0.0F;
    m_bInstanceMsg = false;
    Hide();
  }
}

// Changes only the widgets; UpdateInstanceMessage clears the flag and the time itself before
// calling.
void InstanceMessage::Hide() {
  m_lbInstanceMsg->SetEnabled(false);
  m_lbInstanceMsg->SetText(std::string());
  m_sprInstanceMsgBand->SetEnabled(false);
}

}  // namespace game
