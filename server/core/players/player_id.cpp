/*
 * Derives a player's key from salt and device identifier, and a short log label from that key.
 */
#include "server/core/players/player_id.h"

namespace qserver {

PlayerId HashDeviceId(std::string_view salt, std::string_view deviceId) {
  std::string input;
  input.reserve(salt.size() + deviceId.size());
  // Swapping salt and identifier would give devices different ids.
  input += salt;
  input += deviceId;
  return Sha256(input);
}

std::string ShortForm(const PlayerId& id) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < 4; ++i) {
    text += kDigits[id[i] >> 4U];
    text += kDigits[id[i] & 0x0FU];
  }
  return text;
}

}  // namespace qserver
