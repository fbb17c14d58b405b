/*
 * Checks how the XML tables are parsed, looked up and refused. Most tests go through one helper
 * that holds the text, item and quest tables fixed and varies only the car table, so a failure can
 * be traced to the cars. A load gives either tables or an error text, and tests look at the tables
 * only after asserting that they exist. Whether the rows suffice for the game is a separate check,
 * made on tables that have already parsed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/tables/game_tables.h"

namespace game {
namespace {

XmlText Xml(std::string name, std::string content) { return XmlText{std::move(name), std::move(content)}; }

// These three tables hold one well-formed row each. They must stay valid, because the error tests
// expect the car table to be the one at fault.
const char* kTexts = R"(<text_data><text id="1001"><comment>Hi</comment><comment_kr>안녕</comment_kr></text></text_data>)";
const char* kItems =
    R"(<items><item id="1001" name="Boost" pic="item_01"><comment>c</comment><comment_kr>k</comment_kr><price>20</price></item></items>)";
const char* kQuests =
    R"(<q><quest id="1001"><comment>c</comment><comment_kr>k</comment_kr><condition>3</condition><reward>5</reward></quest></q>)";

// The id is text rather than a number so that a case can pass a malformed one such as "10x1". The
// Korean name is the name with a "k" in front, so "B" gives "kB", and the children go in
// unchanged, which lets a case reorder, drop or add them.
std::string CarRow(const std::string& id, const std::string& name, const std::string& children) {
  return "<car id=\"" + id + "\" name=\"" + name + "\" namekr=\"k" + name +
         "\" pic=\"car_01\" price=\"100\" profit=\"30\" exp=\"2\">" + children + "</car>";
}

// The children stand in the order that the parser insists on. The decimal comma case searches this
// text for "22.93", so changing the lap value here means changing it there too.
const std::string kCarChildren =
    "<comment>c</comment><comment_kr>k</comment_kr><level>1</level><lap>22.93</lap><speed>1.0</speed><corner>0.9</corner>";

// The file names passed here are the ones that error messages quote, which the error tests rely
// on.
TableLoadResult ParseCars(const std::string& cars) {
  return ParseGameTables(Xml("text_data.xml", kTexts), Xml("car_data.xml", cars), Xml("item_data.xml", kItems),
                         Xml("quest_data.xml", kQuests));
}

TEST(TableLoader, ReadsRowsWhateverTheRootAndNesting) {
  // The scan walks every node, so rows inside other elements count too.
  const auto result = ParseCars("<anything><car_list>" + CarRow("1001", "A", kCarChildren) + "</car_list>" +
                                CarRow("1002", "B", kCarChildren) + "</anything>");
  ASSERT_TRUE(result.tables) << result.error;
  const CarData& cars = result.tables->m_CarData;
  ASSERT_EQ(cars.Rows().size(), 2U);
  // Given an integer, GetID takes a row position counted from 0, whereas the other getters here
  // take the id found in the row.
  EXPECT_EQ(cars.GetID(0), 1001);
  EXPECT_EQ(cars.GetID(1), 1002);
  EXPECT_EQ(cars.GetPrice(1002), 100);
  EXPECT_FLOAT_EQ(cars.GetLap(1001), 22.93F);
  EXPECT_EQ(cars.GetNameKr(1002), "kB");
  EXPECT_EQ(result.tables->m_TextData.GetComment_kr(1001), "안녕");
  EXPECT_EQ(result.tables->m_ItemData.GetPrice(1001), 20);
  EXPECT_EQ(result.tables->m_QuestData.GetReward(1001), 5);
}

TEST(TableLoader, MissingAttributesReadAsZeroOrAbsent) {
  const auto result = ParseCars("<c><car id=\"1001\">" + kCarChildren + "</car></c>");
  ASSERT_TRUE(result.tables) << result.error;
  const CarData& cars = result.tables->m_CarData;
  EXPECT_EQ(cars.GetPrice(1001), 0);
  EXPECT_FALSE(cars.GetName(1001).has_value());
  // The only row has no name, so a search by name finds nothing and gives 0 instead of matching
  // the nameless row.
  EXPECT_EQ(cars.GetID(std::string("anything")), 0);
}

TEST(TableLookups, FirstMatchWinsAndUnknownIdsGiveZero) {
  // The second row repeats id 1001 and the name but has level 9 and another comment. A lookup that
  // let later rows win would return 9 and "later" instead of 1 and "c". The repeated id itself
  // does not make the load fail.
  const std::string second =
      "<comment>later</comment><comment_kr>k</comment_kr><level>9</level><lap>1</lap><speed>1</speed><corner>1</corner>";
  const auto result = ParseCars("<c>" + CarRow("1001", "A", kCarChildren) + CarRow("1001", "A", second) + "</c>");
  ASSERT_TRUE(result.tables) << result.error;
  const CarData& cars = result.tables->m_CarData;
  EXPECT_EQ(cars.GetLevel(1001), 1);
  EXPECT_EQ(cars.GetComment(1001), "c");
  EXPECT_EQ(cars.GetID(std::string("A")), 1001);
  EXPECT_EQ(cars.GetIDKR("kA"), 1001);
  // No row has id 1099: numbers come back as zero, while texts come back as an empty optional, so
  // an absent text can be told from an empty one.
  EXPECT_EQ(cars.GetPrice(1099), 0);
  EXPECT_EQ(cars.GetLevel(1099), 0);
  EXPECT_EQ(cars.GetLap(1099), 0.0F);
  EXPECT_FALSE(cars.GetPicture(1099).has_value());
  EXPECT_FALSE(result.tables->m_TextData.GetComment(4242).has_value());
}

// The label of a case also becomes part of its test name, so labels must stay distinct even after
// their punctuation and spaces are replaced.
struct BrokenTable {
  const char* what;
  std::string cars;
  const char* expected;  // part of the message
};

class TableLoaderErrors : public testing::TestWithParam<BrokenTable> {};

// The message must contain both the file name and the fault. Both are searched for as parts of it,
// so the wording around them is free to change.
TEST_P(TableLoaderErrors, NameTheFileAndTheFault) {
  const auto result = ParseCars(GetParam().cars);
  EXPECT_FALSE(result.tables);
  EXPECT_NE(result.error.find("car_data.xml"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// Apart from the case without rows, each case spoils one thing in a single car row and expects the
// message to point at it. The overflow case uses a price of twenty digits, beyond the largest
// signed 64-bit value of about 9.2e18, which must be refused rather than wrapped or clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoaderErrors,
    testing::Values(
        BrokenTable{"not xml", "<c><car id=\"1\"></c>", "line 1"},
        BrokenTable{"no rows", "<c></c>", "no <car> rows"},
        BrokenTable{"child out of order",
                    "<c>" +
                        CarRow("1001", "A",
                               "<comment_kr>k</comment_kr><comment>c</comment><level>1</level><lap>1</lap><speed>1</"
                               "speed><corner>1</corner>") +
                        "</c>",
                    "expected <comment> but found <comment_kr>"},
        BrokenTable{"child missing",
                    "<c>" + CarRow("1001", "A", "<comment>c</comment><comment_kr>k</comment_kr><level>1</level>") +
                        "</c>",
                    "expected <lap> but found the end of the row"},
        BrokenTable{"extra child", "<c>" + CarRow("1001", "A", kCarChildren + "<turbo>1</turbo>") + "</c>",
                    "unexpected <turbo>"},
        BrokenTable{"bad number in a child",
                    "<c>" + CarRow("1001", "A",
                                   "<comment>c</comment><comment_kr>k</comment_kr><level>one</level><lap>1</"
                                   "lap><speed>1</speed><corner>1</corner>") +
                        "</c>",
                    "'one' is not a valid number"},
        BrokenTable{"bad number in an attribute", "<c>" + CarRow("10x1", "A", kCarChildren) + "</c>",
                    "attribute \"id\""},
        BrokenTable{"decimal comma", "<c>" + CarRow("1001", "A", [] {
                      // Only the separator changes, from 22.93 to 22,93. The whole text must be
                      // refused; a parser that stopped at the comma would quietly read a lap of
                      // 22.
                      std::string children = kCarChildren;
                      children.replace(children.find("22.93"), 5, "22,93");
                      return children;
                    }()) + "</c>",
                    "'22,93'"},
        BrokenTable{"long overflow", "<c><car id=\"1001\" price=\"99999999999999999999\">" + kCarChildren + "</car></c>",
                    "attribute \"price\""}),
    [](const testing::TestParamInfo<BrokenTable>& param) {
      std::string name = param.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "child out of
      // order" becomes "child_out_of_order". The cast is needed because isalnum is undefined for
      // negative values, which a plain char may hold.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(TableLoader, MissingFileIsNamed) {
  const auto result = LoadGameTables("/nonexistent/quorvane-assets");
  EXPECT_FALSE(result.tables);
  EXPECT_NE(result.error.find("text_data.xml"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("cannot be opened"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(TableRows, TheGameNeedsItsLeadingRows) {
  const auto small = ParseCars("<c>" + CarRow("1001", "A", kCarChildren) + "</c>");
  ASSERT_TRUE(small.tables) << small.error;
  // One row is enough for the parser, so the load succeeds and only this later check reports the
  // shortage. An empty string from it means that the rows will do.
  EXPECT_EQ(CheckGameRows(*small.tables), "car_data.xml: 1 car rows, the game needs at least 34");
  const auto shipped = LoadGameTables(QUORVANE_TEST_ASSET_DIR);
  ASSERT_TRUE(shipped.tables) << shipped.error;
  EXPECT_EQ(CheckGameRows(*shipped.tables), "");
  // A gap in the ids is named by its row.
  GameTables gap = *shipped.tables;
  // The rows are copied, edited and put into a new CarData inside a copy of the tables, so the
  // shipped set stays as it was loaded.
  std::vector<CarInfo> cars = gap.m_CarData.Rows();
  // Index 4 is the fifth row, as the message counts from 1, and ids run on from 1001, so that row
  // should have 1001 + 4 = 1005.
  cars[4].nID = 1099;
  gap.m_CarData = CarData(cars);
  EXPECT_EQ(CheckGameRows(gap), "car_data.xml: car row 5 has id 1099, expected 1005");
}

}  // namespace
}  // namespace game
