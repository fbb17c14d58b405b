#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class PlayContext;

enum class MessageBoxType { e_None = 0, e_OK = 1, e_YESNO = 2, e_GOLD = 3, e_GEM = 4, e_Disable = 5 };
enum class MESSAGE_TYPE { e_None = 0, e_BuyCash = 1, e_BuyGold = 2, e_BuyChar = 3 };

// The message box: a main text, an optional amount beside a coin icon, and
// buttons that only close it. Callers pass finished sentences.
class MessageBox {
 public:
  explicit MessageBox(PlayContext& context) : m_context(&context) {}

  void InitMessageBox();
  void SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage, const std::string& strSecondMsg,
                     MESSAGE_TYPE eMessageType);
  // The OK, Yes and No buttons all just close the box.
  void OnPressMessageBoxButton();
  void Hide() { SetMessageBox(false, MessageBoxType::e_Disable, {}, {}, MESSAGE_TYPE::e_None); }
  bool IsShowing() const;

  // Builds the panel under the interface root and wires it.
  void BuildSceneObjects(engine::GameObject& uiRoot);

 private:
  engine::GameObject* m_objMessageBox = nullptr;
  engine::Label* m_lbMessage = nullptr;
  engine::Label* m_lbSecondMessage = nullptr;
  engine::Sprite* m_sprMsgSecondBG = nullptr;
  engine::Sprite* m_sprMsgIcon = nullptr;
  engine::Button* m_ibMessageOK = nullptr;
  engine::Button* m_ibMessageYes = nullptr;
  engine::Button* m_ibMessageNo = nullptr;
  engine::Label* m_lbOK = nullptr;
  engine::Label* m_lbYes = nullptr;
  engine::Label* m_lbNo = nullptr;

  MessageBoxType m_eMessagBoxType = MessageBoxType::e_None;
  MESSAGE_TYPE m_eMessageType = MESSAGE_TYPE::e_None;

  void SetButtonsActive(bool bOK, bool bYes, bool bNo);
  void SetSecondLineEnabled(bool bEnabled);

  PlayContext* m_context;
};

}  // namespace game
