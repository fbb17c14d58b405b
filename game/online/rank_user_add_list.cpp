/*
 * Shows the client's rank rows as one row for the player and a scrolling column of leaders, with a
 * register button for players without a name. BuildSceneObjects creates the widgets and the view
 * on the grid, and Start later fills in the header texts. SetRankUserList then reads the account
 * and the rows held by PHP, clears the grid, writes row 0 into the fixed own row and instantiates
 * a list row for each of the rest. RegisterRankListResources must have run before that, since the
 * list rows are made by resource name.
 */
#include "game/online/rank_user_add_list.h"

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/thousand_comma.h"
#include "game/online/php.h"
#include "game/presentation/widget_builders.h"
#include "game/presentation/caption_texts.h"

namespace game {
namespace {

constexpr int kRankDepth = 150;
constexpr int kRowDepth = kRankDepth + 2;
constexpr float kRowPitch = 60.0F;
// The height of index 0, a slot that stays empty: leaders start at index 1, so the first sits at
// 90 - 60 = 30 and the third at -90, measured from the grid.
constexpr float kFirstRowY = 90.0F;
constexpr glm::vec2 kCellSize{150.0F, 50.0F};
// The columns of the header and of every row: rank, level, name, score.
constexpr float kRankX = -230.0F;
constexpr float kLevelX = -110.0F;
constexpr float kNameX = 30.0F;
constexpr float kScoreX = 200.0F;
constexpr float kHeaderY = 420.0F;
constexpr float kMyRecordY = 360.0F;
constexpr float kOwnRowY = 300.0F;
constexpr float kGridY = 170.0F;
// Forty-nine leaders at a row's pitch reach far below the panel: they scroll
// in a window between the player's own row and the close button.
constexpr glm::vec3 kListPosition{0.0F, -110.0F, 0.0F};
constexpr glm::vec2 kListSize{640.0F, 680.0F};

// One row: its plate, the top-three mark, then the labels in the order the
// fill uses: rank, level, name, score.
void BuildRankRow(engine::GameObject& row) {
  AddSprite(row, "sprRankRow", "ui_rank_row", {0.0F, 0.0F, 0.0F}, {620.0F, 56.0F}, kRowDepth);
  AddSprite(row, "sprTopRank", "ui_rank_top", {-280.0F, 0.0F, 0.0F}, {50.0F, 50.0F}, kRowDepth + 1);
  AddLabel(row, "lbRank", {kRankX, 0.0F, 0.0F}, kCellSize, 28, kRowDepth + 1);
  AddLabel(row, "lbLevel", {kLevelX, 0.0F, 0.0F}, kCellSize, 28, kRowDepth + 1);
  AddLabel(row, "lbName", {kNameX, 0.0F, 0.0F}, {220.0F, 50.0F}, 28, kRowDepth + 1);
  AddLabel(row, "lbScore", {kScoreX, 0.0F, 0.0F}, kCellSize, 28, kRowDepth + 1);
}

std::vector<engine::Label*> RowLabels(const engine::GameObject& row) {
  std::vector<engine::Label*> labels;
  for (const auto& child : row.GetChildren()) {
    // Sprites carry no Label and drop out, which leaves the four labels at indices 0 to 3. This
    // relies on the children keeping the order in which BuildRankRow added them.
    if (auto* label = child->GetComponent<engine::Label>()) labels.push_back(label);
  }
  return labels;
}

void FillRow(const engine::GameObject& row, const std::string& strName, int nNumber, const std::string& strLevel,
             std::int64_t nScore) {
  const std::vector<engine::Label*> labels = RowLabels(row);
  // at() throws std::out_of_range when a row has fewer than four labels, so a label dropped from
  // BuildRankRow shows up at the first fill.
  labels.at(0)->SetText(std::to_string(nNumber));
  labels.at(1)->SetText(strLevel);
  labels.at(2)->SetText(strName);
  labels.at(3)->SetText(GetThousandCommaText(nScore));
}

// The top-three mark belongs to the first three places, the player's own row
// as much as a leader's.
void ShowTopMark(const engine::GameObject& row, int nPlace) {
  // The lower bound keeps the mark off place 0, the default of RankListInfo::nRank. The mark is
  // switched both ways because the own row is reused from one fill to the next.
  row.Find("sprTopRank")->SetActive(nPlace >= 1 && nPlace <= RankUserAddList::TOP_RANKS);
}

}  // namespace

// A missing name and an empty one count alike as not registered.
bool IsRegistered(const Account& account) { return !account.GetName().value_or("").empty(); }

void RegisterRankListResources(engine::Resources& resources) {
  resources.Register(RankUserAddList::ROW_RESOURCE, BuildRankRow);
}

RankUserAddList& RankUserAddList::BuildSceneObjects(engine::GameObject& rankPanel, PlayContext& context) {
  engine::GameObject& content = AddScrollWindow(rankPanel, "svRankList", kListPosition, kListSize, kRowDepth);
  engine::GameObject& grid = content.AddChild("objRankGrid");
  // The grid hangs inside the scroll window, so its height in the panel is converted to the
  // window's coordinates: 170 - (-110) = 280.
  grid.SetLocalPosition({0.0F, kGridY - kListPosition.y, 0.0F});
  auto& view = grid.AddComponent<RankUserAddList>(context);
  view.m_lbRank = &AddLabel(rankPanel, "lbRank", {kRankX, kHeaderY, 0.0F}, kCellSize, 30, kRankDepth + 1);
  view.m_lbLevel = &AddLabel(rankPanel, "lbLevel", {kLevelX, kHeaderY, 0.0F}, kCellSize, 30, kRankDepth + 1);
  view.m_lbName = &AddLabel(rankPanel, "lbName", {kNameX, kHeaderY, 0.0F}, kCellSize, 30, kRankDepth + 1);
  view.m_lbScore = &AddLabel(rankPanel, "lbScore", {kScoreX, kHeaderY, 0.0F}, kCellSize, 30, kRankDepth + 1);
  view.m_lbMyRecord = &AddLabel(rankPanel, "lbMyRecord", {0.0F, kMyRecordY, 0.0F}, {300.0F, 50.0F}, 30, kRankDepth + 1);
  engine::GameObject& ownRow = rankPanel.AddChild("objPlayerRank");
  ownRow.SetLocalPosition({0.0F, kOwnRowY, 0.0F});
  // The own row comes from the same builder as the leaders' rows, which lets FillRow and
  // ShowTopMark work on both.
  BuildRankRow(ownRow);
  view.m_objPlayerRank = &ownRow;
  // The button shares kOwnRowY with the own row; SetRankUserList activates one and hides the
  // other.
  view.m_btnRegist = &AddCaptionButton(rankPanel, "btnRegist", "lbRegist", {0.0F, kOwnRowY, 0.0F}, {320.0F, 70.0F},
                                       kRowDepth + 2, view.m_lbRegist);
  return view;
}

void RankUserAddList::Start() {
  // The label pointers are still null in the constructor and are assigned only after AddComponent
  // returns, so the texts wait for Start.
  m_lbRank->SetText(m_context->GetText(1040));
  m_lbLevel->SetText(m_context->GetText(1041));
  m_lbName->SetText(m_context->GetText(1042));
  m_lbScore->SetText(m_context->GetText(1043));
  m_lbMyRecord->SetText(m_context->GetText(1044));
  m_lbRegist->SetText(m_context->GetText(1045));
}

void RankUserAddList::SetRankUserList() {
  const bool bRegistered = IsRegistered(m_context->GetAccount());
  m_btnRegist->GetGameObject().SetActive(!bRegistered);
  m_objPlayerRank->SetActive(bRegistered);
  m_lbMyRecord->SetEnabled(bRegistered);
  // Without a name the fill ends here: rows already in the grid stay as they are, and the own row
  // is hidden.
  if (!bRegistered) return;
  RemoveAllList();
  const std::vector<RankListInfo>& rows = PHP::Instance(m_context->GetScene()).GetRankRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RankListInfo& row = rows[i];
    const std::string strName = row.strName.value_or("");
    if (i == 0) {
      SetPlayerRank(strName, row.nRank, row.nLevel, row.nScore);
    } else {
      // A leader's place is the row's index, not its nRank, so rows[1] is shown as 1. Only the own
      // row shows the rank that the server sent.
      AddUserList(strName, static_cast<int>(i), row.nLevel, row.nScore);
    }
  }
}

