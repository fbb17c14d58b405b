// SHA-256 through libcrypto's digest interface, with one context per thread.

#include "server/core/crypto/sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace qserver {
namespace {

// Every rank request hashes an identifier. A context made per digest costs
// two allocations, and threads that initialise theirs from one shared
// algorithm contend on its reference count; a context kept per thread and
// reinitialised in place (a null type keeps the algorithm it holds) costs
// neither.
class DigestContext {
 public:
  DigestContext() : m_context(EVP_MD_CTX_new()) {
    if (m_context == nullptr || EVP_DigestInit_ex2(m_context, EVP_sha256(), nullptr) != 1) Fail();
  }
  ~DigestContext() { EVP_MD_CTX_free(m_context); }
  DigestContext(const DigestContext&) = delete;
  DigestContext& operator=(const DigestContext&) = delete;

  Sha256Digest Digest(std::string_view bytes) {
    Sha256Digest digest{};
    if (EVP_DigestInit_ex2(m_context, nullptr, nullptr) != 1 ||
        EVP_DigestUpdate(m_context, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(m_context, digest.data(), nullptr) != 1) {
      Fail();
    }
    return digest;
  }

 private:
  // A library that cannot hash is a broken installation; a wrong digest
  // would merge players, so the server stops instead.
  [[noreturn]] static void Fail() {
    std::fputs("quorvane-server: libcrypto cannot compute SHA-256\n", stderr);
    std::abort();
  }

  EVP_MD_CTX* m_context;
};

}  // namespace

Sha256Digest Sha256(std::string_view bytes) {
  thread_local DigestContext context;
  return context.Digest(bytes);
}

}  // namespace qserver
