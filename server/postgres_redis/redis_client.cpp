/*
 * Runs commands and scripts on pooled links to one Redis. Each call passes a function to
 * RunOnLink, which takes an idle link or connects and readies one, runs the function and puts the
 * link back unless it broke. Scripts go out by digest, and their text is loaded when Redis answers
 * that it does not know them. The mutex guards the pool and the time of the last log line, and is
 * not held while a command runs.
 */
#include "server/postgres_redis/redis_client.h"

#include <openssl/evp.h>

#include <array>

#include "server/core/log.h"

namespace qserver {
namespace {

std::string Sha1Hex(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha1(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kDigits[digest[i] >> 4U];
    hex += kDigits[digest[i] & 0x0FU];
  }
  return hex;
}

// Compares only the start of the text, since Redis puts a code word first and the explanation
// after it. A null reply is not an error of any code.
bool IsErrorOf(const RedisReply& reply, std::string_view prefix) {
  return reply && reply->type == REDIS_REPLY_ERROR && TextOf(*reply).starts_with(prefix);
}

}  // namespace

// The digest is taken from the member, as `source` has been moved from by then; this relies on
// m_strSource being declared before m_strSha.
RedisScript::RedisScript(std::string source) : m_strSource(std::move(source)), m_strSha(Sha1Hex(m_strSource)) {}

RedisClient::RedisClient(std::string host, std::uint16_t nPort, Ready ready)
    : m_strHost(std::move(host)), m_nPort(nPort), m_ready(std::move(ready)) {}

bool RedisClient::Reach(std::string& error) {
  std::unique_ptr<RedisLink> link = Acquire(error);
  if (!link) return false;
  PutBack(std::move(link));
  return true;
}

// Connecting and readying happen outside the lock, because readying may wait for a whole rebuild
// and other threads can go on using idle links meanwhile.
std::unique_ptr<RedisLink> RedisClient::Acquire(std::string& error) {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_idle.empty()) {
      std::unique_ptr<RedisLink> link = std::move(m_idle.back());
      m_idle.pop_back();
      return link;
    }
  }
  std::unique_ptr<RedisLink> link = RedisLink::Connect(m_strHost, m_nPort, error);
  if (!link) return nullptr;
  if (!m_ready(*link)) {
    error = "the rank server at " + m_strHost + ":" + std::to_string(m_nPort) + " could not be readied";
    return nullptr;
  }
  return link;
}

void RedisClient::PutBack(std::unique_ptr<RedisLink> link) {
  const std::lock_guard lock(m_mutex);
  m_idle.push_back(std::move(link));
}

// Takes m_mutex, so it must not be called with that lock held.
void RedisClient::LogUnreachable(const std::string& error) {
  // While Redis is away every request would say so; once a second is enough.
  const std::lock_guard lock(m_mutex);
  const auto now = std::chrono::steady_clock::now();
  // Failures at 0.0, 0.4 and 1.1 seconds log the first and the third; the second is dropped, not
  // kept for later.
  if (now - m_lastLogged < std::chrono::seconds(1)) return;
  m_lastLogged = now;
  Log("rank server: " + error);
}

// `use` may run twice, even when Redis carried out the first try and only the answer was lost, so
// it must bear repeating and reset whatever it collects.
RedisReply RedisClient::RunOnLink(const std::function<RedisReply(RedisLink&)>& use) {
  // A second try on a new link: the first may have broken when Redis
  // restarted since it was last used.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    std::unique_ptr<RedisLink> link = Acquire(error);
    if (!link) {
      LogUnreachable(error);
      return nullptr;
    }
    RedisReply reply = use(*link);
    // An error reply does not break a link: it goes to the caller and the link to the pool. A
    // broken link is closed as it leaves scope.
    if (!link->IsBroken()) {
      PutBack(std::move(link));
      return reply;
    }
  }
  LogUnreachable("the connection broke twice in a row");
  return nullptr;
}

RedisReply RedisClient::Command(const RedisArgs& args) {
  return RunOnLink([&args](RedisLink& link) { return link.Command(args); });
}

RedisReply RedisClient::Eval(const RedisScript& script, const RedisArgs& keys, const RedisArgs& args) {
  return RunOnLink([&](RedisLink& link) { return EvalReadied(link, script, keys, args); });
}

// Running the script again repeats no change, since the scripts check for the built mark before
// they write. When readying fails, the caller gets the refusal itself.
RedisReply RedisClient::EvalReadied(RedisLink& link, const RedisScript& script, const RedisArgs& keys,
                                    const RedisArgs& args) {
  RedisReply reply = EvalOn(link, script, keys, args);
  // Emptied under a live link (flushed rather than restarted): ready it
  // again, which rebuilds the list, and run the script once more.
  if (IsErrorOf(reply, kNotBuilt) && m_ready(link)) reply = EvalOn(link, script, keys, args);
  return reply;
}

std::vector<RedisReply> RedisClient::EvalAll(const RedisScript& script, const RedisArgs& keys,
                                             const std::vector<RedisArgs>& argsList) {
  std::vector<RedisReply> replies;
  // The arguments are views, so this string has to outlive every argv built from it.
  const std::string nKeys = std::to_string(keys.size());
  static_cast<void>(RunOnLink([&](RedisLink& link) {
    // Drops what an earlier try on a broken link left behind.
    replies.clear();
    for (const RedisArgs& args : argsList) {
      RedisArgs argv = {"EVALSHA", script.Sha(), nKeys};
      argv.insert(argv.end(), keys.begin(), keys.end());
      argv.insert(argv.end(), args.begin(), args.end());
      link.Append(argv);
    }
    // One read for each command queued: an unread reply would be taken for the answer to a later
    // command.
    for (std::size_t i = 0; i < argsList.size(); ++i) replies.push_back(link.Next());
    // Those that found the script unknown (Redis restarted) or the list
    // not built, one at a time, in order, as Eval sends them.
    for (std::size_t i = 0; i < argsList.size() && !link.IsBroken(); ++i) {
      if (IsErrorOf(replies[i], "NOSCRIPT") || IsErrorOf(replies[i], kNotBuilt)) {
        replies[i] = EvalReadied(link, script, keys, argsList[i]);
      }
    }
    // The results travel in `replies`; RunOnLink looks only at the link's state to decide on a
    // second try.
    return RedisReply();
  }));
  // The sizes differ when no link could be had. A link that broke midway leaves null entries
  // instead, so callers check each reply.
  if (replies.size() != argsList.size()) replies.clear();
  return replies;
}

RedisReply RedisClient::EvalOn(RedisLink& link, const RedisScript& script, const RedisArgs& keys,
                               const RedisArgs& args) {
  const std::string nKeys = std::to_string(keys.size());
  RedisArgs argv = {"EVALSHA", script.Sha(), nKeys};
  argv.insert(argv.end(), keys.begin(), keys.end());
  argv.insert(argv.end(), args.begin(), args.end());
  RedisReply reply = link.Command(argv);
  // NOSCRIPT means nothing ran, so sending the same arguments again after the load cannot apply
  // them twice.
  if (!IsErrorOf(reply, "NOSCRIPT")) return reply;
  // A restarted Redis has forgotten every script.
  if (IsError(link.Command({"SCRIPT", "LOAD", script.Source()}))) return nullptr;
  return link.Command(argv);
}

}  // namespace qserver
