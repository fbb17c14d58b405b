#pragma once

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

// The small buttons of the mode column at the right of the board: a picture
// with a caption over it.
struct PictureButton {
  engine::Button* btn = nullptr;
  engine::Sprite* spr = nullptr;
  engine::Label* lb = nullptr;
};

// The button `name` ("btnEvent") with its sprite "sprEvent" and caption
// "lbEvent".
PictureButton AddPictureButton(engine::GameObject& parent, const char* name, const char* picture, glm::vec3 position);

}  // namespace game
