/*
 * Turns a car's level into proportions and colours, then draws the car from them in two ways: a
 * flat side view and a mesh built of boxes. StyleOfLevel picks a row of kTiers and a paint, and
 * PaintCar and BuildCarBody work from the resulting CarStyle alone, so an edit to a row shows in
 * both; only the wheel radius matters to the picture and not to the mesh. The proportions are
 * fractions, which each painter scales to its own units. No state is kept between calls.
 */
#include "app/desktop/art/car_art.h"

#include <array>

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 144;
// Splits the level index into rows of kTiers and also spaces the hues in PaintOf, so changing it
// moves most levels to another style and paint.
constexpr int kLevelsPerTier = 5;

// The cabin needs a span (cabinTo less cabinFrom) of more than 0.208: PaintCar draws the roof's
// corners in by 0.08 of the length at the back and 1.6 times that at the front, and they would
// cross on a narrower cabin. The hypercar's 0.22 leaves a roof of 0.012 of its length, just under
// 3 pixels.
struct TierShape {
  float length, bodyHeight, roofHeight, cabinFrom, cabinTo, wheel;
  bool bSpoiler, bStripes;
};

// From tall and short to long and low: each style reads as a step up.
constexpr std::array<TierShape, 7> kTiers{{
    {0.66F, 0.26F, 0.28F, 0.22F, 0.78F, 0.13F, false, false},  // runabout
    {0.76F, 0.24F, 0.24F, 0.26F, 0.70F, 0.13F, false, false},  // saloon
    {0.80F, 0.30F, 0.23F, 0.18F, 0.62F, 0.15F, false, false},  // off-roader
    {0.80F, 0.22F, 0.19F, 0.32F, 0.66F, 0.135F, false, true},  // coupe
    {0.84F, 0.23F, 0.17F, 0.36F, 0.64F, 0.14F, true, true},    // muscle car
    {0.88F, 0.19F, 0.14F, 0.36F, 0.62F, 0.135F, true, false},  // supercar
    {0.92F, 0.17F, 0.12F, 0.38F, 0.60F, 0.13F, true, true},    // hypercar
}};

// Paints move round the colour wheel within a style; later styles are deeper
// and shinier, the last trimmed in gold.
glm::vec3 PaintOf(int nTier, int nStep) {
  // Neighbouring steps of a tier lie 0.274 of the wheel apart, so their paints differ clearly. The
  // sum runs past 1: tier 1, step 2 gives 0.02 + 0.137 * 9 = 1.253, a full turn and a quarter, and
  // it goes to Hsv unreduced.
  const float hue = 0.02F + 0.137F * static_cast<float>(nTier * kLevelsPerTier + nStep * 2);
  const float saturation = 0.45F + 0.07F * static_cast<float>(nTier);
  const float value = 0.95F - 0.03F * static_cast<float>(nTier);
  return glm::vec3(Hsv(hue, glm::min(saturation, 0.95F), value));
}

Colour Opaque(glm::vec3 rgb) { return {rgb, 1.0F}; }

}  // namespace

// Takes any level: those below 1 get the first look and those above 34 the last. Level 7 has index
// 6, so tier 1 and step 1; level 34 has index 33, so tier 6 and step 3, which is why the last
// style has four models.
CarStyle StyleOfLevel(int nLevel) {
  const int index = glm::clamp(nLevel, 1, 34) - 1;
  const int tier = glm::min(index / kLevelsPerTier, 6);
  const int step = index - tier * kLevelsPerTier;
  const TierShape& shape = kTiers[static_cast<std::size_t>(tier)];
  CarStyle style;
  style.nTier = tier;
  style.paint = PaintOf(tier, step);
  style.trim = tier == 6 ? glm::vec3(Rgb(0xF2C14E)) : glm::vec3(0.95F);
  style.length = shape.length;
  style.bodyHeight = shape.bodyHeight;
  style.roofHeight = shape.roofHeight;
  style.cabinFrom = shape.cabinFrom;
  style.cabinTo = shape.cabinTo;
  style.wheel = shape.wheel;
  style.bSpoiler = shape.bSpoiler;
  style.bStripes = shape.bStripes;
  return style;
}

