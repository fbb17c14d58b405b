// Feeds arbitrary bytes to the game's save-file loading: the account binding
// over the object-graph reader, the playability check and the JSON dump. What
// reads as an account must write back and read again to the same account.

#include <cstdio>
#include <cstdlib>
#include <span>

#include "game/data/save/save_binding.h"
#include "game/data/save/save_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const auto read = game::DeserializeAccount(std::span<const std::uint8_t>(pData, nSize));
  if (!read) return 0;
  const game::Account& account = read.GetValue();
  static_cast<void>(game::CheckPlayable(account));
  const std::string json = game::SaveToJson(account);
  const auto bytes = game::SerializeAccount(account);
  if (!bytes) {
    std::fprintf(stderr, "an account that was read cannot be written: %s\n", bytes.GetError().Describe().c_str());
    std::abort();
  }
  const auto again = game::DeserializeAccount(bytes.GetValue());
  if (!again || game::SaveToJson(again.GetValue()) != json) {
    std::fprintf(stderr, "an account does not survive writing and reading\n");
    std::abort();
  }
  return 0;
}
