// qiming-cli lookup: the online lookups end to end against our own raw server on 127.0.0.1, and
// the inputs the command refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CliRun.h"
#include "RawHttpServer.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

using test::RawHttpServer;
using test::RawRequest;
using testing::runCli;

std::string u8(const std::string& gbk) { return gbkToUtf8(gbk); }

// The fixture page a service path answers with, as GBK.
std::string pageFor(const std::string& requestLine) {
  const std::pair<const char*, const char*> pages[] = {
      {"/yuce/zwsm.asp", "fingerprint.html"}, {"/shengxiaopeidui.asp", "zodiac.html"},
      {"/baiduapp/cts.php", "acrostic.html"}, {"/xuexing/index.asp", "blood.html"},
      {"/yuce/hmjx.asp", "number.html"},
  };
  for (const auto& [path, file] : pages) {
    if (requestLine.find(std::string(" ") + path) == std::string::npos) continue;
    std::ifstream in(std::string(QIMING_FIXTURES) + "/online/lookups/" + file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return utf8ToGbk(ss.str());
  }
  return "<html>nothing here</html>";
}

TEST(LookupCommand, PrintsEachOutputControlOnALine) {
  RawHttpServer server(
      [](const RawRequest& r) { return RawHttpServer::response(pageFor(r.requestLine)); });
  // A lost exchange fails its case well inside the server's lifetime instead of waiting a minute.
  const std::string url = " --timeout 15 --url " + server.url("/");
  struct Case {
    std::string args, out, body;
  };
  const Case cases[] = {
      {"zodiac 鼠 牛",
       "编辑框生肖查看: 属鼠  与  属牛\\n\\n六合：天作之合。\\n\\n性格：鼠机敏\\n牛踏实。\\n\n",
       "chk=shengxiaopeidui&p5=\xCA\xF3&p6=\xC5\xA3&Submit=%BF%EC%CB%D9%C5%E4%B6%D4"},
      {"fingerprint xxoo",
       "标签指纹代码: 指纹代码出错，请输入5个x或o的字母\n标签指纹代码为: \n标签性格解析: \n",
       "act=ok&zwdm=xxoo&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3"},
      {"number '1380 0138 000' other",
       "编辑框分析号码结果: 您分析的号码：13800138000\n"
       "编辑框分析号码结果1: 号码吉凶分析：吉 数理为三十一，智勇得志。\n"
       "编辑框分析号码结果2: 主人个性分析：性格温和，善于交际。\n",
       "act=ok&word=13800138000&k=&Submit1&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"},
      {"acrostic 春风 5 藏头",
       "编辑框_诗词: 春眠不觉晓（孟浩然《春晓》）\\n风急天高猿啸哀（杜甫《登高》）\\n\n"
       "标签藏头诗提示: 已完成\n",
       "yingcz=%B4%BA%B7%E7&cipaiid=5&poemC_type=cangtou"},
      {"acrostic 月 7 藏尾",
       "编辑框_诗词: 春眠不觉晓（孟浩然《春晓》）\\n风急天高猿啸哀（杜甫《登高》）\\n\n"
       "标签藏头诗提示: 已完成\n",
       "yingcz=%D4%C2&cipaiid=7&poemC_type=cangwei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(u8(c.args));
    auto r = runCli("lookup " + u8(c.args) + url);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, u8(c.out));
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().body, c.body);
  }
}

TEST(LookupCommand, AServiceThatDoesNotAnswerShowsTheFixedTextsAndExitsWithOne) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(test::unusedPort());
  auto r = runCli("lookup blood A O --url " + refused);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, u8("编辑框血型配对: 配对血型：\\n\\n\\n\\n\n"));
  EXPECT_NE(r.err, "");

  RawHttpServer silent([](const RawRequest&) { return std::string(); });
  r = runCli(u8("lookup constellation 白羊座 双鱼座 --timeout 1 --url ") + silent.url("/"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out,
            u8("标签星座配对结果: 星座配对结果：\n标签星座配对结果1: \n编辑框星座配对结果: \n"));
}

TEST(LookupCommand, RefusesInputsThePagesCannotHold) {
  // Nothing is sent for any of these: the port refuses, and the command must not get that far.
  const std::string url = " --url http://127.0.0.1:" + std::to_string(test::unusedPort());
  const char* refused[] = {
      "",
      "horoscope x",
      "zodiac 鼠",
      "zodiac 鼠 龙猫",
      "constellation 白羊 狮子座",
      "blood AB C",
      "blood ab o",
      "fingerprint",
      "number 123",
      "number 123 fax",
      "birth-sex 王芳 17 3",
      "birth-sex 王芳 28 13",
      "birth-sex 王芳 28 03",
      "name-test 王",
      "acrostic 春风 6 藏头",
      "acrostic 春风 5 藏左",
      "acrostic 春风 5",
      "zodiac 鼠 牛 --timeout 0",
  };
  for (const char* args : refused) {
    SCOPED_TRACE(u8(args));
    auto r = runCli("lookup " + u8(args) + url);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
  EXPECT_EQ(runCli("lookup zodiac 鼠 牛 --url").exitCode, 2);
}

}  // namespace
}  // namespace qiming
