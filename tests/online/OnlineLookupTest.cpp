// The online lookups end to end against our own raw server on 127.0.0.1: the request bytes of
// every lookup (path, query and form body) and the outputs cut out of small answer pages; then
// the services that fail: a refused port, a server that never answers, a page of junk.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RawHttpServer.h"
#include "analysis/NameScore.h"
#include "online/OnlineLookup.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

using test::RawHttpServer;
using test::RawRequest;

// A fixture page as GBK ("[A3A0]" is the byte pair A3 A0).
std::string fixturePage(const std::string& name) {
  std::ifstream in(std::string(QIMING_FIXTURES) + "/online/lookups/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_FALSE(ss.str().empty()) << name;
  return replaceText(utf8ToGbk(ss.str()), "[A3A0]", "\xA3\xA0");
}

std::string shown(const LookupFields& fields) {
  std::string s;
  for (const auto& f : fields.fields()) s += f.control + "=" + f.text + "|";
  return gbkToUtf8(s);
}

struct ExchangeCase {
  LookupKind kind;
  LookupFields inputs;
  std::string requestLine;  // what the server sees
  std::string body;
  std::string page;      // fixture answered
  LookupFields outputs;  // in the lookup's output order
};

const std::string kBloodQuery =
    "canvas_pos=search&keyword=%E8%A1%80%E5%9E%8B%E9%85%8D%E5%AF%B9&app_qid=5a3f1c2e9b7d4068"
    "&app_sid=1179&app_cid=0&bd_user=1046728395&bd_sig=3f9c1e7a5b2d4c6e8f0a1b3c5d7e9f21";

std::vector<ExchangeCase> exchangeCases() {
  const std::string ownScore = scoreName("王浩然", ThreeTalentLuck());
  return {
      // A code of exactly five bytes is accepted.
      {LookupKind::Fingerprint,
       {{"编辑框指纹代码", "xxoox"}},
       "POST /yuce/zwsm.asp HTTP/1.1",
       "act=ok&zwdm=xxoox&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3",
       "fingerprint.html",
       {{"标签指纹代码", "xxoox"},
        {"标签指纹代码为", "您的指纹代码为：\r\n"},
        {"标签性格解析", "你心思细腻，做事有条理，待人真诚。"}}},
      // Four bytes: the request still goes out, then the code is refused.
      {LookupKind::Fingerprint,
       {{"编辑框指纹代码", "xxoo"}},
       "POST /yuce/zwsm.asp HTTP/1.1",
       "act=ok&zwdm=xxoo&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3",
       "fingerprint.html",
       {{"标签指纹代码", "指纹代码出错，请输入5个x或o的字母"},
        {"标签指纹代码为", ""},
        {"标签性格解析", ""}}},
      // Spaces are taken out of the number.
      {LookupKind::NumberLuck,
       {{"编辑框分析号码", " 138 0013 8000 "}, {"单选框QQ号", "1"}},
       "POST /yuce/hmjx.asp HTTP/1.1",
       "act=ok&word=13800138000&k=QQ%BA%C5%C2%EB&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6",
       "number.html",
       {{"编辑框分析号码结果", "您分析的号码：13800138000"},
        {"编辑框分析号码结果1", "号码吉凶分析：吉 数理为三十一，智勇得志。"},
        {"编辑框分析号码结果2", "主人个性分析：性格温和，善于交际。"}}},
      {LookupKind::NumberLuck,
       {{"编辑框分析号码", "13800138000"}, {"单选框手机号", "1"}},
       "POST /yuce/hmjx.asp HTTP/1.1",
       "act=ok&word=13800138000&k=%CA%D6%BB%FA%BA%C5%C2%EB&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6",
       "number.html",
       {{"编辑框分析号码结果", "您分析的号码：13800138000"},
        {"编辑框分析号码结果1", "号码吉凶分析：吉 数理为三十一，智勇得志。"},
        {"编辑框分析号码结果2", "主人个性分析：性格温和，善于交际。"}}},
      // 其它号码: an empty kind and a second "&Submit1" without a value before the real one.
      {LookupKind::NumberLuck,
       {{"编辑框分析号码", "12345"}, {"单选框其它号码", "1"}},
       "POST /yuce/hmjx.asp HTTP/1.1",
       "act=ok&word=12345&k=&Submit1&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6",
       "acrostic.html",
       {{"编辑框分析号码结果", "您分析的号码："},
        {"编辑框分析号码结果1", "号码吉凶分析："},
        {"编辑框分析号码结果2", "主人个性分析："}}},
      // No kind checked: "&k=" straight before the button's field.
      {LookupKind::NumberLuck,
       {{"编辑框分析号码", "12345"}},
       "POST /yuce/hmjx.asp HTTP/1.1",
       "act=ok&word=12345&k=&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6",
       "number.html",
       {{"编辑框分析号码结果", "您分析的号码：13800138000"},
        {"编辑框分析号码结果1", "号码吉凶分析：吉 数理为三十一，智勇得志。"},
        {"编辑框分析号码结果2", "主人个性分析：性格温和，善于交际。"}}},
      // The mother's name encoded, age and month raw.
      {LookupKind::BirthSex,
       {{"编辑框生男生女名字", "王芳"}, {"组合框生男生女岁数", "28"}, {"组合框生男生女月", "3"}},
       "POST /yuce/snsn.asp HTTP/1.1",
       "act=ok&cs=1&mqname=%CD%F5%B7%BC&nn=28&yue=3&sub=%BF%AA%CA%BC%CD%C6%CB%E3",
       "birth-sex.html",
       {{"编辑框生男生女查询结果", "王芳女士，28岁，3月怀孕： \r\n生男孩 \r\n仅供娱乐。"}}},
      // The animals decoded: their GBK bytes as they are.
      {LookupKind::Zodiac,
       {{"组合框生肖", "鼠"}, {"组合框生肖1", "牛"}},
       "POST /shengxiaopeidui.asp HTTP/1.1",
       "chk=shengxiaopeidui&p5=\xCA\xF3&p6=\xC5\xA3&Submit=%BF%EC%CB%D9%C5%E4%B6%D4",
       "zodiac.html",
       {{"编辑框生肖查看",
         "属鼠  与  属牛\r\n\r\n六合：天作之合。\r\n\r\n性格：鼠机敏\r\n牛踏实。\r\n"}}},
      {LookupKind::Constellation,
       {{"组合框星座", "白羊座"}, {"组合框星座1", "狮子座"}},
       "POST /starpd/index.asp HTTP/1.1",
       "chk=xingzuopeidui&p1=%B0%D7%D1%F2%D7%F9&p2=%CA%A8%D7%D3%D7%F9&imgbtngo.x=51&imgbtngo.y=18",
       "constellation.html",
       {{"标签星座配对结果", "星座配对结果：白羊座与狮子座，九十分"},
        {"标签星座配对结果1", "火象相逢，热情相投。\r\n彼此欣赏。"},
        {"编辑框星座配对结果", "恋爱建议：多些耐心。\r\n一起旅行。"}}},
      {LookupKind::BloodType,
       {{"组合框血型", "A"}, {"组合框血型1", "B"}},
       "POST /xuexing/index.asp?" + kBloodQuery + " HTTP/1.1",
       "chk=xuexingpeidui&p3=A&p4=B&imageField.x=39&imageField.y=12",
       "blood.html",
       {{"编辑框血型配对",
         "配对血型：A型 与 B型\r\n\r\n配对指数：七十\r\n\r\n两人性格互补。\r\n多些沟通。"}}},
      // Every occurrence of the service's score becomes the program's own.
      {LookupKind::NameTest,
       {{"编辑框_姓1", "王"}, {"编辑框生辰八字名字", "浩然"}},
       "POST /name2.php HTTP/1.1",
       "xing=%CD%F5&ming=%BA%C6%C8%BB&Input=%BF%AA%CA%BC%B2%E2%CA%D4",
       "name-test.html",
       {{"编辑框生辰八字", "王浩然\r\n天格：13\r\n总评数理得分：" + ownScore + "分 \r\n数理得分" +
                               ownScore + "分，仅供参考。"}}},
      {LookupKind::Acrostic,
       {{"编辑框_输入汉字", "春风"}, {"组合框五言绝句", "五言绝句"}, {"组合框隐藏方式", "藏头"}},
       "POST /baiduapp/cts.php HTTP/1.1",
       "yingcz=%B4%BA%B7%E7&cipaiid=5&poemC_type=cangtou",
       "acrostic.html",
       {{"编辑框_诗词", "春眠不觉晓（孟浩然《春晓》）\r\n风急天高猿啸哀（杜甫《登高》）\r\n"},
        {"标签藏头诗提示", "已完成"}}},
      {LookupKind::Acrostic,
       {{"编辑框_输入汉字", "A"}, {"组合框五言绝句", "七言律诗"}, {"组合框隐藏方式", "藏中"}},
       "POST /baiduapp/cts.php HTTP/1.1",
       "yingcz=%41&cipaiid=7&poemC_type=cangzhong",
       "acrostic-unmarked.html",
       {{"编辑框_诗词", ""}, {"标签藏头诗提示", "已完成"}}},
      {LookupKind::Acrostic,
       {{"编辑框_输入汉字", "月"}, {"组合框隐藏方式", "藏尾"}},
       "POST /baiduapp/cts.php HTTP/1.1",
       "yingcz=%D4%C2&cipaiid=7&poemC_type=cangwei",
       "acrostic-unmarked.html",
       {{"编辑框_诗词", ""}, {"标签藏头诗提示", "已完成"}}},
      {LookupKind::Acrostic,
       {{"编辑框_输入汉字", "月"}, {"组合框五言绝句", "五言绝句"}},
       "POST /baiduapp/cts.php HTTP/1.1",
       "yingcz=%D4%C2&cipaiid=5&poemC_type=",
       "acrostic-unmarked.html",
       {{"编辑框_诗词", ""}, {"标签藏头诗提示", "已完成"}}},
  };
}

TEST(OnlineLookupTest, EachLookupSendsItsFormAndCutsItsPage) {
  std::string page;
  RawHttpServer server([&](const RawRequest&) { return RawHttpServer::response(page); });
  LookupContext context;
  context.hosts = serviceHostsAt(server.url("/"));
  WebClient client;
  size_t sent = 0;
  for (const ExchangeCase& c : exchangeCases()) {
    const OnlineLookup& lookup = onlineLookup(c.kind);
    SCOPED_TRACE(std::string(lookup.commandName) + " " + shown(c.inputs));
    page = fixturePage(c.page);
    LookupFields outputs = runLookup(lookup, c.inputs, context, client);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), ++sent);
    EXPECT_EQ(requests.back().requestLine, c.requestLine);
    EXPECT_EQ(requests.back().body, c.body) << gbkToUtf8(requests.back().body);
    EXPECT_EQ(requests.back().header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(shown(outputs), shown(c.outputs));
    // Every output the lookup names, and nothing else.
    ASSERT_EQ(outputs.fields().size(), lookup.outputs.size());
    for (size_t i = 0; i < lookup.outputs.size(); ++i)
      EXPECT_EQ(outputs.fields()[i].control, lookup.outputs[i]);
  }
}

