/*
 * Runs one set of expectations against both the disk and the memory implementation of FileStore,
 * then checks what only a real folder can show: leftover temporaries, folders made on demand, and
 * paths blocked by something else. Tests on disk work inside their own TempFolder and look at it
 * directly through std::filesystem, so they see files the store itself would not report. The last
 * part checks how environment variables choose the default data folder, with overrides that are
 * undone when they go out of scope.
 */
#include "engine/files/file_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/headless/memory_file_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// More than any file these tests write.
constexpr std::size_t kAnySize = 1024;

// A fresh folder under the test temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the XXXXXX in place, so it needs a writable buffer and
    // pattern is the real path only after the call. On failure the path stays empty and the test
    // is marked failed; a fatal assertion cannot be used in a constructor.
    std::string pattern = (fs::path(testing::TempDir()) / "filestore-XXXXXX").string();
    m_path = ::mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
    EXPECT_FALSE(m_path.empty()) << "mkdtemp failed";
  }
  ~TempFolder() {
    std::error_code error;
    // This overload reports a failed removal through error, which is ignored, instead of throwing
    // a filesystem error out of a destructor.
    fs::remove_all(m_path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

// A set makes the comparison independent of the order in which the directory is read. Subfolders
// are listed by name but not entered.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Both stores keep the same contract: the game cannot tell them apart.
struct StoreKind {
  // Becomes the last part of the test name, so it must be unique among the kinds and use
  // characters googletest accepts there.
  const char* name;
  std::function<std::unique_ptr<FileStore>(const fs::path& folder)> make;
};

class FileStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  // Must be declared before store: the store's initializer uses this path, and destruction in
  // reverse order lets the store go before its folder is removed.
  TempFolder folder;
  std::unique_ptr<FileStore> store = GetParam().make(folder.Path() / "save");
};

TEST_P(FileStoreContract, WriteReadAndReplace) {
  EXPECT_FALSE(store->Exists("save.dat"));
  EXPECT_FALSE(store->Read("save.dat", kAnySize).has_value());
  ASSERT_TRUE(store->WriteAtomic("save.dat", BytesOf("a longer first version")));
  EXPECT_TRUE(store->Exists("save.dat"));
  // Shorter than the first version, so bytes left over from the old content would show up in the
  // read.
  ASSERT_TRUE(store->WriteAtomic("save.dat", BytesOf("short")));
  EXPECT_EQ(store->Read("save.dat", kAnySize), BytesOf("short"));
  ASSERT_TRUE(store->WriteAtomic("empty", Bytes{}));
  EXPECT_EQ(store->Read("empty", kAnySize), Bytes{});  // present and empty, not missing
}

// A file larger than the reader allows is not read at all: the bound keeps a
// file from outside from taking more memory than its caller allows.
TEST_P(FileStoreContract, AFileLargerThanAllowedIsNotRead) {
  ASSERT_TRUE(store->WriteAtomic("save.dat", BytesOf("12345")));
  EXPECT_EQ(store->Read("save.dat", 5), BytesOf("12345"));
  // One byte over the limit gives no value at all, not the first four bytes. The limit itself is
  // inclusive, as the read with 5 shows.
  EXPECT_FALSE(store->Read("save.dat", 4).has_value());
  EXPECT_FALSE(store->Read("save.dat", 0).has_value());
}

TEST_P(FileStoreContract, RenameAndRemove) {
  ASSERT_TRUE(store->WriteAtomic("a", BytesOf("A")));
  ASSERT_TRUE(store->WriteAtomic("b", BytesOf("B")));
  EXPECT_TRUE(store->Rename("a", "b"));
  EXPECT_FALSE(store->Exists("a"));
  EXPECT_EQ(store->Read("b", kAnySize), BytesOf("A"));
  EXPECT_FALSE(store->Rename("a", "c"));
  EXPECT_TRUE(store->Remove("b"));
  EXPECT_FALSE(store->Remove("b"));
  EXPECT_FALSE(store->Exists("b"));
}

TEST_P(FileStoreContract, NamesThatCouldLeaveTheFolderAreRefused) {
  ASSERT_TRUE(store->WriteAtomic("good", BytesOf("x")));
  // The last name is built with an explicit length because a plain literal would end at the NUL; a
  // C file call would see just "a".
  const std::string names[] = {"", ".", "..", "a/b", "../escape", "/etc/passwd", "dir/", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE(testing::Message() << '"' << name << '"');
    EXPECT_FALSE(store->WriteAtomic(name, BytesOf("bad")));
    EXPECT_FALSE(store->Exists(name));
    EXPECT_FALSE(store->Read(name, kAnySize).has_value());
    EXPECT_FALSE(store->Rename("good", name));
    EXPECT_FALSE(store->Rename(name, "other"));
    EXPECT_FALSE(store->Remove(name));
  }
  EXPECT_EQ(store->Read("good", kAnySize), BytesOf("x"));
  // The store lives in "save", one level below the temporary folder, so "../escape" would land
  // here, where it can be seen and is still cleaned up.
  EXPECT_FALSE(fs::exists(folder.Path() / "escape"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, FileStoreContract,
    ::testing::Values(StoreKind{"Disk", [](const fs::path& path) { return std::make_unique<DiskFileStore>(path); }},
                      StoreKind{"Memory", [](const fs::path&) { return std::make_unique<MemoryFileStore>(); }}),
    [](const testing::TestParamInfo<StoreKind>& kind) { return std::string(kind.param.name); });

TEST(DiskFileStore, AtomicWriteLeavesNoTemporaryAndMakesTheFolder) {
  TempFolder folder;
  const fs::path saves = folder.Path() / "deep" / "saves";
  DiskFileStore store(saves);
  ASSERT_TRUE(store.WriteAtomic("save.dat", BytesOf("one")));
  ASSERT_TRUE(store.WriteAtomic("save.dat", BytesOf("two")));
  EXPECT_EQ(Listing(saves), std::set<std::string>{"save.dat"});
}

TEST_P(FileStoreContract, EachWriteKeepsTheFileItReplacesAsTheBackup) {
  ASSERT_TRUE(store->WriteAtomicKeepingBackup("save.dat", "save.bak", BytesOf("one")));
  EXPECT_FALSE(store->Exists("save.bak")) << "nothing was replaced yet";
  // The backup moves along by one write: after "two" it holds "one", and after "three" it holds
  // "two".
  ASSERT_TRUE(store->WriteAtomicKeepingBackup("save.dat", "save.bak", BytesOf("two")));
  ASSERT_TRUE(store->WriteAtomicKeepingBackup("save.dat", "save.bak", BytesOf("three")));
  EXPECT_EQ(store->Read("save.dat", kAnySize), BytesOf("three"));
  EXPECT_EQ(store->Read("save.bak", kAnySize), BytesOf("two"));
  // Using one name for both file and backup is refused, and the check below shows that the current
  // content survives the refusal.
  EXPECT_FALSE(store->WriteAtomicKeepingBackup("save.dat", "save.dat", BytesOf("four")));
  EXPECT_EQ(store->Read("save.dat", kAnySize), BytesOf("three"));
}

// A crash between the two steps of replacing the backup leaves its temporary
// name behind; the next save must not trip over it, and leaves nothing else.
TEST(DiskFileStore, BackupReplacedOverWhatACrashLeft) {
  TempFolder folder;
  DiskFileStore store(folder.Path());
  ASSERT_TRUE(store.WriteAtomicKeepingBackup("save.dat", "save.bak", BytesOf("one")));
  ASSERT_TRUE(store.WriteAtomic("save.bak.tmp", BytesOf("left by a crash")));
  ASSERT_TRUE(store.WriteAtomicKeepingBackup("save.dat", "save.bak", BytesOf("two")));
  EXPECT_EQ(store.Read("save.bak", kAnySize), BytesOf("one"));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Listing(folder.Path()), (std::set<std::string>{"save.dat", "save.bak"}));
}

TEST(DiskFileStore, FailedWriteReportsFailureAndLeavesNoTemporary) {
  TempFolder folder;
  DiskFileStore store(folder.Path());
  // The folder occupies the target name, so the write cannot finish; the listing afterwards shows
  // that no partly finished file stays beside it.
  fs::create_directory(folder.Path() / "save.dat");  // something that is not a file stands in the way
  EXPECT_FALSE(store.WriteAtomic("save.dat", BytesOf("data")));
  EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{"save.dat"});
  EXPECT_TRUE(fs::is_directory(folder.Path() / "save.dat"));

  ASSERT_TRUE(store.WriteAtomic("plain", BytesOf("p")));
  DiskFileStore underFile(folder.Path() / "plain" / "inner");  // cannot be made: a file lies on the way
  EXPECT_FALSE(underFile.WriteAtomic("save.dat", BytesOf("data")));
}

TEST(DiskFileStore, ReadingAFolderIsNotReadingAFile) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "save.dat");
  DiskFileStore store(folder.Path());
  EXPECT_FALSE(store.Exists("save.dat"));
  EXPECT_FALSE(store.Read("save.dat", kAnySize).has_value());
}

