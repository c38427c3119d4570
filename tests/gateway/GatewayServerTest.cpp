#include "GatewayServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "FixtureDatabase.h"
#include "online/Scrambler.h"

namespace qiming::gateway {
namespace {

class GatewayServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    database = PoemDatabase::open(fixture.path(), QueryLimits{}, 4, &error);
    ASSERT_TRUE(database) << error;
    service = std::make_unique<GatewayService>(database.get(), GatewayOptions{.keyList = {}, .clockStyle = ClockStyle::TwentyFourHour, .maxBodyBytes = 4096});
    server = std::make_unique<GatewayServer>(*service, 4, [this](const std::string& line) {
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
  auto large = post("AC=" + scrambleText("2") + "&SQL=" + std::string(5000, '1'));
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413);
  EXPECT_EQ(large->body, "");

  // Junk bytes, and a request that is not a POST.
  auto junk = post(std::string("\x00\xff%%&&==\r\n", 11));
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
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(what) != std::string::npos;
    });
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
