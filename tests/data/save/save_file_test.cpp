#include "game/data/save/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <vector>
#include <string_view>

#include "engine/files/file_store.h"
#include "engine/headless/memory_file_store.h"
#include "game/data/save/save_binding.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// Fixed, because the name of a damaged file that is set aside is made from this time: 2026-12-23
// 10:15:30 becomes 20261223-101530.
const engine::DateTime kNow = *engine::DateTime::Parse("2026-12-23T10:15:30", engine::DateTimeKind::Local);

// Two calls with the same count must give equal accounts, since a loaded account is compared with
// a newly made one.
Account NewAccount(std::int32_t playCount = 0) {
  Account account = Account::Create(*testsupport::ShippedTables(), 10);
  account.m_nPlayCount = playCount;
  return account;
}

struct Damage {
  const char* what;
  // Changes the bytes of a good save in place; the test puts the result back as the main file.
  std::function<void(engine::Bytes&)> apply;
};

// From plain to subtle: the first four spoil the structure or replace it. The garbled case
// overwrites bytes 40 to 399 and needs a save of at least 400 bytes.
const Damage kDamages[] = {
    {"truncated", [](engine::Bytes& b) { b.resize(b.size() / 2); }},
    {"empty", [](engine::Bytes& b) { b.clear(); }},
    {"garbled", [](engine::Bytes& b) { std::fill(b.begin() + 40, b.begin() + 400, std::uint8_t{0xA5}); }},
    {"foreign", [](engine::Bytes& b) { b.assign({'P', 'K', 3, 4, 0, 0}); }},
    {"a member name flipped",
     [](engine::Bytes& b) {
       constexpr std::string_view kName = "m_strGold";
       const auto at = std::search(b.begin(), b.end(), kName.begin(), kName.end());
       ASSERT_NE(at, b.end());
       // Turns the last letter from d (0x64) into e (0x65). The length stays right and the records
       // can still be read, so the damage is noticed by the check of member names.
       at[kName.size() - 1] ^= 0x01;
     }},
};

class SaveFiles : public testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so every test starts with an empty store.
  engine::MemoryFileStore files;
};

TEST_F(SaveFiles, EverySaveKeepsThePreviousFileAsBackup) {
  ASSERT_TRUE(SaveGameData(files, NewAccount(1)));
  // The first save has no earlier file that could become a backup.
  EXPECT_FALSE(files.Exists(Save::BACKUP));
  ASSERT_TRUE(SaveGameData(files, NewAccount(2)));
  EXPECT_EQ(ParseSaveFile(*files.Read(Save::FILE, Save::MAX_BYTES)).account->m_nPlayCount, 2);
  EXPECT_EQ(ParseSaveFile(*files.Read(Save::BACKUP, Save::MAX_BYTES)).account->m_nPlayCount, 1);
}

TEST_F(SaveFiles, LoadsWhatWasSaved) {
  EXPECT_EQ(LoadGameData(files, kNow).eStatus, LoadOutcome::Status::e_NoFile);
  ASSERT_TRUE(SaveGameData(files, NewAccount(3)));
  const LoadOutcome outcome = LoadGameData(files, kNow);
  ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Loaded);
  // Compared with a second account made the same way, not with the one that was saved.
  EXPECT_EQ(*outcome.account, NewAccount(3));
}

TEST_F(SaveFiles, DamagedFileIsKeptAndTheBackupTakesItsPlace) {
  for (const Damage& damage : kDamages) {
    // Clears the file set aside in the previous round. The time is the same in every round, so its
    // name would be taken and the expected name below would not fit.
    files = engine::MemoryFileStore();
    ASSERT_TRUE(SaveGameData(files, NewAccount(1)));
    ASSERT_TRUE(SaveGameData(files, NewAccount(2)));
    engine::Bytes bytes = *files.Read(Save::FILE, Save::MAX_BYTES);
    damage.apply(bytes);
    // Written directly to the store. Through SaveGameData the file with count 2 would become the
    // backup, and the expected 1 would be gone.
    ASSERT_TRUE(files.WriteAtomic(Save::FILE, bytes));

    const LoadOutcome outcome = LoadGameData(files, kNow);
    ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Restored) << damage.what;
    EXPECT_EQ(outcome.account->m_nPlayCount, 1) << damage.what;
    EXPECT_FALSE(outcome.strProblem.empty());
    EXPECT_EQ(outcome.strMovedTo, "mg.bin.damaged-20261223-101530");
    EXPECT_EQ(*files.Read(outcome.strMovedTo, Save::MAX_BYTES), bytes) << "the damaged copy is kept as it was";
    EXPECT_EQ(*files.Read(Save::FILE, Save::MAX_BYTES), *files.Read(Save::BACKUP, Save::MAX_BYTES)) << "the good copy is back in place";
    EXPECT_EQ(LoadGameData(files, kNow).eStatus, LoadOutcome::Status::e_Loaded) << "and the player is told only once";
  }
}

