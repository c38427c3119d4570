// GCC 12 at -O1 under the sanitizers warns that std::regex's own std::function members "may be used
// uninitialized" inside libstdc++ (a known false positive); it is not a fault of this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <regex>
#include <thread>

#include "GatewayServer.h"
#include "gateway/FixtureDatabase.h"
#include "online/Scrambler.h"

namespace qiming::gateway {
namespace {

class GatewayServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    database = PoemDatabase::open(fixture.path(), QueryLimits{.replyBytes = 512}, 2, &error);
    ASSERT_TRUE(database) << error;
    service = std::make_unique<GatewayService>(
        database.get(),
        GatewayOptions{
            .keyList = {}, .clockStyle = ClockStyle::TwentyFourHour, .maxBodyBytes = 4096});
    server = std::make_unique<GatewayServer>(*service, ServerLimits{.workers = 2},
                                             [this](const std::string& line) {
                                               std::lock_guard lock(logMutex);
                                               log.push_back(line);
                                             });
    port = server->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server->listen(); });
  }
  void TearDown() override {
    if (server) server->stop();
    if (thread.joinable()) thread.join();
  }
  httplib::Result post(const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client.Post(kGatewayPath, body, "application/x-www-form-urlencoded");
  }
  // A raw connection: sends bytes as given and reads what comes back until the server closes
  // the connection or goes quiet for the given time.
  std::string exchange(const std::string& request, int quietMs = 500) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval quiet{quietMs / 1000, (quietMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &quiet, sizeof quiet);
    std::string got;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      size_t sent = 0;
      while (sent < request.size()) {
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      char buffer[4096];
      for (int i = 0; i < 1000; ++i) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
      }
    }
    ::close(fd);
    return got;
  }
  static std::string request(const std::string& body, const std::string& headers = {}) {
    return std::string("POST ") + kGatewayPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
  static std::string chunked(const std::string& body, size_t chunk) {
    std::string out = std::string("POST ") + kGatewayPath +
                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
                      "Connection: close\r\n\r\n";
    char size[16];
    for (size_t at = 0; at < body.size(); at += chunk) {
      std::string piece = body.substr(at, chunk);
      std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
      out += size + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
  }
  // Status codes and bodies of the replies in a raw answer, in order.
  static std::vector<std::pair<int, std::string>> replies(std::string raw) {
    std::vector<std::pair<int, std::string>> out;
    std::regex head(R"(^HTTP/1\.1 (\d+)[^\r]*\r\n((?:[^\r]+\r\n)*)\r\n)");
    std::smatch m;
    while (std::regex_search(raw, m, head)) {
      std::smatch len;
      std::string headers = m[2];
      size_t length = 0;
      if (std::regex_search(headers, len,
                            std::regex(R"((?:^|\n)Content-Length: (\d+))", std::regex::icase)))
        length = std::stoul(len[1]);
      const size_t start = static_cast<size_t>(m.length(0));
      out.emplace_back(std::stoi(m[1]), raw.substr(start, length));
      raw.erase(0, std::min(raw.size(), start + length));
    }
    return out;
  }
  std::vector<std::string> logLines() {
    std::lock_guard lock(logMutex);
    return log;
  }

  testing::FixtureDatabase fixture;
  std::unique_ptr<PoemDatabase> database;
  std::unique_ptr<GatewayService> service;
  std::unique_ptr<GatewayServer> server;
  std::thread thread;
  int port = 0;
  std::mutex logMutex;
  std::vector<std::string> log;
};

TEST_F(GatewayServerTest, ServesTheProtocolAndLogsEveryRequestWithoutItsStatement) {
  const std::string sql = "select title from poem where  title like '%瀑布%'";
  const std::string scrambledSql = scrambleText(sql);
  auto select = post("AC=" + scrambleText("2") + "&SQL=" + scrambledSql);
  ASSERT_TRUE(select);
  EXPECT_EQ(select->status, 200);
  EXPECT_EQ(select->body, "々☆望庐山瀑布");

  auto time = post("AC=" + scrambleText("3"));
  ASSERT_TRUE(time);
  EXPECT_EQ(time->body.size(), 19u);

  auto refused = post("AC=" + scrambleText("2") + "&SQL=" + scrambleText("delete from poem"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 200);
  EXPECT_EQ(refused->body, "");

  // Over the body limit: not read, not answered.
  auto large = post("AC=" + scrambleText("2") + "&SQL=" + std::string(70000, '1'));
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413);
  EXPECT_EQ(large->body, "");

  // Junk bytes, and a request that is not a POST.
  auto junk = post(std::string("\x00\xff%%&&==\r\n", 10));
  ASSERT_TRUE(junk);
  EXPECT_EQ(junk->body, "");
  httplib::Client client("127.0.0.1", port);
  auto get = client.Get(kGatewayPath);
  ASSERT_TRUE(get);
  EXPECT_NE(get->status, 200);

  // The logger runs after the reply is sent: wait a little for the last line.
  std::vector<std::string> lines;
  for (int i = 0; i < 100 && (lines = logLines()).size() < 6; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(lines.size(), 6u);
  // Requests on different connections may log in any order.
  auto count = [&](std::string_view what) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_EQ(count("AC=2 ok values=1 "), 1);
  EXPECT_EQ(count("AC=3 ok"), 1);
  EXPECT_EQ(count("AC=2 refused"), 1);
  EXPECT_EQ(count(" 413 body too large"), 1);
  EXPECT_EQ(count(" 404 "), 1);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("title"), std::string::npos) << line;
    EXPECT_EQ(line.find("delete"), std::string::npos) << line;
    EXPECT_EQ(line.find(scrambledSql.substr(0, 12)), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace qiming::gateway

namespace qiming::gateway {
namespace {

TEST_F(GatewayServerTest, OneBodyLimitForEveryEncoding) {
  const std::string select =
      "AC=" + scrambleText("2") + "&SQL=" + scrambleText("select zuo from zuo where n_id=3");
  // Within the limit, chunked bodies are read whole and served.
  auto small = replies(exchange(chunked(select, 7)));
  ASSERT_EQ(small.size(), 1u);
  EXPECT_EQ(small[0], std::make_pair(200, std::string("々☆曹操")));
  // Over it (64 KB by default), whatever the chunking: 413 and an empty body.
  const std::string big = select + "&X=" + std::string(70000, 'x');
  for (size_t chunk : {size_t{100}, size_t{16384}, big.size()}) {
    auto over = replies(exchange(chunked(big, chunk)));
    ASSERT_EQ(over.size(), 1u) << chunk;
    EXPECT_EQ(over[0], std::make_pair(413, std::string())) << chunk;
  }
  // A body that goes on and on is not read to its end: the connection is closed.
  std::string flood = chunked(std::string(3u << 20, 'x'), 65536);
  flood.resize(flood.size() - 5);  // no last chunk
  EXPECT_TRUE(replies(exchange(flood, 2000)).empty());
}

TEST_F(GatewayServerTest, PipelinedRequestsAreAnsweredInOrder) {
  auto ask = [](const std::string& sql) {
    return request("AC=" + scrambleText("2") + "&SQL=" + scrambleText(sql));
  };
  auto got = replies(exchange(ask("select zuo from zuo where n_id=3") +
                              ask("select title from poem where title like '%瀑布%'") +
                              request("AC=" + scrambleText("3"), "Connection: close\r\n")));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], std::make_pair(200, std::string("々☆曹操")));
  EXPECT_EQ(got[1], std::make_pair(200, std::string("々☆望庐山瀑布")));
  EXPECT_EQ(got[2].first, 200);
  EXPECT_EQ(got[2].second.size(), 19u);
}

TEST_F(GatewayServerTest, AReplyOverTheLimitIsEmptyAndLogged) {
  // The fixture's poems are 672 bytes of GBK, over this server's reply limit of 512.
  auto got = replies(exchange(
      request("AC=" + scrambleText("2") + "&SQL=" + scrambleText("select content from poem"),
              "Connection: close\r\n")));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::make_pair(200, std::string()));
  std::vector<std::string> lines;
  for (int i = 0; i < 100 && (lines = logLines()).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" 200 AC=2 too-large (reply limit) values=0 bytes=0 "), std::string::npos)
      << lines[0];
}

}  // namespace
}  // namespace qiming::gateway
