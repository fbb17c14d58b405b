#pragma once

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {

// Services by type: what a program hands its engine (the game's registry) and
// what a scene offers its objects (the play scene's context). A behaviour made
// from a resource finds the game it plays in here, never through a global, so
// two games can share a process. Entries are borrowed, not owned: whoever
// provides one withdraws it before it goes.
class Services {
 public:
  // The newest provider of a type stands in for any before it.
  template <class T>
  void Provide(T& service) {
    std::erase_if(m_entries, [](const Entry& entry) { return entry.first == Key<T>(); });
    m_entries.emplace_back(Key<T>(), &service);
  }

  // Only while it is still the one provided: an older provider going away
  // leaves the newer one in place.
  template <class T>
  void Withdraw(T& service) {
    std::erase_if(m_entries, [&service](const Entry& entry) {
      return entry.first == Key<T>() && entry.second == static_cast<void*>(&service);
    });
  }

  // Null where nobody provides a T (a scene without a play controller).
  template <class T>
  T* Find() const {
    for (const Entry& entry : m_entries) {
      if (entry.first == Key<T>()) return static_cast<T*>(entry.second);
    }
    return nullptr;
  }

  // For services that a program always provides; their absence is a broken
  // set-up, not a state to play on.
  template <class T>
  T& Get() const {
    T* service = Find<T>();
    if (service == nullptr) {
      std::fputs("quorvane: a service was used that the program never provided\n", stderr);
      std::abort();
    }
    return *service;
  }

 private:
  using Entry = std::pair<const void*, void*>;

  // One address per type, without run-time type information.
  template <class T>
  static const void* Key() {
    static const char key = 0;
    return &key;
  }

  std::vector<Entry> m_entries;
};

}  // namespace engine
