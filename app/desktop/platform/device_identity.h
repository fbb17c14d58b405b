#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace desktop {

// HMAC-SHA-256 from OpenSSL's libcrypto.
[[nodiscard]] std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message);

// The identifier the game reports for this machine: HMAC-SHA-256 of the
// machine id under the player's device key, as 32 hexadecimal digits. The
// machine id itself never leaves the machine, and two keys give two
// identifiers that cannot be linked.
[[nodiscard]] std::string DeviceIdentifier(std::string_view machineId, std::string_view deviceKey);

// The machine id from /etc/machine-id (or D-Bus's copy), its first line
// trimmed; empty when neither is there.
std::string ReadMachineId(const std::filesystem::path& etc = "/etc/machine-id",
                          const std::filesystem::path& dbus = "/var/lib/dbus/machine-id");

}  // namespace desktop
