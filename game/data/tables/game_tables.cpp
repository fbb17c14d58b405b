/*
 * Loads the game's XML tables into typed rows and checks the ids the game counts on. Each table is
 * described by a shape that pairs XML names with row members, and one generic parser walks the
 * document, fills a row per matching element and stops at the first problem. Errors travel
 * outwards as text: the inner step says what is wrong, the row adds its number and id, the table
 * adds the file name. Loading reads all the files, parses them, then runs the id checks, and hands
 * out tables only when every step succeeded.
 */
#include "game/data/tables/game_tables.h"

#include "game/data/contents.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <variant>

namespace game {
namespace {

// Where a parsed text lands in a row; the kind of member decides how the text
// is read.
template <class Row>
using Member = std::variant<int Row::*, std::int64_t Row::*, float Row::*, Text Row::*>;

// The name is a view, so it must outlive the shape; the shapes below use string literals.
template <class Row>
struct Column {
  std::string_view name;
  Member<Row> member;
};

// The shape of one table: the row element, its attributes (absent ones read as
// 0 or an absent text) and its child elements, which must all appear in order.
template <class Row>
struct TableShape {
  std::string_view rowElement;
  std::vector<Column<Row>> attributes;
  std::vector<Column<Row>> children;
};

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The whole trimmed text must be a number in range for the type: " +12 " gives 12, while "12a", an
// empty text, or "1.5" for an integer gives nothing. The plus sign is removed by hand because
// from_chars does not accept one.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// Stores `text` into the member; returns an error description or "".
template <class Row>
std::string Assign(Row& row, const Member<Row>& member, const char* text) {
  return std::visit(
      [&](auto field) -> std::string {
        using Value = std::remove_reference_t<decltype(row.*field)>;
        // Text is stored exactly as it stands, outer spaces included; only numbers are trimmed.
        if constexpr (std::is_same_v<Value, Text>) {
          row.*field = std::string(text);
          return {};
        } else {
          auto value = ParseNumber<Value>(text);
          if (!value) return "'" + std::string(text) + "' is not a valid number";
          row.*field = *value;
          return {};
        }
      },
      member);
}

struct ParseError {
  std::string message;
};

std::string RowLabel(std::string_view element, std::size_t index, const pugi::xml_node& node) {
  std::ostringstream label;
  label << "<" << element << "> row " << (index + 1);
  if (auto id = node.attribute("id")) label << " (id " << id.value() << ")";
  return label.str();
}

// Attributes are looked up by name, so their order is free and unknown ones are ignored. Children
// are walked with a single cursor instead, so a missing, swapped, repeated or extra element fails
// the row. On failure `error` is set and the half-filled row is dropped.
template <class Row>
std::optional<Row> ParseRow(const pugi::xml_node& node, const TableShape<Row>& shape, std::size_t index,
                            std::string& error) {
  Row row{};
  for (const auto& column : shape.attributes) {
    const pugi::xml_attribute attribute = node.attribute(std::string(column.name).c_str());
    // The member keeps its value-initialised state. An attribute that is present but empty does
    // reach Assign, and fails there if the member is a number.
    if (!attribute) continue;
    if (auto problem = Assign(row, column.member, attribute.value()); !problem.empty()) {
      error = RowLabel(shape.rowElement, index, node) + ", attribute \"" + std::string(column.name) + "\": " + problem;
      return std::nullopt;
    }
  }
  pugi::xml_node child = node.first_child();
  auto nextElement = [&child] {
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
  };
  for (const auto& column : shape.children) {
    // Steps over nodes that are not elements, such as stray text between two fields, so only
    // elements count in the order.
    nextElement();
    if (!child || child.name() != column.name) {
      error = RowLabel(shape.rowElement, index, node) + ": expected <" + std::string(column.name) + "> but found " +
              (child ? "<" + std::string(child.name()) + ">" : std::string("the end of the row"));
      return std::nullopt;
    }
    // An empty element yields "", which a text member accepts and a number member rejects.
    if (auto problem = Assign(row, column.member, child.child_value()); !problem.empty()) {
      error = RowLabel(shape.rowElement, index, node) + ", <" + std::string(column.name) + ">: " + problem;
      return std::nullopt;
    }
    child = child.next_sibling();
  }
  // The cursor now stands behind the last expected field, so any element still found is one the
  // shape does not know.
  nextElement();
  if (child) {
    error = RowLabel(shape.rowElement, index, node) + ": unexpected <" + std::string(child.name()) +
            "> after the last field";
    return std::nullopt;
  }
  return row;
}

// Collects every row element in document order, whatever the root is called.
template <class Row>
std::optional<std::vector<Row>> ParseTable(const XmlText& source, const TableShape<Row>& shape, std::string& error) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(source.content.data(), source.content.size());
  if (!parsed) {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
    const auto line = 1 + std::count(source.content.begin(),
                                     source.content.begin() + static_cast<std::ptrdiff_t>(std::min(offset, source.content.size())),
                                     '\n');
    error = source.fileName + ": line " + std::to_string(line) + ": " + parsed.description();
    return std::nullopt;
  }
  std::vector<Row> rows;
  // A stack replaces recursion, so nesting depth costs heap memory and not call stack.
  std::vector<pugi::xml_node> pending{document};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    if (node.type() == pugi::node_element && node.name() == shape.rowElement) {
      // rows.size() is the index of this row, because every earlier row was either stored or ended
      // the parse.
      auto row = ParseRow(node, shape, rows.size(), error);
      if (!row) {
        error = source.fileName + ": " + error;
        return std::nullopt;
      }
      rows.push_back(std::move(*row));
      // The inside of a row is not searched, so a row element nested in another is never collected
      // as a row of its own.
      continue;
    }
    // Children are pushed last-first so that rows come out in file order.
    std::vector<pugi::xml_node> children(node.begin(), node.end());
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  // A well-formed file without a single matching row is an error, so a table that parses is never
  // empty.
  if (rows.empty()) {
    error = source.fileName + ": no <" + std::string(shape.rowElement) + "> rows";
    return std::nullopt;
  }
  return rows;
}

// The order of the second list is the order the file must keep. A car without a price attribute
// reads as 0, whereas one without <level> is rejected.
const TableShape<CarInfo>& CarShape() {
  static const TableShape<CarInfo> shape{
      "car",
      {{"id", &CarInfo::nID},
       {"name", &CarInfo::strName},
       {"namekr", &CarInfo::strName_kr},
       {"pic", &CarInfo::strPicture},
       {"price", &CarInfo::nPrice},
       {"profit", &CarInfo::nProfit},
       {"exp", &CarInfo::nExp}},
      {{"comment", &CarInfo::strComment},
       {"comment_kr", &CarInfo::strComment_kr},
       {"level", &CarInfo::nLevel},
       {"lap", &CarInfo::fLap},
       {"speed", &CarInfo::fSpeed},
       {"corner", &CarInfo::fCorner}}};
  return shape;
}

// Price is a child element here, not an attribute as for cars, so an item that lacks it fails to
// parse.
const TableShape<ItemInfo>& ItemShape() {
  static const TableShape<ItemInfo> shape{
      "item",
      {{"id", &ItemInfo::nID}, {"name", &ItemInfo::strName}, {"pic", &ItemInfo::strPicture}},
      {{"comment", &ItemInfo::strComment}, {"comment_kr", &ItemInfo::strComment_kr}, {"price", &ItemInfo::nPrice}}};
  return shape;
}

// Achievements and daily quests share this shape and this file; the row checks tell them apart by
// id.
const TableShape<QuestInfo>& QuestShape() {
  static const TableShape<QuestInfo> shape{"quest",
                                           {{"id", &QuestInfo::nID}},
                                           {{"comment", &QuestInfo::strComment},
                                            {"comment_kr", &QuestInfo::strComment_kr},
                                            {"condition", &QuestInfo::nCondition},
                                            {"reward", &QuestInfo::nReward}}};
  return shape;
}

const TableShape<TextLayers>& TextShape() {
  static const TableShape<TextLayers> shape{
      "text", {{"id", &TextLayers::nID}}, {{"comment", &TextLayers::strComment}, {"comment_kr", &TextLayers::strComment_kr}}};
  return shape;
}

// The full path becomes the file name in the result, so later parse errors point at the file that
// was really read.
std::optional<XmlText> ReadAsset(const std::filesystem::path& assetDir, const std::string& name, std::string& error) {
  const std::filesystem::path path = assetDir / "data" / (name + ".xml");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be opened";
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return XmlText{path.string(), content.str()};
}

// The rows the game addresses by position: the account fills its cars, items
// and achievements from the first rows, and turns an id into an index by
// subtracting 1001.
template <class Row>
std::string CheckLeadingIds(const std::vector<Row>& rows, std::size_t count, int firstId, const std::string& fileName,
                            const char* what) {
  // Comes first so that the loop below can index up to `count` without running past the rows.
  if (rows.size() < count) {
    return fileName + ": " + std::to_string(rows.size()) + " " + what + " rows, the game needs at least " +
           std::to_string(count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    // With firstId 1001 the third row must have id 1003, which is what makes id minus 1001 a valid
    // index. Rows beyond `count` are not looked at, so a table may be longer.
    const int expected = firstId + static_cast<int>(i);
    if (rows[i].nID != expected) {
      return fileName + ": " + what + " row " + std::to_string(i + 1) + " has id " + std::to_string(rows[i].nID) +
             ", expected " + std::to_string(expected);
    }
  }
  return {};
}

// These are looked up by id alone, so they may stand anywhere in the table.
std::string CheckDailyQuests(const std::vector<QuestInfo>& rows, const std::string& fileName) {
  for (int id = 2001; id <= 2003; ++id) {
    if (std::none_of(rows.begin(), rows.end(), [id](const QuestInfo& row) { return row.nID == id; })) {
      return fileName + ": no daily quest row with id " + std::to_string(id);
    }
  }
  return {};
}

}  // namespace

// Parses in a fixed order and returns at the first failure with `tables` still null. Only the
// shape is checked here; a caller that relies on row positions has to run CheckGameRows on the
// result.
TableLoadResult ParseGameTables(const XmlText& text, const XmlText& car, const XmlText& item, const XmlText& quest) {
  TableLoadResult result;
  auto texts = ParseTable(text, TextShape(), result.error);
  if (!texts) return result;
  auto cars = ParseTable(car, CarShape(), result.error);
  if (!cars) return result;
  auto items = ParseTable(item, ItemShape(), result.error);
  if (!items) return result;
  auto quests = ParseTable(quest, QuestShape(), result.error);
  if (!quests) return result;
  result.tables = std::make_shared<const GameTables>(GameTables{TextData(std::move(*texts)), CarData(std::move(*cars)),
                                                                ItemData(std::move(*items)), QuestData(std::move(*quests))});
  return result;
}

// All four checks run before the loop starts, and the first problem in this order is the one
// reported.
std::string CheckGameRows(const GameTables& tables) {
  for (std::string problem :
       {CheckLeadingIds(tables.m_CarData.Rows(), Contents::MAX_CAR, 1001, "car_data.xml", "car"),
        CheckLeadingIds(tables.m_ItemData.Rows(), Contents::MAX_ITEM, 1001, "item_data.xml", "item"),
        CheckLeadingIds(tables.m_QuestData.Rows(), Contents::MAX_QUESTLIST, 1001, "quest_data.xml", "achievement"),
        CheckDailyQuests(tables.m_QuestData.Rows(), "quest_data.xml")}) {
    if (!problem.empty()) return problem;
  }
  return {};
}

TableLoadResult LoadGameTables(const std::filesystem::path& assetDir) {
  TableLoadResult result;
  auto text = ReadAsset(assetDir, "text_data", result.error);
  if (!text) return result;
  auto car = ReadAsset(assetDir, "car_data", result.error);
  if (!car) return result;
  auto item = ReadAsset(assetDir, "item_data", result.error);
  if (!item) return result;
  auto quest = ReadAsset(assetDir, "quest_data", result.error);
  if (!quest) return result;
  result = ParseGameTables(*text, *car, *item, *quest);
  if (result.tables) {
    result.error = CheckGameRows(*result.tables);
    // Tables that parsed but lack the needed rows are released, so a caller can tell failure by
    // the null pointer alone.
    if (!result.error.empty()) result.tables.reset();
  }
  return result;
}

std::filesystem::path DefaultAssetDir() {
  // A variable that is set but empty counts as unset. A given folder is returned without a look at
  // the disk, so a wrong one shows up only when the first table cannot be opened.
  if (const char* overridden = std::getenv("QUORVANE_ASSETS"); overridden != nullptr && *overridden != '\0') {
    return overridden;
  }
  // Installed, the data lies beside the programs' folder (prefix/bin and
  // prefix/share), wherever the prefix is.
  std::error_code error;
  // Where this link cannot be read, `error` is set in place of an exception and the build's folder
  // is used.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // The first parent_path drops the program's name and the second its folder: /opt/game/bin/play
    // leads to /opt/game.
    const std::filesystem::path installed = program.parent_path().parent_path() / QUORVANE_INSTALLED_ASSET_DIR;
    // Requires the "data" folder itself, so a program run from a build tree falls through to the
    // default below.
    if (std::filesystem::is_directory(installed / "data", error)) return installed;
  }
  return QUORVANE_DEFAULT_ASSET_DIR;
}

}  // namespace game
