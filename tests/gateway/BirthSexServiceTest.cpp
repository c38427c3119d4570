// The birth-sex prediction service, asked as the program asks it and read back as the program
// reads it (the text between its markers, with the program's replacements).
#include <gtest/gtest.h>

#include <string>

#include "services/BirthSexService.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

// What the program shows of an answer page.
std::string shownAnswer(const std::string& page) {
  const std::string start = "#0000FF\">", end = "</font><br><br>";
  size_t from = page.find(start);
  if (from == std::string::npos) return "<no start>";
  from += start.size();
  size_t to = page.find(end, from);
  if (to == std::string::npos) return "<no end>";
  return replacePairs(page.substr(from, to - from),
                      {{"</font>", " "}, {"<br>", "\r\n"}, {"&nbsp;<font color=\"#FF0000\">", ""}});
}

std::optional<SitePage> post(const std::string& body) {
  return BirthSexService().serve({"POST", kBirthSexPath, "", body});
}

// The body the program posts: the name percent-encoded GBK, age and month raw.
std::string programBody(const std::string& encodedName, const std::string& age,
                        const std::string& month) {
  return "act=ok&cs=1&mqname=" + encodedName + "&nn=" + age + "&yue=" + month +
         "&sub=%BF%AA%CA%BC%CD%C6%CB%E3";
}

TEST(BirthSexService, AnswersTheProgramsForm) {
  struct Case {
    const char *name, *age, *month, *shown;
  };
  const Case cases[] = {
      // 王芳 in GBK is CD F5 B7 BC.
      {"%CD%F5%B7%BC", "28", "3",
       "亲爱的王芳：\r\n您的虚岁：28岁，受孕月份：农历三月\r\n清宫图推算：男孩 "},
      {"", "22", "1", "亲爱的网友：\r\n您的虚岁：22岁，受孕月份：农历一月\r\n清宫图推算：女孩 "},
      {"Ann+Lee", "45", "12",
       "亲爱的Ann Lee：\r\n您的虚岁：45岁，受孕月份：农历十二月\r\n清宫图推算：男孩 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    auto page = post(programBody(c.name, c.age, c.month));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->contentType, "text/html; charset=GBK");
    EXPECT_EQ(page->outcome, "ok");
    EXPECT_EQ(shownAnswer(page->body), c.shown);
  }
}

TEST(BirthSexService, AgeOrMonthOutsideTheChartIsExplained) {
  for (const auto& [age, month] : {std::pair{"17", "3"}, {"46", "3"}, {"28", "13"}, {"x", "3"}}) {
    auto page = post(programBody("%CD%F5%B7%BC", age, month));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->outcome, "outside chart");
    std::string shown = shownAnswer(page->body);
    EXPECT_EQ(shown.substr(0, 14), "亲爱的王芳：\r\n") << age << "/" << month;
    EXPECT_TRUE(containsText(shown, "18岁到45岁")) << age << "/" << month;
  }
}

TEST(BirthSexService, TheNameCannotCarryMarkup) {
  // <script>, a quote, and a lone lead byte that would swallow the markup after it.
  auto page = post(programBody("%3Cscript%3E%22x%81", "28", "3"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->body.find("<script"), std::string::npos);
  const std::string greeting = "亲爱的&lt;script&gt;&quot;x：\r\n";
  EXPECT_EQ(shownAnswer(page->body).substr(0, greeting.size()), greeting);
}

TEST(BirthSexService, OtherPathsFormsAndBadBodies) {
  BirthSexService service;
  EXPECT_FALSE(service.serve({"POST", "/yuce/hmjx.asp", "", "act=ok"}));
  EXPECT_FALSE(service.serve({"GET", "/yuce/snsn.aspx", "", ""}));
  auto form = service.serve({"GET", kBirthSexPath, "", ""});
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 200);
  EXPECT_EQ(form->outcome, "form");
  EXPECT_NE(form->body.find("name=\"mqname\""), std::string::npos);
  auto viaQuery = service.serve({"GET", kBirthSexPath, "act=ok&nn=28&yue=3", ""});
  ASSERT_TRUE(viaQuery);
  EXPECT_EQ(viaQuery->outcome, "ok");
  auto bad = post("act=ok&mqname=%zz&nn=28&yue=3");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_EQ(bad->outcome, "bad form");
}

}  // namespace
}  // namespace qiming::gateway
