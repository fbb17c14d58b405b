/*
 * Builds the meshes of the race: the ground with its road, the scenery, the goal, a wheel and the
 * decorations. Every builder fills a MeshBuilder with coloured shapes and ends with Take, which
 * labels the mesh with its layer and hands it over. Road, kerbs and track lights come from one
 * path: CentreLine gives a closed loop of points, Outwards a direction at each, and Strip or the
 * light builder sets its shapes at an offset from them. Positions are in world units with y up,
 * except in the goal and the wheel, which are built round their own origins.
 */
#include "app/desktop/art/course_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "game/play/car_manager.h"

namespace art {
namespace {

using Layout = game::RaceCourseLayout;

// Half the road, measured from the centre line. The goal's span, the flags, boards and track
// lights all derive from it, but the chequered line in BuildGoal has a fixed tile width that must
// be changed with it.
constexpr float kRoadHalfWidth = 13.0F;
constexpr float kKerbWidth = 3.0F;
// A car turns 90 degrees over three course units, which sets the bends.
constexpr float kBendRadius = 3.0F * Layout::WORLD_PER_COURSE_UNIT / (0.5F * glm::pi<float>());
// Eight steps make nine points a bend, each 11.25 degrees on from the last, with both ends
// included.
constexpr int kBendSteps = 8;
// The longest a piece may be on a straight; CentreLine rounds the number of pieces up, so they
// come out at this length or shorter.
constexpr float kPieceLength = 8.0F;

// Collects shapes into one mesh. No vertex is shared between triangles, so each triangle keeps one
// flat colour. Take moves the mesh out, so it must be the last call on a builder.
class MeshBuilder {
 public:
  std::uint32_t Vertex(glm::vec3 position, glm::vec3 colour) {
    m_mesh.vertices.push_back({position, colour});
    return static_cast<std::uint32_t>(m_mesh.vertices.size() - 1);
  }
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 colour) {
    // Braces evaluate from left to right, so the three vertices are stored in the order a, b, c.
    // Vertex grows only the vertex list, which leaves the end iterator into the index list valid.
    m_mesh.indices.insert(m_mesh.indices.end(), {Vertex(a, colour), Vertex(b, colour), Vertex(c, colour)});
  }
  // The corners must follow the edge round, as the quad is cut from a to c; in a crossed order the
  // two triangles would overlap and leave a gap.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 colour) {
    Triangle(a, b, c, colour);
    Triangle(a, c, d, colour);
  }
  // A flat rectangle on the ground at height y.
  void Ground(glm::vec2 min, glm::vec2 max, float y, glm::vec3 colour) {
    // The y of the two flat points is the world's z.
    Quad({min.x, y, min.y}, {max.x, y, min.y}, {max.x, y, max.y}, {min.x, y, max.y}, colour);
  }
  // An upright box, sides shaded apart so it reads as solid under flat light.
  void Box(glm::vec3 min, glm::vec3 max, glm::vec3 colour) {
    // The sides facing along z get 0.8 of the colour and those facing along x 0.72. There is no
    // bottom face, so a box has to stand on something or be seen from above.
    const glm::vec3 side = colour * 0.8F;
    Quad({min.x, max.y, min.z}, {max.x, max.y, min.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}, colour);
    Quad({min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z}, {min.x, max.y, min.z}, side);
    Quad({min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}, side);
    Quad({min.x, min.y, min.z}, {min.x, min.y, max.z}, {min.x, max.y, max.z}, {min.x, max.y, min.z}, side * 0.9F);
    Quad({max.x, min.y, min.z}, {max.x, min.y, max.z}, {max.x, max.y, max.z}, {max.x, max.y, min.z}, side * 0.9F);
  }
  // A cone or, with a top radius, a frustum, round the y axis.
  void Cone(glm::vec3 base, float radius, float topRadius, float height, glm::vec3 colour, int sides = 7) {
    // Only the mantle is built, with no cap at either end. A top radius of 0 brings both upper
    // corners to the tip, so one of the quad's two triangles has no area.
    for (int i = 0; i < sides; ++i) {
      const float a0 = 2.0F * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
      const float a1 = 2.0F * glm::pi<float>() * static_cast<float>(i + 1) / static_cast<float>(sides);
      const glm::vec3 d0(std::cos(a0), 0.0F, std::sin(a0));
      const glm::vec3 d1(std::cos(a1), 0.0F, std::sin(a1));
      // Fakes a light from one fixed direction: the side at angle 2.2 radians gets the full colour
      // and the opposite side half of it. Each side has a single tone, taken at its first edge.
      const glm::vec3 shade = colour * (0.75F + 0.25F * std::cos(a0 - 2.2F));
      const glm::vec3 top = base + glm::vec3(0.0F, height, 0.0F);
      Quad(base + d0 * radius, base + d1 * radius, top + d1 * topRadius, top + d0 * topRadius, shade);
    }
  }
  engine::Mesh Take(engine::MeshLayer layer = engine::MeshLayer::Moving) {
    m_mesh.layer = layer;
    return std::move(m_mesh);
  }

