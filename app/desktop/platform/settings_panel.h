// The settings panel of the desktop game, as a list of rows a player moves
// through (Up/Down or a click), changes (Left/Right, Enter) and leaves (Esc).
// It edits a copy of the settings; the program writes each change to the
// settings file and carries out the save's export and import rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/desktop/platform/settings.h"

namespace desktop {

enum class SETTING_ROW {
  e_MUSIC,
  e_EFFECTS,
  e_LANGUAGE,
  e_SERVER,
  e_FULL_SCREEN,
  e_REDUCED_MOTION,
  e_HIGH_CONTRAST,
  e_TEXT_SIZE,
  e_EXPORT_FILE,
  e_EXPORT_TEXT,
  e_IMPORT_TEXT,
  e_CLOSE,
};

// What Enter on a row asks the program to do.
enum class PANEL_REQUEST { e_NONE, e_EXPORT_FILE, e_EXPORT_TEXT, e_IMPORT_TEXT, e_CLOSE };

class SettingsPanel {
 public:
  using TextOf = std::function<std::string(int)>;

  explicit SettingsPanel(Settings settings) : m_settings(std::move(settings)) {}

  const Settings& GetSettings() const { return m_settings; }
  SETTING_ROW GetSelected() const { return m_eSelected; }
  bool IsEditingServer() const { return m_bEditing; }

  // Up (-1) and Down (+1), wrapping.
  void MoveSelection(int nStep);
  // A click on the row at `nIndex` (0: the first row, under the title).
  void Select(int nIndex);
  // Left (-1) and Right (+1) on the selected row; true when a setting
  // changed.
  [[nodiscard]] bool Change(int nStep);
  // Enter: a yes-or-no flips, the server row starts or ends editing, the
  // save's rows ask the program. `changed` tells whether a setting did.
  [[nodiscard]] PANEL_REQUEST Activate(bool& changed);
  // Esc: ends editing without keeping it; true when it did (else the panel
  // closes).
  [[nodiscard]] bool Cancel();
  // Typed text and Backspace while editing the server's address.
  void Type(const std::string& text);
  void Erase();

  // A line under the rows: what the last export or import did.
  void SetStatus(std::vector<std::string> lines) { m_status = std::move(lines); }

  // The title, one line a row ("Music volume   80%"), then the notes.
  std::vector<std::string> Lines(const TextOf& text) const;
  // Where the rows start among Lines() (after the title).
  static constexpr int FIRST_ROW_LINE = 1;

 private:
  std::string RowLine(SETTING_ROW row, const TextOf& text) const;

  Settings m_settings;
  SETTING_ROW m_eSelected = SETTING_ROW::e_MUSIC;
  bool m_bEditing = false;
  std::string m_strTyped;
  std::string m_strProblem;
  std::vector<std::string> m_status;
};

}  // namespace desktop
