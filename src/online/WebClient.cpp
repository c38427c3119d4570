#include "online/WebClient.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "online/HttpTransfer.h"
#include "online/SimplifiedChinese.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {

const std::string_view kRequestTimeoutMessage =
    "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时返回＂的值设置长一些。";

namespace {

bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string trimSpaces(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

std::string withoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The port number written after a colon: 80 when nothing usable is written there (as a port of
// 0 means the default one), 0 when the number cannot be a port.
int portNumber(std::string_view digits, int fallback) {
  double n = readNumber(digits);
  if (n < 1) return fallback;
  if (n > 65535) return 0;
  return static_cast<int>(n);
}

// Splits header text into lines (at "\n", a "\r" before it dropped); empty lines go.
std::vector<std::string> headerLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == npos ? npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A carriage return inside a line would end it on the wire; it cannot be part of a header.
    std::string clean;
    for (char c : line)
      if (c != '\r') clean += c;
    if (!trimSpaces(clean).empty()) lines.push_back(std::move(clean));
    if (nl == npos) break;
    start = nl + 1;
  }
  return lines;
}

std::string curlUrl(const UrlParts& parts) {
  return std::string(parts.https ? "https://" : "http://") + parts.host + ":" +
         std::to_string(parts.port) + parts.path;
}

std::string convertReply(std::string body, ReplyEncoding encoding) {
  switch (encoding) {
    case ReplyEncoding::Utf8ToGbk: return utf8ToGbk(body);
    case ReplyEncoding::Big5ToSimplifiedGbk: return big5ToSimplifiedGbk(body);
    case ReplyEncoding::None: break;
  }
  return body;
}

// A header block that would not fit the fixed buffer (with its terminating zero) is not
// returned at all.
std::string fitHeaders(const std::string& headers, size_t buffer) {
  return headers.size() + 1 > buffer ? std::string() : headers;
}

std::chrono::milliseconds secondsToMs(int seconds) {
  return std::chrono::milliseconds(static_cast<long long>(seconds) * 1000);
}

}  // namespace

std::string normalizeRequestUrl(std::string_view url) {
  if (startsWith(url, "http://") || startsWith(url, "https://")) return std::string(url);
  return "http://" + std::string(url);
}

UrlParts splitUrl(std::string_view url) {
  UrlParts parts;
  parts.https = startsWith(asciiLower(url), "https://");
  std::string host = replaceText(replaceText(url, "https://", ""), "http://", "");
  host = host.substr(0, host.find('/'));
  host = host.substr(0, host.find(':'));
  parts.host = asciiLower(host);

  size_t at = parts.host.empty() ? npos : findText(url, parts.host, 0, true);
  size_t slash = at == npos ? npos : url.find('/', at);
  parts.path = slash == npos ? "/" : std::string(url.substr(slash));

  // The authority: the text after the scheme up to the next "/".
  std::string_view scheme = parts.https ? "https://" : "http://";
  size_t s = parts.https ? 0 : url.find(scheme);
  std::string_view authority = s == npos ? url : url.substr(s + scheme.size());
  authority = authority.substr(0, authority.find('/'));
  size_t colon = authority.find(':');
  const int fallback = parts.https ? 443 : 80;
  parts.port = colon == npos ? fallback : portNumber(authority.substr(colon + 1), fallback);
  return parts;
}

UrlParts splitPostUrl(std::string_view url) {
  UrlParts parts;
  std::string_view rest = url;
  if (startsWith(asciiLower(url), "https://")) {
    parts.https = true;
    rest = url.substr(8);
  } else if (size_t p = url.find("http://"); p != npos) {
    rest = url.substr(p + 7);
  }
  size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  parts.path = slash == npos ? "/" : std::string(rest.substr(slash));
  size_t colon = authority.find(':');
  const int fallback = parts.https ? 443 : 80;
  parts.port = colon == npos ? fallback : portNumber(authority.substr(colon + 1), fallback);
  parts.host = asciiLower(authority.substr(0, colon));
  return parts;
}

// ---- cookies ---------------------------------------------------------------------------

struct CookieStore::Impl {
  std::mutex mutex;
  // host -> cookies in the order they were first set
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> byHost;
};

CookieStore::Impl& CookieStore::impl() const {
  static Impl instance;
  return instance;
}

CookieStore& CookieStore::instance() {
  static CookieStore store;
  return store;
}

void CookieStore::set(const std::string& host, const std::string& name, std::string_view data) {
  std::string key = trimSpaces(name);
  if (key.empty()) return;
  std::string value = trimSpaces(data.substr(0, data.find(';')));
  std::lock_guard lock(impl().mutex);
  auto& cookies = impl().byHost[asciiLower(host)];
  auto it =
      std::find_if(cookies.begin(), cookies.end(), [&](const auto& c) { return c.first == key; });
  if (it != cookies.end())
    it->second = value;
  else
    cookies.emplace_back(key, value);
}

std::string CookieStore::cookiesFor(const std::string& host) const {
  std::lock_guard lock(impl().mutex);
  auto found = impl().byHost.find(asciiLower(host));
  std::string out;
  if (found == impl().byHost.end()) return out;
  for (const auto& [name, value] : found->second) {
    if (!out.empty()) out += "; ";
    out += name + "=" + value;
  }
  return out;
}

void CookieStore::clear() {
  std::lock_guard lock(impl().mutex);
  impl().byHost.clear();
}

