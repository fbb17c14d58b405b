#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/advertising.h"
#include "engine/ads/local_advert.h"
#include "engine/device/device.h"

namespace engine::sdl {

// Adverts of our own for the desktop. A load takes a moment, as one over the
// network would, and always succeeds; a shown advert covers the game's
// screen with a countdown, then a close button, while the window goes on
// answering. Everything moves with frame time on the main thread.
class LocalAdvertising final : public Advertising {
 public:
  static constexpr double kLoadSeconds = 1.0;

  // Once a frame, before the frame's events are delivered.
  void Advance(double seconds);
  // The advert that covers the screen, if one does.
  const LocalAdvert* GetShowing() const { return m_showing ? &*m_showing : nullptr; }
  // A press on the game's screen while an advert shows: the close button,
  // once offered, closes it.
  void PressAt(ScreenSize screen, glm::vec2 pixel);
  // Esc: the advert closes at once, before its end or after.
  void CloseShowing();

 private:
  struct Loading {
    AdId nId;
    double fLeft;
  };

  void StartProvider(const std::string& strAppId) override;
  void BeginLoad(AdId nId, AdKind eKind, const std::string& strUnitId) override;
  void BeginShow(AdId nId, AdKind eKind) override;
  void Discard(AdId nId) override;

  std::vector<Loading> m_loading;
  std::optional<LocalAdvert> m_showing;
  bool m_bStarted = false;
};

}  // namespace engine::sdl