// A start killed while it restored the backup may leave no file at all.
TEST_F(SaveFiles, NoFileBesideAGoodBackupIsRestoredFromIt) {
  ASSERT_TRUE(SaveGameData(files, NewAccount(1)));
  ASSERT_TRUE(SaveGameData(files, NewAccount(2)));
  // The state after a damaged file was moved away but before the backup was copied into its place.
  ASSERT_TRUE(files.Remove(Save::FILE));
  const LoadOutcome outcome = LoadGameData(files, kNow);
  ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Restored);
  EXPECT_EQ(outcome.account->m_nPlayCount, 1);
  EXPECT_EQ(outcome.strMovedTo, "") << "nothing to keep aside";
  EXPECT_EQ(*files.Read(Save::FILE, Save::MAX_BYTES), *files.Read(Save::BACKUP, Save::MAX_BYTES));
}

// A save folder on a full disk: nothing can be written until room is made.
class FullDisk : public engine::MemoryFileStore {
 public:
  bool WriteAtomic(const std::string& name, const engine::Bytes& content) override {
    // Fails without touching the stored files. Other calls of the store are not overridden and
    // keep working, which is why a damaged file can still be moved aside on a full disk.
    return !bFull && MemoryFileStore::WriteAtomic(name, content);
  }
  bool bFull = false;
};

// The backup stays the good file even when the restore could not put it in
// place: the save after the start must not keep the damaged file as the backup.
TEST(SaveFilesOnAFullDisk, AFailedRestoreLeavesTheBackupGoodForTheNextSave) {
  FullDisk files;
  ASSERT_TRUE(SaveGameData(files, NewAccount(1)));
  ASSERT_TRUE(SaveGameData(files, NewAccount(2)));
  // Must come before bFull is set, since it goes through the same WriteAtomic.
  ASSERT_TRUE(files.WriteAtomic(Save::FILE, {1, 2, 3}));
  files.bFull = true;

  const LoadOutcome outcome = LoadGameData(files, kNow);
  ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Restored);
  EXPECT_EQ(outcome.account->m_nPlayCount, 1);
  EXPECT_EQ(*files.Read(outcome.strMovedTo, Save::MAX_BYTES), (engine::Bytes{1, 2, 3})) << "kept aside all the same";
  // The first load could not write the restored copy, so this one again has to take the account
  // from the backup.
  EXPECT_EQ(LoadGameData(files, kNow).account->m_nPlayCount, 1) << "a start before room is made restores it again";

  files.bFull = false;
  // The save finds no good main file to keep. The backup must stay the one with count 1, which is
  // checked below.
  ASSERT_TRUE(SaveGameData(files, NewAccount(3)));
  const auto backup = files.Read(Save::BACKUP, Save::MAX_BYTES);
  ASSERT_TRUE(backup);
  ASSERT_TRUE(ParseSaveFile(*backup).account) << "the backup is still a good save";
  EXPECT_EQ(ParseSaveFile(*backup).account->m_nPlayCount, 1);
}

// A save folder on a disk with little room and other faults: a write larger
// than nMaxWrite fails and leaves the old file (a real disk runs out while it
// writes the temporary), and removals and renames fail while refused. It
// notes the names it holds, so that a test can find every copy of a file.
class FaultyDisk : public engine::MemoryFileStore {
 public:
  bool WriteAtomic(const std::string& name, const engine::Bytes& content) override {
    return Note(content.size() <= nMaxWrite && MemoryFileStore::WriteAtomic(name, content), name);
  }
  bool WriteAtomicKeepingBackup(const std::string& name, const std::string& backup,
                                const engine::Bytes& content) override {
    if (Exists(name)) Note(true, backup);
    return Note(content.size() <= nMaxWrite && MemoryFileStore::WriteAtomicKeepingBackup(name, backup, content), name);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return Note(!bRefuseRenames && MemoryFileStore::Rename(from, to), to);
  }
  bool Remove(const std::string& name) override { return !bRefuseRemovals && MemoryFileStore::Remove(name); }

  // The names that hold exactly `content`.
  std::vector<std::string> Holding(const engine::Bytes& content) const {
    std::vector<std::string> found;
    for (const std::string& name : m_names) {
      if (Read(name, Save::MAX_BYTES) == content) found.push_back(name);
    }
    return found;
  }
  // Room made, faults gone.
  void Repair() {
    nMaxWrite = Save::MAX_BYTES;
    bRefuseRemovals = false;
    bRefuseRenames = false;
  }