 private:
  engine::Mesh m_mesh;
};

// The centre line of the road, once round, as cars drive it.
std::vector<glm::vec2> CentreLine() {
  // A quarter turn of this radius is three course units long, so the drawn bend matches the
  // distance a car covers while it turns.
  const float r = kBendRadius;
  struct Bend {
    glm::vec2 centre;
    float from;  // radians
  };
  // The bends run from the top left to the top right, bottom right and bottom left, each turning
  // through falling angles. Where one ends the next straight begins: the first goes from (LEFT_X,
  // TOP_Z - r) to (LEFT_X + r, TOP_Z), and the second starts at the same z. The straights
  // therefore need no entries of their own.
  const Bend bends[] = {{{Layout::LEFT_X + r, Layout::TOP_Z - r}, glm::pi<float>()},
                        {{Layout::RIGHT_X - r, Layout::TOP_Z - r}, 0.5F * glm::pi<float>()},
                        {{Layout::RIGHT_X - r, Layout::BOTTOM_Z + r}, 0.0F},
                        {{Layout::LEFT_X + r, Layout::BOTTOM_Z + r}, -0.5F * glm::pi<float>()}};
  std::vector<glm::vec2> corners;
  for (const Bend& bend : bends) {
    for (int step = 0; step <= kBendSteps; ++step) {
      const float angle = bend.from - 0.5F * glm::pi<float>() * static_cast<float>(step) / kBendSteps;
      corners.push_back(bend.centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
  }
  // Straights in short pieces, so stripes run along them and no piece of
  // road is much longer than a car.
  std::vector<glm::vec2> points;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i];
    const glm::vec2 b = corners[(i + 1) % corners.size()];
    // A straight of 20 units gives ceil(2.5) = 3 pieces of about 6.7. The minimum of one keeps a
    // corner in the loop even if it coincides with the next.
    const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kPieceLength)));
    // The end point b is left out because the next corner adds it as its own start. The last
    // corner joins the first through the modulo, so the loop closes without a repeated point.
    for (int piece = 0; piece < pieces; ++piece) points.push_back(glm::mix(a, b, static_cast<float>(piece) / static_cast<float>(pieces)));
  }
  return points;
}

glm::vec3 At(glm::vec2 point, float y) { return {point.x, y, point.y}; }

// The outward direction at each point of the line: across the line, mitred
// between the pieces on either side so that neighbouring pieces meet.
std::vector<glm::vec2> Outwards(const std::vector<glm::vec2>& line) {
  // The middle of the course decides which side is outwards. That works because the loop is convex
  // and surrounds this point.
  const glm::vec2 middle(0.5F * (Layout::LEFT_X + Layout::RIGHT_X), 0.5F * (Layout::TOP_Z + Layout::BOTTOM_Z));
  std::vector<glm::vec2> normals;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const glm::vec2 before = line[(i + line.size() - 1) % line.size()];
    const glm::vec2 after = line[(i + 1) % line.size()];
    // Taking the direction from the point before to the point after averages the two pieces that
    // meet here, and both then use the same edge point. The points on either side must differ, as
    // a zero length cannot be normalised.
    const glm::vec2 along = glm::normalize(after - before);
    const glm::vec2 across(along.y, -along.x);
    normals.push_back(glm::dot(across, line[i] - middle) >= 0.0F ? across : -across);
  }
  return normals;
}

