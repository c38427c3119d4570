// The lookup services' pages as the program reads them: each module's serve() on a table of
// forms, then the program's own cuts (textBetween, extractAllBetween and the replacements of its
// recipes) must find the answer.
#include <gtest/gtest.h>

#include "online/TextExtraction.h"
#include "services/BloodTypeService.h"
#include "services/ConstellationService.h"
#include "services/FingerprintService.h"
#include "services/LookupData.h"
#include "services/NumberLuckService.h"
#include "services/ServiceForm.h"
#include "services/ZodiacPairingService.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

// A few answers of each table; the real tables are checked whole in LookupDataTest.
LookupTables sampleTables() {
  // Only a few entries per table are filled, so pairs missing here, such as a reversed order, must
  // come back as "not found" answers.
  LookupTables t;
  t.fingerprint["xxxxx"] = "五指皆斗，意志坚定。";
  t.fingerprint["oxoxo"] = "斗箕相间，能屈能伸。";
  t.zodiac["鼠 牛"] = {"六合", "属鼠的人与属牛的人：子丑六合&nbsp;上等婚配",
                       {"【性格互补】一快一慢。", "【相处之道】多看行动。"}};
  t.constellation["白羊座 狮子座"] = {95, "同为火象，三分相", "热情相投。", "两团火相遇。"};
  t.blood["A AB"] = {72, "A型与AB型：理性相近", "彼此尊重。"};
  // Fills an owner text for every luck class with every element, keyed "class element", so each
  // number's owner lookup succeeds.
  for (const auto& luck : luckClassNames())
    for (const auto& element : numberElementNames())
      t.numberOwner[luck + " " + element] = "属" + element + "而" + luck + "的主人。";
  return t;
}

const NumerologyTexts& numerology() {
  // Loaded once on first use and shared by every test. A failed load throws, which fails the test
  // that asked.
  static const NumerologyTexts loaded = [] {
    std::string error;
    auto t = NumerologyTexts::load(QIMING_DATA_DLL, &error);
    if (!t) throw std::runtime_error(error);
    return *t;
  }();
  return loaded;
}

// SiteRequest fields are ordered method, path, query, body; the query defaults to empty.
SiteRequest post(std::string_view path, std::string_view body, std::string_view query = {}) {
  return {"POST", path, query, body};
}

// The number-luck recipe: cut, drop the listed markup, put the label in front.
struct NumberAnswer {
  std::string number, luck, owner;
};
NumberAnswer readNumberPage(const std::string& page) {
  // The number line only loses the red span. The luck and owner texts also lose the blue bold
  // wrapper.
  auto clean = [](std::string t, bool more) {
    t = replacePairs(t, {{"<span class=\"red\">", ""}, {"</span></td>", ""}, {"</span>", ""}});
    if (more) t = replacePairs(t, {{"<font color=blue><strong>", ""}, {"</strong></font>", ""}});
    return t;
  };
  return {clean(textBetween(page, "您分析的号码：", "</td>"), false),
          clean(textBetween(page, ">号码吉凶分析：", "</span>"), true),
          clean(textBetween(page, ">主人个性分析：", "</td>"), true)};
}

TEST(ServiceFormTest, ReadsLenientlyAndBoundsSize) {
  // "A=2" does not replace "a=1", and "submit1" finds the bare "Submit1", so matching ignores
  // letter case and the first occurrence wins. The empty "&&" segment is skipped.
  auto form = ServiceForm::read("a=1&Submit1&Submit1=%C1%A2&b=%zz+x&&A=2");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->text("a"), "1");       // the first of a repeated name
  EXPECT_EQ(form->text("submit1"), "");  // a name without "=" has the empty value
  EXPECT_EQ(form->text("b"), "%zz x");   // a stray "%" stays, "+" is a space
  EXPECT_FALSE(form->value("c"));

  std::string many;
  // Builds one field more than kMaxServiceFields, and the whole form is refused.
  for (int i = 0; i <= static_cast<int>(kMaxServiceFields); ++i) many += "f" + std::to_string(i) + "=1&";
  EXPECT_FALSE(ServiceForm::read(many));
  // The value limit is inclusive: exactly kMaxFieldBytes passes, one byte more fails.
  EXPECT_FALSE(ServiceForm::read("a=" + std::string(kMaxFieldBytes + 1, 'x')));
  EXPECT_TRUE(ServiceForm::read("a=" + std::string(kMaxFieldBytes, 'x')));
  // Encoded bytes count once decoded.
  std::string encoded;
  // Each "%41" is three bytes on the wire but one decoded byte, so this form is within the limit.
  for (size_t i = 0; i < kMaxFieldBytes; ++i) encoded += "%41";
  EXPECT_TRUE(ServiceForm::read("a=" + encoded));
}

