#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

#include "GatewayService.h"
#include "gateway/FixtureDatabase.h"
#include "online/Scrambler.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

std::string body(std::string_view action, std::optional<std::string_view> sql = std::nullopt,
                 std::string_view keys = {}) {
  std::string b = "AC=" + scrambleText(action, keys);
  if (sql) b += "&SQL=" + scrambleText(*sql, keys);
  return b;
}

// The values of a select reply: split at the separator, the piece before the first one dropped.
std::vector<std::string> values(const std::string& reply) {
  auto pieces = splitText(reply, "々☆");
  if (!pieces.empty()) pieces.erase(pieces.begin());
  return pieces;
}

std::tm at(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

class GatewayServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    database = PoemDatabase::open(fixture.path(), QueryLimits{}, 2, &error);
    ASSERT_TRUE(database) << error;
    service = std::make_unique<GatewayService>(database.get(), GatewayOptions{});
  }
  std::string ask(std::string_view sql) {
    return std::string(service->handle(body("2", sql)).text());
  }

  testing::FixtureDatabase fixture;
  std::unique_ptr<PoemDatabase> database;
  std::unique_ptr<GatewayService> service;
};

TEST_F(GatewayServiceTest, AnswersThePoetryPageStatements) {
  // The poet list of 唐: names and ids come from two statements and pair up by position.
  EXPECT_EQ(values(ask("select zuo from zuo where  n_id=6")),
            (std::vector<std::string>{"李白", "杜甫", "王维"}));
  auto ids = values(ask("select z_id from zuo where  n_id=6"));
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(values(ask("select zuo from zuo where z_id=" + ids[0])),
            std::vector<std::string>{"李白"});
  EXPECT_EQ(values(ask("select title from poem where id1= 6 and  id2= " + ids[0])),
            (std::vector<std::string>{"静夜思", "望庐山瀑布"}));
  // The poem text, with the sender's clock in front and without it.
  const std::string content = "床前明月光，疑是地上霜。<br>举头望明月，低头思故乡。";
  for (std::string prefix : {"", "9:5:30☆々☆", "00:00:07☆々☆"}) {
    std::string reply = ask(prefix + "select content from poem where  title like '%静夜思%'");
    EXPECT_EQ(reply, "々☆" + content) << prefix;
  }
  EXPECT_EQ(ask("select zhuangtai from sys where gongneng='gonggao3'"), "々☆5.1");
  // Several columns: every value in row order; a statement matching nothing answers nothing.
  EXPECT_EQ(values(ask("select zuo, n_id from zuo where n_id=12")),
            (std::vector<std::string>{"纳兰性德", "12"}));
  EXPECT_EQ(ask("select zuo from zuo where n_id=14"), "");
  // A trailing semicolon or comment is still one statement.
  EXPECT_EQ(ask("select zuo from zuo where n_id=3;  -- done"), "々☆曹操");
}

TEST_F(GatewayServiceTest, RefusesEverythingButOneSelectOfTheServedTables) {
  const std::string refused[] = {
      "insert into zuo(zuo, n_id) values ('某', 6)",
      "update zuo set zuo='某'",
      "delete from poem",
      "drop table poem",
      "create table t(x)",
      "select zuo from zuo; delete from zuo",
      "select zuo from zuo; select title from poem",
      "select name from sqlite_master",
      "select name from sqlite_schema",
      "select * from sqlite_temp_master",
      "select * from zuo where z_id in (select rowid from sqlite_master)",
      "pragma table_info(zuo)",
      "select * from pragma_table_info('zuo')",
      "select * from pragma_database_list",
      "attach database '/tmp/x.sqlite' as x",
      "select load_extension('/tmp/x.so')",
      "select readfile('/etc/passwd')",
      "select writefile('/tmp/x', 'y')",
      "select zeroblob(100000000)",
      "select printf('%.*c', 100000000, 'x')",
      "select sqlite_version()",
      "explain select zuo from zuo",
      "with recursive r(n) as (select 1 union all select n+1 from r) select n from r",
      "vacuum into '/tmp/copy.sqlite'",
      "begin",
      "select * from zuo_by_dynasty",
      "select * from dbstat",
      "select",
      "select zuo from",
      "",
      "9:5:30☆々☆",
      "9:5:30☆々☆delete from zuo",
  };
  for (const std::string& sql : refused) {
    GatewayReply reply = service->handle(body("2", sql));
    EXPECT_EQ(reply.text(), "") << sql;
    EXPECT_NE(reply.outcomeText(), "ok") << sql;
  }
  // Nothing changed and the database still answers.
  EXPECT_EQ(values(ask("select zuo from zuo where  n_id=6")).size(), 3u);
  EXPECT_EQ(values(ask("select count(*) from poem")), std::vector<std::string>{"11"});
}

