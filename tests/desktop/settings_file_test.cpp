/*
 * Checks that the player's choices survive the settings file: single lines are parsed for whether
 * they raise a warning, a whole set is parsed, formatted and parsed again, and a file with old
 * habits of layout is read. Parse reports trouble through the warnings list and still returns a
 * usable Settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/platform/settings.h"

namespace desktop {
namespace {

TEST(SettingsFile, PlayerChoicesAreReadCheckedAndWrittenBack) {
  struct Case {
    const char* line;
    // True when the line raises no warning; the value read is not looked at here.
    bool bTaken;
  };
  // Text size is tried just outside its range, at 99 and 201. A section header such as "[window]"
  // passes quietly, but "width" is not a known key even so.
  const Case cases[] = {
      {"renderer = software", true},    {"renderer = vulkan", false},      {"text_size = 150", true},
      {"text_size = 99", false},        {"text_size = 201", false},        {"full_screen = yes", true},
      {"reduced_motion = true", true},  {"high_contrast = maybe", false},  {"music_volume = 30", true},
      {"music_volume = -1", false},     {"[window]", true},               {"width = 5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> warnings;
    (void)Settings::Parse(std::string(c.line) + "\n", warnings);
    EXPECT_EQ(warnings.empty(), c.bTaken);
  }
  std::vector<std::string> warnings;
  const Settings read = Settings::Parse(
      "renderer = gpu\ntext_size = 175\nfull_screen = yes\nreduced_motion = 1\nhigh_contrast = yes\n"
      "music_volume = 20\neffects_volume = 70\ndevice_key = 00112233445566778899aabbccddeeff\n",
      warnings);
  ASSERT_TRUE(warnings.empty());
  // The switches are on and the volumes are below 100, all unlike the defaults, so one that Format
  // left out would come back wrong.
  const Settings again = Settings::Parse(read.Format(), warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(again.renderer, engine::RENDERER::e_GPU);
  EXPECT_EQ(again.nTextSize, 175);
  EXPECT_TRUE(again.bFullScreen && again.bReducedMotion && again.bHighContrast);
  EXPECT_EQ(again.volumes.nMusic, 20);
  EXPECT_EQ(again.volumes.nEffects, 70);
}

// A file written by an earlier version, with CRLF line ends, an inline
// comment and an overlong line: the rest still reads, and each warning names
// its line.
TEST(SettingsFile, OlderFilesStillReadAndAnOverlongLineIsNotSplit) {
  std::vector<std::string> warnings;
  const Settings settings = Settings::Parse(
      "# Quorvane settings\r\n"
      "language = ko ; chosen by hand\r\n"
      "ads_app_id = " + std::string(300, 'a') + "server_url=http://elsewhere.test/\r\n"
      "window_width = 720\r\n",
      warnings);
  EXPECT_EQ(settings.language, "ko");
  EXPECT_EQ(settings.windowWidth, 720);
  // The server address sits at the tail of the overlong line. A reader that took the line in
  // pieces could mistake that tail for a setting; the default here shows it did not.
  EXPECT_EQ(settings.serverUrl, Settings().serverUrl);
  EXPECT_EQ(settings.adsAppId, Settings().adsAppId);
  // One warning for the whole line, not one for each piece of it.
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_NE(warnings[0].find("line 3"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace desktop
