/*
 * Parses settings text and checks which advertising ids are taken and how many warnings come back.
 * A refused id adds one warning and leaves the default, so the tests compare with a default
 * Settings. The last test sends accepted ids through Format and Parse again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/platform/settings.h"

namespace desktop {
namespace {

TEST(AdSettings, IdsAreReadWrittenAndRefusedWhenTheyCouldMeanMore) {
  struct Case {
    const char* line;
    const char* expected;  // the rewarded unit after the line; null: refused, the default kept
  };
  // Slash, hyphen, underscore, tilde, colon and dot may stand in an id; an empty value, a space, a
  // semicolon, a quote or a byte beyond ASCII may not.
  const Case cases[] = {
      {"ads_rewarded_unit = unit-7/rewarded_01", "unit-7/rewarded_01"},
      {"ads_rewarded_unit = a~b:c.d", "a~b:c.d"},
      {"ads_rewarded_unit =", nullptr},
      {"ads_rewarded_unit = two words", nullptr},
      {"ads_rewarded_unit = unit;rm -rf", nullptr},
      {"ads_rewarded_unit = unit\"quoted", nullptr},
      {"ads_rewarded_unit = caf\xC3\xA9", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> warnings;
    const Settings settings = Settings::Parse(std::string(c.line) + "\n", warnings);
    EXPECT_EQ(settings.adsRewardedUnit, c.expected != nullptr ? c.expected : Settings().adsRewardedUnit);
    EXPECT_EQ(warnings.size(), c.expected != nullptr ? 0U : 1U);
  }
  std::vector<std::string> warnings;
  // The letters themselves are allowed, so only the length of 129 can cause the refusal.
  const Settings overlong = Settings::Parse("ads_app_id = " + std::string(129, 'a') + "\n", warnings);
  EXPECT_EQ(overlong.adsAppId, Settings().adsAppId);
  EXPECT_EQ(warnings.size(), 1U);
}

TEST(AdSettings, EveryIdSurvivesTheFileItIsWrittenTo) {
  std::vector<std::string> warnings;
  const Settings settings = Settings::Parse(
      "device_key = 00112233445566778899aabbccddeeff\n"
      "ads_app_id = app-1\nads_rewarded_unit = rewarded-2\nads_interstitial_unit = interstitial-3\n",
      warnings);
  // The same list goes to the second Parse, so it must be empty here for the next check to speak
  // of that parse alone.
  ASSERT_TRUE(warnings.empty());
  const Settings again = Settings::Parse(settings.Format(), warnings);
  EXPECT_TRUE(warnings.empty());
  // The three ids differ, so a value written under another's key would be noticed.
  EXPECT_EQ(again.adsAppId, "app-1");
  EXPECT_EQ(again.adsRewardedUnit, "rewarded-2");
  EXPECT_EQ(again.adsInterstitialUnit, "interstitial-3");
}

}  // namespace
}  // namespace desktop
