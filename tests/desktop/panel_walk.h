#pragma once

#include <functional>
#include <string>

#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"
#include "game/data/account/enums.h"
#include "tests/play/play_fixture.h"

namespace game {

// The play scene shown to a player panel by panel, in a chosen language: the
// board with a lap's income over it, the new-model panel, the level-up
// panel, the store on both tabs, turbo, the rank list and its registration,
// a message box, a notice and the race cameras. At each stop the test sees the frame's
// draw list.
class PanelWalk : public BoardScene {
 protected:
  void SetUp() override {}

  using Look = std::function<void(const std::string& stop, const engine::DrawList& list)>;

  void Walk(SystemLanguage eLanguage, const Look& look) {
    NewGame();
    Live().m_eLanguageOption = static_cast<std::int32_t>(eLanguage);
    LoadPlayScene();
    Commands().FinishTutorial();
    Run(0.5F);
    const auto stop = [&](const std::string& name) {
      Frame();
      look(name, engine::DrawList::Build(Scene()));
    };
    PutOnTrack(3, 1002);
    Park({{0, 1001}, {1, 1001}});
    // Round the first lap, to the moment its income shows over the car.
    for (int frame = 0; frame < 60 * 40 && !Widget<engine::Label>("objGoalProfit/lbProfit").IsEnabled(); ++frame) Frame();
    Run(0.2F);  // the coins on their way
    stop("board");
    Drag(Slot(0), Slot(1));
    Run(3.0F);
    stop("new model");
    Tap("btnMergeClose");
    Board().SetExp(Registry().GetMaxExp(Board().GetLevel()));
    Run(0.5F);
    stop("level up");
    Tap("btnLevelUpClose");
    Tap("btnStoreOpen");
    stop("store cars");
    Tap("btnOtherTab");
    stop("store items");
    Tap("btnStoreClose");
    Tap("btnTurboBoost");
    stop("turbo");
    Tap("btnTurboClose");
    Tap("btnRank");
    Run(0.5F);
    stop("rank");
    Tap("btnRegist");
    stop("registration");
    Tap("btnRegistNameClose");
    Tap("btnRankClose");
    Context().GetMessageBox().SetMessageBox(true, MessageBoxType::e_YESNO, Registry().GetText(1003), {},
                                            MESSAGE_TYPE::e_None);
    stop("message box");
    Tap("btn_No");
    Context().GetNotice().SetInstanceMessage(Registry().GetText(1004));
    stop("notice");
    Tap("btnCamera");
    stop("free camera");
    Tap("btnCamera");
    stop("back camera");
  }
};

}  // namespace game
