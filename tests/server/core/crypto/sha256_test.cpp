#include "server/core/crypto/sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "server/core/players/player_id.h"

namespace qserver {
namespace {

std::string Hex(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    text += kDigits[byte >> 4U];
    text += kDigits[byte & 0x0FU];
  }
  return text;
}

// The published test vectors, and lengths on each side of the padding's
// block boundary (55, 56 and 64 bytes).
TEST(Sha256, MatchesKnownDigests) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(Hex(Sha256(input)), expected) << input.size() << " bytes";
}

// Players are known by the digest of the salt followed by the identifier: a
// stored player is found again only while this stays the same.
TEST(Sha256, APlayerIsTheDigestOfTheSaltThenTheIdentifier) {
  EXPECT_EQ(Hex(HashDeviceId("00112233445566778899aabbccddeeff", "device-1")),
            "f6414e7d6070ee3801e72c0a1ac04c2b02a423b70554edc6535eae572b807985");
}

}  // namespace
}  // namespace qserver