// A strip alongside the centre line between two offsets (outwards positive).
void Strip(MeshBuilder& mesh, const std::vector<glm::vec2>& line, float inner, float outer, float y, bool bStriped,
           glm::vec3 colour, glm::vec3 second) {
  // Offsets are measured along the outward directions, so negative ones lie towards the infield.
  // Each quad reads the direction at both of its ends, which makes neighbours share an edge
  // exactly, and the modulo joins the last piece to the first.
  const std::vector<glm::vec2> normals = Outwards(line);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const std::size_t next = (i + 1) % line.size();
    const glm::vec2 a = line[i];
    const glm::vec2 b = line[next];
    // The stripes follow the count of points and not the distance, so they are as long as the
    // pieces are. Without bStriped the second colour is never used.
    const glm::vec3 c = bStriped && i % 2 == 1 ? second : colour;
    mesh.Quad(At(a + normals[i] * inner, y), At(b + normals[next] * inner, y), At(b + normals[next] * outer, y),
              At(a + normals[i] * outer, y), c);
  }
}

// The colours of a course's ground: a summer lawn, or snow.
struct CoursePalette {
  glm::vec3 ground;
  glm::vec3 infield;
  glm::vec3 park;
  glm::vec3 road;
};
constexpr CoursePalette kGrassCourse{{0.36F, 0.62F, 0.30F}, {0.42F, 0.70F, 0.34F}, {0.33F, 0.35F, 0.39F},
                                     {0.30F, 0.31F, 0.34F}};
constexpr CoursePalette kSnowCourse{{0.90F, 0.93F, 0.97F}, {0.96F, 0.97F, 1.00F}, {0.62F, 0.66F, 0.72F},
                                    {0.42F, 0.45F, 0.52F}};

// Lays flat sheets over one another, each kind at a height of its own: ground -0.4, infield -0.35,
// car park -0.3, its paint -0.28, road -0.2, centre line -0.15 and kerbs -0.1. Overlapping sheets
// at one height would flicker, so a new one needs a free height, and one below 0 keeps it under
// the scenery.
engine::Mesh Course(const CoursePalette& palette) {
  MeshBuilder mesh;
  mesh.Ground({-420.0F, -300.0F}, {420.0F, 520.0F}, -0.4F, palette.ground);
  mesh.Ground({-60.0F, -80.0F}, {60.0F, 98.0F}, -0.35F, palette.infield);
  // The car park in front of the course, under the interface's bays.
  mesh.Ground({-150.0F, -300.0F}, {150.0F, -130.0F}, -0.3F, palette.park);
  // A painted edge line inside the car park's kerbs.
  const glm::vec3 paint(0.93F, 0.93F, 0.90F);
  mesh.Ground({-144.0F, -300.0F}, {-142.5F, -136.0F}, -0.28F, paint);
  mesh.Ground({142.5F, -300.0F}, {144.0F, -136.0F}, -0.28F, paint);
  mesh.Ground({-144.0F, -137.5F}, {144.0F, -136.0F}, -0.28F, paint);

  const std::vector<glm::vec2> line = CentreLine();
  Strip(mesh, line, -kRoadHalfWidth, kRoadHalfWidth, -0.2F, false, palette.road, {});
  // The second stripe colour is the road's own, which turns the centre line into dashes on either
  // palette.
  Strip(mesh, line, -0.4F, 0.4F, -0.15F, true, {0.92F, 0.92F, 0.88F}, palette.road);
  const glm::vec3 red(0.86F, 0.18F, 0.16F);
  const glm::vec3 white(0.96F, 0.96F, 0.94F);
  Strip(mesh, line, kRoadHalfWidth, kRoadHalfWidth + kKerbWidth, -0.1F, true, red, white);
  Strip(mesh, line, -kRoadHalfWidth - kKerbWidth, -kRoadHalfWidth, -0.1F, true, red, white);
  return mesh.Take(engine::MeshLayer::Ground);
}