TEST(ServiceFormTest, PageTextKeepsWholeCharactersAndEscapesMarkup) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"王<b>&\"x\"", "王&lt;b&gt;&amp;&quot;x&quot;"},
      {"a\x81", "a"},                 // a lead byte at the end
      {"\x81<font>", "&lt;font&gt;"},  // a lead byte before markup
      {"\x01\x7F\ttab", "tab"},       // control bytes
  };
  // Escapes &, <, > and quotes, drops a lead byte that has no valid trail byte after it, and drops
  // control bytes, tab included.
  for (const auto& c : cases) EXPECT_EQ(pageText(c.in), c.out) << c.in;
}

TEST(LookupDataTest, ParsesBlocksAndRefusesStrayLines) {
  std::string error;
  // A "##" line opens a block titled by the rest of the line. A line splits at its first
  // full-width colon, so later colons stay in the value. CRLF endings and blank lines are
  // accepted, and a key may repeat.
  auto blocks = parseLookupBlocks("## a b\r\n键：值：含冒号\n\n## c\n条目：一\n条目：二\n", &error);
  ASSERT_TRUE(blocks) << error;
  ASSERT_EQ(blocks->size(), 2u);
  EXPECT_EQ((*blocks)[0].title, "a b");
  EXPECT_EQ((*blocks)[0].value("键"), "值：含冒号");
  EXPECT_EQ((*blocks)[1].values("条目").size(), 2u);
  // A line with no colon is refused, and the error names its line number.
  EXPECT_FALSE(parseLookupBlocks("## a\n没有冒号\n", &error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
  // A key line before any "##" heading is refused.
  EXPECT_FALSE(parseLookupBlocks("键：值\n## a\n", &error));
}

// Whole tables made up here: every fingerprint code, and then one missing, one repeated,
// one unexpected, one without its line.
TEST(LookupDataTest, ATableMustBeWhole) {
  // Writes the first `count` codes as blocks, each with its 解析 line, then appends `extra`.
  auto fingerprints = [](int count, const std::string& extra) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "## " + fingerprintCodes()[i] + "\n解析：读法。\n\n";
    return text + extra;
  };
  const struct {
    std::string text;
    std::string problem;  // empty: the fingerprint table loads and the next file is named
  } cases[] = {
      {fingerprints(32, ""), ""},
      {fingerprints(31, ""), "31 of 32 blocks; \"ooooo\" is missing"},
      {fingerprints(32, "## xxxxx\n解析：又一次。\n"), "appears twice"},
      {fingerprints(32, "## xxxxxx\n解析：多余。\n"), "unexpected block"},
      {fingerprints(31, "## ooooo\n说明：没有解析。\n"), "no 解析 line"},
      {"", "missing or empty"},
  };
  // Only the fingerprint file is supplied. A whole fingerprint table therefore fails on the next
  // file, zodiac-pairs.txt, while a broken one fails on its own file with the problem named.
  for (const auto& c : cases) {
    std::string error;
    LookupSources sources{{"fingerprint.txt", c.text}};
    EXPECT_FALSE(loadLookupTables(sources, &error));
    if (c.problem.empty()) {
      EXPECT_EQ(error, "data/lookups/zodiac-pairs.txt: missing or empty");
    } else {
      EXPECT_NE(error.find("fingerprint.txt: "), std::string::npos) << error;
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
  }
}

TEST(LookupDataTest, TheCompiledInTablesAreWhole) {
  std::string error;
  auto tables = loadLookupTables(builtInLookupSources(), &error);
  ASSERT_TRUE(tables) << error;
  // Five fingers, each x or o, give 2^5 = 32 codes. Zodiac and constellation pairs are ordered, 12
  // × 12 = 144, and blood pairs are 4 × 4 = 16. Owners are the five luck classes times the five
  // elements, 25.
  EXPECT_EQ(tables->fingerprint.size(), 32u);
  EXPECT_EQ(tables->zodiac.size(), 144u);
  EXPECT_EQ(tables->constellation.size(), 144u);
  EXPECT_EQ(tables->blood.size(), 16u);
  EXPECT_EQ(tables->numberOwner.size(), 25u);
  // The relations follow the traditional tables: 子丑 六合, 子午 六冲, 寅巳 六害 and 相刑.
  EXPECT_EQ(tables->zodiac.at("鼠 牛").relation, "六合");
  EXPECT_EQ(tables->zodiac.at("马 鼠").relation, "六冲");
  EXPECT_EQ(tables->zodiac.at("虎 蛇").relation, "六害、相刑");
}

TEST(FingerprintServiceTest, AnswersEveryFormWithTheMarkersTheProgramCutsBy) {
  const LookupTables tables = sampleTables();
  const FingerprintService service(tables);
  const struct {
    SiteRequest request;
    std::string reading;  // empty: the page must say the code is invalid
  } cases[] = {
      {post("/yuce/zwsm.asp", "act=ok&zwdm=xxxxx&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3"),
       "五指皆斗，意志坚定。"},
      {post("/yuce/zwsm.asp", "act=ok&zwdm=OXOXO&Submit1=%C1%A2"), "斗箕相间，能屈能伸。"},
      {{"GET", "/yuce/zwsm.asp", "zwdm=oxoxo", ""}, "斗箕相间，能屈能伸。"},
      {post("/yuce/zwsm.asp", "act=ok&zwdm=xxxx&Submit1=x"), ""},
      {post("/yuce/zwsm.asp", "act=ok&zwdm=xxxxxx"), ""},
      {post("/yuce/zwsm.asp", "act=ok"), ""},
      {post("/yuce/zwsm.asp", "zwdm=%FF%3Cscript%3E%81"), ""},
  };
  for (const auto& c : cases) {
    auto page = service.serve(c.request);
    ASSERT_TRUE(page) << c.request.body;
    EXPECT_EQ(page->status, 200);
    const std::string cut = textBetween(page->body, "性格解析：<font color=ff1100>", "</font>");
    if (c.reading.empty()) {
      EXPECT_TRUE(containsText(cut, "无效")) << cut;
      EXPECT_EQ(page->outcome, "invalid code");
    } else {
      EXPECT_EQ(cut, c.reading);
      EXPECT_EQ(page->outcome, "ok");
    }
    // Hostile input must never come back as live markup.
    EXPECT_FALSE(containsText(page->body, "<script>"));
  }
  // Another service's path gets no page from this module.
  EXPECT_FALSE(service.serve(post("/yuce/hmjx.asp", "zwdm=xxxxx")));
  std::string tooMany;
  for (int i = 0; i < 20; ++i) tooMany += "a" + std::to_string(i) + "=1&";
  // Twenty fields exceed the form limit, so the answer is a 400, not a page.
  EXPECT_EQ(service.serve(post("/yuce/zwsm.asp", tooMany))->status, 400);
}

TEST(NumberLuckServiceTest, ValueIsTheLastFourDigitsModulo80) {
  const struct {
    std::string digits;
    int value;
  } cases[] = {{"7", 7}, {"80", 80}, {"160", 80}, {"0", 80}, {"1234", 34},
               {"123456789", 69}, {"13800000000", 80}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(numberLuckValue(c.digits), c.value) << c.digits;
}

TEST(NumberLuckServiceTest, TheThreeAnswersAsTheProgramShowsThem) {
  const LookupTables tables = sampleTables();
  const NumberLuckService service(tables, numerology());
  const std::string submit = "&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6";
  const struct {
    std::string body;
    std::string number;  // what the first answer shows
    int value;           // 0: refused
    std::string element;  // of the last digit
  } cases[] = {
      // Mobile: 5678 % 80 = 78, last digit 8 is 金.
      {"act=ok&word=13812345678&k=%CA%D6%BB%FA%BA%C5%C2%EB" + submit, "13812345678（手机号码）", 78,
       "金"},
      // QQ: 0000 counts 80; last digit 0 is 水.
      {"act=ok&word=10000&k=QQ%BA%C5%C2%EB" + submit, "10000（QQ号码）", 80, "水"},
      // Other: the kind field is empty and Submit1 comes twice; 2345 % 80 = 25.
      {"act=ok&word=12345&k=&Submit1" + submit, "12345（其它号码）", 25, "土"},
      // No kind at all reads as other; full-width digits and spaces are the number's.
      {"act=ok&word=%A3%B1%A3%B2+34&k=" + submit, "1234（其它号码）", 34, "火"},
      // 45 stands outside the five classes in our table; its owner reads as 大吉.
      {"act=ok&word=88045&k=QQ%BA%C5%C2%EB" + submit, "88045（QQ号码）", 45, "土"},
      {"act=ok&word=12345&k=%CA%D6%BB%FA%BA%C5%C2%EB" + submit, "12345（手机号码）", 0, ""},
      {"act=ok&word=01234&k=QQ%BA%C5%C2%EB" + submit, "01234（QQ号码）", 0, ""},
      {"act=ok&word=12a45&k=" + submit, "12a45（其它号码）", 0, ""},
      {"act=ok" + submit, "（其它号码）", 0, ""},
  };
  for (const auto& c : cases) {
    // Mobile numbers must have 11 digits and QQ numbers must not start with 0. Any non-digit
    // refuses the number, but the page still echoes it with its kind.
    auto page = service.serve(post("/yuce/hmjx.asp", c.body));
    ASSERT_TRUE(page);
    NumberAnswer a = readNumberPage(page->body);
    EXPECT_EQ(a.number, c.number) << c.body;
    if (c.value == 0) {
      EXPECT_EQ(page->outcome, "invalid number");
      EXPECT_TRUE(containsText(a.luck, "号码有误")) << a.luck;
      continue;
    }
    EXPECT_EQ(page->outcome, "ok");
    // numbers is indexed by the value itself, 1–80.
    const NumberTexts& n = numerology().numbers[c.value];
    // The luck class is the text before the first space of the number's luck line. The answer
    // shows it, then a full-width space, then the verse.
    const std::string luck = n.luck.substr(0, n.luck.find(' '));
    // Value 45 shows its whole luck line because it is outside the five classes, and its owner is
    // looked up under 大吉.
    const bool classed = c.value != 45;
    EXPECT_TRUE(a.luck.starts_with((classed ? luck : n.luck) + "　")) << a.luck;
    EXPECT_TRUE(containsText(a.luck, n.verse)) << a.luck;
    EXPECT_EQ(a.owner, tables.numberOwner.at((classed ? luck : "大吉") + " " + c.element));
  }
}

TEST(ZodiacPairingServiceTest, HeadingAndEntriesAsTheProgramCutsThem) {
  const LookupTables tables = sampleTables();
  const ZodiacPairingService service(tables);
  const std::string submit = "&Submit=%BF%EC%CB%D9%C5%E4%B6%D4";
  const struct {
    std::string body;
    bool found;
  } cases[] = {
      {"chk=shengxiaopeidui&p5=鼠&p6=牛" + submit, true},
      {"chk=shengxiaopeidui&p5=%CA%F3&p6=%C5%A3" + submit, true},  // the same, encoded
      {"chk=shengxiaopeidui&p5=属鼠&p6=牛" + submit, true},
      {"chk=shengxiaopeidui&p5=牛&p6=鼠" + submit, false},  // not in the sample
      {"chk=shengxiaopeidui&p5=猫&p6=牛" + submit, false},
      {"chk=shengxiaopeidui" + submit, false},
      {"p5=%FF%FE&p6=%81", false},
  };
  for (const auto& c : cases) {
    auto page = service.serve(post("/shengxiaopeidui.asp", c.body));
    ASSERT_TRUE(page);
    // The page's &nbsp; becomes two spaces, as the program shows it.
    std::string heading = replaceText(
        textBetween(page->body, "><font color=#FF0000>", "</font></td>"), "&nbsp;", "  ");
    std::vector<std::string> entries;
    // Each entry is wrapped in <br> on both sides. The first entry is the relation line, followed
    // by the table's entries in order.
    extractAllBetween(page->body, "td valign=\"middle\">", "</td>", entries, 0, "<br>", "<br>");
    if (!c.found) {
      EXPECT_TRUE(heading.starts_with("请选择两个生肖")) << heading;
      EXPECT_TRUE(entries.empty());
      EXPECT_EQ(page->outcome, "invalid sign");
      continue;
    }
    EXPECT_EQ(heading, "属鼠的人与属牛的人：子丑六合  上等婚配");
    EXPECT_EQ(entries, (std::vector<std::string>{"<br>生肖关系：六合<br>",
                                                 "<br>【性格互补】一快一慢。<br>",
                                                 "<br>【相处之道】多看行动。<br>"}));
  }
}

TEST(ConstellationServiceTest, TheThreeOutputsAsTheProgramCutsThem) {
  const LookupTables tables = sampleTables();
  const ConstellationService service(tables);
  const std::string tail = "&imgbtngo.x=51&imgbtngo.y=18";
  const struct {
    std::string first, second;
    bool found;
  } cases[] = {{"白羊座", "狮子座", true}, {"狮子座", "白羊座", false}, {"白羊", "狮子座", false},
               {"", "", false}};
  for (const auto& c : cases) {
    auto page = service.serve(post("/starpd/index.asp", "chk=xingzuopeidui&p1=" +
                                                            percentEncode(c.first) + "&p2=" +
                                                            percentEncode(c.second) + tail));
    ASSERT_TRUE(page);
    const std::string result = textBetween(page->body, "星座配对结果：", "</div>");
    // The verdict's <br> becomes CRLF, as in the program's edit box.
    const std::string verdict =
        replaceText(textBetween(page->body, ">返回首页</a></span>", "</div>"), "<br>", "\r\n");
    const std::string detail = textBetween(page->body, "border-top:dashed 1px #fff;\">", "</div>");
    if (!c.found) {
      EXPECT_EQ(result, "请选择两个星座");
      EXPECT_EQ(page->outcome, "invalid sign");
      continue;
    }
    EXPECT_EQ(result, "白羊座与狮子座　配对指数：95分");
    EXPECT_EQ(verdict, "结果：同为火象，三分相\r\n概述：热情相投。");
    EXPECT_EQ(detail, "两团火相遇。");
  }
}

TEST(BloodTypeServiceTest, PairAndPlatformQuery) {
  const LookupTables tables = sampleTables();
  const BloodTypeService service(tables);
  const std::string query =
      "canvas_pos=search&keyword=%E8%A1%80%E5%9E%8B%E9%85%8D%E5%AF%B9&app_qid=0123456789abcdef"
      "&app_sid=1179&app_cid=0&bd_user=1234567890&bd_sig=0123456789abcdef0123456789ABCDEF";
  const std::string tail = "&imageField.x=39&imageField.y=12";
  const struct {
    std::string body, query;
    int status;
    // Types match without regard to case. A request with no query counts as a plain visit, while
    // malformed platform parameters give a 403 whose page carries none of the answer markers.
    bool found;
  } cases[] = {
      {"chk=xuexingpeidui&p3=A&p4=AB" + tail, query, 200, true},
      {"chk=xuexingpeidui&p3=a&p4=ab" + tail, "", 200, true},  // no query: a plain visit
      {"chk=xuexingpeidui&p3=AB&p4=A" + tail, query, 200, false},
      {"chk=xuexingpeidui&p3=C&p4=A" + tail, query, 200, false},
      {"chk=xuexingpeidui&p3=A&p4=AB" + tail, "app_qid=xyz&bd_user=1&bd_sig=2", 403, false},
      {"chk=xuexingpeidui&p3=A&p4=AB" + tail, "bd_user=12345678901", 403, false},
  };
  for (const auto& c : cases) {
    auto page = service.serve(post("/xuexing/index.asp", c.body, c.query));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, c.status) << c.body << " ? " << c.query;
    const std::string a = textBetween(page->body, "<font color=#FF6666>", "</font> <br />");
    const std::string b = textBetween(page->body, "<font color=#FF6666><b>", "</b></font><br />");
    const std::string d = textBetween(page->body, "</b></font><br />", "</div>");
    if (c.status != 200) {
      EXPECT_EQ(a + b + d, "");
    } else if (!c.found) {
      EXPECT_EQ(a, "请选择两种血型");
    } else {
      EXPECT_EQ(a, "A型 与 AB型　配对指数：72分");
      EXPECT_EQ(b, "A型与AB型：理性相近");
      EXPECT_EQ(d, "彼此尊重。");
    }
  }
}

}  // namespace
}  // namespace qiming::gateway
