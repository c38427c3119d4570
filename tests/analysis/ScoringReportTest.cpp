#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "analysis/CharacterTables.h"
#include "analysis/ReferenceDatabase.h"
#include "analysis/ScoringReport.h"

using namespace qiming;
using namespace qiming::testing;

namespace {

constexpr uint32_t kData = 0x0088FF;
constexpr uint32_t kRule = 0x0000FF;
constexpr uint32_t kReading = 0xC06000;

// N81 rows whose texts name their number, with the tag between two characters in the verse and
// the meaning; rows past 81 exist so that the report, not the data, must leave them out. Written
// in one transaction: row by row the file would be synced 120 times.
void addNumberRows(const std::string& path) {
  SQLite::Database db(path, SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(db);
  SQLite::Statement insert(db, "insert into N81 values (?,?,?,?,?)");
  for (int n = 1; n <= 120; ++n) {
    std::string k = std::to_string(n);
    std::string texts[5] = {k, "数" + k + "<br>理", "吉<BR>" + k, "基" + k, "含<Br>意" + k};
    for (int c = 0; c < 5; ++c) insert.bind(c + 1, gbkToUtf8(texts[c]));
    insert.exec();
    insert.reset();
  }
  transaction.commit();
}

const BirthInfo kBirth{"1984", "02", "20", "12", "30", "男"};

class ScoringReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    path = dir->file("data.dll");
    makeReferenceDatabase(path, {},
                          {{"土金木", "土金木配置", "吉", "成功顺利<br />基础安稳<BR>完"},
                           {"土木水", "土木水配置", "凶", "多有波折"}});
    addNumberRows(path);
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(db.open(path)); }
  std::vector<ReportLine> report(std::string_view subject, const BirthInfo& birth = kBirth) {
    return scoringReportLines(subject, birth, db);
  }
  // The line that starts with `prefix`; fails the test when there is none.
  ReportLine lineStarting(const std::vector<ReportLine>& lines, std::string_view prefix) {
    for (const auto& l : lines)
      if (std::string_view(l.text).substr(0, prefix.size()) == prefix) return l;
    ADD_FAILURE() << "no line starting with " << prefix;
    return {};
  }
  static inline TempDir* dir = nullptr;
  static inline std::string path;
  ReferenceDatabase db;
};

}  // namespace

TEST(ReportSubject, SplitsAtTheTagBracket) {
  struct Case {
    const char* subject;
    const char* name;
    const char* score;
  } cases[] = {
      {"王小明【 95分】", "王小明", " 95"},
      {"王小明【100分】", "王小明", "100"},
      {"王小明【 5分】", "王小明", " 5"},
      {"王小明", "王小明", ""},
      {"王小明【88】", "王小明", "88"},
      {"王小明【 7", "王小明", " 7"},
      {"【 9分】", "", " 9"},
  };
  for (const auto& c : cases) {
    ReportSubjectParts p = splitReportSubject(c.subject);
    EXPECT_EQ(p.fullName, c.name) << c.subject;
    EXPECT_EQ(p.score, c.score) << c.subject;
  }
}

TEST_F(ScoringReportTest, TitleLineCarriesTheHandedOverScore) {
  struct Case {
    const char* subject;
    const char* title;
  } cases[] = {
      {"王小明【 95分】", "王小明     总分： 95"},
      {"王小明【100分】", "王小明     总分：100"},
      {"王小明【 5分】", "王小明     总分： 5"},
      {"王小明", "王小明     总分："},  // no tag: the name with an empty score
  };
  for (const auto& c : cases) {
    auto lines = report(c.subject);
    ASSERT_FALSE(lines.empty()) << c.subject;
    EXPECT_EQ(lines[0], (ReportLine{c.title, 0xFF0000, 12})) << c.subject;
  }
}

