/*
 * Looks up holders only: a name that is merely reserved has no holder here.
 */
#include "server/core/names/name_registry.h"

namespace qserver {

std::optional<PlayerId> LocalNameRegistry::FindHolder(const std::string& name) const {
  const auto found = m_holders.find(name);
  if (found == m_holders.end()) return std::nullopt;
  return found->second;
}

}  // namespace qserver
