#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/device/device.h"
#include "engine/ui/widget.h"

namespace engine {

// Where the parts of a full-screen advert of our own lie, in screen pixels
// (origin at the top left), for a portrait screen of any size: the drawing
// and the close button's hit test read the same rectangles.
struct AdvertLayout {
  Rect tag;        // top left: what this screen is
  Rect countdown;  // top right: the seconds left
  Rect title;
  Rect picture;    // square
  Rect line;       // under the picture
  Rect progress;   // a bar that fills as the countdown runs
  Rect closeButton;
};

AdvertLayout LayOutAdvert(ScreenSize screen);

// One showing of an advert of our own: a countdown of a few seconds, then a
// close button. Closing before the end grants nothing; a rewarded video
// closed after it pays.
class LocalAdvert {
 public:
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr double kInterstitialSeconds = 3.0;

  LocalAdvert(AdId nId, AdKind eKind);

  AdId GetId() const { return m_nId; }
  AdKind GetKind() const { return m_eKind; }
  // Frame time; negative and non-finite steps are ignored.
  void Advance(double seconds);
  // Frame times add up to the length only within rounding: a microsecond
  // short is the end.
  bool IsFinished() const { return m_fLength - m_fShown < 1e-6; }
  // Whole seconds, rounded up, as the countdown shows them: 0 once finished.
  int GetSecondsLeft() const;
  // 0 at the start, 1 at the end.
  float GetProgress() const;
  // Only the finished advert offers its close button.
  bool IsCloseButtonAt(ScreenSize screen, glm::vec2 pixel) const;
  // What closing now reports, in order: a rewarded video watched to the end
  // is rewarded first, then every advert is closed.
  [[nodiscard]] std::vector<AdEvent> Close() const;

 private:
  AdId m_nId;
  AdKind m_eKind;
  double m_fLength;
  double m_fShown = 0.0;
};

}  // namespace engine