engine::Mesh Scenery(bool bSnowy) {
  MeshBuilder mesh;
  // Trees on a fixed scatter round the course and in the infield.
  const glm::vec2 trees[] = {{-140, 60},  {-150, 130}, {-120, 170}, {-60, 175}, {10, 180},  {80, 170},  {140, 150},
                             {150, 80},   {-160, -20}, {-130, -90}, {160, -60}, {-30, 20},  {25, 55},   {-20, -40},
                             {30, -20},   {-200, 100}, {200, 20},  {120, 230}, {-90, 240}, {30, 250}};
  int index = 0;
  for (const glm::vec2 tree : trees) {
    // Sizes cycle through 1, 1.25 and 1.5 and leaf colours alternate, so a tree's look repeats
    // after six. Moving an entry in the list changes the look of those after it.
    const float size = 1.0F + 0.25F * static_cast<float>(index % 3);
    const glm::vec3 leaf = index % 2 == 0 ? glm::vec3(0.18F, 0.50F, 0.24F) : glm::vec3(0.24F, 0.58F, 0.22F);
    mesh.Cone({tree.x, 0.0F, tree.y}, 1.6F * size, 1.2F * size, 6.0F * size, {0.45F, 0.30F, 0.18F}, 5);
    // The crown starts at 5 times the size while the trunk reaches 6, so no gap shows between
    // them.
    mesh.Cone({tree.x, 5.0F * size, tree.y}, 8.0F * size, 0.0F, 16.0F * size, leaf);
    // At 13 times the size the crown has narrowed to a radius of 4, so a cap of 4.6 sits outside
    // it, and its tip at 21.2 just clears the crown's 21.
    if (bSnowy) mesh.Cone({tree.x, 13.0F * size, tree.y}, 4.6F * size, 0.0F, 8.2F * size, {0.95F, 0.97F, 1.0F});
    ++index;
  }
  // A grandstand along the far straight, its rows of spectators in colours.
  for (int step = 0; step < 4; ++step) {
    // Four steps, each 7 deep, fill the space from 24 to 52 beyond TOP_Z, exactly where the back
    // wall begins. Their tops rise 4, 9, 14, 19.
    const float z = Layout::TOP_Z + 24.0F + 7.0F * static_cast<float>(step);
    const float top = 4.0F + 5.0F * static_cast<float>(step);
    mesh.Box({-70.0F, 0.0F, z}, {70.0F, top, z + 7.0F}, {0.80F, 0.82F, 0.86F});
    for (int seat = 0; seat < 20; ++seat) {
      const float x = -66.0F + 7.0F * static_cast<float>(seat);
      // A whole number from 0 to 4 that picks one of five shirts, not a colour angle. Seat 1 on
      // step 2 gives 13 % 5 = 3, the green one. Neighbours in a row differ by 2 and rows by 3, so
      // the colours look scattered yet stay the same on every build.
      const float hue = static_cast<float>((seat * 7 + step * 3) % 5);
      const glm::vec3 shirt = hue < 1 ? glm::vec3(0.9F, 0.3F, 0.3F)
                              : hue < 2 ? glm::vec3(0.3F, 0.5F, 0.9F)
                              : hue < 3 ? glm::vec3(0.95F, 0.8F, 0.3F)
                              : hue < 4 ? glm::vec3(0.3F, 0.75F, 0.4F)
                                        : glm::vec3(0.95F, 0.95F, 0.95F);
      mesh.Box({x, top, z + 2.0F}, {x + 3.0F, top + 3.0F, z + 5.0F}, shirt);
    }
  }
  mesh.Box({-74.0F, 0.0F, Layout::TOP_Z + 52.0F}, {74.0F, 30.0F, Layout::TOP_Z + 55.0F}, {0.25F, 0.35F, 0.55F});
  if (bSnowy) {
    mesh.Box({-75.0F, 30.0F, Layout::TOP_Z + 51.0F}, {75.0F, 32.0F, Layout::TOP_Z + 56.0F}, {0.95F, 0.97F, 1.0F});
  }
  // Kerbs round the car park, in the yellow and black of a car park's edge.
  const auto kerb = [&mesh](glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    // The count is rounded down and the blocks stretched to fill the run: 302 units give 37 blocks
    // of about 8.16. A run shorter than 8 gives none, and the loop with its division is skipped.
    const int blocks = static_cast<int>(glm::length(along) / 8.0F);
    for (int block = 0; block < blocks; ++block) {
      const glm::vec2 a = from + along * (static_cast<float>(block) / static_cast<float>(blocks));
      const glm::vec2 b = from + along * (static_cast<float>(block + 1) / static_cast<float>(blocks));
      const glm::vec3 colour = block % 2 == 0 ? glm::vec3(0.95F, 0.78F, 0.18F) : glm::vec3(0.16F, 0.16F, 0.18F);
      // A run may go either way along its axis, so min and max sort the ends. The 1.2 on every
      // side gives the kerb its width of 2.4; a slanting run would come out as a row of wide
      // boxes.
      mesh.Box({std::min(a.x, b.x) - 1.2F, 0.0F, std::min(a.y, b.y) - 1.2F},
               {std::max(a.x, b.x) + 1.2F, 1.4F, std::max(a.y, b.y) + 1.2F}, colour);
    }
  };
  kerb({-151.0F, -129.0F}, {151.0F, -129.0F});
  kerb({-151.0F, -300.0F}, {-151.0F, -129.0F});
  kerb({151.0F, -300.0F}, {151.0F, -129.0F});
  // Tyre walls at the outside of the bends.
  for (const glm::vec2 corner : {glm::vec2(Layout::RIGHT_X + 30.0F, Layout::BOTTOM_Z - 14.0F),
                                 glm::vec2(Layout::LEFT_X - 30.0F, Layout::TOP_Z + 14.0F)}) {
    for (int i = 0; i < 6; ++i) {
      const glm::vec3 colour = i % 2 == 0 ? glm::vec3(0.15F) : glm::vec3(0.85F, 0.2F, 0.2F);
      // Equal radii make an upright six-sided stack. The six stand 5 apart, from 12 before the
      // corner point to 13 past it.
      mesh.Cone({corner.x + 5.0F * static_cast<float>(i) - 12.0F, 0.0F, corner.y}, 2.4F, 2.4F, 3.0F, colour, 6);
    }
  }
  return mesh.Take(engine::MeshLayer::Scenery);
}

}  // namespace