std::string takeCookies(std::string_view rawHeaders, const std::string& host, CookieStore& store) {
  constexpr std::string_view kSetCookie = "Set-Cookie: ";
  std::string cookies;
  if (!containsText(rawHeaders, kSetCookie, true)) return cookies;
  for (const std::string& line : splitText(rawHeaders, "\r\n")) {
    if (!containsText(line, kSetCookie, true)) continue;
    std::string_view value =
        std::string_view(line).substr(std::min(line.size(), kSetCookie.size()));
    size_t semi = value.find(';');
    if (semi != npos) cookies += value.substr(0, semi);
    cookies += ';';
    size_t eq = value.find('=');
    if (eq != npos) store.set(host, std::string(value.substr(0, eq)), value.substr(eq + 1));
  }
  return cookies;
}

// ---- request ---------------------------------------------------------------------------

std::string WebClient::request(std::string_view urlIn, int method, std::string_view proxy,
                               std::string_view headers, std::string_view body,
                               std::string_view cookies, std::optional<int> timeoutSeconds,
                               std::string* responseHeaders, ReplyEncoding replyEncoding,
                               std::string* returnedCookies, std::optional<bool> allowRedirects) {
  if (isBlank(urlIn)) return {};
  const std::string url = normalizeRequestUrl(urlIn);
  const bool isPost = method == 1;
  const UrlParts parts = splitUrl(url);
  const auto limit =
      timeoutSeconds ? secondsToMs(*timeoutSeconds) : secondsToMs(kRequestDefaultTimeoutSeconds);

  // The header text, completed as the server expects it.
  std::string h(headers);
  std::vector<std::string> lines;
  if (size_t ua = findText(h, "User-Agent:", 0, true); ua == npos) {
    lines.push_back("User-Agent: " + std::string(kRequestUserAgent));
  }
  if (!containsText(h, "Accept", true)) h += kRequestAccept;
  if (containsText(h, "RefererNo", true))
    h = replaceText(h, "RefererNo", "", 1, -1, false);
  else if (!containsText(h, "Referer", true))
    h += "Referer: " + url + "\r\n";
  if (!containsText(h, "Accept-Language", true)) h += "Accept-Language: zh-cn\r\n";

  // Given cookies go alone; otherwise the stored ones for this host, if any.
  std::string cookieText =
      isBlank(cookies) ? CookieStore::instance().cookiesFor(parts.host) : std::string(cookies);
  std::string cookieLine = cookieText.empty() ? "" : "Cookie: " + cookieText + "\r\n\r\n";
  if (isPost && !body.empty()) {
    if (!containsText(h, "Content-Type", true))
      h += "Content-Type: application/x-www-form-urlencoded\r\n";
    if (!containsText(h, "Content-Length", true))
      h += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  h += cookieLine;
  for (auto& l : headerLines(h)) lines.push_back(std::move(l));

  TransferJob job;
  if (parts.port == 0 || parts.host.empty()) {
    // Nowhere to connect to: the exchange fails as one that cannot be opened.
    job.url.clear();
  } else {
    job.url = curlUrl(parts);
  }
  job.post = isPost;
  if (isPost) job.body = std::string(body);
  job.headerLines = std::move(lines);
  job.proxy = std::string(proxy);
  job.followRedirects = allowRedirects.value_or(true);

  std::unique_ptr<TransferResult> result;
  if (job.url.empty())
    result = std::make_unique<TransferResult>();
  else
    result = transferAndWait(std::move(job), waiter(), limit);
  if (!result) return std::string(kRequestTimeoutMessage);

  std::string raw = result->ok ? fitHeaders(result->rawHeaders, kRequestHeaderBuffer) : "";
  std::string setCookies = takeCookies(
      raw, result->finalHost.empty() ? parts.host : result->finalHost, CookieStore::instance());
  if (responseHeaders) *responseHeaders = raw;
  if (returnedCookies) *returnedCookies = setCookies;
  if (!result->ok) return {};
  return convertReply(std::move(result->body), replyEncoding);
}

// ---- post ------------------------------------------------------------------------------

std::string WebClient::post(std::string_view url, std::string_view proxy, std::string_view userName,
                            std::string_view password, std::string_view headers,
                            std::string_view body, std::optional<int> timeoutSeconds,
                            std::string* responseHeaders) {
  const UrlParts parts = splitPostUrl(url);
  const int seconds =
      timeoutSeconds && *timeoutSeconds > 0 ? *timeoutSeconds : kPostDefaultTimeoutSeconds;

  std::string h(headers);
  if (!containsText(h, "Accept: ", true)) h += kPostAccept;
  if (!containsText(h, "Referer: ", true)) h += "Referer: " + std::string(url) + "\r\n";
  if (!containsText(h, "Accept-Language: ", true)) h += "Accept-Language: zh-cn\r\n";
  if (!body.empty()) {
    if (!containsText(h, "Content-Type: ", true))
      h += "Content-Type: application/x-www-form-urlencoded\r\n";
    // One length line only: a second one would contradict the first.
    if (!containsText(h, "Content-Length: ", true))
      h += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  std::vector<std::string> lines{"User-Agent: " + std::string(kPostUserAgent)};
  for (auto& l : headerLines(h)) lines.push_back(std::move(l));

  TransferJob job;
  if (parts.port != 0 && !parts.host.empty()) job.url = curlUrl(parts);
  job.post = true;
  job.body = std::string(body);
  job.headerLines = std::move(lines);
  job.proxy = withoutSpaces(proxy);
  job.userName = withoutSpaces(userName).empty() ? "" : std::string(userName);
  job.password = withoutSpaces(password).empty() ? "" : std::string(password);
  job.followRedirects = true;

  if (responseHeaders) responseHeaders->clear();
  if (job.url.empty()) return {};
  auto result = transferAndWait(std::move(job), waiter(), secondsToMs(seconds));
  if (!result || !result->ok) return {};
  if (responseHeaders) *responseHeaders = fitHeaders(result->rawHeaders, kPostHeaderBuffer);
  return std::move(result->body);
}

}  // namespace qiming
