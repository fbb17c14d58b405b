// The blink of the notices that say a reward is ready.

#include "game/presentation/notice_blink.h"

#include "engine/ui/sprite.h"

namespace game {

void BlinkNotice(engine::Sprite& sprite, bool& bBlink, float fDeltaTime, bool bReducedMotion) {
  if (bReducedMotion) {
    sprite.SetAlpha(1.0F);
    return;
  }
  const float step = kNoticeBlinkSpeed * fDeltaTime;
  float alpha = sprite.GetAlpha() + (bBlink ? step : -step);
  if (alpha >= 1.0F) {
    alpha = 1.0F;
    bBlink = false;
  } else if (alpha <= 0.0F) {
    alpha = 0.0F;
    bBlink = true;
  }
  sprite.SetAlpha(alpha);
}

}  // namespace game
