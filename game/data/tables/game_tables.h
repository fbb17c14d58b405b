#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/data/tables/tables.h"

namespace game {

// The four tables parsed once from the shipped XML assets. They never change
// after loading, so one parsed set serves the registry and every account that
// fills its records from the tables.
struct GameTables {
  TextData m_TextData;
  CarData m_CarData;
  ItemData m_ItemData;
  QuestData m_QuestData;
};

// A table that cannot be read or does not have the expected shape is a fault of
// the game's data; the message names the file and what is wrong with it.
struct TableLoadResult {
  std::shared_ptr<const GameTables> tables;  // null on failure
  std::string error;
};

// Reads "<assetDir>/data/{text,car,item,quest}_data.xml" and checks the rows
// the game addresses by position (CheckGameRows).
TableLoadResult LoadGameTables(const std::filesystem::path& assetDir);

// The rows the game relies on: 34 cars with ids 1001..1034 in order, 13
// items 1001..1013, the 11 achievements 1001..1011 at the head of the quests
// and the daily quests 2001..2003. "" when they are all there.
std::string CheckGameRows(const GameTables& tables);

// Parses one table from XML text; `fileName` only names the source in errors.
struct XmlText {
  std::string fileName;
  std::string content;
};
TableLoadResult ParseGameTables(const XmlText& text, const XmlText& car, const XmlText& item,
                                const XmlText& quest);

// The asset folder: $QUORVANE_ASSETS when set, else the installed one beside
// the program's folder (prefix/share/quorvane/assets), else the folder the
// build knows.
std::filesystem::path DefaultAssetDir();

}  // namespace game