engine::Mesh BuildCourse() { return Course(kGrassCourse); }
engine::Mesh BuildSnowCourse() { return Course(kSnowCourse); }

engine::Mesh BuildScenery() { return Scenery(false); }
engine::Mesh BuildSnowScenery() { return Scenery(true); }

// The posts rise 22 from the ground to y 19, and the two banner rows of 2.5 end at the same
// height, starting at 14. A change to one needs the other to follow.
engine::Mesh BuildGoal() {
  MeshBuilder mesh;
  // In the goal volume's units: its centre is 3 above the ground.
  constexpr float ground = -3.0F;
  // Half the clear width between the posts: 13 + 3 + 1 = 17, which sets them one unit outside the
  // kerbs. The banner's 12 columns divide the whole 34.
  constexpr float halfSpan = kRoadHalfWidth + kKerbWidth + 1.0F;
  mesh.Box({-halfSpan - 2.0F, ground, -1.0F}, {-halfSpan, ground + 22.0F, 1.0F}, {0.85F, 0.85F, 0.88F});
  mesh.Box({halfSpan, ground, -1.0F}, {halfSpan + 2.0F, ground + 22.0F, 1.0F}, {0.85F, 0.85F, 0.88F});
  for (int column = 0; column < 12; ++column) {
    for (int row = 0; row < 2; ++row) {
      const float x0 = -halfSpan + 2.0F * halfSpan * static_cast<float>(column) / 12.0F;
      const float x1 = -halfSpan + 2.0F * halfSpan * static_cast<float>(column + 1) / 12.0F;
      const float y0 = ground + 17.0F + 2.5F * static_cast<float>(row);
      const glm::vec3 colour = (column + row) % 2 == 0 ? glm::vec3(0.08F) : glm::vec3(0.97F);
      mesh.Quad({x0, y0, -0.6F}, {x1, y0, -0.6F}, {x1, y0 + 2.5F, -0.6F}, {x0, y0 + 2.5F, -0.6F}, colour);
    }
  }
  // The chequered line across the road.
  for (int column = 0; column < 10; ++column) {
    for (int row = 0; row < 2; ++row) {
      // Ten tiles of 2.6 cover the road's 26 exactly, so a new road width needs a new tile width
      // or count.
      const float x0 = -kRoadHalfWidth + 2.6F * static_cast<float>(column);
      const float z0 = -1.5F + 1.5F * static_cast<float>(row);
      const glm::vec3 colour = (column + row) % 2 == 0 ? glm::vec3(0.08F) : glm::vec3(0.97F);
      mesh.Ground({x0, z0}, {x0 + 2.6F, z0 + 1.5F}, ground + 0.25F, colour);
    }
  }
  return mesh.Take();
}