TEST_F(GatewayServiceTest, RefusesJunkBodies) {
  const std::string junk[] = {
      "",
      "hello",
      "AC=",
      "AC=2",                      // not scrambled
      "AC=23",                     // no final A
      "AC=9999999999999A",         // out of range
      "AC=300A",                   // not a character
      "AC=" + scrambleText("4"),   // unknown action
      "AC=" + scrambleText("22"),  // unknown action
      "AC=" + scrambleText("2"),   // no statement
      "AC=" + scrambleText("2") + "&SQL=junk",
      "AC=" + scrambleText("2") + "&SQL=-99999999A",
      "AC=23A&AC=23A&SQL=" + scrambleText("select zuo from zuo"),
      "AC=23A&SQL=" + scrambleText("select zuo from zuo") + "&SQL=5A",
      "AC=%2",
      std::string("AC=23A\0&SQL=", 12),
      "SQL=" + scrambleText("select zuo from zuo"),
      std::string(70000, 'A'),  // over the body limit
  };
  for (const std::string& b : junk) EXPECT_EQ(service->handle(b).text(), "") << b;
}

TEST_F(GatewayServiceTest, RepeatedStatementsComeFromTheCacheRefusedOnesNever) {
  const std::string sql = "select title from poem where id1= 7";
  GatewayReply first = service->handle(body("2", sql));
  ASSERT_EQ(first.outcomeText(), "ok");
  GatewayReply again = service->handle(body("2", "9:5:30☆々☆" + sql));
  EXPECT_EQ(again.outcomeText(), "ok (cached)");
  EXPECT_EQ(again.text(), first.text());
  EXPECT_EQ(again.values, 3u);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(service->handle(body("2", "select name from sqlite_master")).outcomeText(),
              "refused (not authorized)");
  GatewayService uncached(database.get(), GatewayOptions{.keyList = {}, .cacheBytes = 0});
  uncached.handle(body("2", sql));
  EXPECT_EQ(uncached.handle(body("2", sql)).outcomeText(), "ok");
}

TEST_F(GatewayServiceTest, AnswersAtOnceOnlyWhatNeedsNoStatement) {
  const std::string sql = "select zuo from zuo where n_id=6";
  // Not yet asked: the statement must run.
  EXPECT_FALSE(service->answerWithoutStatement(body("2", sql)));
  const std::string full(service->handle(body("2", sql)).text());
  auto cached = service->answerWithoutStatement(body("2", sql));
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->text(), full);
  EXPECT_EQ(cached->outcomeText(), "ok (cached)");
  auto time = service->answerWithoutStatement(body("3"));
  ASSERT_TRUE(time);
  EXPECT_EQ(time->text().size(), 19u);
  auto refused = service->answerWithoutStatement("AC=junk");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text(), "");
  // A statement the authorizer refuses is only known to be refused once prepared.
  EXPECT_FALSE(service->answerWithoutStatement(body("2", "delete from poem")));
}

TEST_F(GatewayServiceTest, ReadsOnlyFieldsScrambledWithItsKeyList) {
  const std::string keys = "11,22,33,44,55,66";
  GatewayService other(database.get(), GatewayOptions{.keyList = keys});
  const std::string sql = "select zuo from zuo where n_id=3";
  EXPECT_EQ(other.handle(body("2", sql, keys)).text(), "々☆曹操");
  EXPECT_EQ(other.handle(body("2", sql)).text(), "");
  EXPECT_EQ(service->handle(body("2", sql, keys)).text(), "");
}

TEST_F(GatewayServiceTest, BoundsRunTimeAndReplySize) {
  std::string error;
  auto slow = PoemDatabase::open(fixture.path(),
                                 QueryLimits{.runTime = std::chrono::milliseconds(50)}, 1, &error);
  ASSERT_TRUE(slow) << error;
  // 11^8 rows: far more than 50 ms of work.
  auto start = std::chrono::steady_clock::now();
  QueryResult r = slow->select(
      "select count(*) from poem a, poem b, poem c, poem d, poem e, poem f, poem g, poem h");
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.status, QueryResult::Status::TooSlow);
  EXPECT_TRUE(r.values.empty());
  EXPECT_LT(elapsed, std::chrono::seconds(2));
  // The connection is still usable afterwards.
  // (PoemDatabase speaks UTF-8; the literals here are GBK.)
  EXPECT_EQ(slow->select("select zuo from zuo where n_id=3").values,
            std::vector<std::string>{gbkToUtf8("曹操")});
}

