#pragma once

#include <cstddef>

namespace nrbf {

// Bounds on what one stream may make the reader build. A save of the game is
// a few thousand nodes and values; the defaults leave room for far larger
// graphs while keeping a hostile file's cost to a few tens of megabytes.
struct Limits {
  std::size_t nMaxNodes = std::size_t{1} << 16;   // strings, class objects, arrays and libraries
  std::size_t nMaxValues = std::size_t{1} << 19;  // member values and array elements, all together
  std::size_t nMaxDepth = 64;                     // records nested inside records
};

}  // namespace nrbf
