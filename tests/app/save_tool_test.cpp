/*
 * Runs the save tool's commands in process on files in a temporary folder and checks exit codes,
 * messages and the parsed account. One test writes a save and reads it back through the tool and
 * the game's own parser; the other feeds bad input and expects code 1.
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
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("quorvane-save-tool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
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
  // The tool's own check has to accept the file before the bytes are parsed here field by field.
  ASSERT_EQ(Check(File("mg.bin"), out, err), 0) << err.str();
  std::ifstream in(File("mg.bin"), std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const game::ParsedSave parsed = game::ParseSaveFile(bytes);
  ASSERT_TRUE(parsed.account);
  const game::Account& account = *parsed.account;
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
  // The first newline must also be the last character. An empty reason would pass this comparison,
  // as both sides would be npos, but the check above already rules that out.
  EXPECT_EQ(reason.find('\n'), reason.size() - 1) << "one line";
  // The stream gathers text across calls, so it is emptied to let the next search see only the new
  // message.
  err.str("");
  EXPECT_EQ(Check(File("missing.bin"), out, err), 1);
  EXPECT_NE(err.str().find("cannot be opened"), std::string::npos);
  err.str("");
  EXPECT_EQ(Dump(File("bad.bin"), out, err), 1);
  EXPECT_EQ(New(File("x.bin"), NewOptions{"yesterday", 10, "id"}, err), 1);
}

}  // namespace
}  // namespace savetool
