/*
 * Checks the choice between drawing on the graphics card and in software. DecideRenderer weighs
 * the player's choice against whether a graphics device exists and what OpenGL calls its renderer;
 * the other tests cover the words for each choice and the search for a device under a given
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/renderer_choice.h"

namespace engine {
namespace {

TEST(RendererChoice, AutoTakesSoftwareOnlyWhenOpenGlDrawsOnTheProcessor) {
  struct Case {
    RENDERER choice;
    std::optional<std::string> glRenderer;
    bool bSoftware;
    // Last and true by default, so that only the rows about a machine with no device need to name
    // it.
    bool bGpuDevice = true;
  };
  // The AMD row names LLVM too, yet must stay on the card, so "LLVM" alone cannot be the sign of
  // software drawing. An explicit choice stands whatever the machine reports: e_GPU holds even
  // with no device and no OpenGL.
  const Case cases[] = {
      {RENDERER::e_AUTO, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {RENDERER::e_AUTO, "Gallium 0.4 on softpipe", true},
      {RENDERER::e_AUTO, "Software Rasterizer (SWRast)", true},
      {RENDERER::e_AUTO, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {RENDERER::e_AUTO, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {RENDERER::e_AUTO, std::nullopt, true},
      {RENDERER::e_AUTO, std::nullopt, true, false},
      {RENDERER::e_GPU, std::nullopt, false, false},
      {RENDERER::e_GPU, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {RENDERER::e_SOFTWARE, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glRenderer.value_or("no OpenGL"));
    const RendererDecision decision = DecideRenderer(c.choice, {c.bGpuDevice, c.glRenderer});
    EXPECT_EQ(decision.bSoftware, c.bSoftware);
    // The log says why whenever auto picked software.
    if (c.choice == RENDERER::e_AUTO) {
      EXPECT_EQ(decision.reason.empty(), !c.bSoftware);
    }
  }
}

TEST(RendererChoice, WordsReadBackAsTheyAreWritten) {
  for (const RENDERER renderer : {RENDERER::e_AUTO, RENDERER::e_GPU, RENDERER::e_SOFTWARE}) {
    EXPECT_EQ(ParseRenderer(RendererName(renderer)), renderer);
  }
  // Unknown words give no value instead of a default, and case counts: "Software" is refused.
  EXPECT_EQ(ParseRenderer("opengl"), std::nullopt);
  EXPECT_EQ(ParseRenderer("Software"), std::nullopt);
}

TEST(RendererChoice, AGraphicsDeviceIsAnyDriNodeOrTheProprietaryOne) {
  const auto devices = std::filesystem::temp_directory_path() / "quorvane-devices-test";
  std::filesystem::remove_all(devices);
  std::filesystem::create_directories(devices / "dri");
  // An empty dri folder is not enough; there must be a node in it.
  EXPECT_FALSE(HasGpuDevice(devices));
  std::ofstream(devices / "dri" / "renderD128");
  EXPECT_TRUE(HasGpuDevice(devices));
  // With dri gone, the next answer can rest only on nvidia0.
  std::filesystem::remove_all(devices / "dri");
  std::ofstream(devices / "nvidia0");
  EXPECT_TRUE(HasGpuDevice(devices));
  std::filesystem::remove_all(devices);
}

}  // namespace
}  // namespace engine
