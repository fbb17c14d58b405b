#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace testsupport {

// What a test stands on: an object, a component, the active scene. A lookup
// that comes back empty ends the test there with a failure that names what
// was missing and the line that asked, instead of a null dereference that
// takes the whole test binary down (and that an optimising build rightly
// warns about).

// Ends the test with an exception, which GoogleTest reports as that test's
// failure before it goes on with the next one.
[[noreturn]] void FailMissing(const std::source_location& where, const std::string& what);
std::string ComponentName(const std::type_info& type);

// The scene the engine is running.
[[nodiscard]] engine::Scene& RequireActiveScene(const engine::Engine& engine,
                                                std::source_location where = std::source_location::current());

// The object at `path`: a name or a path of names joined by '/', as Find
// takes it.
[[nodiscard]] engine::GameObject& Require(const engine::Scene& scene, std::string_view path,
                                          std::source_location where = std::source_location::current());
[[nodiscard]] engine::GameObject& Require(const engine::GameObject& parent, std::string_view path,
                                          std::source_location where = std::source_location::current());

// The first component of kind T on `object`.
template <class T>
[[nodiscard]] T& Require(const engine::GameObject& object,
                         std::source_location where = std::source_location::current()) {
  T* component = object.GetComponent<T>();
  if (component == nullptr) FailMissing(where, "\"" + object.GetPath() + "\" has no " + ComponentName(typeid(T)));
  return *component;
}

// The first component of kind T on the object at `path` below `place` (a
// scene or an object).
template <class T, class Place>
[[nodiscard]] T& Require(const Place& place, std::string_view path,
                         std::source_location where = std::source_location::current()) {
  return Require<T>(Require(place, path, where), where);
}

}  // namespace testsupport
