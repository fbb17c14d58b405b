/*
 * Lays out and times a full-screen advert. Frame time adds up to a fixed length, and that one
 * total decides the seconds left, the progress, whether the close button answers and what closing
 * reports. The layout is worked out afresh from the screen size on each call, so nothing has to be
 * updated when the screen changes.
 */
#include "engine/ads/local_advert.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A rectangle from the screen's shares: left and top, width and height.
Rect Share(glm::vec2 size, float fLeft, float fTop, float fWidth, float fHeight) {
  const glm::vec2 min(fLeft * size.x, fTop * size.y);
  return {min, min + glm::vec2(fWidth * size.x, fHeight * size.y)};
}

}  // namespace

AdvertLayout LayOutAdvert(ScreenSize screen) {
  // At least one pixel each way, so a zero or negative screen size still gives rectangles with an
  // area.
  const glm::vec2 size(static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1)));
  AdvertLayout layout;
  layout.tag = Share(size, 0.04F, 0.02F, 0.40F, 0.05F);
  layout.countdown = Share(size, 0.48F, 0.02F, 0.48F, 0.05F);
  layout.title = Share(size, 0.06F, 0.12F, 0.88F, 0.10F);
  // The picture stays square on any shape, centred under the title.
  const float side = std::min(0.72F * size.x, 0.38F * size.y);
  // On 1080 x 1920 the side is min(777.6, 729.6) = 729.6, so the left edge is 175.2 and the top
  // 480. The height share caps the bottom at 0.63 of the screen, clear of the line at 0.66.
  const glm::vec2 pictureMin(0.5F * (size.x - side), 0.25F * size.y);
  layout.picture = {pictureMin, pictureMin + glm::vec2(side)};
  layout.line = Share(size, 0.06F, 0.66F, 0.88F, 0.08F);
  layout.progress = Share(size, 0.10F, 0.77F, 0.80F, 0.02F);
  layout.closeButton = Share(size, 0.22F, 0.83F, 0.56F, 0.08F);
  return layout;
}

LocalAdvert::LocalAdvert(AdId nId, AdKind eKind)
    : m_nId(nId), m_eKind(eKind), m_fLength(eKind == AdKind::e_RewardedVideo ? kRewardedSeconds : kInterstitialSeconds) {}

void LocalAdvert::Advance(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return;
  // Capped at the length, so one long frame cannot push the progress past 1.
  m_fShown = std::min(m_fLength, m_fShown + seconds);
}

int LocalAdvert::GetSecondsLeft() const {
  // With 4.5 seconds left this shows 5. The finished test comes first because a leftover below a
  // microsecond would otherwise round up to 1.
  return IsFinished() ? 0 : static_cast<int>(std::ceil(m_fLength - m_fShown));
}

float LocalAdvert::GetProgress() const { return static_cast<float>(m_fShown / m_fLength); }

bool LocalAdvert::IsCloseButtonAt(ScreenSize screen, glm::vec2 pixel) const {
  return IsFinished() && LayOutAdvert(screen).closeButton.Contains(pixel);
}

std::vector<AdEvent> LocalAdvert::Close() const {
  if (m_eKind == AdKind::e_RewardedVideo && IsFinished()) return {AdEvent::e_Rewarded, AdEvent::e_Closed};
  return {AdEvent::e_Closed};
}

}  // namespace engine
