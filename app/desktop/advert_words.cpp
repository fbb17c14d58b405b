// The advert's words come from the text table like every caption, so that a
// Korean player's advert speaks Korean.
#include "app/desktop/advert_words.h"

#include "game/data/data_manager.h"

namespace desktop {
namespace {

constexpr int kTagText = 4131;
constexpr int kLineText = 4132;
constexpr int kCloseText = 4133;
constexpr int kSkipsText = 4134;
constexpr int kSkipsNoRewardText = 4135;
constexpr int kRewardEarnedText = 4136;
constexpr int kRewardInText = 4137;  // before the seconds left
constexpr int kCloseInText = 4138;   // before the seconds left
constexpr int kSecondsText = 4139;   // after the seconds left

}  // namespace

engine::sdl::AdvertWords GetAdvertWords(const game::DataManager& registry) {
  engine::sdl::AdvertWords words;
  words.tag = registry.GetText(kTagText);
  words.line = registry.GetText(kLineText);
  words.close = registry.GetText(kCloseText);
  words.skips = registry.GetText(kSkipsText);
  words.skipsNoReward = registry.GetText(kSkipsNoRewardText);
  words.rewardEarned = registry.GetText(kRewardEarnedText);
  words.rewardIn = registry.GetText(kRewardInText);
  words.closeIn = registry.GetText(kCloseInText);
  words.seconds = registry.GetText(kSecondsText);
  return words;
}

}  // namespace desktop
