// Asks the OpenGL driver its name, for choosing between SDL's renderers.
#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

// The OpenGL driver's renderer string, read from a hidden window's context;
// nothing when OpenGL cannot be had at all.
[[nodiscard]] std::optional<std::string> ProbeOpenGlRenderer();

}  // namespace engine::sdl
