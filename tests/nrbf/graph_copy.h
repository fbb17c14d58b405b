#pragma once

// A graph cannot be changed once built, so a test that alters a graph read
// from a file (an older or a newer layout of one class) builds a copy with the
// change in it. The copy adds the nodes in index order, so every Ref of the
// original means the same node in the copy.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

#include "nrbf/graph.h"

namespace nrbf_test {

// A class object on its way into the copy. Objects that share a layout in the
// original get the same `info`; an edit may swap it or change the values.
struct ClassCopy {
  nrbf::Layout info;
  nrbf::Values values;
  bool bInPlace = false;
};

using ClassEdit = std::function<void(ClassCopy&)>;

namespace detail {

// Decimals keep their texts in the graph that holds them: carry the text over.
inline nrbf::Values CopyValues(const nrbf::Graph& from, nrbf::Graph& to,
                                     std::span<const nrbf::Value> values) {
  nrbf::Values copied(values.begin(), values.end());
  for (nrbf::Value& value : copied) {
    const auto primitive = value.GetPrimitive();
    if (!primitive || primitive->GetType() != nrbf::PrimitiveType::Decimal) continue;
    const auto text = from.GetDecimal(*primitive);
    if (!text) throw std::invalid_argument("a decimal without a text in the graph copied");
    value = to.AddDecimal(*text);
  }
  return copied;
}

}  // namespace detail

inline nrbf::Graph CopyGraph(const nrbf::Graph& graph, const ClassEdit& edit = {}) {
  using namespace nrbf;
  Graph copy;
  std::map<const ClassInfo*, Layout> layouts;  // the original's layout, and the copy's
  for (std::uint32_t i = 0; i < graph.GetNodeCount(); ++i) {
    const Node node = *graph.Find(Ref{i});
    Ref added;
    if (const auto* pString = std::get_if<StringObject>(&node)) {
      added = copy.AddString(pString->strText);
    } else if (const auto* pObject = std::get_if<ClassObject>(&node)) {
      Layout& info = layouts[pObject->info];
      if (!info && pObject->info != nullptr) info = std::make_shared<const ClassInfo>(*pObject->info);
      ClassCopy object{info, detail::CopyValues(graph, copy, pObject->values), pObject->bInPlace};
      if (edit) edit(object);
      added = copy.AddClass(std::move(object.info), object.values, object.bInPlace);
    } else {
      const auto& array = std::get<ArrayObject>(node);
      added = copy.AddArray(array.eShape, array.lengths, array.lowerBounds, array.element,
                            detail::CopyValues(graph, copy, array.elements));
    }
    if (added.nIndex != i) throw std::logic_error("node " + std::to_string(i) + " moved in the copy");
  }
  copy.SetRoot(graph.GetRoot());
  return copy;
}

}  // namespace nrbf_test
