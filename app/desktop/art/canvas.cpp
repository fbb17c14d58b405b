/*
 * Paints pictures in memory from signed-distance shapes and colour functions. The shape functions
 * return closures that give the distance from a point to an edge; Cover walks the pixels with one,
 * and Fill and Shadow turn that distance into a coverage, which Blend lays over the stored colour.
 * Drawing order matters, since later shapes go over earlier ones. Finish packs the result and
 * leaves the canvas as it was.
 */
#include "app/desktop/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

Colour Rgb(int hex, float alpha) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0F, static_cast<float>((hex >> 8) & 0xFF) / 255.0F,
          static_cast<float>(hex & 0xFF) / 255.0F, alpha};
}

Colour Shade(Colour colour, float factor) {
  // A factor of 1.25 goes a quarter of the way to white, so 0.8 becomes 0.85; below 1 it is a
  // plain multiplier.
  const glm::vec3 rgb = factor >= 1.0F ? glm::mix(glm::vec3(colour), glm::vec3(1.0F), factor - 1.0F)
                                       : glm::vec3(colour) * factor;
  return {glm::clamp(rgb, 0.0F, 1.0F), colour.a};
}

Colour Mix(Colour a, Colour b, float t) { return glm::mix(a, b, glm::clamp(t, 0.0F, 1.0F)); }

Colour Hsv(float hue, float saturation, float value) {
  // fract wraps the hue, so 1.2 means the same as 0.2; hue 0 gives k = (-3, 1, -1), hence pure
  // red.
  const glm::vec3 k = glm::fract(glm::vec3(hue) + glm::vec3(1.0F, 2.0F / 3.0F, 1.0F / 3.0F)) * 6.0F - 3.0F;
  const glm::vec3 rgb = value * glm::mix(glm::vec3(1.0F), glm::clamp(glm::abs(k) - 1.0F, 0.0F, 1.0F), saturation);
  return {rgb, 1.0F};
}

Shape Circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape RoundedBox(glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 centre = 0.5F * (min + max);
  // The box shrinks by the radius first, so the rounded edge still ends at min and max.
  const glm::vec2 half = 0.5F * (max - min) - glm::vec2(radius);
  return [=](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, 0.0F)) + std::min(std::max(q.x, q.y), 0.0F) - radius;
  };
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) {
  return [=](glm::vec2 p) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // Clamping keeps the nearest point between the ends; a and b must differ, as their squared
    // distance divides.
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0F, 1.0F);
    return glm::length(pa - ba * h) - radius;
  };
}

Shape Polygon(std::vector<glm::vec2> points) {
  return [points = std::move(points)](glm::vec2 p) {
    float distance = glm::dot(p - points[0], p - points[0]);
    float sign = 1.0F;
    // j trails i and starts at the last point, which closes the outline; squared distances are
    // compared and the root is taken once.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
      const glm::vec2 e = points[j] - points[i];
      const glm::vec2 w = p - points[i];
      const glm::vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0F, 1.0F);
      distance = std::min(distance, glm::dot(b, b));
      const bool c1 = p.y >= points[i].y;
      const bool c2 = p.y < points[j].y;
      const bool c3 = e.x * w.y > e.y * w.x;
      // An edge that crosses the level of p on one side flips the sign; pairing >= with < counts a
      // shared corner once, and either winding works.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(distance);
  };
}

Shape Inset(Shape shape, float pixels) {
  return [shape = std::move(shape), pixels](glm::vec2 p) { return shape(p) + pixels; };
}

Canvas::Canvas(int width, int height)
    : m_nWidth(width), m_nHeight(height), m_pixels(static_cast<std::size_t>(width * height), Colour(0.0F)) {}

void Canvas::Blend(int x, int y, Colour colour, float coverage) {
  const float alpha = colour.a * coverage;
  // Leaving here also keeps outAlpha above zero for the division.
  if (alpha <= 0.0F) return;
  Colour& under = m_pixels[static_cast<std::size_t>(y * m_nWidth + x)];
  const float outAlpha = alpha + under.a * (1.0F - alpha);
  const glm::vec3 rgb = (glm::vec3(colour) * alpha + glm::vec3(under) * under.a * (1.0F - alpha)) / outAlpha;
  under = Colour(rgb, outAlpha);
}

// Shapes must not overstate their distance, or the skip would jump over covered pixels. At
// distance 10.5 and reach 0.5 it moves 10 pixels.
void Canvas::Cover(const Shape& shape, float reach, const std::function<void(int, int, glm::vec2, float)>& write) {
  for (int y = 0; y < m_nHeight; ++y) {
    for (int x = 0; x < m_nWidth;) {
      const glm::vec2 p(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F);
      const float distance = shape(p);
      if (distance < reach) {
        write(x, y, p, distance);
        ++x;
        continue;
      }
      // A distance is a bound: no pixel nearer than it can be inside, so
      // the row skips ahead that far.
      x += std::max(1, static_cast<int>(distance - reach));
    }
  }
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  Cover(shape, 0.5F, [&](int x, int y, glm::vec2 p, float distance) {
    // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside.
    Blend(x, y, paint(p), glm::clamp(0.5F - distance, 0.0F, 1.0F));
  });
}

void Canvas::Fill(const Shape& shape, Colour colour) {
  Fill(shape, [colour](glm::vec2) { return colour; });
}

void Canvas::Outline(const Shape& shape, float width, Colour colour) {
  Fill([&shape, width](glm::vec2 p) {
    const float d = shape(p);
    // With width 3, d = -1 stays -1 and is painted, while d = -5 becomes 2 and is not.
    return std::max(d, -d - width);
  }, colour);
}

void Canvas::Framed(const Shape& shape, const Paint& paint, float rimWidth, Colour rim) {
  Fill(shape, paint);
  Outline(shape, rimWidth, rim);
}

void Canvas::Shadow(const Shape& shape, float softness, Colour colour) {
  Cover(shape, 0.5F * softness, [&](int x, int y, glm::vec2, float distance) {
    // With softness 8 the edge itself gets 0.5, squared to 0.25; 4 pixels outside gets nothing.
    const float coverage = glm::clamp(0.5F - distance / softness, 0.0F, 1.0F);
    Blend(x, y, colour, coverage * coverage);
  });
}

engine::Picture Canvas::Finish(int border) const {
  engine::Picture picture{m_nWidth, m_nHeight, {}, border};
  picture.pixels.reserve(m_pixels.size());
  for (const Colour& pixel : m_pixels) {
    // Rounding comes before packing as ARGB, so opaque red becomes 0xFFFF0000.
    const glm::uvec4 c(glm::round(glm::clamp(pixel, 0.0F, 1.0F) * 255.0F));
    picture.pixels.push_back((c.a << 24U) | (c.r << 16U) | (c.g << 8U) | c.b);
  }
  return picture;
}

Canvas::Paint Vertical(float y0, Colour top, float y1, Colour bottom) {
  // y0 and y1 must differ; Mix holds the end colours beyond them.
  return [=](glm::vec2 p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

}  // namespace art
