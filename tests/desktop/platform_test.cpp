#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/desktop/platform/device_identity.h"
#include "app/desktop/platform/settings.h"

namespace desktop {
namespace {

std::string Hex(const std::array<std::uint8_t, 32>& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    text.push_back(kHex[byte >> 4U]);
    text.push_back(kHex[byte & 0x0FU]);
  }
  return text;
}

TEST(DeviceIdentity, DigestsMatchTheStandardVectors) {
  EXPECT_EQ(Hex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks of padding: 56 bytes leave no room for the length.
  EXPECT_EQ(Hex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Hex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(Hex(HmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(DeviceIdentity, TheIdentifierHidesTheMachineIdAndDependsOnTheKey) {
  const std::string machine = "4c4c4544003510518052b3c04f4d3732";
  const std::string first = DeviceIdentifier(machine, "key-one");
  EXPECT_EQ(first.size(), 32U);
  EXPECT_EQ(first, DeviceIdentifier(machine, "key-one"));
  EXPECT_NE(first, DeviceIdentifier(machine, "key-two"));
  EXPECT_NE(first, DeviceIdentifier("another machine", "key-one"));
  EXPECT_EQ(first.find(machine.substr(0, 8)), std::string::npos);
}

TEST(DeviceIdentity, MachineIdIsReadFromTheFirstFileThatHasOne) {
  const auto folder = std::filesystem::temp_directory_path() / "quorvane-machine-id-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "empty") << "\n";
  std::ofstream(folder / "dbus") << "  abcdef0123456789  \nsecond line\n";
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
  EXPECT_EQ(settings.deviceKey, "00112233445566778899aabbccddeeff");
  EXPECT_EQ(settings.socialUrl, "https://example.test/club");
  ASSERT_EQ(warnings.size(), 6U);
  EXPECT_NE(warnings[0].find("line 4"), std::string::npos);
  const Settings again = Settings::Parse(settings.Format(), warnings);
  EXPECT_EQ(again.serverUrl, settings.serverUrl);
  EXPECT_EQ(again.socialUrl, settings.socialUrl);
  EXPECT_EQ(again.deviceKey, settings.deviceKey);
}

TEST(Settings, TheFirstLoadMakesAKeyAndKeepsIt) {
  const auto folder = std::filesystem::temp_directory_path() / "quorvane-settings-test";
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
