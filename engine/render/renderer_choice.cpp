/*
 * Resolves a renderer choice to software or GPU, and reads the machine's signs that "auto" depends
 * on. DecideRenderer probes nothing itself: it settles an explicit choice at once and weighs
 * e_AUTO against the facts it is handed. Parsing and naming share one table, so the two stay in
 * step.
 */
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, RENDERER>, 3> kNames{{
    {"auto", RENDERER::e_AUTO},
    {"gpu", RENDERER::e_GPU},
    {"software", RENDERER::e_SOFTWARE},
}};

constexpr std::array<std::string_view, 3> kProcessorDrivers{"llvmpipe", "softpipe", "swrast"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

std::optional<RENDERER> ParseRenderer(std::string_view word) {
  for (const auto& [name, renderer] : kNames) {
    // The match is exact, case included: "GPU" finds nothing.
    if (word == name) return renderer;
  }
  return std::nullopt;
}

std::string_view RendererName(RENDERER renderer) {
  for (const auto& [name, each] : kNames) {
    if (each == renderer) return name;
  }
  return "auto";
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  const std::string lower = Lower(glRenderer);
  return std::any_of(kProcessorDrivers.begin(), kProcessorDrivers.end(),
                     [&](std::string_view driver) { return lower.find(driver) != std::string::npos; });
}

bool HasGpuDevice(const std::filesystem::path& devices) {
  std::error_code error;
  // The error_code overloads keep a missing path from throwing; an empty dri directory does not
  // count.
  const bool bDri = std::filesystem::is_directory(devices / "dri", error) &&
                    !std::filesystem::is_empty(devices / "dri", error);
  return bDri || std::filesystem::exists(devices / "nvidia0", error);
}

RendererDecision DecideRenderer(RENDERER choice, const GraphicsFacts& facts) {
  switch (choice) {
    case RENDERER::e_SOFTWARE:
      return {true, "asked for"};
    case RENDERER::e_GPU:
      return {false, {}};
    case RENDERER::e_AUTO:
      break;
  }
  // Tested before the driver string, which is also empty when OpenGL was never asked, so that the
  // logged reason names the real cause.
  if (!facts.bGpuDevice) return {true, "no graphics device"};
  if (!facts.glRenderer) return {true, "no OpenGL driver"};
  if (IsSoftwareRasteriser(*facts.glRenderer)) {
    return {true, "the OpenGL driver draws on the processor (" + *facts.glRenderer + ")"};
  }
  return {false, {}};
}

}  // namespace engine
