// Which of SDL's renderers draws the window. An OpenGL driver that rasterises
// on the processor costs several times what SDL's own software renderer
// does for the same frame, so "auto" takes the GPU only when there is one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RENDERER { e_AUTO, e_GPU, e_SOFTWARE };

// "auto", "gpu" or "software"; nothing for any other word.
[[nodiscard]] std::optional<RENDERER> ParseRenderer(std::string_view word);
[[nodiscard]] std::string_view RendererName(RENDERER renderer);

// True for the OpenGL renderer strings of drivers that draw on the processor
// (llvmpipe, softpipe, swrast), whatever their version text around the name.
[[nodiscard]] bool IsSoftwareRasteriser(std::string_view glRenderer);

// Whether the machine has a graphics device node (devices/dri/..., or the
// proprietary devices/nvidia0). Without one, OpenGL can only draw on the
// processor, and asking it would load its driver for nothing.
[[nodiscard]] bool HasGpuDevice(const std::filesystem::path& devices = "/dev");

// What "auto" learnt of the machine: its graphics device, and the OpenGL
// driver's renderer string when it was asked (nothing when it was not, or
// OpenGL could not be had).
struct GraphicsFacts {
  bool bGpuDevice = false;
  std::optional<std::string> glRenderer;
};

// The choice resolved to software or GPU, with the reason when software won
// (for the log).
struct RendererDecision {
  bool bSoftware = false;
  std::string reason;
};
[[nodiscard]] RendererDecision DecideRenderer(RENDERER choice, const GraphicsFacts& facts);

}  // namespace engine
