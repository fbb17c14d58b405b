#include "game/presentation/instance_message.h"

#include "engine/ui/label.h"
#include "game/context/play_context.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr int kSaveFailedText = 5001;

}  // namespace

void InstanceMessage::BuildSceneObjects(engine::GameObject& uiRoot) {
  m_lbInstanceMsg = &AddLabel(uiRoot, "lbInstanceMsg", {0.0F, 120.0F, 0.0F}, {640.0F, 60.0F}, 32, 100);
  m_context->GetEvents().Listen([this](const PlayEventInfo& info) {
    if (info.eEvent == PlayEvent::e_SaveFailed) SetInstanceMessage(m_context->GetText(kSaveFailedText));
  });
}

void InstanceMessage::SetInstanceMessage(const std::string& strMsg) {
  m_fInstanceMsgTime = 0.0F;
  m_bInstanceMsg = true;
  m_lbInstanceMsg->SetEnabled(true);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIMsgError, false);
  m_lbInstanceMsg->SetText(strMsg);
}

void InstanceMessage::UpdateInstanceMessage(float fDeltaTime) {
  if (!m_bInstanceMsg) return;
  m_fInstanceMsgTime += fDeltaTime;
  if (m_fInstanceMsgTime > 3.0F) {
    m_fInstanceMsgTime = 0.0F;
    m_bInstanceMsg = false;
    Hide();
  }
}

void InstanceMessage::Hide() {
  m_lbInstanceMsg->SetEnabled(false);
  m_lbInstanceMsg->SetText(std::string());
}

}  // namespace game