TEST_F(ScoringReportTest, ThreeCharacterNameInFull) {
  // 王 4, 小 3, 明 8 Kangxi strokes: 天格 5, 人格 7, 地格 11, 外格 9, 总格 15.
  auto lines = report("王小明【 95分】");
  auto e = [](const char* ch) { return std::string(characterElement(ch)); };
  std::vector<ReportLine> expected = {
      {"王小明     总分： 95", 0xFF0000, 12},
      {"----------------------基本信息--------------------------------", kRule, 10},
      {"王(wang)  小(xiao) 明(ming)", kData, 10},
      {"农历： 1984年1月19日12时", kData, 10},
      {"属相： 鼠", kData, 10},
      {"四柱： 甲子年，丙寅月，甲申日，庚午时", kData, 10},
      {"八字： 甲子，丙寅，甲申，庚午", kData, 10},
      {"五行： 木,水,火,木,木,金,金,火,", kData, 10},
      {"五行个数： 金：2个  木：3个  水：1个  火：2个  土：0个            五行缺：土  ", kData, 10},
      {"纳音： 海中金  炉中火  泉中水  路旁土", kData, 10},
      {"五格： 天格5(土)   人格7(金)   地格11(木)   总格15(土)   外格 9(水)", kData, 10},
      {"三才： 天才5(土)    人才 7(金)    地才 1(木)", kData, 10},
      {"名字五行属性：王(" + e("王") + ")  小(" + e("小") + ")  明(" + e("明") + ")", kData, 10},
      {"", 0, 10},
      {"----------------------五格释义--------------------------------", kRule, 10},
  };
  struct Grid {
    const char* description;
    const char* n;
  } grids[] = {{"天格：乃祖先留下来的，其数理对人影响不大。", "5"},
               {"人格：又称主运，是整个姓名的中心点，人一生的命运，均由此人格推断。", "7"},
               {"地格：由名字全部笔画数构成，称为前运，主管人中年以前的活动力。", "11"},
               {"总格：主中年至晚年的命运，又称后运。", "15"},
               {"外格：主管命运之灵力。", "9"}};
  for (const auto& g : grids) {
    std::string n = g.n;
    expected.push_back({"", 0, 10});
    expected.push_back({g.description, 0x0060C0, 10});
    expected.push_back({"", 0, 10});
    expected.push_back({"第" + n + "数理:数" + n + "\r\n理 (吉" + n + ")", kReading, 10});
    expected.push_back({"基业：基" + n, kReading, 10});
    expected.push_back({"含意：含意" + n, kReading, 10});
  }
  expected.push_back({"", 0, 10});
  expected.push_back(
      {"----------------------天地人三才释义--------------------------------", kRule, 10});
  expected.push_back({"土金木配置吉成功顺利\r\n基础安稳\r\n完", kReading, 10});
  expected.push_back({"", 0, 10});
  expected.push_back(
      {"----------------------金木水火土五行命局-----------------------------", kRule, 10});
  expected.push_back({"此八字喜用神为:土  ", kData, 10});

  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST_F(ScoringReportTest, FourCharacterNameShowsEveryCharacter) {
  // 欧 15 (歐), 阳 17 (陽), 小 3, 明 8: 天格 32, 人格 20, 地格 11, 外格 23, 总格 43.
  auto lines = report("欧阳小明【 80分】");
  EXPECT_EQ(lines[2].text, "欧(ou)  阳(yang) 小(xiao) 明(ming)");
  EXPECT_EQ(lineStarting(lines, "五格：").text,
            "五格： 天格32(木)   人格20(水)   地格11(木)   总格43(火)   外格 23(火)");
  EXPECT_EQ(lineStarting(lines, "三才：").text, "三才： 天才2(木)    人才 10(水)    地才 1(木)");
  std::string elements = "名字五行属性：";
  const char* chars[] = {"欧", "阳", "小", "明"};
  for (int i = 0; i < 4; ++i)
    elements +=
        std::string(i ? "  " : "") + chars[i] + "(" + std::string(characterElement(chars[i])) + ")";
  EXPECT_EQ(lineStarting(lines, "名字五行属性：").text, elements);
  // The total grid 43 is read from N81 like the others.
  EXPECT_EQ(lineStarting(lines, "第43数理:").text, "第43数理:数43\r\n理 (吉43)");
}

TEST_F(ScoringReportTest, LunarDateAndZodiacOfTheBirth) {
  struct Case {
    BirthInfo birth;
    const char* lunar;
    const char* zodiac;
  } cases[] = {
      {{"1984", "02", "20", "12", "05", ""}, "农历： 1984年1月19日12时", "属相： 鼠"},
      // Before 立春 the year pillar is still 己卯, the year of the rabbit.
      {{"2000", "1", "1", "10", "0", ""}, "农历： 1999年11月25日10时", "属相： 兔"},
      // After the lunar new year but before 立春: still the snake.
      {{"2014", "2", "3", "12", "0", ""}, "农历： 2014年1月4日12时", "属相： 蛇"},
      {{"2014", "2", "4", "12", "0", ""}, "农历： 2014年1月5日12时", "属相： 马"},
      {{"2023", "4", "1", "8", "30", ""}, "农历： 2023年闰2月11日8时", "属相： 兔"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lunar);
    auto lines = report("王小明【 95分】", c.birth);
    EXPECT_EQ(lineStarting(lines, "农历：").text, c.lunar);
    EXPECT_EQ(lineStarting(lines, "属相：").text, c.zodiac);
  }
}

TEST_F(ScoringReportTest, SurnamesReadAsSurnames) {
  struct Case {
    const char* subject;
    const char* pinyin;
    const char* grids;
  } cases[] = {
      {"曾小明【 95分】", "曾(zeng)  小(xiao) 明(ming)", nullptr},
      {"单田芳【 95分】", "单(shan)  田(tian) 芳(fang)", nullptr},
      // A compound surname with a one-character given name: 欧 15, 阳 17, 修 10.
      {"欧阳修【 95分】", "欧(ou) 阳(yang)  修(xiu)",
       "五格： 天格32(木)   人格27(金)   地格11(木)   总格42(木)   外格 16(土)"},
      {"万俟小明【 95分】", "万(mo)  俟(qi) 小(xiao) 明(ming)", nullptr},
      // Only the first character is a surname.
      {"王曾【 95分】", "王(wang) 曾(ceng)", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    auto lines = report(c.subject);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, c.pinyin);
    if (c.grids) {
      EXPECT_EQ(lineStarting(lines, "五格：").text, c.grids);
    }
  }
}

TEST_F(ScoringReportTest, TwoCharacterNameShowsOuterGridTwo) {
  // 王 4, 明 8: 天格 5, 人格 12, 地格 9, 外格 2 (fixed), 总格 12.
  auto lines = report("王明【100分】");
  EXPECT_EQ(lines[0].text, "王明     总分：100");
  EXPECT_EQ(lines[2].text, "王(wang) 明(ming)");
  EXPECT_EQ(lineStarting(lines, "五格：").text,
            "五格： 天格5(土)   人格12(木)   地格9(水)   总格12(木)   外格 2(木)");
  EXPECT_EQ(lineStarting(lines, "第2数理:").text, "第2数理:数2\r\n理 (吉2)");
  // 土木水 is in the fixture as 凶; the report prints it whatever the handed-over score says.
  EXPECT_EQ(lineStarting(lines, "土木水").text, "土木水配置凶多有波折");
}

TEST_F(ScoringReportTest, BirthWithoutChartSaysSoInOneLine) {
  // No chart of year 0 and no "all five missing": one line in place of the birth data, and no
  // favourable-element section.
  struct Case {
    BirthInfo birth;
    std::string line;
  };
  const Case cases[] = {
      {{"2014", "02", "30", "08", "05", ""},
       "出生时间“2014年02月30日08时05分”不是有效的日期和时间，请在宝宝生日中改正。"},
      {{"2014", "13", "01", "08", "05", ""},
       "出生时间“2014年13月01日08时05分”不是有效的日期和时间，请在宝宝生日中改正。"},
      {{"2014", "03", "01", "25", "05", ""},
       "出生时间“2014年03月01日25时05分”不是有效的日期和时间，请在宝宝生日中改正。"},
      {{"", "", "", "", "", ""}, "出生时间“年月日时分”不是有效的日期和时间，请在宝宝生日中改正。"},
      {{"abc", "03", "01", "08", "05", ""},
       "出生时间“abc年03月01日08时05分”不是有效的日期和时间，请在宝宝生日中改正。"},
      {{"99999999999", "06", "15", "99999999999", "05", ""},
       "出生时间“99999999999年06月15日99999999999时05分”不是有效的日期和时间，请在宝宝生日中改正。"},
      {{"1800", "06", "15", "08", "05", ""},
       "出生时间“1800年06月15日08时05分”超出历法范围（1900年1月1日至2100年12月31日），无法排八字。"},
      {{"2101", "06", "15", "08", "05", ""},
       "出生时间“2101年06月15日08时05分”超出历法范围（1900年1月1日至2100年12月31日），无法排八字。"},
      {{"1984", "02", "20", "12", "30", "男", "未知"}, "出生时间未知，未排生辰八字。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto lines = report("王小明【 95分】", c.birth);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, "王(wang)  小(xiao) 明(ming)");
    EXPECT_EQ(lines[3].text, c.line);
    EXPECT_EQ(lines[3].colour, kData);
    EXPECT_EQ(lines[4].text.substr(0, 6), "五格：");
    for (const auto& l : lines) {
      EXPECT_EQ(l.text.find("五行缺"), std::string::npos) << l.text;
      EXPECT_EQ(l.text.find("喜用神"), std::string::npos) << l.text;
      EXPECT_EQ(l.text.find("四柱"), std::string::npos) << l.text;
    }
    // The name's part of the report does not depend on the birth data.
    EXPECT_EQ(lineStarting(lines, "五格：").text,
              "五格： 天格5(土)   人格7(金)   地格11(木)   总格15(土)   外格 9(水)");
  }
  // 生日 and 预产期 make the chart as usual.
  for (const char* kind : {"生日", "预产期", ""}) {
    BirthInfo b = kBirth;
    b.dateKind = kind;
    EXPECT_EQ(report("王小明【 95分】", b), report("王小明【 95分】"));
    EXPECT_EQ(lineStarting(report("王小明【 95分】", b), "四柱：").text.substr(0, 6), "四柱：");
  }
}

TEST_F(ScoringReportTest, NameOutsideTwoToFourCharactersIsNotAnalysed) {
  for (const char* subject : {"王【 34分】", "王小明明明【 34分】", "王a【 34分】"}) {
    SCOPED_TRACE(subject);
    auto lines = report(subject);
    ASSERT_EQ(lines.size(), 49u);  // 51 lines less the pinyin and element lines
    EXPECT_EQ(lines[1].colour, kRule);
    EXPECT_EQ(lines[2].text.substr(0, 6), "农历：");
    EXPECT_EQ(lineStarting(lines, "五格：").text,
              "五格： 天格()   人格()   地格()   总格()   外格 ()");
    EXPECT_EQ(lineStarting(lines, "三才：").text, "三才： 天才()    人才 ()    地才 ()");
    for (const auto& l : lines) EXPECT_NE(l.text.substr(0, 14), "名字五行属性：");
    EXPECT_EQ(lineStarting(lines, "第数理:").text, "第数理: ()");
    EXPECT_EQ(lineStarting(lines, "基业：").text, "基业：");
    EXPECT_EQ(lineStarting(lines, "含意：").text, "含意：");
    EXPECT_EQ(lines[lines.size() - 4].text, "");  // no three-talent record
  }
}

TEST_F(ScoringReportTest, GridsAbove81HaveNoReadings) {
  // A four-character name of one heavy character: every grid is twice or four times its count.
  std::string heavy;
  for (unsigned lead = 0xB0; lead <= 0xF7 && heavy.empty(); ++lead)
    for (unsigned trail = 0xA1; trail <= 0xFE && heavy.empty(); ++trail) {
      std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      if (kangxiStrokes(ch) >= 21 && kangxiStrokes(ch) <= 40) heavy = ch;
    }
  ASSERT_FALSE(heavy.empty());
  int k = kangxiStrokes(heavy);
  auto lines = report(heavy + heavy + heavy + heavy + "【 50分】");
  std::string total = std::to_string(4 * k), pair = std::to_string(2 * k);
  EXPECT_EQ(lineStarting(lines, "第" + total + "数理:").text, "第" + total + "数理: ()");
  // The two-character grids stay within 81 and keep their readings.
  EXPECT_EQ(lineStarting(lines, "第" + pair + "数理:").text,
            "第" + pair + "数理:数" + pair + "\r\n理 (吉" + pair + ")");
  // The lines after the total grid's verse line are its empty foundation and meaning.
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i].text != "第" + total + "数理: ()") continue;
    EXPECT_EQ(lines[i + 1].text, "基业：");
    EXPECT_EQ(lines[i + 2].text, "含意：");
  }
}

TEST_F(ScoringReportTest, EmptySubjectOrMissingDatabaseGiveNoReport) {
  EXPECT_TRUE(report("").empty());
  EXPECT_TRUE(buildScoringReport("", kBirth, path).empty());
  EXPECT_TRUE(buildScoringReport("王小明【 95分】", kBirth, dir->file("missing.dll")).empty());
  ReferenceDatabase closed;
  EXPECT_TRUE(scoringReportLines("王小明【 95分】", kBirth, closed).empty());
  // Opening its own connection gives the same report as an open database.
  EXPECT_EQ(buildScoringReport("王小明【 95分】", kBirth, path), report("王小明【 95分】"));
}
