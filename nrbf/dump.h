#pragma once

#include <string>

#include "nrbf/graph.h"

namespace nrbf {

// A canonical text of everything reachable from the root: objects numbered in
// the order of first reference, strings by value, in-place objects inside the
// member that holds them, runs of null elements folded. Two graphs with the
// same text serialise to the same bytes, so tests compare graphs through it and
// a failing comparison shows a readable difference.
std::string Dump(const Graph& graph);

}  // namespace nrbf
