#pragma once

#include <cstdint>
#include <vector>

#include "game/data/save/nrbf/graph.h"
#include "game/data/save/nrbf/result.h"

namespace game::nrbf {

// Serialises the graph from its root into the bytes that .NET's BinaryFormatter
// writes for the same object graph:
// - objects in the order of their first reference (breadth first), each class
//   described once (ClassWithMembersAndTypes) and referred to after that
//   (ClassWithId); libraries are written before the first record that needs them;
// - equal strings are one object: written at the first occurrence, referenced after;
// - in-place class objects (enumerations, other value types) are written inside
//   the referring record under negative ids;
// - runs of null elements use the shortest null record;
// - ids come from one counter, with BinaryFormatter's habit of spending an id on
//   every lookup of an object that is already known, except when it is the very
//   object that was looked up last (value types do not take part in that cache).
// Fails, without partial output, on a graph that the format cannot carry: a
// value that does not match its member's declared type, two layouts under one
// class name, in-place objects nested deeper than the reader accepts.
Result<std::vector<std::uint8_t>> Write(const Graph& graph);

}  // namespace game::nrbf
