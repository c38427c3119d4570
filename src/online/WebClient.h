#pragma once
// The program's HTTP request layer. Both operations run the transfer on a worker thread and wait
// for it through a Waiter, so the window keeps working during a transfer. Neither reports an
// error: a failed transfer gives an empty reply.
//
// Texts are GBK bytes. Only the header lines composed here (plus Host) go on the wire.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Waiter.h"

namespace qiming {

// How WebClient::request converts a reply body.
enum class ReplyEncoding {
  None = 0,                 // the raw body bytes
  Utf8ToGbk = 1,            // UTF-8 -> GBK
  Big5ToSimplifiedGbk = 2,  // Big5 -> GBK, then traditional characters -> simplified
};

// What request() returns in place of the page when the server does not answer in time.
extern const std::string_view kRequestTimeoutMessage;

inline constexpr std::string_view kRequestUserAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR "
    "3.0.04506.648; .NET CLR 3.5.21022)";
inline constexpr std::string_view kPostUserAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
inline constexpr std::string_view kRequestAccept =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*\r\n";
inline constexpr std::string_view kPostAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*\r\n";

inline constexpr int kRequestDefaultTimeoutSeconds = 60;
inline constexpr int kPostDefaultTimeoutSeconds = 90;
// Raw response headers longer than this (with a terminating zero) are not returned.
inline constexpr size_t kRequestHeaderBuffer = 2048;
inline constexpr size_t kPostHeaderBuffer = 1024;

// Where a URL is sent to.
struct UrlParts {
  std::string host;  // lower-cased
  std::string path;  // from the first "/" after the host, query included; "/" when none
  int port = 80;     // 0 when the URL names a port that cannot be used
  bool https = false;
};

// Prepends "http://" unless the URL starts with "http://" or "https://" (case-sensitive).
std::string normalizeRequestUrl(std::string_view url);
// How request() splits a URL.
UrlParts splitUrl(std::string_view url);
// How post() splits a URL.
UrlParts splitPostUrl(std::string_view url);

// The cookies that the replies of request() set, kept for the life of the process by host.
// Requests that pass no cookies of their own send the ones stored for their host.
class CookieStore {
 public:
  static CookieStore& instance();
  // data is everything after the first "=" of a Set-Cookie value, attributes included.
  void set(const std::string& host, const std::string& name, std::string_view data);
  // "name=value; name2=value2" for the host, or empty.
  std::string cookiesFor(const std::string& host) const;
  void clear();

 private:
  struct Impl;
  Impl& impl() const;
};

// Reads a raw header block (lines separated by "\r\n"): stores every Set-Cookie of it under the
// host and returns the cookie string, each cookie (the text before the first ";" of the line's
// value, or empty when the line has no ";") followed by ";".
std::string takeCookies(std::string_view rawHeaders, const std::string& host, CookieStore& store);

class WebClient {
 public:
  // Waits through `waiter`, or through defaultWaiter() when none is given.
  explicit WebClient(Waiter* waiter = nullptr) : waiter_(waiter) {}

  // method 1 is POST, anything else GET. An empty or blank url gives empty bytes and sends
  // nothing. After the timeout (60 s when not given) the result is kRequestTimeoutMessage.
  std::string request(std::string_view url, int method = 0, std::string_view proxy = {},
                      std::string_view headers = {}, std::string_view body = {},
                      std::string_view cookies = {},
                      std::optional<int> timeoutSeconds = std::nullopt,
                      std::string* responseHeaders = nullptr,
                      ReplyEncoding replyEncoding = ReplyEncoding::None,
                      std::string* returnedCookies = nullptr,
                      std::optional<bool> allowRedirects = std::nullopt);

  // Sends a POST and returns the body bytes, or empty bytes on failure or when no answer came
  // within the timeout (90 s when not given or 0). The timeout is an overall limit.
  std::string post(std::string_view url, std::string_view proxy = {},
                   std::string_view userName = {}, std::string_view password = {},
                   std::string_view headers = {}, std::string_view body = {},
                   std::optional<int> timeoutSeconds = std::nullopt,
                   std::string* responseHeaders = nullptr);

 private:
  Waiter& waiter() const { return waiter_ ? *waiter_ : defaultWaiter(); }
  Waiter* waiter_;
};

}  // namespace qiming
