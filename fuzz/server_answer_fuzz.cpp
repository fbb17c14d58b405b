// Feeds arbitrary bytes to the game's reading of server answers: the split
// into id and payload, then the payload as rank rows. Whatever is read must
// hold what the format allows (no separator inside a field, at most 50 rows)
// and read back the same when written out again.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/protocol.h"

namespace {

[[noreturn]] void Stop(const char* pWhat) {
  std::fputs(pWhat, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

std::string WriteRows(const std::vector<game::RankListInfo>& rows) {
  std::string payload;
  for (const game::RankListInfo& row : rows) {
    payload += std::to_string(row.nRank) + "!" + row.strName.value_or("") + "!" + std::to_string(row.nLevel) + "!" +
               std::to_string(row.nScore) + "\n";
  }
  return payload;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto answer = game::ParseServerAnswer(text);
  if (answer && answer->strReqMsg.find('|') != std::string::npos) Stop("a payload holds a '|'");
  // The rows of the payload, as the client reads them, or of the whole text.
  const auto rows = game::ParseRankRows(answer ? std::string_view(answer->strReqMsg) : text);
  if (rows.size() > static_cast<std::size_t>(game::Contents::MAX_RANK)) Stop("more rows than the list holds");
  for (const game::RankListInfo& row : rows) {
    const std::string& name = row.strName.value_or("");
    if (name.find_first_of("!\n") != std::string::npos) Stop("a name holds a separator");
  }
  const auto again = game::ParseRankRows(WriteRows(rows));
  if (again.size() != rows.size()) Stop("rows written out read back to another count");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (again[i].nRank != rows[i].nRank || again[i].strName != rows[i].strName || again[i].nLevel != rows[i].nLevel ||
        again[i].nScore != rows[i].nScore) {
      Stop("a row written out reads back otherwise");
    }
  }
  return 0;
}
