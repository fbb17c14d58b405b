#pragma once

// The text ids of the interface's own captions: words on buttons, bars,
// rows and panel titles, looked up in the account's language like every
// sentence. The ones joined to a number say where it goes.
namespace game {

class CaptionText {
 public:
  static constexpr int SPEED = 4101;
  static constexpr int CORNERING = 4102;
  static constexpr int LOCKED = 4103;
  static constexpr int OWNED = 4104;
  static constexpr int FREE = 4105;
  static constexpr int PER_SECOND = 4106;  // after an amount
  static constexpr int TURBO = 4107;
  static constexpr int MODEL = 4108;  // before a model's number
  static constexpr int OFF = 4109;    // after a discount's "N%"
  static constexpr int GAME_VIEW = 4110;
  static constexpr int FREE_VIEW = 4111;
  static constexpr int BACK_VIEW = 4112;
  static constexpr int SOCIAL = 4113;
  static constexpr int CAMERA = 4114;
  static constexpr int LEVEL_MARK = 4115;  // before a level's number
  static constexpr int REWARD_SLOT = 4116;  // after "+N"
  static constexpr int REWARD_TRACK_PLACE = 4117;
  static constexpr int REWARD_GEMS = 4118;
  static constexpr int NEW_CAR_TITLE = 4119;
  static constexpr int LEVEL_UP_TITLE = 4120;
  static constexpr int STORE_TITLE = 4121;
  static constexpr int RANK_TITLE = 4122;
};

}  // namespace game
