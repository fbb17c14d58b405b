// Feeds arbitrary bytes to the game's save-file loading: the account binding
// over the object-graph reader, the playability check, the repair of what
// play cannot produce and the JSON dump. What reads as an account must write
// back and read again to the same account, whatever the direct reader takes,
// the general road must read to the same account, and an account as a scene
// start plays it needs no second repair.

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/data/save/account_repair.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_file.h"
#include "game/data/save/save_json.h"
#include "game/data/save/save_stream_reader.h"

namespace {

[[noreturn]] void Stop(const char* pWhat, const std::string& strDetail = {}) {
  std::fprintf(stderr, "%s%s%s\n", pWhat, strDetail.empty() ? "" : ": ", strDetail.c_str());
  std::abort();
}

// Compared as written, bit for bit: Account's == takes date-times by their
// ticks alone, and a NaN member would never equal itself.
void CheckBothRoads(std::span<const std::uint8_t> input) {
  const auto direct = game::ReadSavedStream(input);
  if (!direct) return;
  const auto general = game::DeserializeAccountFromGraph(input);
  if (!general) Stop("the direct reader took a file that the general road refuses", general.GetError().Describe());
  const auto directBytes = game::SerializeAccount(*direct);
  const auto generalBytes = game::SerializeAccount(general.GetValue());
  if (!directBytes || !generalBytes) Stop("an account that was read cannot be written");
  if (directBytes.GetValue() != generalBytes.GetValue()) {
    Stop(*direct == general.GetValue() ? "the two roads read accounts that compare equal but are stored apart"
                                       : "the direct reader and the general road read different accounts");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::span<const std::uint8_t> input(pData, nSize);
  CheckBothRoads(input);
  const auto read = game::DeserializeAccount(input);
  if (!read) return 0;
  const game::Account& account = read.GetValue();
  static_cast<void>(game::CheckPlayable(account));
  const game::ParsedSave played = game::ParseSaveFile(std::vector<std::uint8_t>(input.begin(), input.end()));
  if (played.account && !game::RepairAccount(*played.account).empty()) Stop("a repaired account needs a second repair");
  const std::string json = game::SaveToJson(account);
  const auto bytes = game::SerializeAccount(account);
  if (!bytes) Stop("an account that was read cannot be written", bytes.GetError().Describe());
  const auto again = game::DeserializeAccount(bytes.GetValue());
  if (!again || game::SaveToJson(again.GetValue()) != json) Stop("an account does not survive writing and reading");
  return 0;
}
