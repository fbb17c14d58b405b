#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Resources;
}  // namespace engine

namespace game {

class Account;
class PlayContext;

// The rank list view, on the rank list object: the player's own row above,
// the leaders' rows ("UI/RankOnPlayer") below as children of the view, and
// the register button in the own row's place for a player without a name.
class RankUserAddList : public engine::Behaviour {
 public:
  static constexpr const char* ROW_RESOURCE = "UI/RankOnPlayer";
  // The rows ranked 1 to 3 keep their mark.
  static constexpr int TOP_RANKS = 3;

  RankUserAddList(engine::GameObject& owner, PlayContext& context) : Behaviour(owner), m_context(&context) {}

  // Builds the view's header, own row and register button in the rank panel,
  // and the view itself on a list object named "objRankGrid".
  static RankUserAddList& BuildSceneObjects(engine::GameObject& rankPanel, PlayContext& context);

  // The header in the player's language.
  void Start() override;

  // Fills the view from the registry's rank rows: the own row from row 0,
  // a list row for each leader. The rows of an earlier fill go first, so
  // that a second answer in one scene never lists a player twice.
  void SetRankUserList();
  void SetPlayerRank(const std::string& strName, int nRank, int nLevel, std::int64_t nScore);
  void AddUserList(const std::string& strName, int nIndex, int nLevel, std::int64_t nScore);
  void RemoveAllList();
  // The leaders' rows in the view.
  int GetListCount() const;
  // What the register button does.
  void SetOnRegist(std::function<void()> handler);

 private:
  engine::GameObject* m_objPlayerRank = nullptr;
  engine::Label* m_lbRank = nullptr;
  engine::Label* m_lbLevel = nullptr;
  engine::Label* m_lbName = nullptr;
  engine::Label* m_lbScore = nullptr;
  engine::Label* m_lbMyRecord = nullptr;
  engine::Label* m_lbRegist = nullptr;
  engine::Button* m_btnRegist = nullptr;
  int m_nItemCount = 0;
  std::string LevelText(int nLevel) const;

  PlayContext* m_context;
};

// A player without a name has not registered and is on no rank list.
bool IsRegistered(const Account& account);

// Registers "UI/RankOnPlayer", one row of the rank list.
void RegisterRankListResources(engine::Resources& resources);

}  // namespace game
