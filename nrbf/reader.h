#pragma once

#include <cstdint>
#include <span>

#include "nrbf/graph.h"
#include "nrbf/limits.h"
#include "nrbf/result.h"

namespace nrbf {

// Reads one whole stream (header to MessageEnd, nothing after it) into a graph
// whose references are resolved and whose root is the header's root object.
// Accepts every record of an object graph: typed and untyped class records,
// ClassWithId, strings, the four array records (any shape), member primitives,
// null runs, references forward and backward, any library names.
// The bytes are untrusted: anything malformed, inconsistent (duplicate or
// missing ids, values that do not fit their declared types) or beyond `limits`
// gives an error with the byte offset; allocations stay within the limits and
// never run ahead of the input that would be needed to fill them.
// Not read: remoting records (method calls and returns).
Result<Graph> Read(std::span<const std::uint8_t> bytes, const Limits& limits = {});

}  // namespace nrbf
