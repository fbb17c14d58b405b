#include "game/scene/language_change.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_file.h"
#include "game/data/save/save_game.h"
#include "game/scene/play_manager.h"
#include "game/title/title.h"

namespace game {
namespace {

// The file takes the language and nothing else where the rest of the live
// account must not reach it: on the title, which only reads the file, and
// while the tutorial runs, whose board is never saved. Without a file the
// live account carries the language into the first start.
bool WriteLanguageIntoSave(engine::FileStore& files, std::int32_t nLanguage) {
  if (!IsHaveFile(files)) return true;
  ParsedSave saved = ReadSaveFile(files, Save::FILE);
  if (!saved.account) return false;  // the play scene's start deals with a damaged file
  saved.account->m_eLanguageOption = nLanguage;
  return SaveGameData(files, *saved.account);
}

// The play scene saves the whole game, as a change of mode does; elsewhere
// only the language reaches the file.
bool KeepLanguage(engine::Engine& engine, PlayManager* play, std::int32_t nLanguage) {
  if (play == nullptr || !play->GetContext().GetTutorial().Allows(TUTORIAL_HOLD::e_SAVE)) {
    return WriteLanguageIntoSave(engine.GetFiles(), nLanguage);
  }
  return SaveGame(DataManager::Of(engine), engine.GetClock(), engine.GetFiles());
}

Title* FindTitle(const engine::Scene& scene) {
  const engine::GameObject* root = scene.Find("UI Root");
  return root != nullptr ? root->GetComponent<Title>() : nullptr;
}

}  // namespace

bool ChangeLanguage(engine::Engine& engine, std::int32_t nLanguage) {
  Account& account = DataManager::Of(engine).GetAccount();
  const std::int32_t nBefore = account.m_eLanguageOption;
  if (nBefore == nLanguage) return false;
  account.m_eLanguageOption = nLanguage;
  engine::Scene* scene = engine.GetActiveScene();
  PlayManager* play = scene != nullptr ? scene->GetServices().Find<PlayManager>() : nullptr;
  if (!KeepLanguage(engine, play, nLanguage)) {
    engine::Log("language: the save cannot keep it; the game stays in the language it had");
    account.m_eLanguageOption = nBefore;
    // The player hears of the failed save in the language the game stays in.
    if (play != nullptr) play->GetContext().SaveGameUnlessTutorial();
    return false;
  }
  if (scene == nullptr) return true;
  if (Title* title = FindTitle(*scene)) title->ShowCaptions();
  if (play != nullptr) play->RebuildScene();
  return true;
}

}  // namespace game
