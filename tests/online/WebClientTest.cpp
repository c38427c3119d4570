#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "RawHttpServer.h"
#include "online/HttpTransfer.h"
#include "online/SimplifiedChinese.h"
#include "online/WebClient.h"

namespace qiming {
namespace {

using test::RawHttpServer;
using test::RawRequest;
using namespace std::chrono_literals;

std::string stripCrlf(std::string_view line) {
  std::string s(line);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

RawHttpServer::Handler answer(std::string body, std::vector<std::string> headers = {}) {
  return [=](const RawRequest&) { return RawHttpServer::response(body, "200 OK", headers); };
}

// A waiter that keeps coming back early, as a window that keeps receiving events.
class BusyWaiter : public Waiter {
 public:
  bool waitUntil(Completion& done, WaitClock::time_point deadline) override {
    ++wakes;
    return done.waitUntil(std::min(deadline, WaitClock::now() + 2ms));
  }
  int wakes = 0;
};

// Abandoned workers are told to stop; they end within a few seconds at most.
bool workersEndWithin(std::chrono::seconds limit) {
  auto end = WaitClock::now() + limit;
  while (runningTransferWorkers() > 0 && WaitClock::now() < end) std::this_thread::sleep_for(20ms);
  return runningTransferWorkers() == 0;
}

class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override { CookieStore::instance().clear(); }
  WebClient client;
};

TEST_F(WebClientTest, PostWithBodySendsExactlyTheNamedHeaderLinesInOrder) {
  RawHttpServer server(answer("ok"));
  const std::string url = server.url("/cgi/a.asp?x=1");
  EXPECT_EQ(client.request(url, 1, "", "", "a=1&b=%D5%C5"), "ok");
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].requestLine, "POST /cgi/a.asp?x=1 HTTP/1.1");
  std::vector<std::string> expected = {
      "Host: 127.0.0.1:" + std::to_string(server.port()),
      "User-Agent: " + std::string(kRequestUserAgent),
      stripCrlf(kRequestAccept),
      "Referer: " + url,
      "Accept-Language: zh-cn",
      "Content-Type: application/x-www-form-urlencoded",
      "Content-Length: 12",
  };
  EXPECT_EQ(reqs[0].headerLines, expected);
  EXPECT_EQ(reqs[0].body, "a=1&b=%D5%C5");
}

TEST_F(WebClientTest, GetWithCookiesEndsWithTheCookieLineAndSendsNoBody) {
  RawHttpServer server(answer("page"));
  EXPECT_EQ(client.request(server.url("/p"), 0, "", "", "ignored", "sid=7; lang=zh"), "page");
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].requestLine, "GET /p HTTP/1.1");
  std::vector<std::string> names = {"Host",    "User-Agent",      "Accept",
                                    "Referer", "Accept-Language", "Cookie"};
  EXPECT_EQ(reqs[0].headerNames(), names);
  EXPECT_EQ(reqs[0].header("Cookie"), "sid=7; lang=zh");
  EXPECT_TRUE(reqs[0].body.empty());
}

TEST_F(WebClientTest, ExtraHeadersDecideWhichLinesAreAdded) {
  struct Case {
    std::string headers;
    std::vector<std::string> names;  // header names on the wire after Host
    std::string userAgent;
  };
  const std::vector<Case> cases = {
      // "Accept" is found inside Accept-Language: no Accept line, and none from the library.
      {"Accept-Language: en\r\n", {"User-Agent", "Accept-Language", "Referer"}, ""},
      // The switch word goes, and no Referer comes.
      {"RefererNo", {"User-Agent", "Accept", "Accept-Language"}, ""},
      // A given agent is used, once, where the caller put it.
      {"X-Tag: 1\r\nUser-Agent: Probe/1.0\r\n",
       {"X-Tag", "User-Agent", "Accept", "Referer", "Accept-Language"},
       "Probe/1.0"},
      {"Referer: http://elsewhere/\r\n",
       {"User-Agent", "Referer", "Accept", "Accept-Language"},
       ""},
  };
  for (const auto& c : cases) {
    RawHttpServer server(answer("x"));
    client.request(server.url("/"), 0, "", c.headers);
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u) << c.headers;
    auto names = reqs[0].headerNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Host");
    names.erase(names.begin());
    EXPECT_EQ(names, c.names) << c.headers;
    if (!c.userAgent.empty()) {
      EXPECT_EQ(reqs[0].header("User-Agent"), c.userAgent);
    }
  }
}

