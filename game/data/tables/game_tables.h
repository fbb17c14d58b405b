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

// Reads "<assetDir>/data/{text,car,item,quest}_data.xml".
TableLoadResult LoadGameTables(const std::filesystem::path& assetDir);

// Parses one table from XML text; `fileName` only names the source in errors.
struct XmlText {
  std::string fileName;
  std::string content;
};
TableLoadResult ParseGameTables(const XmlText& text, const XmlText& car, const XmlText& item,
                                const XmlText& quest);

// The asset folder: $QUORVANE_ASSETS when set, else the folder the build knows.
std::filesystem::path DefaultAssetDir();

}  // namespace game
