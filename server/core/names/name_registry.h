#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "server/core/players/player_id.h"

namespace qserver {

// Who holds each name, and the names whose claim waits for the store, by
// the names' keys (NameKey), so that look-alikes meet as one name. Every
// server process on one list must see the same table, so it is a back end's
// part. Not synchronised: the caller serialises writes against reads.
class NameRegistry {
 public:
  virtual ~NameRegistry() = default;
  [[nodiscard]] virtual std::optional<PlayerId> FindHolder(const std::string& name) const = 0;
  // Gives the name to `id` (a name the store holds, or a claim it accepted).
  virtual void Hold(const std::string& name, const PlayerId& id) = 0;
  virtual void Release(const std::string& name) = 0;
  // Keeps the name for `id` while its claim waits for the store; false when
  // another claim keeps it already.
  [[nodiscard]] virtual bool Reserve(const std::string& name, const PlayerId& id) = 0;
  virtual void EndReservation(const std::string& name) = 0;
};

// The registry in this process's memory.
class LocalNameRegistry final : public NameRegistry {
 public:
  [[nodiscard]] std::optional<PlayerId> FindHolder(const std::string& name) const override;
  void Hold(const std::string& name, const PlayerId& id) override { m_holders.insert_or_assign(name, id); }
  void Release(const std::string& name) override { m_holders.erase(name); }
  [[nodiscard]] bool Reserve(const std::string& name, const PlayerId& id) override {
    return m_reserved.try_emplace(name, id).second;
  }
  void EndReservation(const std::string& name) override { m_reserved.erase(name); }

 private:
  std::unordered_map<std::string, PlayerId> m_holders;
  std::unordered_map<std::string, PlayerId> m_reserved;
};

}  // namespace qserver
