#include <gtest/gtest.h>

#include <mutex>

#include "RawHttpServer.h"
#include "online/RemoteDataGateway.h"
#include "online/Scrambler.h"

namespace qiming {
namespace {

using test::RawHttpServer;
using test::RawRequest;

TEST(Scramble, AsciiGivesNonNegativeAndGbkNegativeNumbers) {
  const std::vector<int> keys = parseKeyList("");
  ASSERT_EQ(keys.size(), 6u);
  // The built-in list: six two-digit numbers, some with a leading zero.
  EXPECT_NE(std::string(kGatewayKeyList).find(",0"), std::string::npos);

  EXPECT_EQ(scrambleText(""), "");
  EXPECT_EQ(scrambleText("2"), std::to_string('2' ^ keys[0]) + "A");
  EXPECT_EQ(scrambleText("3"), std::to_string('3' ^ keys[0]) + "A");

  const std::string text = "select zuo from zuo where n_id=6 and 诗人='李白'";
  const std::string s = scrambleText(text);
  size_t pieces = 0, negatives = 0, i = 0;
  while (i < s.size()) {
    size_t a = s.find('A', i);
    ASSERT_NE(a, std::string::npos);
    std::string number = s.substr(i, a - i);
    if (number[0] == '-') ++negatives;
    ++pieces;
    i = a + 1;
  }
  EXPECT_EQ(negatives, 4u);  // 诗 人 李 白
  EXPECT_EQ(pieces, text.size() - 4);
  EXPECT_EQ(unscrambleText(s), text);
  // A key list of the settings file scrambles differently and reads back with the same list.
  EXPECT_NE(scrambleText(text, "11,22"), s);
  EXPECT_EQ(unscrambleText(scrambleText(text, "11,22"), "11,22"), text);
}

TEST(TimestampPrefix, EveryCase) {
  struct Case {
    int h, m, s;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {9, 5, 30, "9:5:30☆々☆"},
      {0, 0, 7, "0:0:7☆々☆"},
      {23, 59, 59, "23:59:59☆々☆"},
      {12, 0, 5, "12:0:5☆々☆"},
      {10, 30, 0, ""},
      {10, 0, 0, ""},
      {0, 0, 0, ""},
      {0, 45, 0, ""},
  };
  for (const auto& c : cases) {
    GatewayClock clock;
    clock.setTime(c.h, c.m, c.s);
    EXPECT_EQ(timestampPrefix(clock), c.expected) << c.h << ":" << c.m << ":" << c.s;
  }
  EXPECT_EQ(timestampPrefix(GatewayClock()), "");  // never set
}

TEST(GatewayClock, TicksAndReadsServerTexts) {
  GatewayClock clock;
  EXPECT_EQ(clock.dateTimeText(), "1899年12月30日");
  clock.setTime(23, 59, 59);
  clock.tick();
  EXPECT_EQ(clock.hour() * 10000 + clock.minute() * 100 + clock.second(), 0);
  clock.tick();
  EXPECT_EQ(clock.second(), 1);

  struct Case {
    std::string text;
    bool ok;
    int h, m, s;
  };
  const std::vector<Case> cases = {
      {"2026-12-13 09:05:30", true, 9, 5, 30},
      {"2026/1/2 23:00:01", true, 23, 0, 1},
      {"2026-12-13 下午 03:20:05", true, 15, 20, 5},
      {"2026-12-13 下午 12:10:00", true, 0, 10, 0},
      {"2026-12-13 上午 11:10:09", true, 11, 10, 9},
      {"2026-12-13 上午 12:10:09", true, 12, 10, 9},
      {"2026-12-13", true, 0, 0, 0},
      {"-1", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"<html>error</html>", false, 0, 0, 0},
      {"2026-12-13 25:00:00", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    GatewayClock k;
    k.setTime(1, 2, 3);
    EXPECT_EQ(k.setFromServerText(c.text), c.ok) << c.text;
    EXPECT_EQ(k.hour(), c.h) << c.text;
    EXPECT_EQ(k.minute(), c.m) << c.text;
    EXPECT_EQ(k.second(), c.s) << c.text;
  }
  GatewayClock k;
  k.setFromServerText("2026-12-13 下午 03:20:05");
  EXPECT_EQ(k.dateTimeText(), "2026年12月13日15时20分5秒");
}

TEST(SelectStatement, PartsJoinedAsGiven) {
  EXPECT_EQ(selectStatement("zuo", "zuo", " n_id=6"), "select zuo from zuo where  n_id=6");
  EXPECT_EQ(selectStatement("poem", "title", ""), "select title from poem");
  EXPECT_EQ(selectStatement("poem", "", "id1= 6"), "select * from poem where id1= 6");
  EXPECT_EQ(selectStatement("sys", "", ""), "select * from sys");
}

TEST(GatewayAddress, ScriptUrlsAndVersions) {
  auto a = splitScriptUrl("http://127.0.0.1:18931/shujuku/velmoradata.asp");
  EXPECT_EQ(a.baseUrl, "http://127.0.0.1:18931/shujuku/");
  EXPECT_EQ(a.scriptName, "velmoradata.asp");
  a = splitScriptUrl("http://host.cn");
  EXPECT_EQ(a.baseUrl, "http://host.cn/");
  EXPECT_EQ(a.scriptName, "");

  EXPECT_TRUE(isCurrentVersion("0.1", "2015.1.0.1"));
  EXPECT_FALSE(isCurrentVersion("0.2", "2015.1.0.1"));
  EXPECT_FALSE(isCurrentVersion("", "2015.1.0.1"));
  EXPECT_TRUE(isCurrentVersion("12", "12"));
}

// A stand-in for the gateway script: reads the scrambled fields back and answers from a table.
class FakeGateway {
 public:
  FakeGateway() : server_([this](const RawRequest& r) { return handle(r); }) {}

  struct Seen {
    std::string path, ac, sql;
    bool hasSql = false;
  };
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  void setReply(std::string ac, std::string reply) {
    std::lock_guard lock(mutex_);
    (ac == "3" ? timeReply_ : selectReply_) = std::move(reply);
  }
  std::string url(const std::string& path) const { return server_.url(path); }
  std::vector<RawRequest> requests() const { return server_.requests(); }

 private:
  std::string handle(const RawRequest& r) {
    Seen s;
    s.path = r.requestLine;
    for (const std::string& field : {std::string("AC="), std::string("&SQL=")}) {
      size_t at = r.body.find(field);
      if (at == std::string::npos) continue;
      size_t from = at + field.size();
      size_t to = r.body.find('&', from);
      auto plain = unscrambleText(r.body.substr(from, to == std::string::npos ? to : to - from));
      (field == "AC=" ? s.ac : s.sql) = plain.value_or("<bad>");
      if (field != "AC=") s.hasSql = true;
    }
    std::lock_guard lock(mutex_);
    seen_.push_back(s);
    return RawHttpServer::response(s.ac == "3" ? timeReply_ : selectReply_);
  }

  std::mutex mutex_;
  std::vector<Seen> seen_;
  std::string timeReply_, selectReply_;
  RawHttpServer server_;
};

class RemoteDataGatewayTest : public ::testing::Test {
 protected:
  RemoteDataGatewayTest() : gateway(client) {
    gateway.setAddress(fake.url("/shujuku"), "velmoradata.asp");
    gateway.setTimeoutSeconds(5);
  }
  FakeGateway fake;
  WebClient client;
  RemoteDataGateway gateway;
};

TEST_F(RemoteDataGatewayTest, SelectCarriesScrambledFieldsAndThePrefix) {
  fake.setReply("2", "々☆李白々☆杜甫");
  gateway.clock().setTime(9, 5, 30);
  EXPECT_EQ(gateway.gatewaySelect("zuo", "zuo", " n_id=6"), "々☆李白々☆杜甫");
  gateway.clock().setTime(9, 6, 0);  // a second of 0: no prefix
  gateway.gatewaySelect("poem", "title", "id1= 6 and  id2= 12");

  auto seen = fake.seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "POST /shujuku/velmoradata.asp HTTP/1.1");
  EXPECT_EQ(seen[0].ac, "2");
  EXPECT_EQ(seen[0].sql, "9:5:30☆々☆select zuo from zuo where  n_id=6");
  EXPECT_EQ(seen[1].sql, "select title from poem where id1= 6 and  id2= 12");

  // Each field starts again from the first key.
  auto reqs = fake.requests();
  const std::string body = reqs[1].body;
  EXPECT_EQ(body.substr(0, body.find("&SQL=")), "AC=" + scrambleText("2"));
  EXPECT_EQ(body.substr(body.find("&SQL=") + 5),
            scrambleText("select title from poem where id1= 6 and  id2= 12"));
}

TEST_F(RemoteDataGatewayTest, ValueIsTheSecondPiece) {
  fake.setReply("2", "々☆1.0.1々☆ignored");
  EXPECT_EQ(gateway.gatewayValue("sys", "zhuangtai", "gongneng='gonggao3'"), "1.0.1");
  EXPECT_EQ(fake.seen().back().sql, "select zhuangtai from sys where gongneng='gonggao3'");
}

TEST_F(RemoteDataGatewayTest, ValueWithoutSeparatorIsEmpty) {
  fake.setReply("2", "no separator here");
  EXPECT_EQ(gateway.gatewayValue("sys", "zhuangtai", "gongneng='gonggao4'"), "");
  EXPECT_EQ(gateway.gatewayValue("sys", "zhuangtai", "x", "here"), "");
  fake.setReply("2", "a|b");
  EXPECT_EQ(gateway.gatewayValue("sys", "zhuangtai", "x", "|"), "b");
}

TEST_F(RemoteDataGatewayTest, ServerTimeHasNoSqlField) {
  fake.setReply("3", "2026-12-13 08:00:00");
  EXPECT_EQ(gateway.queryServerTime(), "2026-12-13 08:00:00");
  auto seen = fake.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].ac, "3");
  EXPECT_FALSE(seen[0].hasSql);
  EXPECT_EQ(fake.requests()[0].body, "AC=" + scrambleText("3"));
}

