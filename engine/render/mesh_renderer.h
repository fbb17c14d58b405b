#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/component.h"

namespace engine {

// A shape of the 3D view, drawn at its object's world pose (so a wheel that
// turns its object turns on screen): a mesh by name from the back end's
// catalogue, tinted.
class MeshRenderer : public Component {
 public:
  MeshRenderer(GameObject& owner, std::string meshName, glm::vec3 colour = glm::vec3(1.0F))
      : Component(owner), m_strMeshName(std::move(meshName)), m_colour(colour) {}

  const std::string& GetMeshName() const { return m_strMeshName; }
  glm::vec3 GetColour() const { return m_colour; }

 private:
  std::string m_strMeshName;
  glm::vec3 m_colour;
};

// A particle effect of the 3D view by name ("coin_burst"), played from the
// moment its object becomes active; the back end draws it.
class EffectRenderer : public Component {
 public:
  EffectRenderer(GameObject& owner, std::string effectName, float fDuration)
      : Component(owner), m_strEffectName(std::move(effectName)), m_fDuration(fDuration) {}

  const std::string& GetEffectName() const { return m_strEffectName; }
  float GetDuration() const { return m_fDuration; }

 private:
  std::string m_strEffectName;
  float m_fDuration;
};

}  // namespace engine