  std::size_t nMaxWrite = Save::MAX_BYTES;
  bool bRefuseRemovals = false;
  bool bRefuseRenames = false;

 private:
  bool Note(bool bDone, const std::string& name) {
    if (bDone) m_names.insert(name);
    return bDone;
  }
  std::set<std::string> m_names;
};

struct DiskFault {
  const char* what;
  bool bWritesAsLargeAsTheDamage;  // else no write at all
  bool bRefuseRemovals;
  bool bRefuseRenames;
};

// A restore on a disk that cannot take the good copy: the damaged file may
// stay where it is for now, but it never becomes the backup, the good backup
// is never lost, and the damaged bytes are kept under a dated name.
TEST(SaveFilesOnAFaultyDisk, TheDamagedFileNeverBecomesTheBackup) {
  const DiskFault faults[] = {
      {"the damaged copy fits, the good one does not", true, false, false},
      {"the damaged copy fits, the file cannot be removed", true, true, false},
      {"nothing can be written, removed or renamed", false, true, true},
  };
  for (const DiskFault& fault : faults) {
    SCOPED_TRACE(fault.what);
    FaultyDisk files;
    ASSERT_TRUE(SaveGameData(files, NewAccount(1)));
    ASSERT_TRUE(SaveGameData(files, NewAccount(2)));
    const engine::Bytes good = *files.Read(Save::BACKUP, Save::MAX_BYTES);
    engine::Bytes damaged = *files.Read(Save::FILE, Save::MAX_BYTES);
    damaged.resize(damaged.size() / 2);
    ASSERT_TRUE(files.WriteAtomic(Save::FILE, damaged));
    files.nMaxWrite = fault.bWritesAsLargeAsTheDamage ? damaged.size() : 0;
    files.bRefuseRemovals = fault.bRefuseRemovals;
    files.bRefuseRenames = fault.bRefuseRenames;

    const LoadOutcome outcome = LoadGameData(files, kNow);
    ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Restored);
    EXPECT_EQ(outcome.account->m_nPlayCount, 1);
    EXPECT_EQ(files.Read(Save::BACKUP, Save::MAX_BYTES), good);
    if (!outcome.strMovedTo.empty()) {
      EXPECT_EQ(files.Read(outcome.strMovedTo, Save::MAX_BYTES), damaged);
    }

    EXPECT_FALSE(SaveGameData(files, NewAccount(3))) << "no room yet";
    EXPECT_EQ(files.Read(Save::BACKUP, Save::MAX_BYTES), good);

    // Room is made; the game saves what it plays.
    files.Repair();
    ASSERT_TRUE(SaveGameData(files, NewAccount(3)));
    EXPECT_EQ(files.Read(Save::BACKUP, Save::MAX_BYTES), good) << "the good backup stays";
    EXPECT_EQ(ParseSaveFile(*files.Read(Save::FILE, Save::MAX_BYTES)).account->m_nPlayCount, 3);
    const std::vector<std::string> kept = files.Holding(damaged);
    ASSERT_FALSE(kept.empty()) << "the damaged file is kept";
    for (const std::string& name : kept) EXPECT_EQ(name.rfind("mg.bin.damaged-", 0), 0U) << name;
  }
}

TEST_F(SaveFiles, NoFileBesideADamagedBackupIsANewPlayer) {
  ASSERT_TRUE(files.WriteAtomic(Save::BACKUP, {4, 5, 6}));
  // A backup alone does not count as lost progress when it cannot be read: the result is NoFile,
  // and the bytes of the backup are left as they are.
  EXPECT_EQ(LoadGameData(files, kNow).eStatus, LoadOutcome::Status::e_NoFile);
  EXPECT_EQ(*files.Read(Save::BACKUP, Save::MAX_BYTES), (engine::Bytes{4, 5, 6}));
}

TEST_F(SaveFiles, DamagedFileWithoutGoodBackupStartsANewPlayer) {
  ASSERT_TRUE(files.WriteAtomic(Save::FILE, {1, 2, 3}));
  ASSERT_TRUE(files.WriteAtomic(Save::BACKUP, {4, 5, 6}));
  const LoadOutcome outcome = LoadGameData(files, kNow);
  EXPECT_EQ(outcome.eStatus, LoadOutcome::Status::e_Lost);
  EXPECT_EQ(outcome.account, nullptr);
  // The damaged file is moved and not copied, so the next start does not find it again under its
  // old name.
  EXPECT_FALSE(files.Exists(Save::FILE));
  EXPECT_EQ(*files.Read(outcome.strMovedTo, Save::MAX_BYTES), (engine::Bytes{1, 2, 3}));
  // A second damaged file in the same second keeps the first one too.
  ASSERT_TRUE(files.WriteAtomic(Save::FILE, {7}));
  // The time is the same and the name is taken, so -2 is added and the first file is not
  // overwritten.
  EXPECT_EQ(LoadGameData(files, kNow).strMovedTo, "mg.bin.damaged-20261223-101530-2");
}