TEST_F(RemoteDataGatewayTest, ConnectSetsTheClockFromTheServer) {
  fake.setReply("3", "2026-12-13 下午 03:20:05");
  int timers = 0;
  EXPECT_EQ(gateway.connectGateway(fake.url("/shujuku"), "velmoradata.asp",
                                   [&] {
                                     ++timers;
                                     return true;
                                   }),
            1);
  EXPECT_EQ(timers, 1);
  EXPECT_EQ(gateway.baseUrl(), fake.url("/shujuku/"));
  EXPECT_EQ(gateway.clock().hour(), 15);
  EXPECT_EQ(gateway.clock().minute(), 20);
  EXPECT_EQ(gateway.clock().second(), 5);
  EXPECT_EQ(fake.seen().size(), 2u);  // the probe and the clock
  gateway.clock().tick();
  EXPECT_EQ(timestampPrefix(gateway.clock()), "15:20:6☆々☆");
}

TEST_F(RemoteDataGatewayTest, ConnectFailures) {
  auto noTimer = [] { return false; };
  auto timer = [] { return true; };
  fake.setReply("3", "-1");
  EXPECT_EQ(gateway.connectGateway(fake.url("/shujuku/"), "velmoradata.asp", timer), 0);
  EXPECT_EQ(gateway.baseUrl(), fake.url("/shujuku/"));  // already ends in "/": left alone

  FakeGateway empty;  // answers with an empty body
  EXPECT_EQ(gateway.connectGateway(empty.url("/shujuku"), "velmoradata.asp", timer), 0);

  FakeGateway fine;
  fine.setReply("3", "2026-12-13 10:00:00");
  EXPECT_EQ(gateway.connectGateway(fine.url("/shujuku"), "velmoradata.asp", noTimer), 0);
  EXPECT_EQ(fine.seen().size(), 1u);

  const std::string dead = "http://127.0.0.1:" + std::to_string(test::unusedPort()) + "/shujuku";
  EXPECT_EQ(gateway.connectGateway(dead, "velmoradata.asp", timer), 0);
  EXPECT_EQ(gateway.gatewaySelect("zuo", "zuo", ""), "");
}

}  // namespace
}  // namespace qiming