TEST(OnlineLookupTest, HostsAreTakenPerService) {
  RawHttpServer divination([](const RawRequest&) { return RawHttpServer::response("a"); });
  RawHttpServer app([](const RawRequest&) { return RawHttpServer::response("b"); });
  LookupContext context;
  context.hosts = serviceHostsAt("http://127.0.0.1:" + std::to_string(test::unusedPort()));
  context.hosts.divination = divination.url("/");
  context.hosts.appService = app.url("");
  context.hosts.appQid = "abc&x=1";
  WebClient client;
  runLookup(onlineLookup(LookupKind::BirthSex), {}, context, client);
  runLookup(onlineLookup(LookupKind::BloodType), {}, context, client);
  ASSERT_EQ(divination.requests().size(), 1u);
  ASSERT_EQ(app.requests().size(), 1u);
  // A deployment value that holds a separator cannot add a parameter of its own.
  EXPECT_NE(app.requests()[0].requestLine.find("&app_qid=abc%26x%3D1&app_sid=1179"),
            std::string::npos)
      << app.requests()[0].requestLine;
}

// What every lookup shows when its page has none of the markers.
std::vector<std::pair<LookupKind, LookupFields>> fixedTexts() {
  return {
      {LookupKind::Fingerprint,
       {{"标签指纹代码", "xxoox"},
        {"标签指纹代码为", "您的指纹代码为：\r\n"},
        {"标签性格解析", ""}}},
      {LookupKind::NumberLuck,
       {{"编辑框分析号码结果", "您分析的号码："},
        {"编辑框分析号码结果1", "号码吉凶分析："},
        {"编辑框分析号码结果2", "主人个性分析："}}},
      {LookupKind::BirthSex, {{"编辑框生男生女查询结果", ""}}},
      {LookupKind::Zodiac, {{"编辑框生肖查看", "\r\n"}}},
      {LookupKind::Constellation,
       {{"标签星座配对结果", "星座配对结果："},
        {"标签星座配对结果1", ""},
        {"编辑框星座配对结果", ""}}},
      {LookupKind::BloodType, {{"编辑框血型配对", "配对血型：\r\n\r\n\r\n\r\n"}}},
      {LookupKind::NameTest, {{"编辑框生辰八字", ""}}},
      {LookupKind::Acrostic, {{"编辑框_诗词", ""}, {"标签藏头诗提示", "已完成"}}},
  };
}

