#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/contents.h"
#include "game/data/tables/rows.h"

namespace game {

// The wire format of the game server: the requests, each a GET under the
// base path with its query keys in a fixed order, and the answers, a decimal
// message id, '|' and a payload.
struct Protocol {
  static constexpr const char* VERSION = "1.0.0";
  static constexpr const char* BASE_PATH = "/quorvane/";
  static constexpr int RECV_RANK_ACK = 1001;
  static constexpr int RECV_REGISTRATION_ACK = 1002;
  static constexpr int RECV_REGISTRATION_NAK = 1003;
  // The device kind that the login reports.
  static constexpr const char* DEVICE = "android";
};

// A query value as the server reads it back: letters, digits and "-._~" as
// they are, every other byte as %XX, so that '&', '=', '+', spaces and
// non-ASCII text arrive intact.
std::string PercentEncode(std::string_view text);

// The requests, as the path and query after the base path.
std::string LoginRequest(std::string_view strID, std::int32_t nPlayCount);
std::string RankRequest(std::string_view strID, std::string_view strName, std::int32_t nLevel, std::int64_t nScore);
std::string NameRequest(std::string_view strID, std::string_view strName);
std::string AdvertRequest(std::string_view strID, int nType);
std::string InterstitialRequest(std::string_view strID);

// One row of the rank list: a player's place, name, level and the score the
// server ranks by.
struct RankListInfo {
  Text strName;
  int nRank = 0;
  int nLevel = 0;
  std::int64_t nScore = 0;
};

// An answer split into its id and payload: the text between the first and
// the second '|' (empty without a '|'); what follows a second '|' is dropped.
struct ServerAnswer {
  int nMsgID = 0;
  std::string strReqMsg;
};
// None when the text before the first '|' is not a decimal integer.
[[nodiscard]] std::optional<ServerAnswer> ParseServerAnswer(std::string_view strMsg);

// The rows of a rank payload, each ended by '\n' (text after the last '\n'
// is not a row), as "rank!name!level!score". A row with fewer than four
// fields or a number that does not fit its type is skipped; fields past the
// fourth are ignored. Row 0 is the asking player's own: when it cannot be
// read, no row is, as the leaders would otherwise stand in its place. At
// most Contents::MAX_RANK rows are kept.
[[nodiscard]] std::vector<RankListInfo> ParseRankRows(std::string_view strPayload);

}  // namespace game
