#include "game/presentation/message_box.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/data/data_manager.h"
#include "game/play/play_context.h"
#include "game/presentation/sound_manager.h"

namespace game {
namespace {

constexpr int kPanelDepth = 200;

engine::Label& AddLabel(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec2 size, int fontSize) {
  engine::GameObject& object = parent.AddChild(name);
  object.SetLocalPosition(position);
  auto& label = object.AddComponent<engine::Label>();
  label.SetSize(size);
  label.SetFontSize(fontSize);
  label.SetDepth(kPanelDepth + 2);
  return label;
}

engine::Sprite& AddSprite(engine::GameObject& parent, const char* name, const char* picture, glm::vec3 position,
                          glm::vec2 size, int depth) {
  engine::GameObject& object = parent.AddChild(name);
  object.SetLocalPosition(position);
  auto& sprite = object.AddComponent<engine::Sprite>();
  sprite.SetSpriteName(picture);
  sprite.SetSize(size);
  sprite.SetDepth(depth);
  return sprite;
}

// A button with its caption as a child label.
engine::Button& AddButton(engine::GameObject& parent, const char* name, glm::vec3 position, engine::Label*& caption) {
  engine::GameObject& object = parent.AddChild(name);
  object.SetLocalPosition(position);
  auto& button = object.AddComponent<engine::Button>();
  button.SetSize({180.0F, 80.0F});
  button.SetDepth(kPanelDepth + 1);
  caption = &AddLabel(object, "lbCaption", {0.0F, 0.0F, 0.0F}, {170.0F, 70.0F}, 30);
  return button;
}

}  // namespace

void MessageBox::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::GameObject& panel = uiRoot.AddChild("objMessageBox");
  m_objMessageBox = &panel;
  AddSprite(panel, "sprBackground", "popup_bg", {0.0F, 0.0F, 0.0F}, {600.0F, 420.0F}, kPanelDepth);
  m_lbMessage = &AddLabel(panel, "lbMessage", {0.0F, 80.0F, 0.0F}, {540.0F, 180.0F}, 30);
  m_sprMsgSecondBG = &AddSprite(panel, "sprMsgSecondBG", "popup_plate", {0.0F, -30.0F, 0.0F}, {320.0F, 70.0F}, kPanelDepth + 1);
  m_sprMsgIcon = &AddSprite(panel, "sprMsgIcon", "ingame_goldcoins", {-120.0F, -30.0F, 0.0F}, {60.0F, 60.0F}, kPanelDepth + 2);
  m_lbSecondMessage = &AddLabel(panel, "lbSecondMessage", {30.0F, -30.0F, 0.0F}, {240.0F, 60.0F}, 30);
  m_ibMessageOK = &AddButton(panel, "ibMessageOK", {0.0F, -140.0F, 0.0F}, m_lbOK);
  m_ibMessageYes = &AddButton(panel, "btn_Yes", {-110.0F, -140.0F, 0.0F}, m_lbYes);
  m_ibMessageNo = &AddButton(panel, "btn_No", {110.0F, -140.0F, 0.0F}, m_lbNo);
  for (engine::Button* button : {m_ibMessageOK, m_ibMessageYes, m_ibMessageNo}) {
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

void MessageBox::InitMessageBox() {
  m_objMessageBox->SetActive(false);
  SetButtonsActive(false, false, false);
  m_lbMessage->SetEnabled(false);
  SetSecondLineEnabled(false);
}

bool MessageBox::IsShowing() const { return m_objMessageBox->IsActiveSelf(); }

void MessageBox::SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage,
                               const std::string& strSecondMsg, MESSAGE_TYPE eMessageType) {
  m_objMessageBox->SetActive(bEnable);
  m_lbMessage->SetEnabled(bEnable);
  SetButtonsActive(false, false, false);
  SetSecondLineEnabled(false);
  m_eMessagBoxType = Type;
  const bool rewards = Type == MessageBoxType::e_GOLD || Type == MessageBoxType::e_GEM;
  const InterfaceClips& clips = m_context->GetClips();
  m_context->GetSound().PlayAudioClip(rewards ? clips.m_acSndUIMsgGold : clips.m_acSndUIMsgError, false);
  const DataManager& registry = DataManager::Instance();
  m_lbOK->SetText(registry.GetText(1033));
  m_lbYes->SetText(registry.GetText(1034));
  m_lbNo->SetText(registry.GetText(1035));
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
    default:
      break;
  }
  m_lbMessage->SetText(strMessage);
  m_lbSecondMessage->SetText(strSecondMsg);
}

void MessageBox::OnPressMessageBoxButton() { Hide(); }

}  // namespace game