TEST_F(GatewayServiceTest, AReplyOverTheLimitIsRefusedWholeCountingEveryByte) {
  std::string error;
  auto small = PoemDatabase::open(fixture.path(), QueryLimits{.replyBytes = 512}, 1, &error);
  ASSERT_TRUE(small) << error;
  GatewayService limited(small.get(), GatewayOptions{.keyList = {}, .cacheBytes = 0});
  struct Case {
    const char* sql;
    bool fits;
  };
  // The fixture's poems are 672 bytes of GBK; 1,331 empty values are 5.3 KB of separators.
  const Case cases[] = {
      {"select zuo from zuo where n_id=6", true},
      {"select content from poem", false},
      {"select null from poem a, poem b, poem c", false},
      {"select '' from poem a, poem b, poem c limit 200", false},  // 800 bytes
      {"select '' from poem a, poem b limit 100", true},           // 400 bytes
      // The limit itself fits, a byte more does not; it counts the GBK bytes sent, not the
      // UTF-8 the database gives (王 is two bytes in GBK and three in UTF-8).
      {"select '' from poem a, poem b, poem c limit 128", true},  // 512 bytes
      {"select '' from poem a, poem b, poem c limit 129", false},
      {"select '王' from poem a, poem b, poem c limit 85", true},  // 510 bytes, 765 in UTF-8
      {"select '王' from poem a, poem b, poem c limit 86", false},
  };
  for (const Case& c : cases) {
    GatewayReply reply = limited.handle(body("2", c.sql));
    EXPECT_EQ(reply.text().empty(), !c.fits) << c.sql;
    if (c.fits) {
      EXPECT_EQ(reply.text(), ask(c.sql)) << c.sql;
      EXPECT_LE(reply.text().size(), 512u);
    } else {
      EXPECT_EQ(reply.outcomeText().rfind("too-large", 0), 0u)
          << c.sql << ": " << reply.outcomeText();
    }
  }
  QueryResult direct = small->select("select content from poem");
  EXPECT_EQ(direct.status, QueryResult::Status::TooLarge);
  EXPECT_TRUE(direct.values.empty());
}

TEST_F(GatewayServiceTest, ValuesStayWithin64KilobytesAndTheStringFunctionsAnswerOnThem) {
  // ten thousand 'a': each replace multiplies by ten.
  const std::string tenThousand =
      "replace(replace(replace('aaaaaaaaaa', 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', "
      "'aaaaaaaaaa')";
  QueryResult fits = database->select("select length(" + tenThousand + " || " + tenThousand + ")");
  ASSERT_EQ(fits.status, QueryResult::Status::Ok);
  EXPECT_EQ(fits.values, std::vector<std::string>{"20000"});
  QueryResult grown =
      database->select("select length(replace(" + tenThousand + ", 'a', 'aaaaaaaaaa'))");
  EXPECT_EQ(grown.status, QueryResult::Status::Refused);
  EXPECT_EQ(grown.reason, "value too long");
  // The worst case of the quadratic built-ins, on 60,000 characters: the bounded forms give the
  // built-ins' answers.
  const std::string from = "from (select " + tenThousand + " as a)";
  struct Case {
    std::string expression, expected;
  };
  const Case cases[] = {
      {"instr(a||a||a||a||a||a||'b', substr(a||a||a, 1, 30000)||'b')", "30001"},
      {"length(replace(a||a||a||a||a||a||'b', substr(a||a||a, 1, 30000)||'b', 'c'))", "30001"},
      {"length(trim(a||a||a||a||a||a||'b', a||a||a||'b'))", "0"},
      {"length(rtrim('xyz' || a||a||a||a, a||a||a||a))", "3"},
  };
  for (const Case& c : cases) {
    QueryResult r = database->select("select " + c.expression + " " + from);
    ASSERT_EQ(r.status, QueryResult::Status::Ok) << c.expression << ": " << r.reason;
    EXPECT_EQ(r.values, std::vector<std::string>{c.expected}) << c.expression;
  }
}

