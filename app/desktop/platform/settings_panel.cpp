/*
 * Moves a selection over a fixed list of rows, edits a private copy of the settings through it and
 * renders both as text. Activate handles the rows with a request of their own and leaves the rest
 * to Change; its flag and return value tell the caller what is left to do. Editing the server
 * address is a mode: selection and Change stand still, and the typed text lives apart from the
 * settings until Activate has it accepted. Captions come from a callback that turns a text number
 * into a string.
 */
#include "app/desktop/platform/settings_panel.h"

#include <algorithm>
#include <array>
#include <utility>


namespace desktop {
namespace {

// The count follows e_CLOSE, which therefore has to stay the last enumerator: a row after it would
// be out of reach of the wrap, the clicks and Lines(). A new row also needs its number at the same
// place in kRowTexts, where a missing one would leave a zero at the end.
constexpr int kRows = static_cast<int>(SETTING_ROW::e_CLOSE) + 1;
constexpr int kVolumeStep = 10;
constexpr int kTextSizeStep = 25;
constexpr std::array<const char*, 3> kLanguages{"auto", "en", "ko"};
constexpr std::size_t kLongestAddress = 200;

constexpr int kTitleText = 5020;
constexpr int kOnText = 5043;
constexpr int kOffText = 5044;
constexpr int kAutomaticText = 5045;
constexpr int kAtOnceText = 5046;
constexpr int kEditingText = 5053;
constexpr int kNotAddressText = 5054;
constexpr int kDropText = 5055;

// The row's caption, by the row's number.
constexpr std::array<int, kRows> kRowTexts{5031, 5032, 5033, 5034, 5035, 5036, 5037, 5038, 5039, 5040, 5041, 5042};

// Null stands for a row without a yes-or-no value, which is how Change tells such rows apart.
bool* FlagOf(Settings& settings, SETTING_ROW row) {
  switch (row) {
    case SETTING_ROW::e_FULL_SCREEN:
      return &settings.bFullScreen;
    case SETTING_ROW::e_REDUCED_MOTION:
      return &settings.bReducedMotion;
    case SETTING_ROW::e_HIGH_CONTRAST:
      return &settings.bHighContrast;
    default:
      return nullptr;
  }
}

// The two named languages show their own names whatever language the panel is in; "auto" and
// unknown values show the translated caption.
std::string LanguageName(const std::string& language, const SettingsPanel::TextOf& text) {
  if (language == "en") return "English";
  if (language == "ko") return "\ud55c\uad6d\uc5b4";
  return text(kAutomaticText);
}

}  // namespace

void SettingsPanel::MoveSelection(int nStep) {
  if (m_bEditing) return;
  // % keeps the sign of its left side, so kRows is added before the second one: Up from e_MUSIC
  // gives -1, then 11, which is e_CLOSE.
  const int nRow = ((static_cast<int>(m_eSelected) + nStep) % kRows + kRows) % kRows;
  m_eSelected = static_cast<SETTING_ROW>(nRow);
}

void SettingsPanel::Select(int nIndex) {
  if (m_bEditing || nIndex < 0 || nIndex >= kRows) return;
  m_eSelected = static_cast<SETTING_ROW>(nIndex);
}

// Numbers are compared with their value before the step, so Right on music at 100 reports false
// and the caller has nothing to write.
bool SettingsPanel::Change(int nStep) {
  if (m_bEditing) return false;
  const Settings before = m_settings;
  switch (m_eSelected) {
    case SETTING_ROW::e_MUSIC:
      m_settings.volumes.nMusic = std::clamp(m_settings.volumes.nMusic + nStep * kVolumeStep, 0, 100);
      return m_settings.volumes.nMusic != before.volumes.nMusic;
    case SETTING_ROW::e_EFFECTS:
      m_settings.volumes.nEffects = std::clamp(m_settings.volumes.nEffects + nStep * kVolumeStep, 0, 100);
      return m_settings.volumes.nEffects != before.volumes.nEffects;
    case SETTING_ROW::e_TEXT_SIZE:
      m_settings.nTextSize = std::clamp(m_settings.nTextSize + nStep * kTextSizeStep, 100, 200);
      return m_settings.nTextSize != before.nTextSize;
    case SETTING_ROW::e_LANGUAGE: {
      const auto found = std::find(kLanguages.begin(), kLanguages.end(), m_settings.language);
      // A language outside the list counts as "auto", at 0. Left from there gives (-1 % 3 + 3) % 3
      // = 2, which is "ko".
      const int nAt = found == kLanguages.end() ? 0 : static_cast<int>(found - kLanguages.begin());
      const int nCount = static_cast<int>(kLanguages.size());
      m_settings.language = kLanguages[static_cast<std::size_t>(((nAt + nStep) % nCount + nCount) % nCount)];
      return true;
    }
    default:
      break;
  }
  // A flag flips on a step in either direction; the rows still left have none and report false.
  if (bool* flag = FlagOf(m_settings, m_eSelected)) {
    *flag = !*flag;
    return true;
  }
  return false;
}

PANEL_REQUEST SettingsPanel::Activate(bool& changed) {
  changed = false;
  switch (m_eSelected) {
    case SETTING_ROW::e_SERVER:
      if (!m_bEditing) {
        m_bEditing = true;
        m_strTyped = m_settings.serverUrl;
        m_strProblem.clear();
        return PANEL_REQUEST::e_NONE;
      }
      // An empty result means the address was accepted. Otherwise editing goes on with the typed
      // text kept, so the player can correct it.
      if (ApplySetting(m_settings, "server_url", m_strTyped).empty()) {
        m_bEditing = false;
        changed = true;
      } else {
        // Lines() tests this string for being empty and does not show it; it picks the note under
        // the rows.
        m_strProblem = "bad";
      }
      return PANEL_REQUEST::e_NONE;
    case SETTING_ROW::e_EXPORT_FILE:
      return PANEL_REQUEST::e_EXPORT_FILE;
    case SETTING_ROW::e_EXPORT_TEXT:
      return PANEL_REQUEST::e_EXPORT_TEXT;
    case SETTING_ROW::e_IMPORT_TEXT:
      return PANEL_REQUEST::e_IMPORT_TEXT;
    case SETTING_ROW::e_CLOSE:
      return PANEL_REQUEST::e_CLOSE;
    default:
      changed = Change(1);
      return PANEL_REQUEST::e_NONE;
  }
}

bool SettingsPanel::Cancel() {
  if (!m_bEditing) return false;
  m_bEditing = false;
  m_strProblem.clear();
  return true;
}

void SettingsPanel::Type(const std::string& text) {
  if (!m_bEditing) return;
  // Printable ASCII only: an address has no other letters, and nothing typed
  // can break the settings file's lines.
  for (const char c : text) {
    // The first test shuts out the space too. Bytes of a multi-byte UTF-8 letter fail one of the
    // two tests whether char is signed or not, so a pasted or composed letter leaves nothing
    // behind.
    if (c > ' ' && c <= '~' && m_strTyped.size() < kLongestAddress) m_strTyped += c;
  }
}

void SettingsPanel::Erase() {
  if (m_bEditing && !m_strTyped.empty()) m_strTyped.pop_back();
}

std::string SettingsPanel::RowLine(SETTING_ROW row, const TextOf& text) const {
  const std::string caption = text(kRowTexts[static_cast<std::size_t>(row)]);
  const auto onOff = [&](bool b) { return text(b ? kOnText : kOffText); };
  switch (row) {
    case SETTING_ROW::e_MUSIC:
      return caption + "   \u25c0 " + std::to_string(m_settings.volumes.nMusic) + "% \u25b6";
    case SETTING_ROW::e_EFFECTS:
      return caption + "   \u25c0 " + std::to_string(m_settings.volumes.nEffects) + "% \u25b6";
    case SETTING_ROW::e_TEXT_SIZE:
      return caption + "   \u25c0 " + std::to_string(m_settings.nTextSize) + "% \u25b6";
    case SETTING_ROW::e_LANGUAGE:
      return caption + "   \u25c0 " + LanguageName(m_settings.language, text) + " \u25b6";
    case SETTING_ROW::e_SERVER:
      return caption + "   " + (m_bEditing ? m_strTyped + "|" : m_settings.serverUrl);
    case SETTING_ROW::e_FULL_SCREEN:
      return caption + "   " + onOff(m_settings.bFullScreen);
    case SETTING_ROW::e_REDUCED_MOTION:
      return caption + "   " + onOff(m_settings.bReducedMotion);
    case SETTING_ROW::e_HIGH_CONTRAST:
      return caption + "   " + onOff(m_settings.bHighContrast);
    default:
      return caption;
  }
}

std::vector<std::string> SettingsPanel::Lines(const TextOf& text) const {
  std::vector<std::string> lines{text(kTitleText)};
  for (int nRow = 0; nRow < kRows; ++nRow) lines.push_back(RowLine(static_cast<SETTING_ROW>(nRow), text));
  // One kind of note shows at a time: the editing hint hides the status, and the status replaces
  // the two standing hints.
  if (m_bEditing) {
    lines.push_back(text(m_strProblem.empty() ? kEditingText : kNotAddressText));
  } else if (!m_status.empty()) {
    lines.insert(lines.end(), m_status.begin(), m_status.end());
  } else {
    lines.push_back(text(kAtOnceText));
    lines.push_back(text(kDropText));
  }
  return lines;
}

}  // namespace desktop
