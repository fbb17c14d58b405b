#include "engine/curl/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

namespace engine {
namespace {

using std::chrono::milliseconds;

// libcurl's global set-up must not race another thread's first transfer; a
// function-local static runs it exactly once. Should it fail, every transfer
// fails to start and says so.
void InitCurlOnce() {
  static const CURLcode s_code = curl_global_init(CURL_GLOBAL_DEFAULT);
  static_cast<void>(s_code);
}

long Milliseconds(milliseconds duration) { return static_cast<long>(std::max(duration, milliseconds{1}).count()); }

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpSettings settings) : m_settings(settings) {
    InitCurlOnce();
    m_multi = curl_multi_init();
  }

  ~CurlHttpClient() override {
    while (!m_transfers.empty()) Remove(m_transfers.begin()->first);
    if (m_multi != nullptr) curl_multi_cleanup(m_multi);
  }

  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

 private:
  // One request in flight. The easy handle reads its URL from the parsed
  // form, so the URL is parsed once, for the transfer and for the path that
  // messages show.
  struct Transfer {
    RequestId nId = 0;
    std::string strMethod = "GET";
    std::size_t nMaxBytes = 0;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    std::string strPath = "(no path)";
    std::string strBody;
    bool bTooLarge = false;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
      curl_easy_cleanup(easy);
      curl_url_cleanup(url);
    }
  };

  void Begin(RequestId nId, const HttpOutgoing& request) override {
    auto transfer = std::make_unique<Transfer>();
    transfer->nId = nId;
    if (request.form) transfer->strMethod = "POST";
    transfer->nMaxBytes = m_settings.nMaxAnswerBytes;
    if (!Parse(*transfer, request.url)) return Fail(*transfer, "not a URL");
    transfer->easy = curl_easy_init();
    if (m_multi == nullptr || transfer->easy == nullptr) return Fail(*transfer, "the HTTP library did not start");
    Configure(*transfer);
    if (request.form) SetForm(*transfer, *request.form);
    if (curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK)
      return Fail(*transfer, "the transfer did not start");
    m_transfers.emplace(nId, std::move(transfer));
  }

  void Abort(RequestId nId) override { Remove(nId); }

  void Progress() override {
    if (m_transfers.empty()) return;
    int nRunning = 0;
    const CURLMcode code = curl_multi_perform(m_multi, &nRunning);
    if (code != CURLM_OK) return FailAll(curl_multi_strerror(code));
    int nQueued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &nQueued)) {
      if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
    }
  }

  static bool Parse(Transfer& transfer, const std::string& url) {
    transfer.url = curl_url();
    char* path = nullptr;
    if (transfer.url == nullptr || curl_url_set(transfer.url, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(transfer.url, CURLUPART_PATH, &path, 0) != CURLUE_OK) {
      return false;
    }
    transfer.strPath = path;
    curl_free(path);
    return true;
  }

  void Configure(Transfer& transfer) const {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_CURLU, transfer.url);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // An HTTP client speaks HTTP: a URL naming a file or another protocol fails.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(m_settings.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(m_settings.totalTimeout));
    // A declared length past the bound fails before any of the body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.nMaxBytes));
    // Without this libcurl times name lookups out with a signal, which is not
    // safe where other threads run (the simulator plays games on several).
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  }

  // libcurl keeps its own copy of the form, so the request need not outlive the call.
  static void SetForm(Transfer& transfer, const std::string& form) {
    curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
    curl_easy_setopt(transfer.easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
  }

  static std::size_t OnData(char* data, std::size_t nSize, std::size_t nCount, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t nBytes = nSize * nCount;
    if (nBytes > transfer.nMaxBytes - transfer.strBody.size()) {
      transfer.bTooLarge = true;
      return 0;  // stops the transfer
    }
    transfer.strBody.append(data, nBytes);
    return nBytes;
  }

  void Complete(CURL* easy, CURLcode code) {
    Transfer* transfer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    if (transfer != nullptr) Settle(*transfer, ResultOf(*transfer, code));
  }

  static HttpResult ResultOf(Transfer& transfer, CURLcode code) {
    if (transfer.bTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      return Failure(transfer, "the answer is longer than " + std::to_string(transfer.nMaxBytes) + " bytes");
    }
    if (code != CURLE_OK) {
      const char* reason = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer.data() : curl_easy_strerror(code);
      return Failure(transfer, reason);
    }
    long nStatus = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &nStatus);
    if (nStatus < 200 || nStatus > 299) return Failure(transfer, "HTTP status " + std::to_string(nStatus));
    return HttpResult::Answer(std::move(transfer.strBody));
  }

  static HttpResult Failure(const Transfer& transfer, const std::string& reason) {
    return HttpResult::Failure(transfer.strMethod + " " + transfer.strPath + ": " + reason);
  }

  void Fail(const Transfer& transfer, const std::string& reason) { Finish(transfer.nId, Failure(transfer, reason)); }

  // The multi handle itself broke: nothing in flight can finish any more, not
  // even by its timeout, which only a working multi handle enforces.
  void FailAll(const std::string& reason) {
    while (!m_transfers.empty()) {
      Transfer& transfer = *m_transfers.begin()->second;
      Settle(transfer, Failure(transfer, reason));
    }
  }

  // Reports a transfer that was in flight, once it is out of the way.
  void Settle(const Transfer& transfer, HttpResult result) {
    const RequestId nId = transfer.nId;
    Remove(nId);
    Finish(nId, std::move(result));
  }

  void Remove(RequestId nId) {
    const auto found = m_transfers.find(nId);
    if (found == m_transfers.end()) return;
    curl_multi_remove_handle(m_multi, found->second->easy);
    m_transfers.erase(found);
  }

  CurlHttpSettings m_settings;
  CURLM* m_multi = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient(CurlHttpSettings settings) {
  return std::make_unique<CurlHttpClient>(settings);
}

}  // namespace engine
