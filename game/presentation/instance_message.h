#pragma once

#include <string>

namespace engine {
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class PlayContext;

// The short notice over the play field: one line that stays three seconds
// and vanishes by itself ("The track is full."). A new notice replaces the
// one showing and restarts its time.
class InstanceMessage {
 public:
  explicit InstanceMessage(PlayContext& context) : m_context(&context) {}

  void SetInstanceMessage(const std::string& strMsg);
  // Frame step: removes the notice once more than three seconds have passed.
  void UpdateInstanceMessage(float fDeltaTime);
  // Scene start: no notice.
  void Hide();

  // Builds the notice's line under the interface root and wires it.
  void BuildSceneObjects(engine::GameObject& uiRoot);

 private:
  engine::Label* m_lbInstanceMsg = nullptr;  // wired by the scene
  engine::Sprite* m_sprInstanceMsgBand = nullptr;
  bool m_bInstanceMsg = false;
  float m_fInstanceMsgTime = 0.0F;

  PlayContext* m_context;
};

}  // namespace game
