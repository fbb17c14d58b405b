#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
class Label;
class TextInput;
}  // namespace engine

namespace game {

class PHP;
class PlayContext;
class RankUserAddList;
class WaitingIndicator;

// The play scene's side of the on-line rank list: the rank panel, the name
// registration panel, and the network step that turns the server client's
// answers into them. The list is fetched at most once a run while its own
// row has a name; a player without a name sees the register button instead.
//
// The name input lets through only what the server may accept: at most 16
// characters (so at most 64 bytes of UTF-8), no control character or line
// break, and none of the answer's separators '!' and '|' nor the line and
// paragraph separators U+2028 and U+2029. What is left to the server (a
// taken name, spaces at either end) comes back as a refusal.
class RankList {
 public:
  static constexpr int NAME_MAX_CHARACTERS = 16;

  RankList(PlayContext& context, WaitingIndicator& waiting) : m_context(&context), m_waiting(&waiting) {}

  // Builds the rank button, the rank panel with its list, and the
  // registration panel under the interface root, and wires them.
  void BuildSceneObjects(engine::GameObject& uiRoot);

  // The frame step "network".
  void UpdateNetwork();

  void OnPressRank();
  void OnPressRankClose();
  void OnPressRegistButton();
  void OnPressRegistName();
  void OnPressRegistNameClose();
  // The rank panel is open.
  bool IsRank() const;

 private:
  void BuildRankPanel(engine::GameObject& uiRoot);
  void BuildRegistrationPanel(engine::GameObject& uiRoot);
  PHP& Client() const;
  void OnNameRefused();
  void OnNameAccepted();
  // An awaited rank request for the account's identifier and name, with the
  // normal-mode gold as the score.
  void SendRankRequest(int nLevel);
  void PlayClip(bool bClose) const;

  PlayContext* m_context;
  WaitingIndicator* m_waiting;
  engine::GameObject* m_objRank = nullptr;
  engine::Button* m_btnRank = nullptr;
  engine::GameObject* m_objRagistration = nullptr;
  engine::Label* m_lbRegistMessage = nullptr;
  engine::TextInput* m_ipRegistration = nullptr;
  RankUserAddList* m_RankUserAddList = nullptr;
  std::string m_strRegistName;
};

}  // namespace game
