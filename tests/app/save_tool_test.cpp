/*
 * Calls the save tool's New, Check, Dump, Export and Import directly on files in a temporary
 * folder, with string streams in place of the console. Each call returns 0 or 1 and writes its
 * result to one stream and its reason for refusing to the other, so the tests check code and text
 * together. The streams gather text over all calls of a test, which is why they are emptied before
 * a check that must see only the latest call.
 */
#include "app/save/save_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/data/save/save_binding.h"
#include "game/data/save/save_file.h"

namespace savetool {
namespace {

class SaveTool : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder; within
    // one process TearDown clears it before the next test.
    folder = std::filesystem::temp_directory_path() / ("quorvane-save-tool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The final 1 replaces a value already in the environment. It stays set after the test, as
    // TearDown removes only the folder.
    setenv("QUORVANE_ASSETS", QUORVANE_TEST_ASSET_DIR, 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string File(const char* name) const { return (folder / name).string(); }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(SaveTool, NewWritesAFirstStartFile) {
  const NewOptions options{"2026-12-24T08:30:00", 23, "device-7"};
  ASSERT_EQ(New(File("mg.bin"), options, err), 0) << err.str();
  ASSERT_EQ(Check(File("mg.bin"), out, err), 0) << err.str();
  // The bytes are read back and parsed here, so the fields are checked without going through the
  // tool's own output.
  std::ifstream in(File("mg.bin"), std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const game::ParsedSave parsed = game::ParseSaveFile(bytes);
  ASSERT_TRUE(parsed.account);
  const game::Account& account = *parsed.account;
  // Free cash, play count and m_nCount are not among the options, so they show the values of a
  // first start; the device, language and time must match what was passed in.
  EXPECT_EQ(account.GetFreeCash(), 25);
  EXPECT_EQ(account.m_strdeviceUniqueIdentifier, "device-7");
  EXPECT_EQ(account.m_eLanguageOption, 23);
  EXPECT_EQ(account.m_nPlayCount, 0);
  EXPECT_EQ(account.m_nCount, 999);
  EXPECT_EQ(account.m_tSaveTime, *engine::DateTime::Parse("2026-12-24T08:30:00", engine::DateTimeKind::Local));
  EXPECT_EQ(account.m_tSaveTime.Kind(), engine::DateTimeKind::Local);

  ASSERT_EQ(Dump(File("mg.bin"), out, err), 0) << err.str();
  EXPECT_NE(out.str().find("\"m_strdeviceUniqueIdentifier\": \"device-7\""), std::string::npos);
}

TEST_F(SaveTool, CheckRefusesWithAOneLineReason) {
  std::ofstream(File("bad.bin"), std::ios::binary) << "not a save at all";
  EXPECT_EQ(Check(File("bad.bin"), out, err), 1);
  const std::string reason = err.str();
  EXPECT_NE(reason.find("bad.bin: "), std::string::npos);
  // The first line break must be the last character: in a reason of 40 characters it sits at index
  // 39. An empty reason would also compare equal, as 0 - 1 wraps round to npos, but the check
  // above excludes it.
  EXPECT_EQ(reason.find('\n'), reason.size() - 1) << "one line";
  err.str("");
  EXPECT_EQ(Check(File("missing.bin"), out, err), 1);
  EXPECT_NE(err.str().find("cannot be opened"), std::string::npos);
  err.str("");
  EXPECT_EQ(Dump(File("bad.bin"), out, err), 1);
  EXPECT_EQ(New(File("x.bin"), NewOptions{"yesterday", 10, "id"}, err), 1);
}

// A player moves a save by text: export prints it, import previews it and
// replaces nothing until asked, then keeps the save it replaced.
TEST_F(SaveTool, ExportAndImportMoveASaveByTextWithAPreviewFirst) {
  const auto from = folder / "from";
  const auto to = folder / "to";
  std::filesystem::create_directories(from);
  std::filesystem::create_directories(to);
  // The two saves carry different device names, which is how the end of the test tells whose save
  // lies in the target folder.
  ASSERT_EQ(New((from / "mg.bin").string(), NewOptions{"2026-12-24T08:30:00", 23, "from"}, err), 0) << err.str();
  ASSERT_EQ(New((to / "mg.bin").string(), NewOptions{"2026-12-24T08:30:00", 10, "to"}, err), 0) << err.str();
  ASSERT_EQ(Export(from, std::nullopt, out, err), 0) << err.str();
  std::istringstream text(out.str());
  out.str("");
  // The "-" makes the import read the stream passed to it. The last value leaves replacing off, so
  // this call is only the preview.
  ImportOptions options{to, "-", true, false};
  ASSERT_EQ(Import(options, text, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("level 1, gold "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("nothing replaced"), std::string::npos);
  // One entry means the preview left neither a kept copy nor a working file beside the save.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(to), std::filesystem::directory_iterator()), 1);

  options.bReplace = true;
  // The preview has read the text to its end. The state is cleared before the rewind because seekg
  // does nothing on a stream whose fail bit is set.
  text.clear();
  text.seekg(0);
  out.str("");
  ASSERT_EQ(Import(options, text, out, err), 0) << err.str();
  // Only the start of the kept file's name is compared, since more follows the dash.
  EXPECT_NE(out.str().find("the save it replaced is " + (to / "mg.bin.replaced-").string()), std::string::npos);
  ASSERT_EQ(Export(to, (folder / "copy.bin").string(), out, err), 0) << err.str();
  ASSERT_EQ(Dump(File("copy.bin"), out, err), 0);
  EXPECT_NE(out.str().find("\"m_strdeviceUniqueIdentifier\": \"from\""), std::string::npos);
}

TEST_F(SaveTool, AnImportThatIsNoSaveReplacesNothing) {
  ASSERT_EQ(New(File("mg.bin"), NewOptions{}, err), 0) << err.str();
  std::ofstream(File("junk.txt")) << "not a save\n";
  const struct {
    bool bText;
  } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    std::istringstream none;
    err.str("");
    // Replacing is on, so nothing but the refusal itself keeps the save in place, whether the junk
    // is read as text or as a binary file.
    EXPECT_EQ(Import(ImportOptions{folder, File("junk.txt"), c.bText, true}, none, out, err), 1);
    EXPECT_NE(err.str().find("not imported: "), std::string::npos) << err.str();
  }
  EXPECT_EQ(Import(ImportOptions{folder, File("missing.bin"), false, true}, std::cin, out, err), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2)
      << "only the save and the junk";
  EXPECT_EQ(Check(File("mg.bin"), out, err), 0);
}

}  // namespace
}  // namespace savetool