const LookupFields kSomeInputs = {
    {"编辑框指纹代码", "xxoox"}, {"编辑框分析号码", "1"},      {"编辑框生男生女名字", "李"},
    {"组合框生肖", "鼠"},        {"组合框生肖1", "牛"},        {"组合框星座", "白羊座"},
    {"组合框星座1", "双鱼座"},   {"组合框血型", "O"},          {"组合框血型1", "AB"},
    {"编辑框_姓1", "李"},        {"编辑框生辰八字名字", "明"}, {"编辑框_输入汉字", "春"}};

// Bytes that are no page at all: stray lead bytes, NULs, markup fragments, a start marker
// without its end.
std::string junkPage() {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
  junk += "<li><font style=\"color:red\">\xB4";
  junk += std::string("\0\xFF\x81", 3) + "性格解析：<font color=ff1100>" + "\xA3";
  return junk;
}

TEST(OnlineLookupTest, FailingServicesLeaveOnlyTheFixedTexts) {
  RawHttpServer junk([](const RawRequest&) { return RawHttpServer::response(junkPage()); });
  RawHttpServer error([](const RawRequest&) {
    return RawHttpServer::response("<h1>Not Found</h1>", "404 Not Found");
  });
  const std::vector<std::pair<std::string, std::string>> services = {
      {"refused port", "http://127.0.0.1:" + std::to_string(test::unusedPort())},
      {"junk page", junk.url("/")},
      {"404 page", error.url("/")},
  };
  WebClient client;
  for (const auto& [what, base] : services) {
    LookupContext context;
    context.hosts = serviceHostsAt(base);
    for (const auto& [kind, expected] : fixedTexts()) {
      SCOPED_TRACE(what + " " + std::string(onlineLookup(kind).commandName));
      EXPECT_EQ(shown(runLookup(onlineLookup(kind), kSomeInputs, context, client)),
                shown(expected));
    }
  }
  EXPECT_EQ(junk.requests().size(), fixedTexts().size());
}

