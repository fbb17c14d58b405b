/*
 * Builds one reusable modal panel and reshapes it for each message. BuildSceneObjects wires the
 * widgets and must come before any other call. SetMessageBox is the common path for opening and
 * closing: it resets the optional parts, then turns on those the box type needs. A press on any
 * button goes through Hide back into SetMessageBox with bEnable false. The panel's active state
 * and its entry in the context's panels change together.
 */
#include "game/presentation/message_box.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// The background takes this depth, the plate and buttons one more, and the texts and icon two
// more, so each layer draws over the one it sits on.
constexpr int kPanelDepth = 200;
constexpr glm::vec2 kButtonSize{180.0F, 80.0F};

}  // namespace

void MessageBox::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::GameObject& panel = uiRoot.AddChild("objMessageBox");
  m_objMessageBox = &panel;
  AddSprite(panel, "sprBackground", "popup_bg", {0.0F, 0.0F, 0.0F}, {600.0F, 420.0F}, kPanelDepth);
  m_lbMessage = &AddLabel(panel, "lbMessage", {0.0F, 80.0F, 0.0F}, {540.0F, 180.0F}, 30, kPanelDepth + 2);
  m_sprMsgSecondBG =
      &AddSprite(panel, "sprMsgSecondBG", "popup_plate", {0.0F, -30.0F, 0.0F}, {320.0F, 70.0F}, kPanelDepth + 1);
  m_sprMsgIcon =
      &AddSprite(panel, "sprMsgIcon", "ingame_goldcoins", {-120.0F, -30.0F, 0.0F}, {60.0F, 60.0F}, kPanelDepth + 2);
  m_lbSecondMessage = &AddLabel(panel, "lbSecondMessage", {30.0F, -30.0F, 0.0F}, {240.0F, 60.0F}, 30, kPanelDepth + 2);
  // The last argument receives the button's caption label, which SetMessageBox fills on each call.
  m_ibMessageOK =
      &AddCaptionButton(panel, "ibMessageOK", "lbOK", {0.0F, -140.0F, 0.0F}, kButtonSize, kPanelDepth + 1, m_lbOK);
  m_ibMessageYes =
      &AddCaptionButton(panel, "btn_Yes", "lbYes", {-110.0F, -140.0F, 0.0F}, kButtonSize, kPanelDepth + 1, m_lbYes);
  m_ibMessageNo =
      &AddCaptionButton(panel, "btn_No", "lbNo", {110.0F, -140.0F, 0.0F}, kButtonSize, kPanelDepth + 1, m_lbNo);
  for (engine::Button* button : {m_ibMessageOK, m_ibMessageYes, m_ibMessageNo}) {
    // The handler holds this, so the MessageBox must stay at its address while the buttons can be
    // pressed.
    button->SetOnPress([this] { OnPressMessageBoxButton(); });
  }
}

void MessageBox::SetButtonsActive(bool bOK, bool bYes, bool bNo) {
  m_ibMessageOK->GetGameObject().SetActive(bOK);
  m_ibMessageYes->GetGameObject().SetActive(bYes);
  m_ibMessageNo->GetGameObject().SetActive(bNo);
}

void MessageBox::SetSecondLineEnabled(bool bEnabled) {
  m_sprMsgSecondBG->SetEnabled(bEnabled);
  m_sprMsgIcon->SetEnabled(bEnabled);
  m_lbSecondMessage->SetEnabled(bEnabled);
}

// Puts the box away without going through SetMessageBox, so no clip plays and the texts stay as
// they were.
void MessageBox::InitMessageBox() {
  m_objMessageBox->SetActive(false);
  m_context->GetPanels().Close(PANEL::e_MESSAGE_BOX);
  SetButtonsActive(false, false, false);
  m_lbMessage->SetEnabled(false);
  SetSecondLineEnabled(false);
}

bool MessageBox::IsShowing() const { return m_objMessageBox->IsActiveSelf(); }

void MessageBox::SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage,
                               const std::string& strSecondMsg, MESSAGE_TYPE eMessageType) {
  m_objMessageBox->SetActive(bEnable);
  if (bEnable) {
    m_context->GetPanels().Open(PANEL::e_MESSAGE_BOX);
  } else {
    m_context->GetPanels().Close(PANEL::e_MESSAGE_BOX);
  }
  m_lbMessage->SetEnabled(bEnable);
  // Everything optional goes off first, so a plain OK box shown after a gold one keeps neither its
  // icon nor its amount.
  SetButtonsActive(false, false, false);
  SetSecondLineEnabled(false);
  m_eMessagBoxType = Type;
  const bool rewards = Type == MessageBoxType::e_GOLD || Type == MessageBoxType::e_GEM;
  const InterfaceClips& clips = m_context->GetClips();
  // Played before the early return below, so closing is heard too: Hide passes e_Disable, which is
  // no reward type and picks the m_acSndUIMsgError clip.
  m_context->GetSound().PlayAudioClip(rewards ? clips.m_acSndUIMsgGold : clips.m_acSndUIMsgError, false);
  m_lbOK->SetText(m_context->GetText(1033));
  m_lbYes->SetText(m_context->GetText(1034));
  m_lbNo->SetText(m_context->GetText(1035));
  if (!bEnable) return;
  m_eMessageType = eMessageType;
  switch (Type) {
    case MessageBoxType::e_OK:
      SetButtonsActive(true, false, false);
      break;
    case MessageBoxType::e_YESNO:
      SetButtonsActive(false, true, true);
      break;
    case MessageBoxType::e_GOLD:
    case MessageBoxType::e_GEM:
      SetButtonsActive(true, false, false);
      SetSecondLineEnabled(true);
      m_sprMsgIcon->SetSpriteName(Type == MessageBoxType::e_GOLD ? "ingame_goldcoins" : "ingame_gemcoins");
      break;
    // Other types opened with bEnable true show the main text without buttons, so the caller has
    // to close the box.
    default:
      break;
  }
  m_lbMessage->SetText(strMessage);
  // Set for every type, but seen only where the switch enabled the second line, for e_GOLD and
  // e_GEM.
  m_lbSecondMessage->SetText(strSecondMsg);
}

void MessageBox::OnPressMessageBoxButton() { Hide(); }

}  // namespace game
