/*
 * Derives a stable identifier for a machine: the id text found on disk is hashed under the device
 * key, and half of the digest is written as hex. No state is kept between calls, so the same two
 * inputs always give the same identifier.
 */
#include "app/desktop/platform/device_identity.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace desktop {
namespace {

std::string Trimmed(std::string line) {
  const auto first = line.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks leaves here, so the search from the end below is sure to find a
  // character.
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message) {
  std::array<std::uint8_t, 32> digest{};
  unsigned nLength = 0;
  const unsigned char* made =
      HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
           message.size(), digest.data(), &nLength);
  // A libcrypto without SHA-256 is a broken installation; an identifier of
  // zeros would make every machine one player.
  if (made == nullptr || nLength != digest.size()) {
    std::fputs("quorvane: libcrypto cannot compute HMAC-SHA-256\n", stderr);
    std::abort();
  }
  return digest;
}

std::string DeviceIdentifier(std::string_view machineId, std::string_view deviceKey) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto digest = HmacSha256(deviceKey, machineId);
  std::string text;
  // Only the first 16 of the 32 digest bytes are used, high half first: 0x3F becomes "3f".
  for (std::size_t i = 0; i < 16; ++i) {
    text.push_back(kHex[digest[i] >> 4U]);
    text.push_back(kHex[digest[i] & 0x0FU]);
  }
  return text;
}

std::string ReadMachineId(const std::filesystem::path& etc, const std::filesystem::path& dbus) {
  for (const auto& path : {etc, dbus}) {
    std::ifstream in(path);
    std::string line;
    // A missing file or a blank first line passes the turn to the next path.
    if (in && std::getline(in, line) && !Trimmed(line).empty()) return Trimmed(line);
  }
  return {};
}

}  // namespace desktop