TEST(OnlineLookupTest, AServerThatNeverAnswersEndsInTheFixedTexts) {
  RawHttpServer silent([](const RawRequest&) { return std::string(); });
  LookupContext context;
  context.hosts = serviceHostsAt(silent.url("/"));
  context.timeoutSeconds = 1;
  WebClient client;
  // Through the network for one lookup; the timeout message for all of them.
  EXPECT_EQ(shown(runLookup(onlineLookup(LookupKind::Acrostic), kSomeInputs, context, client)),
            shown({{"编辑框_诗词", ""}, {"标签藏头诗提示", "已完成"}}));
  for (const auto& [kind, expected] : fixedTexts()) {
    const OnlineLookup& lookup = onlineLookup(kind);
    EXPECT_EQ(shown(lookup.read(kRequestTimeoutMessage, kSomeInputs, context)), shown(expected))
        << lookup.commandName;
  }
}

TEST(OnlineLookupTest, TheNameTestScoresWithTheLuckItIsGiven) {
  // The program's own score follows the three-talent luck of the reference database.
  ThreeTalentLuck harsh;
  for (Element h : kFiveElements)
    for (Element p : kFiveElements)
      for (Element e : kFiveElements) harsh.setLuck(h, p, e, "凶");
  LookupContext context;
  context.luck = harsh;
  const std::string page = fixturePage("name-test.html");
  LookupFields in = {{"编辑框_姓1", "王"}, {"编辑框生辰八字名字", "浩然"}};
  std::string text =
      onlineLookup(LookupKind::NameTest).read(page, in, context).text("编辑框生辰八字");
  const std::string harshScore = scoreName("王浩然", harsh);
  ASSERT_NE(harshScore, scoreName("王浩然", ThreeTalentLuck()));
  EXPECT_TRUE(containsText(text, "总评数理得分：" + harshScore + "分 ")) << gbkToUtf8(text);
  EXPECT_FALSE(containsText(text, "85")) << gbkToUtf8(text);
}

TEST(OnlineLookupTest, EveryLookupIsListedOnceWithItsCommandName) {
  EXPECT_EQ(onlineLookups().size(), 8u);
  for (const char* name : {"fingerprint", "number", "birth-sex", "zodiac", "constellation", "blood",
                           "name-test", "acrostic"}) {
    const OnlineLookup* lookup = findOnlineLookup(name);
    ASSERT_NE(lookup, nullptr) << name;
    EXPECT_EQ(&onlineLookup(lookup->kind), lookup);
  }
  EXPECT_EQ(findOnlineLookup("horoscope"), nullptr);
}

}  // namespace
}  // namespace qiming