// Paints from back to front, each fill covering what lies under it, so the order of the calls is
// part of the picture. Y grows downwards: the sill, shoulder and roof are found by subtracting
// heights from the ground line, and a smaller y is higher up.
engine::Picture PaintCar(const CarStyle& style) {
  Canvas canvas(kWidth, kHeight);
  const float w = kWidth;
  const float h = kHeight;
  // Centres the car: a length of 0.66 leaves 43.52 pixels free on each side of the 256.
  const float left = 0.5F * w * (1.0F - style.length);
  const float right = w - left;
  const float length = right - left;
  const float ground = h * 0.86F;
  const float wheelRadius = h * style.wheel;
  // The sill hangs a little below the top of the wheels' radius, at 0.9 of it above the ground, so
  // larger wheels lift the whole body with them.
  const float sill = ground - wheelRadius * 0.9F;
  const float shoulder = sill - h * style.bodyHeight;
  const float roof = shoulder - h * style.roofHeight;
  const float cabinFrom = left + length * style.cabinFrom;
  const float cabinTo = left + length * style.cabinTo;
  const float rake = length * 0.08F;

  canvas.Shadow(RoundedBox({left + 4.0F, ground - 6.0F}, {right - 4.0F, ground + 6.0F}, 6.0F), 8.0F,
                Rgb(0x000000, 0.45F));

  const Shape body = Polygon({{left, sill},
                              {left, shoulder + 6.0F},
                              {left + 8.0F, shoulder},
                              {cabinFrom, shoulder},
                              {cabinFrom + rake, roof},
                              {cabinTo - rake * 1.6F, roof},
                              {cabinTo, shoulder},
                              {right - 10.0F, shoulder + 4.0F},
                              {right, shoulder + 12.0F},
                              {right, sill}});
  const glm::vec3 paint = style.paint;
  // The gradient starts at the roof and not at the shoulder, so the bonnet is already part of the
  // way to the darker tone.
  canvas.Fill(body, Vertical(roof, Opaque(paint * 1.15F), sill, Opaque(paint * 0.62F)));
  // The shine along the shoulder that makes the body read as curved metal.
  canvas.Fill(Capsule({left + 14.0F, shoulder + 7.0F}, {right - 16.0F, shoulder + 9.0F}, 2.2F), Rgb(0xFFFFFF, 0.45F));
  if (style.bStripes) {
    canvas.Fill(Capsule({left + 6.0F, shoulder + 16.0F}, {right - 6.0F, shoulder + 18.0F}, 3.0F), Opaque(style.trim));
  }
  // Comes after the shine and stripes so that the dark rim stays unbroken, and before the glass,
  // lamps and wheels, which lie on top of it.
  canvas.Outline(body, 2.5F, Shade(Opaque(paint), 0.35F));

  const Shape glass = Polygon({{cabinFrom + 8.0F, shoulder - 2.0F},
                               {cabinFrom + rake + 6.0F, roof + 5.0F},
                               {cabinTo - rake * 1.6F - 3.0F, roof + 5.0F},
                               {cabinTo - 8.0F, shoulder - 2.0F}});
  canvas.Fill(glass, Vertical(roof, Rgb(0xBFE6FF), shoulder, Rgb(0x3B5F86)));
  const float pillar = 0.5F * (cabinFrom + cabinTo);
  canvas.Fill(Capsule({pillar, roof + 4.0F}, {pillar + 2.0F, shoulder - 1.0F}, 2.0F), Shade(Opaque(paint), 0.45F));

  if (style.bSpoiler) {
    canvas.Fill(RoundedBox({left - 2.0F, shoulder - 16.0F}, {left + 22.0F, shoulder - 10.0F}, 2.0F), Rgb(0x222222));
    canvas.Fill(RoundedBox({left + 8.0F, shoulder - 11.0F}, {left + 12.0F, shoulder + 1.0F}, 1.0F), Rgb(0x222222));
  }
  // Lamps: red at the tail, warm white at the nose.
  canvas.Fill(RoundedBox({left - 1.0F, shoulder + 8.0F}, {left + 5.0F, shoulder + 16.0F}, 2.0F), Rgb(0xE23B3B));
  canvas.Fill(RoundedBox({right - 6.0F, shoulder + 13.0F}, {right + 1.0F, shoulder + 20.0F}, 2.0F), Rgb(0xFFF3C4));

  // The wheels go on last to cut into the finished body. Each centre is one radius above the
  // ground, so the tyre just touches it whatever its size.
  for (const float x : {left + length * 0.2F, right - length * 0.19F}) {
    const glm::vec2 centre{x, ground - wheelRadius};
    canvas.Fill(Circle(centre, wheelRadius + 3.0F), Shade(Opaque(paint), 0.25F));  // the arch
    canvas.Fill(Circle(centre, wheelRadius), Rgb(0x1E1E22));
    // The gradient spans the whole tyre while the hub fills only 0.58 of the radius, so the hub
    // shows the middle of it, from about 21 to 79 per cent, and never either full end colour.
    canvas.Fill(Circle(centre, wheelRadius * 0.58F), Vertical(centre.y - wheelRadius, Opaque(style.trim), centre.y + wheelRadius,
                                                              Shade(Opaque(style.trim), 0.55F)));
    canvas.Fill(Circle(centre, wheelRadius * 0.18F), Rgb(0x444448));
  }
  return canvas.Finish();
}

