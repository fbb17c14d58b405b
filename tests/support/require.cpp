/*
 * The lookups hand their caller's location to FailMissing when a pointer comes back null; because
 * that throws, the dereference after each check is reached only with a real object.
 */
#include "tests/support/require.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace testsupport {

void FailMissing(const std::source_location& where, const std::string& what) {
  throw std::runtime_error(std::string(where.file_name()) + ":" + std::to_string(where.line()) + ": " + what);
}

std::string ComponentName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free, not delete.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  // If demangling fails, the raw type name still identifies the component.
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

engine::Scene& RequireActiveScene(const engine::Engine& engine, std::source_location where) {
  engine::Scene* scene = engine.GetActiveScene();
  if (scene == nullptr) FailMissing(where, "no scene is loaded");
  return *scene;
}

engine::GameObject& Require(const engine::Scene& scene, std::string_view path, std::source_location where) {
  engine::GameObject* object = scene.Find(path);
  if (object == nullptr) FailMissing(where, "no object \"" + std::string(path) + "\" in the scene");
  return *object;
}

engine::GameObject& Require(const engine::GameObject& parent, std::string_view path, std::source_location where) {
  engine::GameObject* object = parent.Find(path);
  if (object == nullptr) {
    // The search starts at the parent, so both paths are needed to place the miss.
    FailMissing(where, "no object \"" + std::string(path) + "\" below \"" + parent.GetPath() + "\"");
  }
  return *object;
}

}  // namespace testsupport