std::string RankUserAddList::LevelText(int nLevel) const {
  return m_context->GetText(CaptionText::LEVEL_MARK) + std::to_string(nLevel);
}

void RankUserAddList::SetPlayerRank(const std::string& strName, int nRank, int nLevel, std::int64_t nScore) {
  FillRow(*m_objPlayerRank, strName, nRank, LevelText(nLevel), nScore);
  ShowTopMark(*m_objPlayerRank, nRank);
}

void RankUserAddList::AddUserList(const std::string& strName, int nIndex, int nLevel, std::int64_t nScore) {
  // The last argument makes the grid the row's parent, which RemoveAllList and GetListCount rely
  // on when they walk its children.
  engine::GameObject* row = GetEngine().GetResources().Instantiate(ROW_RESOURCE, GetScene(), &GetGameObject());
  row->SetName(IndexedName("RankOnPlayer", static_cast<std::size_t>(nIndex)));
  row->SetLocalPosition({0.0F, kFirstRowY - kRowPitch * static_cast<float>(nIndex), 0.0F});
  row->GetTransform().localScale = glm::vec3(1.0F);
  FillRow(*row, strName, nIndex, LevelText(nLevel), nScore);
  ShowTopMark(*row, nIndex);
  ++m_nItemCount;
}

void RankUserAddList::RemoveAllList() {
  // The loop walks the live child list, so it relies on Destroy marking a row rather than removing
  // it on the spot.
  for (const auto& row : GetGameObject().GetChildren()) GetScene().Destroy(*row);
  m_nItemCount = 0;
}

// The view must have been built by BuildSceneObjects before this call, as m_btnRegist is null
// until then.
void RankUserAddList::SetOnRegist(std::function<void()> handler) { m_btnRegist->SetOnPress(std::move(handler)); }

int RankUserAddList::GetListCount() const {
  int nCount = 0;
  // Rows destroyed by a refill can still be children for a while, so they are left out: 49 old
  // rows and 49 new ones count as 49.
  for (const auto& row : GetGameObject().GetChildren()) nCount += row->IsDestroyPending() ? 0 : 1;
  return nCount;
}

}  // namespace game