// Builds the car round the origin with its length along z and its underside at y -0.6. Heights
// such as bodyTop and roofTop are measured from that underside, hence the 0.6 taken off wherever
// they become positions. The mesh holds no wheels.
engine::Mesh BuildCarBody(const CarStyle& style) {
  engine::Mesh mesh;
  const glm::vec3 paint = style.paint;
  const glm::vec3 dark = paint * 0.55F;
  const glm::vec3 glass(0.25F, 0.38F, 0.55F);
  const float halfLength = 4.0F * style.length / 0.8F;
  const float halfWidth = 1.9F;
  // Works out as 4 times bodyHeight: the runabout's 0.26 gives 1.04, which puts its shoulder at y
  // 0.44.
  const float bodyTop = 1.6F * style.bodyHeight / 0.24F * 0.6F;
  const float roofTop = bodyTop + 1.4F * style.roofHeight / 0.22F;
  const float cabinBack = -halfLength + 2.0F * halfLength * style.cabinFrom;
  const float cabinFront = -halfLength + 2.0F * halfLength * style.cabinTo;
  auto add = [&mesh](glm::vec3 p, glm::vec3 c) {
    mesh.vertices.push_back({p, c});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  };
  // Each face gets four vertices of its own, because the colour sits on the vertex and sharing
  // corners would blend one face into the next. The corners must run round the edge, since the two
  // triangles meet along a to c.
  auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 colour) {
    const std::uint32_t i = add(a, colour), j = add(b, colour), k = add(c, colour), l = add(d, colour);
    mesh.indices.insert(mesh.indices.end(), {i, j, k, i, k, l});
  };
  // A box from y 0 to top with its corners given at the back and front.
  auto box = [&](float z0, float z1, float y0, float y1, float x0, float x1, glm::vec3 colour, glm::vec3 side) {
    // x0 is the half width at the front and x1 at the back, so a box can taper towards the nose.
    // Top and front take `colour`, the two sides take `side`, the back is dark paint, and there is
    // no underside.
    quad({-x1, y1, z0}, {x1, y1, z0}, {x0, y1 + 0.0F, z1}, {-x0, y1, z1}, colour);  // top
    quad({-x1, y0, z0}, {-x1, y1, z0}, {-x0, y1, z1}, {-x0, y0, z1}, side);         // left
    quad({x1, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x1, y1, z0}, side);             // right
    quad({-x0, y0, z1}, {-x0, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, colour);         // front
    quad({-x1, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {-x1, y1, z0}, dark);           // back
  };
  box(-halfLength, halfLength, -0.6F, bodyTop - 0.6F, halfWidth * 0.92F, halfWidth, paint, paint * 0.8F);
  box(cabinBack, cabinFront, bodyTop - 0.6F, roofTop - 0.6F, halfWidth * 0.7F, halfWidth * 0.78F, paint * 1.1F, glass);
  if (style.bSpoiler) box(-halfLength, -halfLength + 0.8F, bodyTop - 0.2F, bodyTop + 0.1F, halfWidth, halfWidth, dark, dark);
  // What the pictures show and a look from above should too: the trim along
  // the sills, the stripes over bonnet and roof, the lamps at both ends.
  const float sill = -0.6F + 0.35F * (bodyTop - 0.6F + 0.6F);
  // Lifts trim, stripes and lamps just off the body; at the same depth as the panel beneath they
  // would flicker through it.
  const float skin = 0.02F;
  for (const float side : {-1.0F, 1.0F}) {
    const float x = side * (halfWidth + skin);
    quad({x, -0.6F, -halfLength}, {x, -0.6F, halfLength}, {x, sill, halfLength}, {x, sill, -halfLength}, style.trim);
  }
  if (style.bStripes) {
    const float y = bodyTop - 0.6F + skin;
    const float roof = roofTop - 0.6F + skin;
    // These are left edges: with a width of 0.2 the stripes cover -0.55 to -0.35 and 0.35 to 0.55,
    // even about the middle.
    for (const float x : {-0.55F, 0.35F}) {
      quad({x, y, cabinFront}, {x + 0.2F, y, cabinFront}, {x + 0.2F, y, halfLength}, {x, y, halfLength}, style.trim);
      quad({x, roof, cabinBack}, {x + 0.2F, roof, cabinBack}, {x + 0.2F, roof, cabinFront}, {x, roof, cabinFront},
           style.trim);
    }
  }
  const glm::vec3 headlamp(1.0F, 0.96F, 0.75F);
  const glm::vec3 taillamp(0.9F, 0.12F, 0.1F);
  // The lamps hang from the shoulder, so they follow the body's height. The lowest body, 0.17,
  // puts them between y -0.52 and -0.07, still above the underside; a bodyHeight under 0.15 would
  // push them below it.
  const float lampTop = bodyTop - 0.6F - 0.15F;
  const float lampBottom = lampTop - 0.45F;
  for (const float side : {-1.0F, 1.0F}) {
    const float inner = side * halfWidth * 0.45F;
    const float outer = side * halfWidth * 0.82F;
    const float front = halfLength + skin;
    const float back = -halfLength - skin;
    quad({inner, lampBottom, front}, {inner, lampTop, front}, {outer, lampTop, front}, {outer, lampBottom, front},
         headlamp);
    quad({inner, lampBottom, back}, {outer, lampBottom, back}, {outer, lampTop, back}, {inner, lampTop, back},
         taillamp);
  }
  return mesh;
}

}  // namespace art