// A file far larger than any save (a sparse file here) is damage, kept aside
// without being read into memory; the backup takes its place.
TEST(SaveFilesOnDisk, AFileLargerThanASaveIsNotReadAndTheBackupTakesItsPlace) {
  // The process id in the name keeps test runs at the same time apart; a folder left over from an
  // earlier process with that id is removed first.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvane-large-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::DiskFileStore files(folder);
  ASSERT_TRUE(SaveGameData(files, NewAccount(1)));
  ASSERT_TRUE(SaveGameData(files, NewAccount(2)));
  // One byte over the limit is the smallest size that must be turned down. The file grows without
  // data being written to it.
  std::filesystem::resize_file(folder / Save::FILE, Save::MAX_BYTES + 1);

  const LoadOutcome outcome = LoadGameData(files, kNow);
  ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Restored);
  EXPECT_EQ(outcome.account->m_nPlayCount, 1);
  EXPECT_NE(outcome.strProblem.find("larger than a save can be"), std::string::npos) << outcome.strProblem;
  // Moved aside at its full size, although its content was never loaded.
  EXPECT_EQ(std::filesystem::file_size(folder / outcome.strMovedTo), Save::MAX_BYTES + 1);
  EXPECT_EQ(LoadGameData(files, kNow).eStatus, LoadOutcome::Status::e_Loaded);
  std::filesystem::remove_all(folder);
}

TEST(SavePaths, PhoneFoldersFollowThePlatformRules) {
  // On iOS the last two parts of the path are cut, Data and Game.app, and Documents takes their
  // place.
  EXPECT_EQ(IosDocumentsFile("/var/mobile/Containers/Data/Application/ABCD/Game.app/Data", "mg.bin"),
            "/var/mobile/Containers/Data/Application/ABCD/Documents/mg.bin");
  // On Android one part is cut, files, and the save lies in the folder above it.
  EXPECT_EQ(AndroidDocumentsFile("/storage/emulated/0/Android/data/com.quorvane/files", "mg.bin"),
            "/storage/emulated/0/Android/data/com.quorvane/mg.bin");
  EXPECT_EQ(pathForDocumentsFile(engine::PlatformKind::Android, "/data/com.quorvane/files", "mg.bin"),
            "/data/com.quorvane/mg.bin");
  EXPECT_EQ(pathForDocumentsFile(engine::PlatformKind::IOS, "/apps/ID/Game.app/Data", "mg.bin"), "/apps/ID/Documents/mg.bin");
  // On Linux the folder is used as it is, with the file name added.
  EXPECT_EQ(pathForDocumentsFile(engine::PlatformKind::Linux, "/home/p/.local/share/quorvane", "mg.bin"),
            "/home/p/.local/share/quorvane/mg.bin");
  // Short folders never reach before the start of the text.
  EXPECT_EQ(IosDocumentsFile("/a", "mg.bin"), "/Documents/mg.bin");
}

// A save killed at any instant leaves a file that loads and a backup that
// loads: the child saves in a loop and is killed at a random moment, again
// and again.
TEST(SaveCrash, KilledMidSaveLeavesALoadableFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quorvane-crash-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::DiskFileStore files(folder);
  ASSERT_TRUE(SaveGameData(files, NewAccount(0)));
  // The second save creates the backup, so both files are there to be checked even if the first
  // child is killed before it has saved anything.
  ASSERT_TRUE(SaveGameData(files, NewAccount(0)));
  // Made before the fork, so the child's time goes into saving and the kill is likely to hit a
  // save.
  const Account account = NewAccount(5);
  // The fixed seed repeats the same waits in each run, from 200 to 3199 microseconds. Where
  // exactly a kill lands still depends on the machine.
  std::mt19937 random(12345);
  for (int round = 0; round < 25; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::DiskFileStore own(folder);
      // Has no end, so the child never returns into the test framework and runs no further tests;
      // the kill is what stops it.
      for (;;) SaveGameData(own, account);
    }
    ::usleep(static_cast<useconds_t>(200 + random() % 3000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for at this point, so nobody writes any more. The folder is not
    // reset between rounds, and the next child saves over whatever this kill left behind.
    for (const char* name : {Save::FILE, Save::BACKUP}) {
      const auto bytes = files.Read(name, Save::MAX_BYTES);
      ASSERT_TRUE(bytes) << name << ", round " << round;
      EXPECT_TRUE(ParseSaveFile(*bytes).account) << name << ", round " << round;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