// The axle runs along x through the origin, so a turn about x rolls the wheel in place. The number
// of sides must stay even, or two spokes of the same tone would meet where the circle closes.
engine::Mesh BuildWheel() {
  MeshBuilder mesh;
  constexpr int sides = 10;
  constexpr float radius = 0.7F;
  constexpr float halfWidth = 0.4F;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0F * glm::pi<float>() * static_cast<float>(i) / sides;
    const float a1 = 2.0F * glm::pi<float>() * static_cast<float>(i + 1) / sides;
    const glm::vec3 p0(0.0F, std::cos(a0) * radius, std::sin(a0) * radius);
    const glm::vec3 p1(0.0F, std::cos(a1) * radius, std::sin(a1) * radius);
    const glm::vec3 w(halfWidth, 0.0F, 0.0F);
    mesh.Quad(p0 - w, p1 - w, p1 + w, p0 + w, glm::vec3(0.12F));
    // Alternate spokes on the hub faces, so the turning shows.
    const glm::vec3 hub = i % 2 == 0 ? glm::vec3(0.85F) : glm::vec3(0.35F);
    // The hub is a fan of triangles from the axle's end out to 0.7 of the radius. The far face
    // lists its corners the other way round, as the mirror image of this one.
    mesh.Triangle(-w, p0 * 0.7F - w, p1 * 0.7F - w, hub);
    mesh.Triangle(w, p1 * 0.7F + w, p0 * 0.7F + w, hub);
  }
  return mesh.Take();
}

engine::Mesh BuildRaceDeco() {
  MeshBuilder mesh;
  // 13 + 3 + 6 = 22 from the centre line, so flags and boards stand 6 units beyond the kerbs.
  constexpr float outside = kRoadHalfWidth + kKerbWidth + 6.0F;
  const glm::vec3 pole(0.85F, 0.85F, 0.88F);
  const glm::vec3 flags[] = {{0.90F, 0.20F, 0.18F}, {0.98F, 0.80F, 0.20F}, {0.20F, 0.45F, 0.90F}};
  // Flags beside the long straights, facing the road.
  int index = 0;
  for (float z = Layout::BOTTOM_Z + 20.0F; z <= Layout::TOP_Z - 20.0F; z += 30.0F) {
    for (const float x : {Layout::LEFT_X - outside, Layout::RIGHT_X + outside}) {
      // The sign of x stands for the side of the course, which holds as long as the left row lies
      // at negative x and the right row at positive x.
      const float side = x < 0.0F ? 1.0F : -1.0F;  // towards the road
      // Below the back view's camera, which rides 15 above its car.
      mesh.Box({x - 0.4F, 0.0F, z - 0.4F}, {x + 0.4F, 11.0F, z + 0.4F}, pole);
      const glm::vec3 colour = flags[index++ % 3];
      // One lower corner is pulled 0.8 towards the road, so the cloth is slightly twisted and its
      // two triangles lie at different angles.
      mesh.Quad({x, 10.5F, z}, {x, 10.5F, z + 7.0F}, {x + side * 0.8F, 6.5F, z + 7.0F}, {x, 6.5F, z}, colour);
    }
  }
  // Advertising boards along the near straight, in the game's colours.
  const glm::vec3 boards[] = {{0.95F, 0.55F, 0.15F}, {0.15F, 0.60F, 0.55F}, {0.95F, 0.95F, 0.95F}};
  index = 0;
  const float z = Layout::BOTTOM_Z - outside;
  // A board is 16 long and the step 18, which leaves gaps of 2. The test looks at the board's far
  // end, so one that would overrun the straight's margin is left out and not cut short.
  for (float x = Layout::LEFT_X + 10.0F; x + 16.0F <= Layout::RIGHT_X - 10.0F; x += 18.0F) {
    mesh.Box({x, 0.0F, z - 0.6F}, {x + 16.0F, 5.0F, z + 0.6F}, boards[index++ % 3]);
  }
  return mesh.Take(engine::MeshLayer::Scenery);
}

