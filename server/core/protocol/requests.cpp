/*
 * Turns a request target into one typed request, or into an error with the HTTP status to answer.
 * ParseRequestTarget finds the endpoint by its path and hands the query to that endpoint's parser,
 * which splits it with QueryFields::Match, decodes the raw values and builds its struct once every
 * field has passed. Splitting comes before percent-decoding, so an encoded '&' inside a value is
 * not taken for a separator. The helpers leave their reason in a RequestError that the parser
 * passes down to them.
 */
#include "server/core/protocol/requests.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "server/core/protocol/text.h"

namespace qserver {
namespace {

// The raw, still-encoded values of a query, checked against the keys that an
// endpoint sends in order.
class QueryFields {
 public:
  // nullopt with the reason in `error` unless the query holds exactly `keys`.
  template <std::size_t N>
  static std::optional<QueryFields> Match(std::string_view query, const std::array<std::string_view, N>& keys,
                                          RequestError& error);

  std::string_view Raw(std::size_t index) const { return m_values[index]; }

 private:
  // Views into the query, not copies: they hold only as long as the target's text does. The
  // decoders make the owned strings.
  std::vector<std::string_view> m_values;
};

template <std::size_t N>
std::optional<QueryFields> QueryFields::Match(std::string_view query, const std::array<std::string_view, N>& keys,
                                              RequestError& error) {
  // Walks the query once, one key per step; `start` is where the next field begins.
  QueryFields fields;
  std::size_t start = 0;
  for (std::size_t index = 0; index < N; ++index) {
    // A field that ran to the end of the query leaves `start` one past its size. With keys id and
    // name, "id=a" has size 4 and sets `start` to 5, so name is missing. A trailing '&' instead
    // leaves an empty field, which fails the key test below.
    if (start > query.size()) {
      error.strReason = "missing field '" + std::string(keys[index]) + "'";
      return std::nullopt;
    }
    // The last field has no '&' after it; find then gives npos, and min brings that down to the
    // query's end.
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string_view field = query.substr(start, end - start);
    const std::size_t equals = field.find('=');
    // Keys are compared as sent, without decoding, and by position, so a reordered or repeated key
    // fails here.
    if (equals == std::string_view::npos || field.substr(0, equals) != keys[index]) {
      error.strReason = "expected field '" + std::string(keys[index]) + "'";
      return std::nullopt;
    }
    // Only the first '=' separates: "id=a=b" gives the value "a=b".
    fields.m_values.push_back(field.substr(equals + 1));
    start = end + 1;
  }
  // After the last key, `start` exceeds the size only if the query was used up. "id=a&" matched
  // against id alone leaves `start` at 5 with size 5, so even a bare trailing '&' is refused.
  if (start <= query.size()) {
    error.strReason = "unexpected fields after '" + std::string(keys[N - 1]) + "'";
    return std::nullopt;
  }
  return fields;
}

// A value with its percent-encoding undone, whatever its bytes.
std::optional<std::string> DecodeBytes(std::string_view raw, std::string_view key, RequestError& error) {
  auto decoded = PercentDecode(raw);
  if (!decoded) error.strReason = std::string(key) + ": bad percent-encoding";
  return decoded;
}

// A decoded text value: 1 to `maxBytes` bytes of well-formed UTF-8.
std::optional<std::string> DecodeText(std::string_view raw, std::string_view key, std::size_t maxBytes,
                                      RequestError& error) {
  // Size and encoding are judged after decoding, so "%41" counts as one byte.
  auto decoded = DecodeBytes(raw, key, error);
  if (!decoded) return std::nullopt;
  if (decoded->empty()) {
    error.strReason = std::string(key) + ": empty";
  } else if (decoded->size() > maxBytes) {
    error.strReason = std::string(key) + ": longer than " + std::to_string(maxBytes) + " bytes";
  } else if (!IsValidUtf8(*decoded)) {
    error.strReason = std::string(key) + ": not UTF-8";
  } else {
    return decoded;
  }
  return std::nullopt;
}

// A count, level or score: plain decimal digits, no sign, within the type.
template <class Integer>
std::optional<Integer> DecodeNumber(std::string_view raw, std::string_view key, RequestError& error) {
  Integer value{};
  // from_chars would accept a leading minus for signed types, so the digits are checked
  // separately. The raw value is not percent-decoded: "%31" is refused, while "007" reads as 7.
  const bool plainDigits = !raw.empty() && raw.find_first_not_of("0123456789") == std::string_view::npos;
  const auto [end, code] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
  // Overflow shows up in `code`: 2147483648 is refused as a 32-bit level but accepted as a 64-bit
  // score.
  if (!plainDigits || code != std::errc{} || end != raw.data() + raw.size()) {
    error.strReason = std::string(key) + ": not a number in range";
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> DecodeId(std::string_view raw, RequestError& error) {
  return DecodeText(raw, "id", RequestLimits::kMaxIdBytes, error);
}

// Gives the parsers one return type for errors and lets callers write status and reason as a
// braced pair.
ParsedRequest Failed(RequestError error) { return error; }

ParsedRequest ParseLogin(std::string_view query) {
  static constexpr std::array<std::string_view, 4> kKeys = {"id", "ver", "count", "device"};
  RequestError error;
  const auto fields = QueryFields::Match(query, kKeys, error);
  if (!fields) return Failed(error);
  // The four values are decoded before any is tested, so when several are bad the error carries
  // the reason of the last bad one. The indexes follow the order of kKeys; the two must change
  // together.
  auto id = DecodeId(fields->Raw(0), error);
  auto version = DecodeText(fields->Raw(1), "ver", RequestLimits::kMaxTokenBytes, error);
  const auto count = DecodeNumber<std::int32_t>(fields->Raw(2), "count", error);
  auto device = DecodeText(fields->Raw(3), "device", RequestLimits::kMaxTokenBytes, error);
  if (!id || !version || !count || !device) return Failed(error);
  return Request{LoginRequest{std::move(*id), std::move(*version), *count, std::move(*device)}};
}

ParsedRequest ParseRank(std::string_view query) {
  static constexpr std::array<std::string_view, 4> kKeys = {"id", "name", "level", "score"};
  RequestError error;
  const auto fields = QueryFields::Match(query, kKeys, error);
  if (!fields) return Failed(error);
  auto id = DecodeId(fields->Raw(0), error);
  // Unlike a name claim, the name here must already be non-empty UTF-8 within kMaxTextBytes, or
  // the request answers 400.
  auto name = DecodeText(fields->Raw(1), "name", RequestLimits::kMaxTextBytes, error);
  const auto level = DecodeNumber<std::int32_t>(fields->Raw(2), "level", error);
  const auto score = DecodeNumber<std::int64_t>(fields->Raw(3), "score", error);
  if (!id || !name || !level || !score) return Failed(error);
  return Request{RankRequest{std::move(*id), std::move(*name), *level, *score}};
}

ParsedRequest ParseName(std::string_view query) {
  static constexpr std::array<std::string_view, 2> kKeys = {"id", "name"};
  RequestError error;
  const auto fields = QueryFields::Match(query, kKeys, error);
  if (!fields) return Failed(error);
  auto id = DecodeId(fields->Raw(0), error);
  // A name that breaks the name rules is the player's answer to give
  // ("refused"), not a malformed request: only its encoding is checked here.
  auto name = DecodeBytes(fields->Raw(1), "name", error);
  // An empty name passes: "id=a&name=" yields a NameRequest with an empty strName.
  if (!id || !name) return Failed(error);
  return Request{NameRequest{std::move(*id), std::move(*name)}};
}

ParsedRequest ParseAdvert(std::string_view query) {
  static constexpr std::array<std::string_view, 2> kKeys = {"id", "type"};
  RequestError error;
  const auto fields = QueryFields::Match(query, kKeys, error);
  if (!fields) return Failed(error);
  auto id = DecodeId(fields->Raw(0), error);
  const auto type = DecodeNumber<std::int32_t>(fields->Raw(1), "type", error);
  if (!id || !type) return Failed(error);
  // DecodeNumber bounds the value only by its type, so the narrower range is tested here: 0 and 7
  // are refused, 1 and 6 pass.
  if (*type < RequestLimits::kMinAdvertType || *type > RequestLimits::kMaxAdvertType) {
    return Failed({400, "type: not an advert purpose"});
  }
  return Request{AdvertRequest{std::move(*id), *type}};
}

ParsedRequest ParseInterstitial(std::string_view query) {
  static constexpr std::array<std::string_view, 1> kKeys = {"id"};
  RequestError error;
  const auto fields = QueryFields::Match(query, kKeys, error);
  if (!fields) return Failed(error);
  auto id = DecodeId(fields->Raw(0), error);
  if (!id) return Failed(error);
  return Request{InterstitialRequest{std::move(*id)}};
}

// Pairs a path below kBasePath with the parser of its query.
struct Endpoint {
  std::string_view strPath;
  ParsedRequest (*parse)(std::string_view query);
};

constexpr std::array<Endpoint, 5> kEndpoints = {{
    {"loginAccount.php", ParseLogin},
    {"readRankList.php", ParseRank},
    {"updateName.php", ParseName},
    {"updateADS.php", ParseAdvert},
    {"updateinterADS.php", ParseInterstitial},
}};

}  // namespace

ParsedRequest ParseRequestTarget(std::string_view target) {
  // The length limit comes first, so everything after it works on at most kMaxTargetBytes of
  // still-encoded text.
  if (target.size() > RequestLimits::kMaxTargetBytes) return Failed({414, "request target too long"});
  if (!target.starts_with(kBasePath)) return Failed({404, "unknown path"});
  const std::string_view rest = target.substr(kBasePath.size());
  const std::size_t question = rest.find('?');
  // Without a '?', `question` is npos and substr takes all of `rest`, so a path lacking its query
  // can still be recognised.
  const std::string_view path = rest.substr(0, question);
  for (const Endpoint& endpoint : kEndpoints) {
    if (path != endpoint.strPath) continue;
    // Tested only once the path is known: an endpoint without a query answers 400, an unknown path
    // 404.
    if (question == std::string_view::npos) return Failed({400, "missing query"});
    return endpoint.parse(rest.substr(question + 1));
  }
  return Failed({404, "unknown path"});
}

}  // namespace qserver
