#pragma once

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

// How fast a notice fades: a whole fade in 0.5 s, a blink in and out in 1 s.
constexpr float kNoticeBlinkSpeed = 2.0F;

// One frame of a blinking notice: its alpha moves fDeltaTime x the speed up
// while bBlink is set and down otherwise, and turns round at 1 and at 0. A
// player who asked for reduced motion sees the notice steady instead.
void BlinkNotice(engine::Sprite& sprite, bool& bBlink, float fDeltaTime, bool bReducedMotion);

}  // namespace game
