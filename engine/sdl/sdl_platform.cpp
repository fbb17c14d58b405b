/*
 * Opens the desktop window, picks a hardware or software renderer, and draws each frame into a
 * phone-shaped area of it. Create builds the parts in dependency order, and the destructor takes
 * them down again, even after a Create that stopped halfway. The viewport that Relayout stores is
 * the shared state: the device reports its size, ToScreen subtracts its corner from pointer
 * positions, DrawBars fills what lies outside it and Draw paints inside it. After a change of
 * window size Relayout has to run before the next frame or pointer event, or these work from the
 * old shape.
 */
#include "engine/sdl/sdl_platform.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine::sdl {
namespace {

// A phone held upright: from 16:9 to 20:9, height over width.
constexpr float kShortestShape = 16.0F / 9.0F;
constexpr float kTallestShape = 20.0F / 9.0F;
constexpr SDL_Color kBars{12, 16, 28, 255};

bool IsWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

// Shape is height over width, and sizes are cut to whole pixels. A 1920 x 1080 window has shape
// 0.56, too wide, so the game gets 1080 / (16/9) = 607 columns from x = 656. A 1000 x 2500 window
// has shape 2.5, too tall, so it gets 2222 rows from y = 139. A zero size counts as 1, which keeps
// the division defined and the result at least one pixel each way.
SDL_Rect GameViewport(int nWindowWidth, int nWindowHeight) {
  const int width = std::max(nWindowWidth, 1);
  const int height = std::max(nWindowHeight, 1);
  const float shape = static_cast<float>(height) / static_cast<float>(width);
  if (shape < kShortestShape) {
    const int gameWidth = std::max(1, static_cast<int>(static_cast<float>(height) / kShortestShape));
    return {(width - gameWidth) / 2, 0, gameWidth, height};
  }
  if (shape > kTallestShape) {
    const int gameHeight = std::max(1, static_cast<int>(static_cast<float>(width) * kTallestShape));
    return {0, (height - gameHeight) / 2, width, gameHeight};
  }
  return {0, 0, width, height};
}

void SdlPlatform::DesktopDevice::SetKeepAwake(bool bKeepAwake) {
  if (bKeepAwake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlPlatform::DesktopDevice::OpenURL(const std::string& url) {
  // Only a web page: the address goes to the desktop's opener (xdg-open) as
  // one argument, never through a shell, and no other scheme is handed on.
  if (!IsWebAddress(url)) {
    Log("not opening \"" + url + "\": not a web address");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log(std::string("could not open a web page: ") + SDL_GetError());
}

// The catalogue has to outlive the platform, since the textures keep a pointer to it. Each early
// return destroys the half-built platform, so a member is set only once its resource really
// exists.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& window, DesktopFacts facts,
                                                 std::filesystem::path dataFolder, std::unique_ptr<HttpClient> http,
                                                 const AssetCatalogue& catalogue, InterfaceSkin skin,
                                                 std::string& error) {
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform(std::move(dataFolder), std::move(http)));
  platform->m_device.facts = std::move(facts);
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  platform->m_bTtfOpen = true;
  if (!platform->m_fonts->Open(error)) return nullptr;
  GraphicsFacts graphics;
  // Only the automatic choice looks at the machine, and OpenGL is probed only once a GPU device is
  // found. An explicit choice is decided on default facts.
  if (window.renderer == RENDERER::e_AUTO) {
    graphics.bGpuDevice = HasGpuDevice();
    if (graphics.bGpuDevice) graphics.glRenderer = ProbeOpenGlRenderer();
  }
  const RendererDecision decision = DecideRenderer(window.renderer, graphics);
  // Drawn in software, the window's pixels go straight to the display: no
  // GL texture in between that would cost more than the drawing.
  if (decision.bSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (window.bFullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  platform->m_window = SDL_CreateWindow(window.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        window.width, window.height, flags);
  if (platform->m_window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  const Uint32 rendererFlags = decision.bSoftware ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
  platform->m_renderer = SDL_CreateRenderer(platform->m_window, -1, rendererFlags);
  // If the first renderer cannot be made, a software one is tried before giving up, so the
  // renderer in use may differ from the decision.
  if (platform->m_renderer == nullptr) platform->m_renderer = SDL_CreateRenderer(platform->m_window, -1, SDL_RENDERER_SOFTWARE);
  if (platform->m_renderer == nullptr) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(platform->m_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(platform->m_renderer, &info) == 0) {
    const std::string why = decision.reason.empty() ? std::string() : ": " + decision.reason;
    Log(std::string("drawing with the ") + info.name + " renderer" + why);
  }
  // The software renderer draws into the window's own pixels, which stay
  // from one frame to the next; a graphics card's frames do not.
  const bool software = SDL_GetRendererInfo(platform->m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  std::function<SDL_Surface*()> pixels;
  if (software) pixels = [window = platform->m_window] { return SDL_GetWindowSurface(window); };
  // The painter and the textures come first: the interface and the world are built on references
  // to them.
  platform->m_painter = std::make_unique<FramePainter>(*platform->m_renderer, std::move(pixels));
  platform->m_audio = std::make_unique<SdlAudio>(catalogue);
  platform->m_textures = std::make_unique<Textures>(*platform->m_renderer, catalogue);
  platform->m_interface =
      std::make_unique<InterfaceRenderer>(*platform->m_renderer, *platform->m_painter, *platform->m_textures,
                                          *platform->m_fonts, std::move(skin));
  platform->m_world =
      std::make_unique<WorldRenderer>(*platform->m_renderer, *platform->m_painter, catalogue, *platform->m_textures);
  platform->Relayout();
  return platform;
}

// Members would otherwise be destroyed only after this body, when the renderer and the font
// library are already gone. After a failed Create some pointers are still null; resetting those
// does nothing.
SdlPlatform::~SdlPlatform() {
  // The textures and the fonts belong to the renderer and the font library.
  m_world.reset();
  m_interface.reset();
  m_textures.reset();
  m_painter.reset();
  m_audio.reset();
  if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
  if (m_window != nullptr) SDL_DestroyWindow(m_window);
  m_fonts.reset();
  if (m_bTtfOpen) TTF_Quit();
}

// Measures the renderer's pixels, not the window's points, and reports the viewport's size to the
// game, so the bars are not part of its screen.
void SdlPlatform::Relayout() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(m_renderer, &width, &height);
  m_viewport = GameViewport(width, height);
  m_device.screen = {m_viewport.w, m_viewport.h};
}

// With a 960 x 540 window on a 1920 x 1080 output the scale is 2 and the viewport starts at x =
// 656, so (400, 100) becomes (800, 200) and then (144, 200). Nothing is clamped: a point on a bar
// comes out negative or beyond the screen's size.
glm::vec2 SdlPlatform::ToScreen(glm::vec2 windowPixel) const {
  // Window points to renderer pixels (they differ on a high-density screen).
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
  const glm::vec2 scale(windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0F,
                        windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1.0F);
  return windowPixel * scale - glm::vec2(static_cast<float>(m_viewport.x), static_cast<float>(m_viewport.y));
}

bool SdlPlatform::IsFullScreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlPlatform::ToggleFullScreen() {
  SDL_SetWindowFullscreen(m_window, IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The viewport follows at once, without waiting for a resize event.
  Relayout();
}

void SdlPlatform::DrawOverlay(SDL_Rect screen) {
  // The ring: a light band inside a dark one, seen over any background.
  if (const auto& ring = m_overlay.focusRing) {
    const SDL_Color outer = m_overlay.bHighContrast ? SDL_Color{0, 0, 0, 255} : SDL_Color{20, 24, 40, 255};
    const SDL_Color inner = m_overlay.bHighContrast ? SDL_Color{255, 255, 0, 255} : SDL_Color{255, 214, 64, 255};
    // Six nested one-pixel outlines, from 3 pixels outside the ring to 2 inside: steps 0, 1 and 5
    // are dark, 2 to 4 light. For x = 100 and w = 50, step 0 is 97 and 56 wide, step 3 the ring
    // itself, step 5 is 102 and 46 wide.
    for (int i = 0; i < 6; ++i) {
      const SDL_Color colour = i < 2 || i > 4 ? outer : inner;
      SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
      const SDL_Rect band{ring->x - 3 + i, ring->y - 3 + i, ring->w + 6 - 2 * i, ring->h + 6 - 2 * i};
      m_painter->Outline(band);
    }
  }
  // Leaves before front() and back() below, which need at least one line.
  if (m_overlay.cardLines.empty()) return;
  const std::vector<SDL_Rect> lines = CardLineRects(screen, m_overlay.cardLines.size(), m_overlay.fTextScale);
  const int pixelSize = CardTextSize(screen, m_overlay.fTextScale);
  // Spans the first line's top to the last line's bottom with 12 pixels of margin on each side.
  SDL_Rect card{lines.front().x - 12, lines.front().y - 12, lines.front().w + 24,
                lines.back().y + lines.back().h - lines.front().y + 24};
  SDL_SetRenderDrawColor(m_renderer, 8, 12, 24, m_overlay.bHighContrast ? 255 : 235);
  m_painter->Fill(card);
  SDL_SetRenderDrawColor(m_renderer, 255, 255, 255, 255);
  m_painter->Outline(card);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool chosen = static_cast<int>(i) == m_overlay.nSelected;
    if (chosen) {
      SDL_SetRenderDrawColor(m_renderer, 255, 214, 64, 255);
      m_painter->Fill(lines[i]);
    }
    // The chosen line is black on its gold bar; otherwise the first line is gold and the others
    // white.
    const SDL_Color colour = chosen ? SDL_Color{0, 0, 0, 255}
                             : i == 0 ? SDL_Color{255, 214, 64, 255}
                                      : SDL_Color{255, 255, 255, 255};
    const SDL_FRect area{static_cast<float>(lines[i].x + 8), static_cast<float>(lines[i].y),
                         static_cast<float>(lines[i].w - 16), static_cast<float>(lines[i].h)};
    // Text is held to seven tenths of its row, 28 pixels in a row of 40, however large the text
    // scale.
    m_interface->DrawCaption(m_overlay.cardLines[i], std::min(pixelSize, lines[i].h * 7 / 10), area, colour);
  }
}

// Only the bars beside the game's viewport: the game paints every pixel of
// the viewport itself, the world beneath and the interface over it.
void SdlPlatform::DrawBars() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(m_renderer, &width, &height);
  const SDL_Rect& game = m_viewport;
  const SDL_Rect bars[4] = {{0, 0, game.x, height},
                            {game.x + game.w, 0, width - game.x - game.w, height},
                            {game.x, 0, game.w, game.y},
                            {game.x, game.y + game.h, game.w, height - game.y - game.h}};
  // The bars are in whole-output coordinates, so the game's viewport is lifted here; Draw sets it
  // again straight afterwards.
  SDL_RenderSetViewport(m_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, kBars.r, kBars.g, kBars.b, kBars.a);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(m_renderer, &bar);
  }
  // Later drawing expects the blending that Create switched on.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlPlatform::BeginFrame(float fDeltaTime) {
  m_ads.Advance(static_cast<double>(fDeltaTime));
  m_audio->UpdatePanning();
}

// Until Attach is called there is no engine: time and frame count are 0, and the world fills the
// screen without an interface.
void SdlPlatform::Draw(const Scene& scene) {
  DrawBars();
  SDL_RenderSetViewport(m_renderer, &m_viewport);
  const double time = m_engine != nullptr ? m_engine->GetTime().time : 0.0;
  const SDL_Rect screen{0, 0, m_viewport.w, m_viewport.h};
  const std::uint64_t nFrame = m_engine != nullptr ? m_engine->GetTime().frameCount : 0;
  // A shown advert covers the whole screen: nothing of the game is drawn.
  if (const LocalAdvert* advert = m_ads.GetShowing()) {
    m_interface->DrawAdvert(*advert, m_overlay.advert, nFrame, screen);
    m_painter->Paint(m_viewport);
    SDL_RenderPresent(m_renderer);
    return;
  }
  // Handed to the interface as a callback, so that it can name the parts of the screen where the
  // world is to be drawn.
  const auto drawWorld = [&](const std::vector<SDL_Rect>& parts) {
    m_world->Draw(scene, {m_viewport.w, m_viewport.h}, time, parts);
  };
  if (m_engine != nullptr) {
    m_interface->Draw(scene, m_engine->GetKeyboard(), nFrame, screen, drawWorld);
  } else {
    drawWorld({screen});
  }
  DrawOverlay(screen);
  m_painter->Paint(m_viewport);
  SDL_RenderPresent(m_renderer);
}

}  // namespace engine::sdl