TEST_F(WebClientTest, PostOperationSendsItsOwnHeaderSetWithoutExpectOrChunking) {
  RawHttpServer server(answer("reply"));
  // Large enough that an HTTP library would ask for "100-continue" or stream it in chunks.
  const std::string body(1200000, 'x');
  std::string headers;
  EXPECT_EQ(client.post(server.url("/shujuku/velmoradata.asp"), "", "", "", "", body, 5, &headers),
            "reply");
  EXPECT_NE(headers.find("HTTP/1.1 200 OK\r\n"), std::string::npos);
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].requestLine, "POST /shujuku/velmoradata.asp HTTP/1.1");
  std::vector<std::string> expected = {
      "Host: 127.0.0.1:" + std::to_string(server.port()),
      "User-Agent: " + std::string(kPostUserAgent),
      stripCrlf(kPostAccept),
      "Referer: " + server.url("/shujuku/velmoradata.asp"),
      "Accept-Language: zh-cn",
      "Content-Type: application/x-www-form-urlencoded",
      "Content-Length: 1200000",
  };
  EXPECT_EQ(reqs[0].headerLines, expected);
  EXPECT_EQ(reqs[0].body, body);
  EXPECT_EQ(kPostAccept.find("image/bmp"), std::string_view::npos);
}

TEST_F(WebClientTest, PostWithEmptyBodySendsNoBodyLines) {
  RawHttpServer server(answer("e"));
  EXPECT_EQ(client.request(server.url("/"), 1), "e");
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].header("Content-Length"), "");
  EXPECT_EQ(reqs[0].header("Content-Type"), "");
}

TEST(UrlSplitting, RequestRules) {
  struct Case {
    std::string url;
    std::string host, path;
    int port;
    bool https;
  };
  const std::vector<Case> cases = {
      {"www.Example.com/a/b", "www.example.com", "/a/b", 80, false},
      {"Host.COM:8080", "host.com", "/", 8080, false},
      {"host.com:8080/x?y=1&z=/", "host.com", "/x?y=1&z=/", 8080, false},
      {"http://h.cn/s.asp?q=%D5%C5", "h.cn", "/s.asp?q=%D5%C5", 80, false},
      {"https://secure.example.org/p", "secure.example.org", "/p", 443, true},
      {"https://secure.example.org:8443/p", "secure.example.org", "/p", 8443, true},
      {"http://a.com/go?to=https://b.com/", "a.com", "/go?to=https://b.com/", 80, false},
      // The capitals do not count as a scheme: a second one goes in front, and the "host" is
      // what is left of the first.
      {"HTTP://Example.com/a", "http", "//HTTP://Example.com/a", 80, false},
      {"http://h.cn:99999/", "h.cn", "/", 0, false},
  };
  for (const auto& c : cases) {
    std::string url = normalizeRequestUrl(c.url);
    UrlParts p = splitUrl(url);
    EXPECT_EQ(p.host, c.host) << c.url;
    EXPECT_EQ(p.path, c.path) << c.url;
    EXPECT_EQ(p.port, c.port) << c.url;
    EXPECT_EQ(p.https, c.https) << c.url;
  }
  EXPECT_EQ(normalizeRequestUrl("HTTP://Example.com/a"), "http://HTTP://Example.com/a");
  EXPECT_EQ(normalizeRequestUrl("https://x/"), "https://x/");
}

TEST(UrlSplitting, PostRules) {
  struct Case {
    std::string url;
    std::string host, path;
    int port;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:18931/shujuku/velmoradata.asp", "127.0.0.1", "/shujuku/velmoradata.asp",
       18931},
      {"http://WWW.Host.cn", "www.host.cn", "/", 80},
      {"host.cn/a?b", "host.cn", "/a?b", 80},
  };
  for (const auto& c : cases) {
    UrlParts p = splitPostUrl(c.url);
    EXPECT_EQ(p.host, c.host) << c.url;
    EXPECT_EQ(p.path, c.path) << c.url;
    EXPECT_EQ(p.port, c.port) << c.url;
  }
}

TEST_F(WebClientTest, UrlWithoutSchemeGoesToItsHostPortAndPath) {
  RawHttpServer server(answer("hi"));
  std::string url = "127.0.0.1:" + std::to_string(server.port()) + "/q?a=1";
  EXPECT_EQ(client.request(url), "hi");
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].requestLine, "GET /q?a=1 HTTP/1.1");
  EXPECT_EQ(reqs[0].header("Referer"), "http://" + url);
}

