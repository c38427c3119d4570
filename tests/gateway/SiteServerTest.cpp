// The site router behind the real server on 127.0.0.1: a GET and a POST of lookup services, a
// path no module owns, the body limit, and one log line per request with the module's outcome.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "GatewayServer.h"
#include "gateway/FixtureDatabase.h"
#include "online/TextExtraction.h"
#include "services/FingerprintService.h"
#include "services/ZodiacPairingService.h"

namespace qiming::gateway {
namespace {

using testing::FixtureDatabase;

class SiteServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables.fingerprint["xxoxo"] = "斗斗箕斗箕。";
    tables.zodiac["龙 鸡"] = {"六合", "龙鸡相合", {"【相处】互相成全。"}};
    router.add(std::make_unique<FingerprintService>(tables));
    router.add(std::make_unique<ZodiacPairingService>(tables));
    std::string error;
    database = PoemDatabase::open(fixture.path(), QueryLimits{}, 1, &error);
    ASSERT_TRUE(database) << error;
    service = std::make_unique<GatewayService>(
        database.get(),
        GatewayOptions{
            .keyList = {}, .clockStyle = ClockStyle::TwentyFourHour, .maxBodyBytes = 1024});
    server = std::make_unique<GatewayServer>(*service, ServerLimits{.workers = 2},
                                             [this](const std::string& line) {
                                               std::lock_guard lock(logMutex);
                                               log.push_back(line);
                                             });
    server->serveSites(router);
    port = server->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server->listen(); });
  }
  void TearDown() override {
    if (server) server->stop();
    if (thread.joinable()) thread.join();
  }
  std::vector<std::string> logLines(size_t wanted) {
    // The log line is written when the reply has gone: wait a little, in bounded steps.
    for (int i = 0; i < 200; ++i) {
      {
        std::lock_guard lock(logMutex);
        if (log.size() >= wanted) return log;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(logMutex);
    return log;
  }

  LookupTables tables;
  SiteRouter router;
  FixtureDatabase fixture;
  std::unique_ptr<PoemDatabase> database;
  std::unique_ptr<GatewayService> service;
  std::unique_ptr<GatewayServer> server;
  std::thread thread;
  int port = 0;
  std::mutex logMutex;
  std::vector<std::string> log;
};

TEST_F(SiteServerTest, RoutesGetAndPostAndLogsEachRequest) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);

  auto get = client.Get("/yuce/zwsm.asp?zwdm=xxoxo&act=ok");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 200);
  EXPECT_EQ(get->get_header_value("Content-Type"), "text/html; charset=GBK");
  EXPECT_EQ(textBetween(get->body, "性格解析：<font color=ff1100>", "</font>"), "斗斗箕斗箕。");

  // The zodiac names go into the body as raw GBK bytes.
  auto post = client.Post("/shengxiaopeidui.asp",
                          "chk=shengxiaopeidui&p5=龙&p6=鸡&Submit=%BF%EC%CB%D9%C5%E4%B6%D4",
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200);
  EXPECT_EQ(textBetween(post->body, "><font color=#FF0000>", "</font></td>"), "龙鸡相合");

  auto invalid = client.Post("/yuce/zwsm.asp", "zwdm=xo", "application/x-www-form-urlencoded");
  ASSERT_TRUE(invalid);
  EXPECT_EQ(invalid->status, 200);

  auto unknown = client.Get("/nowhere.asp");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);

  auto large = client.Post("/yuce/zwsm.asp", "zwdm=" + std::string(2000, 'x'),
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413);

  // The data gateway's path stays the gateway's: a GET there is not a site page.
  auto gatewayGet = client.Get(kGatewayPath);
  ASSERT_TRUE(gatewayGet);
  EXPECT_EQ(gatewayGet->status, 404);

  const std::vector<std::string> lines = logLines(6);
  ASSERT_EQ(lines.size(), 6u);
  auto count = [&](std::string_view what) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_EQ(count("GET /yuce/zwsm.asp 200 ok "), 1);
  EXPECT_EQ(count("POST /shengxiaopeidui.asp 200 ok "), 1);
  EXPECT_EQ(count("POST /yuce/zwsm.asp 200 invalid code "), 1);
  EXPECT_EQ(count("GET /nowhere.asp 404 no such page "), 1);
  EXPECT_EQ(count("POST /yuce/zwsm.asp 413 body too large"), 1);
  EXPECT_EQ(count(std::string("GET ") + kGatewayPath + " 404 not served"), 1);
}

}  // namespace
}  // namespace qiming::gateway