// Sets or clears an environment variable for one test and puts it back.
class EnvOverride {
 public:
  EnvOverride(std::string name, const char* value) : m_name(std::move(name)) {
    // The old value is copied before the variable changes, because the pointer from getenv may not
    // survive setenv or unsetenv.
    if (const char* old = std::getenv(m_name.c_str())) m_old = old;
    if (value == nullptr) {
      ::unsetenv(m_name.c_str());
    } else {
      ::setenv(m_name.c_str(), value, 1);
    }
  }
  ~EnvOverride() {
    if (m_old) {
      ::setenv(m_name.c_str(), m_old->c_str(), 1);
    } else {
      ::unsetenv(m_name.c_str());
    }
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  std::string m_name;
  // Empty when the variable was not set at all, which the destructor must restore differently from
  // a variable set to an empty string.
  std::optional<std::string> m_old;
};

TEST(DefaultDataFolder, Precedence) {
  struct Case {
    const char* label;
    const char* dataDir;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  // The first variable names the folder itself and is used as given, while the other two are bases
  // that get a subfolder appended.
  const Case cases[] = {
      {"our own variable first", "/srv/q", "/x", "/h", "/srv/q"},
      {"then the data home", nullptr, "/x", "/h", "/x/quorvane"},
      {"an empty variable is unset", "", "/x", "/h", "/x/quorvane"},
      {"then the home folder", nullptr, nullptr, "/h", "/h/.local/share/quorvane"},
      {"empty data home", nullptr, "", "/h", "/h/.local/share/quorvane"},
      {"a relative data home is ignored", nullptr, "relative/share", "/h", "/h/.local/share/quorvane"},
  };
  for (const Case& c : cases) {
    // These need names: an unnamed temporary would restore the variable at once. All three are set
    // or cleared for every case, so the machine's own environment cannot affect the result, and
    // they are restored before the next case starts.
    const EnvOverride dataDir("QUORVANE_DATA_DIR", c.dataDir);
    const EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    const EnvOverride home("HOME", c.home);
    EXPECT_EQ(DefaultDataFolder(), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace engine