TEST_F(WebClientTest, BlankUrlSendsNothing) {
  EXPECT_EQ(client.request(""), "");
  EXPECT_EQ(client.request("   "), "");
}

TEST_F(WebClientTest, CookiesAreReturnedStoredAndSentBack) {
  RawHttpServer server([](const RawRequest& r) {
    if (r.requestLine.find("/login") != std::string::npos)
      return RawHttpServer::response("in", "200 OK",
                                     {"Set-Cookie: sid=abc; path=/", "Set-Cookie: theme=red"});
    return RawHttpServer::response("page");
  });
  std::string cookies = "unchanged";
  std::string headers;
  EXPECT_EQ(client.request(server.url("/login"), 0, "", "", "", "", std::nullopt, &headers,
                           ReplyEncoding::None, &cookies),
            "in");
  EXPECT_EQ(cookies, "sid=abc;;");
  EXPECT_NE(headers.find("Set-Cookie: theme=red\r\n"), std::string::npos);

  client.request(server.url("/next"));                       // no cookies of its own
  client.request(server.url("/own"), 0, "", "", "", "k=v");  // only the given ones
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[1].header("Cookie"), "sid=abc; theme=red");
  EXPECT_EQ(reqs[2].header("Cookie"), "k=v");
}

TEST_F(WebClientTest, ServerThatNeverAnswersTimesOut) {
  RawHttpServer server([](const RawRequest&) { return std::string(); });
  auto start = WaitClock::now();
  EXPECT_EQ(client.request(server.url("/slow"), 0, "", "", "", "", 1), kRequestTimeoutMessage);
  EXPECT_EQ(client.post(server.url("/slow"), "", "", "", "", "AC=1", 1), "");
  auto elapsed = WaitClock::now() - start;
  EXPECT_GE(elapsed, 2s);
  EXPECT_LT(elapsed, 5s);
  EXPECT_TRUE(workersEndWithin(5s));
}

TEST_F(WebClientTest, EventsWhileWaitingDoNotStretchTheLimit) {
  RawHttpServer server([](const RawRequest&) { return std::string(); });
  BusyWaiter busy;
  WebClient eventful(&busy);
  for (int op = 0; op < 2; ++op) {
    auto start = WaitClock::now();
    std::string reply = op == 0 ? eventful.request(server.url("/"), 0, "", "", "", "", 1)
                                : eventful.post(server.url("/"), "", "", "", "", "x=1", 1);
    auto elapsed = WaitClock::now() - start;
    EXPECT_EQ(reply, op == 0 ? std::string(kRequestTimeoutMessage) : std::string());
    EXPECT_GE(elapsed, 1s);
    EXPECT_LT(elapsed, 4s) << "operation " << op;
  }
  EXPECT_GT(busy.wakes, 20);  // it did come back early, many times
  EXPECT_TRUE(workersEndWithin(5s));
}

TEST_F(WebClientTest, LateAnswerOfAnAbandonedTransferIsDropped) {
  RawHttpServer server([](const RawRequest&) {
    std::this_thread::sleep_for(1500ms);
    return RawHttpServer::response("late", "200 OK", {"Set-Cookie: late=1"});
  });
  std::string headers = "unchanged";
  EXPECT_EQ(client.request(server.url("/"), 0, "", "", "", "", 1, &headers),
            kRequestTimeoutMessage);
  EXPECT_TRUE(workersEndWithin(5s));
  EXPECT_EQ(headers, "unchanged");
  EXPECT_EQ(CookieStore::instance().cookiesFor("127.0.0.1"), "");
}

TEST_F(WebClientTest, ZeroPostTimeoutMeansTheDefaultNotAnInstantFailure) {
  RawHttpServer server(answer("fine"));
  EXPECT_EQ(client.post(server.url("/"), "", "", "", "", "a=1", 0), "fine");
}

