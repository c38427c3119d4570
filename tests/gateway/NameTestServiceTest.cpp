// The online name test against the program's reference database: the page's analysis cut and
// cleaned as the program does it, and its score the program's own.
#include <gtest/gtest.h>

#include "analysis/NameScore.h"
#include "online/TextExtraction.h"
#include "services/NameTestService.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

const NumerologyTexts& texts() {
  static const NumerologyTexts loaded = [] {
    std::string error;
    auto t = NumerologyTexts::load(QIMING_DATA_DLL, &error);
    if (!t) throw std::runtime_error(error);
    return *t;
  }();
  return loaded;
}

// The program's recipe up to the score: the cut between the two markers and the clean-up.
std::string readNamePage(const std::string& page) {
  const std::string blank = "\xA3\xA0";
  std::string t = textBetween(page, "<br><font color=#CC3300><b>" + blank + blank,
                              "<br><br></ul>" + std::string(16, ' ') +
                                  "</span><center><span class=");
  t = replacePairs(t, {{"<br>", "\r\n"},
                       {"</ul><font color=green><b>" + blank, ""},
                       {"</b></font>", ""},
                       {"<ul><li>", ""},
                       {"<li>", ""}});
  return replacePairs(t, {{"</font></b>", ""}, {"<font color=green><b>", ""}, {"&nbsp;", ""}});
}

TEST(NameTestServiceTest, TheAnalysisCarriesTheProgramsOwnScore) {
  const NameTestService service(texts());
  const struct {
    std::string surname, given;
  } names[] = {{"王", "浩然"}, {"李", "白"}, {"欧阳", "修"}, {"司马", "相如"}, {"张", "三"}};
  for (const auto& n : names) {
    const std::string body = "xing=" + percentEncode(n.surname) + "&ming=" +
                             percentEncode(n.given) + "&Input=%BF%AA%CA%BC%B2%E2%CA%D4";
    auto page = service.serve({"POST", "/name2.php", "", body});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->outcome, "ok");
    const std::string t = readNamePage(page->body);
    const std::string fullName = n.surname + n.given;
    const std::string score = textBetween(t, "总评数理得分：", "分 ");
    EXPECT_EQ(score, std::to_string(scoreNameValue(fullName, texts().luck))) << fullName;
    EXPECT_TRUE(t.starts_with(fullName + " 的姓名测试结果\r\n")) << t.substr(0, 40);
    for (std::string_view part : {"天格 ", "人格 ", "地格 ", "外格 ", "总格 ", "天才", "数理：",
                                  "基业：", "含意："})
      EXPECT_TRUE(containsText(t, part)) << part;
    // What the program shows is plain text: no markup is left after its clean-up.
    EXPECT_FALSE(containsText(t, "<")) << t;
    EXPECT_FALSE(containsText(t, ">")) << t;
  }
}

TEST(NameTestServiceTest, TheGridTextsAreTheReferenceDatabasesOwn) {
  const NameTestService service(texts());
  // 王浩然: 王 4, 浩 11, 然 12 → 天 5, 人 15, 地 23, 外 13, 总 27.
  const std::string t = readNamePage(service.serve({"POST", "/name2.php", "", "xing=%CD%F5&ming=" + percentEncode("浩然")})->body);
  for (int n : {5, 15, 23, 13, 27}) {
    EXPECT_TRUE(containsText(t, " " + std::to_string(n) + "（")) << n;
    EXPECT_TRUE(containsText(t, texts().numbers[n].luck)) << n;
    EXPECT_TRUE(containsText(t, texts().numbers[n].meaning)) << n;
  }
}

TEST(NameTestServiceTest, ANameThatIsNoNameIsSaidSoWithoutAScore) {
  const NameTestService service(texts());
  const std::string bodies[] = {
      "xing=&ming=",
      "xing=%CD%F5",
      "xing=%CD%F5&ming=abc",
      "xing=%CD%F5&ming=" + percentEncode("浩然天下"),
      "xing=" + percentEncode("王王王") + "&ming=" + percentEncode("浩"),
      "xing=%CD&ming=%F5%3C",
      "ming=%CD%F5%CD%F5",
  };
  for (const std::string& body : bodies) {
    auto page = service.serve({"POST", "/name2.php", "", body});
    ASSERT_TRUE(page);
    const std::string t = readNamePage(page->body);
    EXPECT_TRUE(t.starts_with("请输入正确的姓名")) << body << " → " << t;
    EXPECT_EQ(textBetween(t, "总评数理得分：", "分 "), "");
    EXPECT_EQ(page->outcome, "invalid name");
  }
}

}  // namespace
}  // namespace qiming::gateway
