#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/device.h"
#include "engine/device/system_clock.h"
#include "engine/engine.h"
#include "engine/files/file_store.h"
#include "engine/http/http.h"
#include "engine/render/asset_catalogue.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/frame_painter.h"
#include "engine/sdl/interface_renderer.h"
#include "engine/sdl/local_advertising.h"
#include "engine/sdl/overlay.h"
#include "engine/render/renderer_choice.h"
#include "engine/sdl/gl_probe.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/textures.h"
#include "engine/sdl/world_renderer.h"

namespace engine::sdl {

// Where the game's screen lies in the window: the window's own shape while it
// is a phone's (16:9 to 20:9 upright), else the nearest such shape centred
// between bars.
SDL_Rect GameViewport(int nWindowWidth, int nWindowHeight);

struct WindowOptions {
  std::string title = "Quorvane";
  int width = 540;
  int height = 960;
  bool bFullScreen = false;
  // Tests and the benchmark ask for software; a player gets "auto".
  engine::RENDERER renderer = engine::RENDERER::e_AUTO;
};

// What the machine tells the game, as the desktop program found it.
struct DesktopFacts {
  std::string identifier;
  int systemLanguage = 10;
};

// The back end of the desktop game: a window with a renderer, the system
// clock, the save folder on disk, SDL_mixer and adverts of our own. It draws
// each frame the 3D view through the active camera and the interface draw
// list over it, or, while one shows, the advert in place of both.
class SdlPlatform : public Platform {
 public:
  // Null, with the reason, when the window or its renderer cannot be made or
  // a font is missing. The HTTP transport is the program's choice: this back
  // end sees SDL only.
  static std::unique_ptr<SdlPlatform> Create(const WindowOptions& window, DesktopFacts facts,
                                             std::filesystem::path dataFolder, std::unique_ptr<HttpClient> http,
                                             const AssetCatalogue& catalogue, InterfaceSkin skin, std::string& error);
  ~SdlPlatform() override;

  Device& GetDevice() override { return m_device; }
  Clock& GetClock() override { return m_clock; }
  // Runs the game's clock this far from the machine's (a launch option).
  void SetClockOffset(TimeSpan offset) { m_clock.SetOffset(offset); }
  AudioDevice& GetAudio() override { return *m_audio; }
  FileStore& GetFiles() override { return m_files; }
  HttpClient& GetHttp() override { return *m_http; }
  Advertising& GetAdvertising() override { return m_ads; }
  void BeginFrame(float fDeltaTime) override;
  void Draw(const Scene& scene) override;

  // The engine whose keyboard the interface shows; set once it exists.
  void Attach(Engine& engine) { m_engine = &engine; }
  // Window pixels to the game screen's pixels.
  glm::vec2 ToScreen(glm::vec2 windowPixel) const;
  // After a resize: the viewport and what the device reports follow.
  void Relayout();
  void ToggleFullScreen();
  bool IsFullScreen() const;
  // Drawn over the interface from the next frame on.
  void SetOverlay(Overlay overlay) {
    m_interface->SetLook(overlay.fTextScale, overlay.bHighContrast);
    m_overlay = std::move(overlay);
  }
  SDL_Rect GetViewport() const { return m_viewport; }
  SDL_Window& Window() { return *m_window; }
  LocalAdvertising& Adverts() { return m_ads; }
  SdlAudio& Mixer() { return *m_audio; }

 private:
  void DrawBars();
  void DrawOverlay(SDL_Rect screen);

  class DesktopDevice : public Device {
   public:
    DesktopFacts facts;
    ScreenSize screen{540, 960};
    ScreenSize GetScreenSize() const override { return screen; }
    std::string GetDeviceUniqueIdentifier() const override { return facts.identifier; }
    int GetSystemLanguage() const override { return facts.systemLanguage; }
    void SetKeepAwake(bool bKeepAwake) override;
    void OpenURL(const std::string& url) override;
    PlatformKind GetPlatform() const override { return PlatformKind::Linux; }
  };

  SdlPlatform(std::filesystem::path dataFolder, std::unique_ptr<HttpClient> http)
      : m_files(std::move(dataFolder)), m_http(std::move(http)) {}

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  DesktopDevice m_device;
  SystemClock m_clock;
  DiskFileStore m_files;
  std::unique_ptr<HttpClient> m_http;
  LocalAdvertising m_ads;
  std::unique_ptr<SdlAudio> m_audio;
  std::unique_ptr<FontSet> m_fonts = std::make_unique<FontSet>();
  std::unique_ptr<Textures> m_textures;
  std::unique_ptr<FramePainter> m_painter;
  std::unique_ptr<InterfaceRenderer> m_interface;
  std::unique_ptr<WorldRenderer> m_world;
  SDL_Rect m_viewport{0, 0, 540, 960};
  Overlay m_overlay;
  Engine* m_engine = nullptr;
  bool m_bTtfOpen = false;
};

}  // namespace engine::sdl