TEST(GatewayDatabase, AConnectionComesBackAfterAnExceptionAndWaitsAreBounded) {
  testing::FixtureDatabase fixture;
  std::string error;
  auto database = PoemDatabase::open(
      fixture.path(), QueryLimits{.queueWait = std::chrono::milliseconds(200)}, 1, &error);
  ASSERT_TRUE(database) << error;
  // The only connection: a sink that throws (as a reply running out of memory does) must not
  // keep it. Were it kept, the next select would find none and answer busy.
  for (int i = 0; i < 3; ++i) {
    EXPECT_THROW(database->select("select zuo from zuo",
                                  [](std::string_view) -> bool { throw std::bad_alloc(); }),
                 std::bad_alloc);
  }
  EXPECT_EQ(database->select("select zuo from zuo where n_id=3").status, QueryResult::Status::Ok);

  // While the connection is busy, another statement waits its bounded time and is refused.
  std::promise<void> holding, release;
  std::thread holder([&] {
    database->select("select zuo from zuo", [&, first = true](std::string_view) mutable {
      if (first) {
        first = false;
        holding.set_value();
        release.get_future().wait();
      }
      return true;
    });
  });
  holding.get_future().wait();
  QueryResult busy = database->select("select zuo from zuo where n_id=3");
  release.set_value();
  holder.join();
  EXPECT_EQ(busy.status, QueryResult::Status::Busy);
  EXPECT_EQ(database->select("select zuo from zuo where n_id=3").status, QueryResult::Status::Ok);
}

TEST(GatewayDatabase, AMalformedStoredValueKeepsTheValuesAfterIt) {
  testing::FixtureDatabase fixture;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(fixture.path().c_str(), &db), SQLITE_OK);
  // A cut UTF-8 character, then 王 (E7 8E 8B) and an empty name.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO zuo(zuo, n_id) VALUES (CAST(x'E3' AS TEXT), 14), "
                         "(CAST(x'E78E8B' AS TEXT), 14), ('', 14)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::string error;
  auto database = PoemDatabase::open(fixture.path(), QueryLimits{}, 1, &error);
  ASSERT_TRUE(database) << error;
  GatewayService service(database.get(), GatewayOptions{});
  EXPECT_EQ(service.handle(body("2", "select zuo from zuo where n_id=14")).text(), "々☆?々☆王々☆");
}

TEST(GatewayDatabase, RefusesAFileThatIsNotAPoemDatabase) {
  std::string error;
  EXPECT_EQ(PoemDatabase::open("/nonexistent/poems.sqlite", QueryLimits{}, 1, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(GatewayTime, AnswersTheLocalTimeInEitherStyle) {
  struct Case {
    std::tm time;
    std::string twentyFour, twelve;
  };
  const Case cases[] = {
      {at(2015, 3, 5, 15, 20, 5), "2015-03-05 15:20:05", "2015-3-5 下午 3:20:05"},
      {at(2015, 3, 5, 9, 5, 30), "2015-03-05 09:05:30", "2015-3-5 上午 9:05:30"},
      {at(2016, 12, 31, 12, 10, 0), "2016-12-31 12:10:00", "2016-12-31 下午 12:10:00"},
      {at(2016, 1, 1, 0, 0, 7), "2016-01-01 00:00:07", "2016-1-1 上午 12:00:07"},
      {at(2016, 1, 1, 23, 59, 59), "2016-01-01 23:59:59", "2016-1-1 下午 11:59:59"},
  };
  for (const Case& c : cases) {
    for (ClockStyle style : {ClockStyle::TwentyFourHour, ClockStyle::TwelveHour}) {
      GatewayService service(nullptr, GatewayOptions{.keyList = {}, .clockStyle = style},
                             [&] { return c.time; });
      const std::string& expected = style == ClockStyle::TwentyFourHour ? c.twentyFour : c.twelve;
      EXPECT_EQ(service.handle(body("3")).text(), expected);
      // A statement field beside the time request changes nothing.
      EXPECT_EQ(service.handle(body("3", "select zuo from zuo")).text(), expected);
    }
  }
  // Without a database a select is refused but the time still answers.
  GatewayService bare(nullptr, GatewayOptions{});
  EXPECT_EQ(bare.handle(body("2", "select zuo from zuo")).text(), "");
  EXPECT_EQ(bare.handle(body("3")).text().size(), 19u);
}

TEST(GatewayTime, DropsOnlyAClockPrefix) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"9:5:30☆々☆select 1", "select 1"},
      {"23:59:59☆々☆select 1", "select 1"},
      {"0:0:7☆々☆", ""},
      {"select 1", "select 1"},
      {"9:5☆々☆select 1", "9:5☆々☆select 1"},
      {"9:5:300☆々☆select 1", "9:5:300☆々☆select 1"},
      {"a:5:30☆々☆select 1", "a:5:30☆々☆select 1"},
      {"select '9:5:30☆々☆'", "select '9:5:30☆々☆'"},
      {"9:5:30☆々☆9:5:30☆々☆x", "9:5:30☆々☆x"},
  };
  for (const Case& c : cases) EXPECT_EQ(dropTimestampPrefix(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qiming::gateway
