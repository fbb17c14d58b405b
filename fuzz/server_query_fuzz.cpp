// Fuzz target: a request target as the server receives it, through the
// decoding of the endpoints and the name rules. Whatever it accepts must obey
// the limits the rest of the server relies on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "server/core/names/name_rules.h"
#include "server/core/protocol/answers.h"
#include "server/core/protocol/requests.h"
#include "server/core/protocol/text.h"

namespace {

// Calling abort directly keeps the checks alive in builds that define NDEBUG, where assert would
// vanish.
void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckText(const std::string& text, std::size_t maxBytes) {
  Require(!text.empty() && text.size() <= maxBytes && qserver::IsValidUtf8(text));
}

// A name that passes the rules must make a row of exactly four fields.
void CheckName(const std::string& name) {
  // A refused name is no failure here: only names the rules accept promise a well-formed row.
  if (!qserver::IsValidName(name)) return;
  std::string row;
  // The three numbers hold no separator, so a surplus one in the row must come from the name.
  qserver::AppendRankRow(row, {1, name, 1, 1});
  std::size_t separators = 0;
  for (const char c : row) {
    Require(c != '|' && c != '\r');
    separators += c == '!' ? 1 : 0;
  }
  // find returns the first newline, so finding it at the last position proves there is only one.
  // On an empty row both sides would be npos, but the separator count has already failed.
  Require(separators == 3 && row.find('\n') == row.size() - 1);
}

struct Checker {
  void operator()(const qserver::LoginRequest& r) const {
    CheckText(r.strId, qserver::RequestLimits::kMaxIdBytes);
    Require(r.nPlayCount >= 0);
  }
  void operator()(const qserver::RankRequest& r) const {
    CheckText(r.strId, qserver::RequestLimits::kMaxIdBytes);
    CheckText(r.strName, qserver::RequestLimits::kMaxTextBytes);
    Require(r.nLevel >= 0 && r.nScore >= 0);
    CheckName(r.strName);
  }
  // The new name is any bytes: the endpoint refuses one that breaks the name
  // rules with an answer of its own.
  void operator()(const qserver::NameRequest& r) const {
    CheckText(r.strId, qserver::RequestLimits::kMaxIdBytes);
    CheckName(r.strName);
  }
  void operator()(const qserver::AdvertRequest& r) const {
    CheckText(r.strId, qserver::RequestLimits::kMaxIdBytes);
    Require(r.nType >= qserver::RequestLimits::kMinAdvertType && r.nType <= qserver::RequestLimits::kMaxAdvertType);
  }
  void operator()(const qserver::InterstitialRequest& r) const { CheckText(r.strId, qserver::RequestLimits::kMaxIdBytes); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const qserver::ParsedRequest parsed = qserver::ParseRequestTarget(input);
  if (const auto* request = std::get_if<qserver::Request>(&parsed)) {
    Require(input.size() <= qserver::RequestLimits::kMaxTargetBytes);
    std::visit(Checker{}, *request);
  } else {
    const auto& error = std::get<qserver::RequestError>(parsed);
    // A refusal must blame the request: 400 to 499 pass, while 500 aborts.
    Require(error.nStatus >= 400 && error.nStatus < 500 && !error.strReason.empty());
  }
  // The raw bytes are also tried as a name, whatever the parser answered, so the name rules meet
  // input that no accepted request would carry to them.
  CheckName(std::string(input));
  return 0;
}
