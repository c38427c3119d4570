// The HTTP module (libqiming-http.so): one exchange over libcurl. It alone links libcurl and
// its libraries, so that a program loads them on its first transfer (online/HttpModule.h), not at
// start.
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "online/HttpModule.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

constexpr int kMaxRedirects = 10;
// How long a worker may run past its caller's limit before it gives up by itself.
constexpr std::chrono::milliseconds kWorkerGrace{2000};

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Progress {
  const std::atomic<bool>* cancel;
  const std::atomic<bool>* stopping;  // the process is ending
  bool shouldStop() const { return cancel->load() || stopping->load(); }
};

struct Sink {
  Progress progress;
  std::string body;
  std::string headers;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  if (sink->progress.shouldStop()) return 0;  // aborts the transfer
  sink->body.append(data, size * count);
  return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::string_view line(data, size * count);
  // A new status line starts a new header block (interim answers, redirects).
  if (line.substr(0, 5) == "HTTP/") sink->headers.clear();
  sink->headers.append(line);
  return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Sink*>(user)->progress.shouldStop() ? 1 : 0;
}

bool startsWithNoCase(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() &&
         asciiLower(line.substr(0, prefix.size())) == asciiLower(prefix);
}

bool hasHeader(const std::vector<std::string>& lines, std::string_view name) {
  for (const auto& l : lines)
    if (startsWithNoCase(l, name) && l.size() > name.size() && l[name.size()] == ':') return true;
  return false;
}

// Owners of libcurl's handles: each handle is freed on every way out of a transfer.
struct EasyCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using HeaderList = std::unique_ptr<curl_slist, SlistFree>;
using UrlHandle = std::unique_ptr<CURLU, UrlCleanup>;

// Appends a line; on a failure the list stays as it was.
void append(HeaderList& list, const std::string& line) {
  if (curl_slist* head = curl_slist_append(list.get(), line.c_str())) {
    (void)list.release();  // the same list, now one line longer
    list.reset(head);
  }
}

// The list handed to libcurl: our lines, then markers that switch off libcurl's own lines.
HeaderList buildHeaderList(const std::vector<std::string>& lines, bool post) {
  HeaderList list;
  for (std::string line : lines) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;  // not a header line
    // "Name:" alone would tell libcurl to drop its own line; "Name;" sends the empty header.
    size_t v = line.find_first_not_of(" \t", colon + 1);
    if (v == std::string::npos) line = line.substr(0, colon) + ";";
    append(list, line);
  }
  for (std::string_view name : {"Accept", "Expect", "Proxy-Connection", "Content-Type",
                                "Content-Length", "Transfer-Encoding"}) {
    if (!post && (name.substr(0, 8) == "Content-" || name == "Transfer-Encoding")) continue;
    if (!hasHeader(lines, name)) append(list, std::string(name) + ":");
  }
  return list;
}

std::string hostOf(const std::string& url) {
  std::string host;
  UrlHandle u(curl_url());
  char* h = nullptr;
  if (u && curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u.get(), CURLUPART_HOST, &h, 0) == CURLUE_OK) {
    host = asciiLower(h);
    curl_free(h);
  }
  return host;
}

TransferResult runCurlTransfer(const TransferJob& job, const std::atomic<bool>& cancel,
                               const std::atomic<bool>& stopping) {
  initCurlOnce();
  TransferResult result;
  EasyHandle handle(curl_easy_init());
  if (!handle) return result;
  CURL* curl = handle.get();

  std::string url = job.url;
  bool post = job.post;
  std::vector<std::string> lines = job.headerLines;
  const std::string firstHost = hostOf(url);
  Sink sink{Progress{&cancel, &stopping}, {}, {}};
  const auto started = WaitClock::now();

  for (int hop = 0; hop <= kMaxRedirects; ++hop) {
    curl_easy_reset(curl);
    sink.body.clear();
    sink.headers.clear();
    HeaderList list = buildHeaderList(lines, post);
    const bool https = startsWithNoCase(url, "https://");

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The proxy serves plain http only; an empty text also keeps libcurl from taking one from
    // the environment.
    std::string proxy = (!https && !job.proxy.empty()) ? "http://" + job.proxy : std::string();
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    if (!job.userName.empty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, job.userName.c_str());
      curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
    if (!job.password.empty()) curl_easy_setopt(curl, CURLOPT_PASSWORD, job.password.c_str());
    if (post) {
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    } else {
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    if (job.limit.count() > 0) {
      auto left = job.limit + kWorkerGrace -
                  std::chrono::duration_cast<std::chrono::milliseconds>(WaitClock::now() - started);
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                       static_cast<long>(std::max<long>(left.count(), 1)));
    }

    CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK || cancel.load()) return TransferResult{};

    long status = 0;
    char* next = nullptr;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
    const bool redirect =
        status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (!job.followRedirects || !redirect || !next || hop == kMaxRedirects) {
      // Out of hops: the last redirect answer is the reply.
      result.ok = true;
      result.body = std::move(sink.body);
      result.rawHeaders = std::move(sink.headers);
      result.finalHost = hostOf(url);
      break;
    }
    std::string target = next;
    if (status != 307 && status != 308 && post) {
      // As browsers do, the body is not sent on; nor are the lines that describe it.
      post = false;
      std::erase_if(lines, [](const std::string& l) {
        return startsWithNoCase(l, "Content-Type:") || startsWithNoCase(l, "Content-Length:");
      });
    }
    // A cookie given for one host is not handed to another.
    if (hostOf(target) != firstHost)
      std::erase_if(lines, [](const std::string& l) { return startsWithNoCase(l, "Cookie:"); });
    url = std::move(target);
  }
  return result;
}

}  // namespace
}  // namespace qiming

// Sets up libcurl and the libraries under it (which register their exit handlers then); the
// program calls it as it loads the module, before any exchange.
extern "C" __attribute__((visibility("default"))) void qiming_http_init() {
  qiming::initCurlOnce();
}

extern "C" __attribute__((visibility("default"))) void qiming_http_transfer(
    const qiming::TransferJob& job, const std::atomic<bool>& cancel,
    const std::atomic<bool>& stopping, qiming::TransferResult& out) {
  // Nothing may leave the module as an exception: the caller's worker would end the program.
  try {
    out = qiming::runCurlTransfer(job, cancel, stopping);
  } catch (const std::exception&) {
    out = qiming::TransferResult{};
  }
}
