#pragma once

#include <glm/glm.hpp>

#include "engine/render/asset_catalogue.h"

namespace art {

// The look of a car model, which grows with its level: seven body styles of
// five levels each (the last of four), from a rounded runabout to a low
// gold-trimmed hypercar, each model of a style in a paint of its own.
struct CarStyle {
  int nTier = 0;  // 0..6
  glm::vec3 paint{1.0F};
  glm::vec3 trim{1.0F};
  float length = 0.8F;      // of the picture's width
  float bodyHeight = 0.3F;  // of the picture's height, sills to shoulder
  float roofHeight = 0.25F;
  float cabinFrom = 0.3F;   // of the length, where the rear window starts
  float cabinTo = 0.7F;     // where the windscreen meets the bonnet
  float wheel = 0.14F;      // radius, of the picture's height
  bool bSpoiler = false;
  bool bStripes = false;
};

CarStyle StyleOfLevel(int nLevel);

// The side view for the parking lot and the lists, 256 x 144, facing right.
engine::Picture PaintCar(const CarStyle& style);

// The low-poly body of the race view, about 4 x 3 x 8 units, nose to +z.
engine::Mesh BuildCarBody(const CarStyle& style);

}  // namespace art