namespace {

// A fir hung with baubles, a star on top.
void DecoratedTree(MeshBuilder& mesh, glm::vec3 base, float size) {
  mesh.Cone(base, 1.8F * size, 1.4F * size, 4.0F * size, {0.40F, 0.26F, 0.16F}, 5);
  const glm::vec3 green(0.10F, 0.42F, 0.20F);
  // Three cones stacked with an overlap: they start at 3, 10 and 17 times the size and are 12
  // high, so each begins 5 below the tip of the one beneath. The whole tree is 29 times the size
  // tall.
  for (int tier = 0; tier < 3; ++tier) {
    const float y = (3.0F + 7.0F * static_cast<float>(tier)) * size;
    const float radius = (10.0F - 2.6F * static_cast<float>(tier)) * size;
    const glm::vec3 shade = green * (1.0F + 0.1F * static_cast<float>(tier));
    mesh.Cone(base + glm::vec3(0.0F, y, 0.0F), radius, 0.0F, 12.0F * size, shade);
  }
  const glm::vec3 baubles[] = {{0.90F, 0.12F, 0.14F}, {0.98F, 0.80F, 0.16F}, {0.85F, 0.85F, 0.95F}};
  for (int i = 0; i < 9; ++i) {
    const float angle = 2.0F * glm::pi<float>() * static_cast<float>(i) / 9.0F;
    // The remainder picks both the height and the colour, so each of the three rings has one
    // colour: baubles 0, 3 and 6 are the low red ones, 120 degrees apart. Each ring is turned 40
    // degrees from the one below.
    const float tier = static_cast<float>(i % 3);
    const float y = (4.5F + 5.2F * tier) * size;
    const float radius = (7.6F - 2.0F * tier) * size;
    const glm::vec3 at = base + glm::vec3(std::cos(angle) * radius, y, std::sin(angle) * radius);
    mesh.Box(at - glm::vec3(0.9F * size), at + glm::vec3(0.9F * size), baubles[i % 3]);
  }
  const glm::vec3 top = base + glm::vec3(0.0F, 26.0F * size, 0.0F);
  mesh.Box(top - glm::vec3(1.6F * size), top + glm::vec3(1.6F * size), {1.0F, 0.86F, 0.25F});
}

// A wrapped present with its ribbon.
void Present(MeshBuilder& mesh, glm::vec3 min, glm::vec3 max, glm::vec3 paper, glm::vec3 ribbon) {
  mesh.Box(min, max, paper);
  const float cx = 0.5F * (min.x + max.x);
  const float cz = 0.5F * (min.z + max.z);
  // The bands stand 0.05 out from the paper, as faces in the same plane would flicker. Their width
  // is 1 whatever the size of the present.
  mesh.Box({cx - 0.5F, min.y, min.z - 0.05F}, {cx + 0.5F, max.y + 0.05F, max.z + 0.05F}, ribbon);
  mesh.Box({min.x - 0.05F, min.y, cz - 0.5F}, {max.x + 0.05F, max.y + 0.05F, cz + 0.5F}, ribbon);
}

// The big tree stands at the back of the infield, clear of the start zone
// that the interface lays over its front.
constexpr float kTreeZ = 48.0F;

// The bulbs round the outside of the track, every other one in each set:
// the two sets take turns to shine.
constexpr glm::vec3 kBulbColours[] = {{1.0F, 0.25F, 0.25F}, {1.0F, 0.90F, 0.30F}, {0.35F, 1.0F, 0.45F},
                                      {0.35F, 0.70F, 1.0F}};

}  // namespace

