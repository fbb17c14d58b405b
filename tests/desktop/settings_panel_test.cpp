/*
 * Drives the settings panel as the keyboard would, with no window. A row is selected by moving
 * down, then Change steps its value or Activate acts on it; Activate returns what the program must
 * do and tells through bChanged whether a setting changed. The server row has a state of its own,
 * in which text is typed until Activate accepts it or Cancel drops it. Lines gives the panel as
 * text, with captions looked up through a function the caller passes.
 */
#include "app/desktop/platform/settings_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desktop {
namespace {

// Shows the caption's number instead of its text, so the test can tell which caption landed on
// which line in no particular language.
std::string Caption(int nID) { return "#" + std::to_string(nID); }

// Walks to `row` from the top, as Down does.
void SelectRow(SettingsPanel& panel, SETTING_ROW row) {
  while (panel.GetSelected() != row) panel.MoveSelection(1);
}

TEST(SettingsPanel, EachRowChangesItsSettingWithinItsRange) {
  struct Case {
    SETTING_ROW row;
    int nStep;
    int nTimes;
    // The lambdas below capture nothing, so they convert to a plain function pointer.
    bool (*check)(const Settings&);
  };
  // Volumes move by 10 a step: three down from 100 give 70, and twenty stop at 0. Language goes
  // round, since two steps forward and one back both reach "ko". A switch flips whichever way it
  // is stepped, so three steps leave it on and two leave it off.
  const Case cases[] = {
      {SETTING_ROW::e_MUSIC, -1, 3, [](const Settings& s) { return s.volumes.nMusic == 70 && s.volumes.nEffects == 100; }},
      {SETTING_ROW::e_EFFECTS, -1, 20, [](const Settings& s) { return s.volumes.nEffects == 0 && s.volumes.nMusic == 100; }},
      {SETTING_ROW::e_TEXT_SIZE, 1, 9, [](const Settings& s) { return s.nTextSize == 200; }},
      {SETTING_ROW::e_LANGUAGE, 1, 2, [](const Settings& s) { return s.language == "ko"; }},
      {SETTING_ROW::e_LANGUAGE, -1, 1, [](const Settings& s) { return s.language == "ko"; }},
      {SETTING_ROW::e_FULL_SCREEN, 1, 1, [](const Settings& s) { return s.bFullScreen; }},
      {SETTING_ROW::e_REDUCED_MOTION, -1, 3, [](const Settings& s) { return s.bReducedMotion; }},
      {SETTING_ROW::e_HIGH_CONTRAST, 1, 2, [](const Settings& s) { return !s.bHighContrast; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.row));
    SettingsPanel panel{Settings()};
    SelectRow(panel, c.row);
    for (int i = 0; i < c.nTimes; ++i) static_cast<void>(panel.Change(c.nStep));
    EXPECT_TRUE(c.check(panel.GetSettings()));
  }
  SettingsPanel panel{Settings()};
  // A new panel starts on the music row, and Change returns false when the value cannot move.
  EXPECT_FALSE(panel.Change(1)) << "music is at 100 already";
}

TEST(SettingsPanel, TheServerIsTypedAndKeptOnlyWhenItIsAWebAddress) {
  SettingsPanel panel{Settings()};
  SelectRow(panel, SETTING_ROW::e_SERVER);
  bool bChanged = false;
  ASSERT_EQ(panel.Activate(bChanged), PANEL_REQUEST::e_NONE);
  ASSERT_TRUE(panel.IsEditingServer());
  // Clears the address already in the field; erasing past its start must do no harm, as the 40
  // here outnumber the characters typed below.
  for (int i = 0; i < 40; ++i) panel.Erase();
  panel.Type("ftp://ranks.test");
  static_cast<void>(panel.Activate(bChanged));
  EXPECT_FALSE(bChanged);
  EXPECT_TRUE(panel.IsEditingServer()) << "a refused address stays open for correcting";
  for (int i = 0; i < 40; ++i) panel.Erase();
  panel.Type("https://ranks.test/q \n# x");
  static_cast<void>(panel.Activate(bChanged));
  EXPECT_TRUE(bChanged);
  EXPECT_EQ(panel.GetSettings().serverUrl, "https://ranks.test/q#x") << "no space or line break reaches the file";

  // Opens the field again. The first Cancel drops what was typed and returns true; the next has no
  // edit to drop and returns false.
  static_cast<void>(panel.Activate(bChanged));
  panel.Type("/more");
  EXPECT_TRUE(panel.Cancel());
  EXPECT_EQ(panel.GetSettings().serverUrl, "https://ranks.test/q#x");
  EXPECT_FALSE(panel.Cancel()) << "Esc with nothing typed closes the panel";
}

TEST(SettingsPanel, TheSaveRowsAskTheProgramAndTheLinesFollowTheRows) {
  SettingsPanel panel{Settings()};
  const std::pair<SETTING_ROW, PANEL_REQUEST> asks[] = {
      {SETTING_ROW::e_EXPORT_FILE, PANEL_REQUEST::e_EXPORT_FILE},
      {SETTING_ROW::e_EXPORT_TEXT, PANEL_REQUEST::e_EXPORT_TEXT},
      {SETTING_ROW::e_IMPORT_TEXT, PANEL_REQUEST::e_IMPORT_TEXT},
      {SETTING_ROW::e_CLOSE, PANEL_REQUEST::e_CLOSE},
  };
  // The selection carries on from the row before, so the rows are listed in the order Down meets
  // them.
  for (const auto& [row, request] : asks) {
    SelectRow(panel, row);
    // Starts true so that the check below proves Activate itself writes false.
    bool bChanged = true;
    EXPECT_EQ(panel.Activate(bChanged), request);
    EXPECT_FALSE(bChanged);
  }
  const std::vector<std::string> lines = panel.Lines(Caption);
  EXPECT_EQ(lines[0], "#5020");
  // Only the start is compared, as the music line may go on after its caption; the close line is
  // its caption alone. Both indexes rely on the rows being shown in the order of SETTING_ROW.
  EXPECT_EQ(lines[SettingsPanel::FIRST_ROW_LINE + static_cast<int>(SETTING_ROW::e_MUSIC)].rfind("#5031", 0), 0U);
  EXPECT_EQ(lines[SettingsPanel::FIRST_ROW_LINE + static_cast<int>(SETTING_ROW::e_CLOSE)], "#5042");
  panel.SetStatus({"told"});
  EXPECT_EQ(panel.Lines(Caption).back(), "told");
  panel.Select(0);
  EXPECT_EQ(panel.GetSelected(), SETTING_ROW::e_MUSIC);
  // A row number out of range is ignored, and the selection stays where it was.
  panel.Select(99);
  EXPECT_EQ(panel.GetSelected(), SETTING_ROW::e_MUSIC);
}

}  // namespace
}  // namespace desktop