TEST_F(WebClientTest, RedirectsAreFollowedOrNot) {
  RawHttpServer server([](const RawRequest& r) {
    if (r.requestLine.find(" /old") != std::string::npos)
      return RawHttpServer::response("moved", "302 Found", {"Location: /new"});
    return RawHttpServer::response("new page");
  });
  EXPECT_EQ(client.request(server.url("/old"), 1, "", "", "a=1"), "new page");
  std::string headers;
  EXPECT_EQ(client.request(server.url("/old"), 0, "", "", "", "", std::nullopt, &headers,
                           ReplyEncoding::None, nullptr, false),
            "moved");
  EXPECT_EQ(headers.rfind("HTTP/1.1 302 Found\r\n", 0), 0u);
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 3u);
  // A POST answered by 302 goes on as a GET without the lines that described its body.
  EXPECT_EQ(reqs[1].requestLine, "GET /new HTTP/1.1");
  EXPECT_EQ(reqs[1].header("Content-Length"), "");
  EXPECT_EQ(reqs[1].header("Content-Type"), "");
  EXPECT_EQ(reqs[2].requestLine, "GET /old HTTP/1.1");
}

TEST_F(WebClientTest, ReplyEncodings) {
  // "王國" in UTF-8 and in Big5.
  RawHttpServer server([](const RawRequest& r) {
    if (r.requestLine.find("/utf8") != std::string::npos)
      return RawHttpServer::response("\xE7\x8E\x8B\xE5\x9C\x8B");
    return RawHttpServer::response("\xA4\xFD\xB0\xEA");
  });
  EXPECT_EQ(client.request(server.url("/utf8"), 0, "", "", "", "", std::nullopt, nullptr,
                           ReplyEncoding::Utf8ToGbk),
            "王國");
  EXPECT_EQ(client.request(server.url("/big5"), 0, "", "", "", "", std::nullopt, nullptr,
                           ReplyEncoding::Big5ToSimplifiedGbk),
            "王国");
  EXPECT_EQ(client.request(server.url("/big5")), "\xA4\xFD\xB0\xEA");
}

TEST(SimplifiedChinese, MapsTraditionalCharactersOnly) {
  EXPECT_EQ(toSimplifiedGbk("國語書法，張三abc"), "国语书法，张三abc");
  EXPECT_EQ(toSimplifiedGbk("简体不变"), "简体不变");
}

TEST_F(WebClientTest, HeadersBeyondTheBufferAreNotReturned) {
  RawHttpServer server(answer("body", {"X-Long: " + std::string(3000, 'a')}));
  std::string headers = "stale";
  EXPECT_EQ(client.request(server.url("/"), 0, "", "", "", "", std::nullopt, &headers), "body");
  EXPECT_EQ(headers, "");
}

TEST_F(WebClientTest, ProxyCarriesPlainHttpRequests) {
  RawHttpServer proxy(answer("via proxy"));
  const std::string where = "127.0.0.1:" + std::to_string(proxy.port());
  EXPECT_EQ(client.request("http://www.example.invalid/a?b=1", 0, where), "via proxy");
  EXPECT_EQ(client.post("http://www.example.invalid/p", where, "", "", "", "x=1", 5), "via proxy");
  auto reqs = proxy.requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].requestLine, "GET http://www.example.invalid/a?b=1 HTTP/1.1");
  EXPECT_EQ(reqs[0].header("Host"), "www.example.invalid");
  std::vector<std::string> names = {"Host", "User-Agent", "Accept", "Referer", "Accept-Language"};
  EXPECT_EQ(reqs[0].headerNames(), names);
  EXPECT_EQ(reqs[1].requestLine, "POST http://www.example.invalid/p HTTP/1.1");
}

TEST_F(WebClientTest, UnreachableServerGivesEmptyReplies) {
  const std::string url = "http://127.0.0.1:" + std::to_string(test::unusedPort()) + "/";
  EXPECT_EQ(client.request(url, 1, "", "", "a=1", "", 5), "");
  EXPECT_EQ(client.post(url, "", "", "", "", "a=1", 5), "");
}

TEST_F(WebClientTest, HttpsServerWithUntrustedCertificateIsRefused) {
  // A working TLS server whose certificate nobody vouches for.
  httplib::SSLServer server(QIMING_FIXTURES "/online/localhost-selfsigned.crt",
                            QIMING_FIXTURES "/online/localhost-selfsigned.key");
  ASSERT_TRUE(server.is_valid());
  std::atomic<int> served{0};
  server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("secret", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  for (int i = 0; i < 200 && !server.is_running(); ++i) std::this_thread::sleep_for(5ms);
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";
  EXPECT_EQ(client.request(url, 0, "", "", "", "", 5), "");
  EXPECT_EQ(client.post(url, "", "", "", "", "a=1", 5), "");
  server.stop();
  listener.join();
  EXPECT_EQ(served.load(), 0);
}

}  // namespace
}  // namespace qiming
