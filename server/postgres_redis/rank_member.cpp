/*
 * Packs a ranked player into the byte string that Redis sorts by, and unpacks it again. Encoding
 * writes the numbers and the id at fixed offsets and lets the name fill the rest, so the name
 * needs no length or terminator. Decoding reads the same offsets, so the two functions have to
 * change together.
 */
#include "server/postgres_redis/rank_member.h"

#include <algorithm>

namespace qserver {
namespace {

// With the 32-byte id this is 48, and kFixedBytes is 60. The Lua scripts cut members at these
// positions by number, so a change here needs one there.
constexpr std::size_t kOrderBytes = 8 + 8 + sizeof(PlayerId);
constexpr std::size_t kLevelBytes = 4;
constexpr std::size_t kFirstReportBytes = 8;
constexpr std::size_t kFixedBytes = kOrderBytes + kLevelBytes + kFirstReportBytes;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63U;

void AppendBigEndian(std::string& out, std::uint64_t value, std::size_t nBytes) {
  for (std::size_t i = nBytes; i-- > 0;) out += static_cast<char>((value >> (8 * i)) & 0xFFU);
}

std::uint64_t ReadBigEndian(std::string_view bytes, std::size_t nBytes) {
  std::uint64_t value = 0;
  // The cast to an unsigned byte keeps a char of 0xFF from being sign-extended over the bytes
  // already read.
  for (std::size_t i = 0; i < nBytes; ++i) value = (value << 8U) | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

}  // namespace

// Score 5 is written as 7FFFFFFFFFFFFFFA and score 6 as 7FFFFFFFFFFFFFF9, so 6 sorts ahead.
std::string EncodeRankMember(const PlayerId& id, const RankedPlayer& player) {
  std::string bytes;
  bytes.reserve(kFixedBytes + player.strName.size());
  // Flipping the sign bit orders signed scores as unsigned bytes; the
  // complement puts the highest first.
  AppendBigEndian(bytes, ~(static_cast<std::uint64_t>(player.nScore) ^ kSignBit), 8);
  AppendBigEndian(bytes, player.nReachedAt, 8);
  bytes.append(reinterpret_cast<const char*>(id.data()), id.size());
  AppendBigEndian(bytes, static_cast<std::uint32_t>(player.nLevel), kLevelBytes);
  AppendBigEndian(bytes, static_cast<std::uint64_t>(player.nFirstReport), kFirstReportBytes);
  bytes += player.strName;
  return bytes;
}

std::optional<RankMember> DecodeRankMember(std::string_view bytes) {
  // This check keeps every read below in bounds; exactly 60 bytes give an empty name.
  if (bytes.size() < kFixedBytes) return std::nullopt;
  RankMember member;
  member.player.nScore = static_cast<std::int64_t>(~ReadBigEndian(bytes, 8) ^ kSignBit);
  member.player.nReachedAt = ReadBigEndian(bytes.substr(8), 8);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data() + 16), member.id.size(), member.id.begin());
  member.player.nLevel = static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadBigEndian(bytes.substr(kOrderBytes), kLevelBytes)));
  member.player.nFirstReport =
      static_cast<std::int64_t>(ReadBigEndian(bytes.substr(kOrderBytes + kLevelBytes), kFirstReportBytes));
  member.player.strName = std::string(bytes.substr(kFixedBytes));
  return member;
}

}  // namespace qserver
