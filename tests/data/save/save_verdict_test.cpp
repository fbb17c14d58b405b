// The save tool and the game judge a file alike: the tool's check says "a
// playable save" exactly for the files that a scene start plays, for the same
// reason otherwise, and with the same repairs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/save/save_tool.h"
#include "engine/base/log.h"
#include "engine/files/file_store.h"
#include "game/data/account/gold_key_for_tools.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_file.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

Account NewAccount() { return Account::Create(*testsupport::ShippedTables(), 10); }

// A failure is reported and gives no bytes, which is also what ends the loop in GoodSaveOfSize.
engine::Bytes Stored(const Account& account) {
  auto bytes = SerializeAccount(account);
  EXPECT_TRUE(bytes) << bytes.GetError().Describe();
  return bytes ? bytes.GetValue() : engine::Bytes{};
}

// A good save of exactly nSize bytes: the player's name takes up the room.
engine::Bytes GoodSaveOfSize(std::size_t nSize) {
  Account account = NewAccount();
  // Each round corrects the name by the bytes still lacking, and repeats because a longer name can
  // need a longer length prefix. With a name of 5 in a file of 1000 and a goal of 1200, the name
  // becomes 205, but its prefix grows by one byte and the file is 1201. The next round gives 205 +
  // 1200 - 1201 = 204, which fits. The sum is unsigned and still comes out right when the file is
  // too large. nSize must leave room for the rest of the account.
  for (;;) {
    const engine::Bytes bytes = Stored(account);
    if (bytes.size() == nSize || bytes.empty()) return bytes;
    const std::size_t nName = account.m_strName ? account.m_strName->size() : 0;
    account.m_strName = std::string(nName + nSize - bytes.size(), 'n');
  }
}

struct File {
  const char* what;
  std::function<engine::Bytes()> bytes;
  bool bPlayable;
};

TEST(SaveVerdict, TheToolAndTheGameAgree) {
  const File files[] = {
      {"a good save", [] { return Stored(NewAccount()); }, true},
      {"a good save as large as a save may be", [] { return GoodSaveOfSize(Save::MAX_BYTES); }, true},
      {"a good save one byte larger", [] { return GoodSaveOfSize(Save::MAX_BYTES + 1); }, false},
      {"a truncated save",
       [] {
         engine::Bytes bytes = Stored(NewAccount());
         bytes.resize(bytes.size() / 2);
         return bytes;
       },
       false},
      {"an empty file", [] { return engine::Bytes{}; }, false},
      {"a save that loading repairs",
       [] {
         Account account = NewAccount();
         // These values are changed after the account is built, so they reach the file as they are
         // and loading has to deal with them.
         account.SetGold(-5, GoldKeyForTools::Get());
         account.m_nRaceCar = 15;
         account.GetParkingZone(2).SetID(9999);
         return Stored(account);
       },
       true},
  };
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvane-verdict-" + std::to_string(::getpid()));
  for (const File& file : files) {
    SCOPED_TRACE(file.what);
    // Each case starts with an empty folder, so nothing left by the previous load can sway this
    // one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / Save::FILE).string();
    {
      const engine::Bytes bytes = file.bytes();
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the tool opens the file.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    }
    std::ostringstream out;
    std::ostringstream err;
    // The tool goes first, so it judges the file just as it was written, before the game loads it.
    const int status = savetool::Check(path, out, err);

    std::vector<std::string> logged;
    // Only load lines that tell of a held value are kept, without their prefix of six characters:
    // "load: x held y" becomes "x held y". The sink is set after the tool's check, so it gathers
    // lines from the game's load alone.
    const engine::LogSink previous = engine::SetLogSink([&logged](std::string_view line) {
      if (line.starts_with("load: ") && line.find(" held ") != std::string_view::npos) logged.emplace_back(line.substr(6));
    });
    engine::DiskFileStore store(folder);
    const LoadOutcome outcome = LoadGameData(store, *engine::DateTime::Parse("2026-12-24T09:00:00", engine::DateTimeKind::Local));
    // The sink refers to the local list of lines, so it must be taken out before that list goes
    // away.
    engine::SetLogSink(previous);

    EXPECT_EQ(status == 0, file.bPlayable) << err.str();
    if (file.bPlayable) {
      ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Loaded) << outcome.strProblem;
      std::string repairs;
      for (const std::string& line : logged) repairs += "  on load, " + line + "\n";
      // The whole output is compared, so the repairs must match in wording and order, and a save
      // without repairs must print none.
      EXPECT_EQ(out.str(), path + ": a playable save\n" + repairs);
    } else {
      ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Lost);
      EXPECT_EQ(err.str(), path + ": " + outcome.strProblem + "\n");
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
