/*
 * Hands the engine the registry as a service, then the play and title scenes, then the resources
 * of each module that has its own, so that a scene built afterwards finds them through the engine.
 */
#include "game/scene/game.h"

#include "engine/engine.h"
#include "game/data/data_manager.h"
#include "game/economy/box_manager.h"
#include "game/economy/car_shop.h"
#include "game/economy/item_store.h"
#include "game/online/rank_user_add_list.h"
#include "game/play/parking_lot.h"
#include "game/play/race_course.h"
#include "game/quests/quest_list.h"
#include "game/scene/play_scene.h"
#include "game/title/title_scene.h"

namespace game {

void InstallGame(engine::Engine& engine, DataManager& registry) {
  engine.GetServices().Provide(registry);
  RegisterPlayScenes(engine.GetScenes());
  RegisterTitleScene(engine.GetScenes());
  RegisterRaceCourseResources(engine.GetResources());
  RegisterParkingLotResources(engine.GetResources());
  RegisterCarShopResources(engine.GetResources());
  RegisterItemStoreResources(engine.GetResources());
  RegisterBoxResources(engine.GetResources());
  RegisterRankListResources(engine.GetResources());
  // The achievement rows are made from this asset when the quest panel first opens, not with the
  // scene, so a missing registration would show only then.
  RegisterQuestListResources(engine.GetResources());
}

}  // namespace game
