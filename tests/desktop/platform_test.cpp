/*
 * Checks how the desktop program identifies a player's machine and reads its settings. The
 * identity tests cover a keyed digest, the identifier derived from a machine id and a key, and the
 * files the machine id is read from. The settings tests parse text into a Settings and a list of
 * warnings, format it and parse it again, then load twice from disk to see the same device key
 * come back. The language test passes the locale variables as arguments, so it need not touch the
 * real environment. Tests that need files work in their own folders under the temporary directory
 * and remove them at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/desktop/platform/device_identity.h"
#include "app/desktop/platform/settings.h"

namespace desktop {
namespace {

// Each byte gives two lower-case digits, high half first: 0x5b becomes '5', then 'b'. So 32 bytes
// make 64 digits, the form of the expected strings below.
std::string Hex(const std::array<std::uint8_t, 32>& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    text.push_back(kHex[byte >> 4U]);
    text.push_back(kHex[byte & 0x0FU]);
  }
  return text;
}

// The published vectors (a short key, a key longer than a block, no key),
// beside one identifier: players are known by it, so the same machine and
// key must give the same digits from one release to the next.
TEST(DeviceIdentity, MacsAndTheIdentifierMatchKnownValues) {
  struct Case {
    std::string key, message, expected;
  };
  const Case cases[] = {
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(HmacSha256(c.key, c.message)), c.expected) << c.key.size() << "-byte key";
  EXPECT_EQ(DeviceIdentifier("4c4c4544003510518052b3c04f4d3732", "0123456789abcdef0123456789abcdef"),
            "dffe98beeda22864c6e26ed10f08013b");
}

TEST(DeviceIdentity, TheIdentifierHidesTheMachineIdAndDependsOnTheKey) {
  const std::string machine = "4c4c4544003510518052b3c04f4d3732";
  const std::string first = DeviceIdentifier(machine, "key-one");
  EXPECT_EQ(first.size(), 32U);
  EXPECT_EQ(first, DeviceIdentifier(machine, "key-one"));
  EXPECT_NE(first, DeviceIdentifier(machine, "key-two"));
  EXPECT_NE(first, DeviceIdentifier("another machine", "key-one"));
  // Looks for the first 8 digits of the machine id, so an identifier that carried the start of the
  // id through unchanged fails here.
  EXPECT_EQ(first.find(machine.substr(0, 8)), std::string::npos);
}

TEST(DeviceIdentity, MachineIdIsReadFromTheFirstFileThatHasOne) {
  const auto folder = std::filesystem::temp_directory_path() / "quorvane-machine-id-test";
  std::filesystem::create_directories(folder);
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before ReadMachineId opens the file.
  std::ofstream(folder / "empty") << "\n";
  std::ofstream(folder / "dbus") << "  abcdef0123456789  \nsecond line\n";
  // The missing file is passed over, and of the second only the first line counts, trimmed of the
  // spaces round it.
  EXPECT_EQ(ReadMachineId(folder / "missing", folder / "dbus"), "abcdef0123456789");
  EXPECT_EQ(ReadMachineId(folder / "empty", folder / "missing"), "");
  std::filesystem::remove_all(folder);
}

TEST(Settings, ParseKeepsWhatIsValidAndSaysWhatIsNot) {
  std::vector<std::string> warnings;
  const Settings settings = Settings::Parse(
      "# comment\n"
      "server_url = https://example.test/quorvane/\n"
      "window_width = 720\n"
      "window_height = 99999\n"
      "language = ko\n"
      "music_volume = 40\n"
      "effects_volume = 101\n"
      "device_key = 00112233445566778899aabbccddeeff\n"
      "colour = blue\n"
      "no equals sign\n"
      "server_url = file:///etc/passwd\n"
      "social_url = https://example.test/club\n"
      "social_url = file:///etc/passwd\n"
      "social_url = https://example.test/a b\n",
      warnings);
  EXPECT_EQ(settings.serverUrl, "https://example.test/quorvane/");
  EXPECT_EQ(settings.windowWidth, 720);
  EXPECT_EQ(settings.windowHeight, 960);
  EXPECT_EQ(settings.language, "ko");
  EXPECT_EQ(settings.volumes.nMusic, 40);
  EXPECT_EQ(settings.volumes.nEffects, 100);
  EXPECT_EQ(settings.deviceKey, "00112233445566778899aabbccddeeff");
  EXPECT_EQ(settings.socialUrl, "https://example.test/club");
  ASSERT_EQ(warnings.size(), 7U);
  EXPECT_NE(warnings[0].find("line 4"), std::string::npos);
  const Settings again = Settings::Parse(settings.Format(), warnings);
  EXPECT_EQ(again.serverUrl, settings.serverUrl);
  EXPECT_EQ(again.socialUrl, settings.socialUrl);
  EXPECT_EQ(again.deviceKey, settings.deviceKey);
  EXPECT_EQ(again.volumes.nMusic, 40);
}

TEST(Settings, TheFirstLoadMakesAKeyAndKeepsIt) {
  const auto folder = std::filesystem::temp_directory_path() / "quorvane-settings-test";
  // A settings file left by an interrupted run would already hold a key, and the first load would
  // then make none.
  std::filesystem::remove_all(folder);
  std::vector<std::string> warnings;
  const Settings first = LoadSettings(folder / "settings.ini", warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(first.deviceKey.size(), 64U);
  EXPECT_EQ(LoadSettings(folder / "settings.ini", warnings).deviceKey, first.deviceKey);
  std::filesystem::remove_all(folder);
}

TEST(Settings, LanguageFollowsTheSettingThenTheLocale) {
  struct Case {
    const char* setting;
    std::optional<std::string> lcAll, lcMessages, lang;
    int expected;
  };
  // In this table 23 is the answer for Korean and 10 the one for English and for no usable locale.
  // An explicit setting beats the variables; under "auto" the first variable that is set and not
  // empty decides, in the order lcAll, lcMessages, lang. So "C" in lcAll gives 10 although lang
  // asks for Korean.
  const Case cases[] = {
      {"ko", std::nullopt, std::nullopt, "en_GB.UTF-8", 23},
      {"en", "ko_KR.UTF-8", std::nullopt, std::nullopt, 10},
      {"auto", std::nullopt, std::nullopt, "ko_KR.UTF-8", 23},
      {"auto", "", "ko_KR", "en_US", 23},  // an empty variable does not count
      {"auto", "C", std::nullopt, "ko_KR.UTF-8", 10},
      {"auto", std::nullopt, std::nullopt, std::nullopt, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLanguage(c.setting, c.lcAll, c.lcMessages, c.lang), c.expected) << c.setting;
  }
}

}  // namespace
}  // namespace desktop
