#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/asset_catalogue.h"

namespace art {

// Colours as linear 0..1 RGBA.
using Colour = glm::vec4;
Colour Rgb(int hex, float alpha = 1.0F);
Colour Shade(Colour colour, float factor);  // factor above 1 lightens, below darkens
Colour Mix(Colour a, Colour b, float t);
// A hue (0..1 around the wheel) at a saturation and value.
Colour Hsv(float hue, float saturation, float value);

// Signed distance in pixels from a point to a shape: negative inside.
using Shape = std::function<float(glm::vec2)>;
Shape Circle(glm::vec2 centre, float radius);
Shape RoundedBox(glm::vec2 min, glm::vec2 max, float radius);
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
Shape Polygon(std::vector<glm::vec2> points);
Shape Inset(Shape shape, float pixels);

// A picture being painted, shape over shape with soft edges: every shape is
// filled by a paint that may vary over the picture (a gradient, a pattern).
class Canvas {
 public:
  using Paint = std::function<Colour(glm::vec2)>;

  Canvas(int width, int height);
  glm::vec2 Size() const { return {static_cast<float>(m_nWidth), static_cast<float>(m_nHeight)}; }

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Colour colour);
  // The shape's rim, `width` pixels inwards.
  void Outline(const Shape& shape, float width, Colour colour);
  // Filled, then rimmed: the look of every plate, sign and body.
  void Framed(const Shape& shape, const Paint& paint, float rimWidth, Colour rim);
  // A soft shadow: the shape blurred by `softness` pixels.
  void Shadow(const Shape& shape, float softness, Colour colour);

  engine::Picture Finish(int border = 0) const;

 private:
  void Blend(int x, int y, Colour colour, float coverage);
  // Calls `write` for every pixel whose distance to the shape is below `reach`.
  void Cover(const Shape& shape, float reach, const std::function<void(int, int, glm::vec2, float)>& write);

  int m_nWidth;
  int m_nHeight;
  std::vector<Colour> m_pixels;
};

// A vertical gradient from `top` at y0 to `bottom` at y1.
Canvas::Paint Vertical(float y0, Colour top, float y1, Colour bottom);

}  // namespace art
