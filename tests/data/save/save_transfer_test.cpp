/*
 * Builds one known save and takes it through export as text, import, and replacement of the stored
 * file. An import yields either the decoded bytes with a preview of the account, or a problem text
 * and no bytes. ReplaceSave takes such an import together with a file store held in memory. The
 * last test then inspects that store after a success, after a write that cannot fit, and after an
 * import that was refused.
 */
#include "game/data/save/save_transfer.h"

#include <gtest/gtest.h>

#include "engine/headless/memory_file_store.h"
#include "game/data/account/account.h"
#include "game/data/account/gold_key_for_tools.h"
#include "game/data/save/save_binding.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// A save a player would recognise: level 7, 12345 gold, 40 gems, two cars.
engine::Bytes SampleSave() {
  Account account = Account::Create(*testsupport::ShippedTables(), 10);
  account.SetGold(12345, GoldKeyForTools::Get());
  // A new account stands at level 1, so six steps make the level 7 that the preview must show.
  for (int i = 0; i < 6; ++i) account.AddLevel();
  // Paid and free cash are set apart, and the preview adds them: 15 + 25 = 40 gems.
  account.SetCash(15);
  account.SetFreeCash(25);
  // Slots 0 and 3 leave a gap, so a count that stopped at the first empty slot would miss the
  // second car.
  account.ParkCar(0, 1001);
  account.ParkCar(3, 1002);
  auto bytes = SerializeAccount(account);
  EXPECT_TRUE(bytes);
  return bytes.GetValue();
}

TEST(SaveTransfer, TheTextOfASaveImportsWithItsPreviewWhateverWrapsIt) {
  const engine::Bytes save = SampleSave();
  const std::string text = SaveAsText(save);
  std::string wrapped;
  // Indents and line ends land inside the text as well as around it, so trimming the ends alone
  // would not be enough to import it.
  for (std::size_t i = 0; i < text.size(); i += 60) wrapped += "  " + text.substr(i, 60) + "\r\n";
  for (const std::string& each : {text, wrapped}) {
    const SaveImport import = ImportSaveText(each);
    ASSERT_TRUE(import.IsPlayable()) << import.strProblem;
    EXPECT_EQ(import.bytes, save);
    EXPECT_EQ(import.preview.nLevel, 7);
    EXPECT_EQ(import.preview.nGold, 12345);
    EXPECT_EQ(import.preview.nGems, 40);
    EXPECT_EQ(import.preview.nCars, 2);
  }
}

TEST(SaveTransfer, AnImportThatIsNoSaveIsRefusedWithItsReason) {
  const std::string text = SaveAsText(SampleSave());
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // The cut save is rounded down to whole groups of four characters, as in 1004 / 2 / 4 * 4 = 500.
  // It thus still decodes as Base64, and the refusal has to come from the save inside.
  const Case cases[] = {
      {"nothing", " \n\t", "empty"},
      {"not Base64", "this is not! base64", "not Base64"},
      {"Base64 of no save", SaveAsText(engine::Bytes{'h', 'e', 'l', 'l', 'o'}), ""},
      {"a save cut short", text.substr(0, text.size() / 2 / 4 * 4), ""},
      {"far longer than a save", std::string(Save::MAX_BYTES * 2, 'A'), "longer than any save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveImport import = ImportSaveText(c.text);
    EXPECT_FALSE(import.IsPlayable());
    EXPECT_NE(import.strProblem.find(c.reason), std::string::npos) << import.strProblem;
    EXPECT_TRUE(import.bytes.empty());
  }
}

TEST(SaveTransfer, ReplacingKeepsTheReplacedSaveAndAFailureChangesNothing) {
  const auto now = *engine::DateTime::Parse("2026-05-01T10:20:30", engine::DateTimeKind::Local);
  const engine::Bytes older = SampleSave();
  // Another argument to Create and no gold or parked cars make these bytes differ from the older
  // save, so the checks below can tell which file holds which.
  const SaveImport import =
      ImportSaveBytes(SerializeAccount(Account::Create(*testsupport::ShippedTables(), 23)).GetValue());
  ASSERT_TRUE(import.IsPlayable());
  engine::MemoryFileStore files;
  ASSERT_TRUE(files.WriteAtomic(Save::FILE, older));
  std::string keptAs;
  ASSERT_TRUE(ReplaceSave(files, import, now, keptAs));
  EXPECT_EQ(keptAs, "mg.bin.replaced-20260501-102030");
  EXPECT_EQ(files.Read(keptAs, Save::MAX_BYTES), older);
  EXPECT_EQ(files.Read(Save::FILE, Save::MAX_BYTES), import.bytes);
  // The time is the same, so the plain name is already taken; the suffix keeps the first kept file
  // from being overwritten.
  ASSERT_TRUE(ReplaceSave(files, import, now, keptAs));
  EXPECT_EQ(keptAs, "mg.bin.replaced-20260501-102030-2") << "a second import in the same second keeps both";

  engine::MemoryFileStore full;
  ASSERT_TRUE(full.WriteAtomic(Save::FILE, older));
  // The older save must be written before the store is made full, or there would be nothing to
  // preserve.
  full.SetFull(true);
  EXPECT_FALSE(ReplaceSave(full, import, now, keptAs));
  EXPECT_EQ(full.Read(Save::FILE, Save::MAX_BYTES), older);
  EXPECT_FALSE(full.Exists("mg.bin.replaced-20260501-102030"));

  engine::MemoryFileStore none;
  // The store starts empty, so any write of a refused import would show up as a save file.
  EXPECT_FALSE(ReplaceSave(none, ImportSaveText("junk"), now, keptAs));
  EXPECT_FALSE(none.Exists(Save::FILE));
}

}  // namespace
}  // namespace game
