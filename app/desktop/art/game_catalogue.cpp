/*
 * Fills one AssetCatalogue in memory with pictures, meshes, effects and sound clips, each but the
 * clips filed under a name. The painters included above all write into the same picture map, so a
 * name used twice keeps only the later picture. The cars are made in a loop, one picture and one
 * body mesh per level, and the effects then refer to pictures by name. The result is returned by
 * value, and nothing here is kept between calls.
 */
#include "app/desktop/art/game_catalogue.h"

#include <cstdio>
#include <string>

#include "app/desktop/art/canvas.h"
#include "app/desktop/art/car_art.h"
#include "app/desktop/art/course_meshes.h"
#include "app/desktop/art/free_reward_art.h"
#include "app/desktop/art/helicopter_art.h"
#include "app/desktop/art/interface_art.h"
#include "app/desktop/art/quest_art.h"
#include "app/desktop/art/mode_art.h"
#include "app/desktop/art/title_art.h"
#include "app/desktop/art/turbo_art.h"
#include "app/desktop/art/tutorial_art.h"
#include "app/desktop/sound/synth.h"
#include "game/data/contents.h"
#include "game/play/race_course.h"

namespace art {
namespace {

std::string CarPictureName(int nLevel) {
  // The longest 32-bit int has 11 characters, so with "car_" and the closing null it just fills
  // these 16 bytes. Two digits are a minimum: level 7 gives car_07, while 100 would give car_100.
  char name[16];
  std::snprintf(name, sizeof name, "car_%02d", nLevel);
  return name;
}

engine::Picture Flame() {
  // The discs go from the largest to the smallest, because a later fill covers an earlier one.
  Canvas canvas(64, 64);
  canvas.Fill(Circle({32, 32}, 26.0F), Rgb(0xFF6F00, 0.55F));
  canvas.Fill(Circle({32, 32}, 17.0F), Rgb(0xFFB300, 0.85F));
  canvas.Fill(Circle({32, 32}, 8.0F), Rgb(0xFFF8E1));
  return canvas.Finish();
}

}  // namespace

engine::AssetCatalogue BuildGameCatalogue() {
  engine::AssetCatalogue catalogue;
  PaintInterface(catalogue.pictures);
  PaintTurbo(catalogue.pictures);
  PaintFreeRewards(catalogue.pictures);
  PaintQuests(catalogue.pictures);
  PaintHelicopter(catalogue.pictures);
  PaintModes(catalogue.pictures);
  PaintTitle(catalogue.pictures);
  PaintTutorial(catalogue.pictures);
  catalogue.pictures["ef_turbo_flame"] = Flame();
  // Levels count from 1 and MAX_CAR itself is included. One style serves both the picture and the
  // mesh, so the two show the same car.
  for (int level = 1; level <= game::Contents::MAX_CAR; ++level) {
    const CarStyle style = StyleOfLevel(level);
    catalogue.pictures[CarPictureName(level)] = PaintCar(style);
    catalogue.meshes[game::CarBodyMesh(level)] = BuildCarBody(style);
  }
  catalogue.meshes["course"] = BuildCourse();
  catalogue.meshes["scenery"] = BuildScenery();
  catalogue.meshes["goal"] = BuildGoal();
  catalogue.meshes["wheel"] = BuildWheel();
  catalogue.meshes["race_deco"] = BuildRaceDeco();
  catalogue.meshes["course_snow"] = BuildSnowCourse();
  catalogue.meshes["scenery_snow"] = BuildSnowScenery();
  catalogue.meshes["deco_christmas"] = BuildChristmasDeco();
  catalogue.meshes["deco_christmas_lights_0"] = BuildChristmasLights(0);
  catalogue.meshes["deco_christmas_lights_1"] = BuildChristmasLights(1);
  // The first value is a picture's name: PaintInterface paints coin_gold, and Flame makes
  // ef_turbo_flame. Renaming a picture means changing it here too.
  catalogue.effects["coin_burst"] = {"coin_gold", 10, 7.0F, 22.0F, 45.0F, 110.0F};
  // Big enough to read behind a car at the game camera's distance.
  catalogue.effects["turbo_flame"] = {"ef_turbo_flame", 8, 8.0F, 6.0F, 4.0F, 0.0F};
  catalogue.clips = sound::SynthesiseClips();
  return catalogue;
}

}  // namespace art
