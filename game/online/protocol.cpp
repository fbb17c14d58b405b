/*
 * Builds the server's request strings and takes its answers apart. Answers are cut in layers:
 * ParseServerAnswer splits at '|', ParseRankRows splits the payload at line breaks, and
 * ParseRankRow splits a row at '!'. Split yields views into the caller's text, so strings are
 * copied out before the results are returned.
 */
#include "game/online/protocol.h"

#include <charconv>

namespace game {
namespace {

// Spelled-out ranges do not depend on the locale, as isalnum would, and leave out every byte of a
// non-ASCII character.
bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

template <class Value>
bool ParseDecimal(std::string_view text, Value& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text and fit its type: "12" and "-3" pass, while "12x", " 12",
  // "+12" and an empty text fail.
  return ec == std::errc{} && ptr == end && !text.empty();
}

// The pieces of `text` between separators; empty pieces count.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // The loop ends only at the last piece, so the result is never empty: "a||b" gives "a", "" and
  // "b", and an empty text gives one empty piece. Callers rely on this when they use pieces[0] or
  // pop_back unchecked.
  for (std::size_t start = 0;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<RankListInfo> ParseRankRow(std::string_view row) {
  const std::vector<std::string_view> fields = Split(row, '!');
  RankListInfo info;
  // The field count is tested first, as the reads after it index up to 3. "1!abc!12!5000" gives
  // rank 1, name abc, level 12 and score 5000.
  if (fields.size() < 4 || !ParseDecimal(fields[0], info.nRank) || !ParseDecimal(fields[2], info.nLevel) ||
      !ParseDecimal(fields[3], info.nScore)) {
    return std::nullopt;
  }
  info.strName = std::string(fields[1]);
  return info;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    if (IsUnreserved(c)) {
      encoded.push_back(c);
      continue;
    }
    // Without the cast a byte from 0x80 up could be negative and index outside kHex. The bytes C3
    // A9 become "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    encoded.push_back('%');
    encoded.push_back(kHex[byte >> 4U]);
    encoded.push_back(kHex[byte & 0x0FU]);
  }
  return encoded;
}

std::string LoginRequest(std::string_view strID, std::int32_t nPlayCount) {
  return "loginAccount.php?id=" + PercentEncode(strID) + "&ver=" + Protocol::VERSION +
         "&count=" + std::to_string(nPlayCount) + "&device=" + Protocol::DEVICE;
}

std::string RankRequest(std::string_view strID, std::string_view strName, std::int32_t nLevel, std::int64_t nScore) {
  return "readRankList.php?id=" + PercentEncode(strID) + "&name=" + PercentEncode(strName) +
         "&level=" + std::to_string(nLevel) + "&score=" + std::to_string(nScore);
}

std::string NameRequest(std::string_view strID, std::string_view strName) {
  return "updateName.php?id=" + PercentEncode(strID) + "&name=" + PercentEncode(strName);
}

std::string AdvertRequest(std::string_view strID, int nType) {
  return "updateADS.php?id=" + PercentEncode(strID) + "&type=" + std::to_string(nType);
}

std::string InterstitialRequest(std::string_view strID) { return "updateinterADS.php?id=" + PercentEncode(strID); }

std::optional<ServerAnswer> ParseServerAnswer(std::string_view strMsg) {
  const std::vector<std::string_view> pieces = Split(strMsg, '|');
  ServerAnswer answer;
  if (!ParseDecimal(pieces[0], answer.nMsgID)) return std::nullopt;
  if (pieces.size() > 1) answer.strReqMsg = std::string(pieces[1]);
  return answer;
}

std::vector<RankListInfo> ParseRankRows(std::string_view strPayload) {
  std::vector<std::string_view> pieces = Split(strPayload, '\n');
  pieces.pop_back();  // what follows the last '\n' is no row
  std::vector<RankListInfo> rows;
  // The limit counts the rows kept, not the pieces read, so a skipped row costs no place and those
  // behind it move up.
  for (std::size_t i = 0; i < pieces.size() && rows.size() < static_cast<std::size_t>(Contents::MAX_RANK); ++i) {
    std::optional<RankListInfo> row = ParseRankRow(pieces[i]);
    if (!row) {
      if (i == 0) return {};
      continue;
    }
    rows.push_back(std::move(*row));
  }
  return rows;
}

}  // namespace game