engine::Mesh BuildChristmasDeco() {
  MeshBuilder mesh;
  DecoratedTree(mesh, {0.0F, 0.0F, kTreeZ}, 1.7F);
  const glm::vec3 papers[] = {{0.85F, 0.15F, 0.15F}, {0.15F, 0.45F, 0.85F}, {0.95F, 0.95F, 0.95F}, {0.2F, 0.6F, 0.3F}};
  for (int i = 0; i < 6; ++i) {
    // Six steps of 1.05 come to 6.3, close to a full turn, so the presents stand almost evenly
    // round the tree. Their distance of 22 is beyond the lowest branches, which reach 10 * 1.7 =
    // 17.
    const float angle = 0.5F + 1.05F * static_cast<float>(i);
    const glm::vec3 at(std::cos(angle) * 22.0F, 0.0F, kTreeZ + std::sin(angle) * 22.0F);
    // Half the present's width: 2, 3 or 4. The height is twice this, so each present is a cube.
    const float s = 2.0F + static_cast<float>(i % 3);
    Present(mesh, at - glm::vec3(s, 0.0F, s), at + glm::vec3(s, 2.0F * s, s), papers[i % 4],
            i % 2 == 0 ? glm::vec3(1.0F, 0.85F, 0.3F) : glm::vec3(0.95F, 0.95F, 0.95F));
  }
  // Candy-striped poles at the corners of the infield.
  for (const glm::vec2 pole : {glm::vec2(-45, -60), glm::vec2(45, -60), glm::vec2(-45, 80), glm::vec2(45, 80)}) {
    for (int band = 0; band < 6; ++band) {
      const glm::vec3 colour = band % 2 == 0 ? glm::vec3(0.95F) : glm::vec3(0.9F, 0.15F, 0.15F);
      const float y = 2.5F * static_cast<float>(band);
      mesh.Box({pole.x - 0.8F, y, pole.y - 0.8F}, {pole.x + 0.8F, y + 2.5F, pole.y + 0.8F}, colour);
    }
  }
  return mesh.Take(engine::MeshLayer::Scenery);
}

// Builds one of two halves of the lights, so that they can be shown in turn. nSet must be 0 or 1;
// any other value matches no bulb and gives an empty mesh.
engine::Mesh BuildChristmasLights(int nSet) {
  MeshBuilder mesh;
  const std::vector<glm::vec2> line = CentreLine();
  const std::vector<glm::vec2> normals = Outwards(line);
  // 2.5 beyond the kerb's outer edge, more than a bulb's half width of 1.7, so the bulbs stand
  // clear of the track.
  const float outside = kRoadHalfWidth + kKerbWidth + 2.5F;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (static_cast<int>(i % 2) != nSet) continue;
    const glm::vec2 at = line[i] + normals[i] * outside;
    // Halving first matters: within a set i is always even or always odd, so i % 4 would reach
    // only two colours. In set 0 the points 0, 2, 4 and 6 give colours 0, 1, 2 and 3.
    const glm::vec3 colour = kBulbColours[(i / 2) % 4];
    mesh.Box({at.x - 1.7F, 1.0F, at.y - 1.7F}, {at.x + 1.7F, 4.4F, at.y + 1.7F}, colour);
  }
  // And a ring of them on the big tree.
  for (int i = 0; i < 14; ++i) {
    if (i % 2 != nSet) continue;
    const float angle = 2.0F * glm::pi<float>() * static_cast<float>(i) / 14.0F;
    // Height and radius change with each bulb, so the ring is really one turn of a spiral that
    // narrows with the tree: from y 9 at radius 15 to y 41.5 at radius 4.6. These numbers fit the
    // tree's size of 1.7 and must follow it.
    const float y = 9.0F + 2.5F * static_cast<float>(i);
    const float radius = 15.0F - 0.8F * static_cast<float>(i);
    const glm::vec3 at(std::cos(angle) * radius, y, kTreeZ + std::sin(angle) * radius);
    // Here the colours are split between the sets: set 0 shows red and green, set 1 yellow and
    // blue.
    mesh.Box(at - glm::vec3(1.3F), at + glm::vec3(1.3F), kBulbColours[i % 4]);
  }
  return mesh.Take();
}

}  // namespace art
