// The birth-planning advice of the fun-tools page and the birth-sex prediction of the online
// service, both read from the one chart.
#include <gtest/gtest.h>

#include <string>

#include "fortune/BirthPlanningChart.h"
#include "fortune/BirthSexPrediction.h"

namespace qiming {
namespace {

struct AdviceCase {
  const char* age;
  const char* sex;
  const char* advice;
};

TEST(BirthPlanningChart, AdviceNamesThisYearsAndNextYearsMonths) {
  const AdviceCase cases[] = {
      {"18", "小王子",
       "您如果想生个小王子，那么建议您在农历 今年 ：二月 四月 五月 六月 七月 八月 九月 十月 "
       "十一月 十二月   明年：一月 三月 六月 七月 八月 九月 十月  怀孕的话机会比较大！"},
      {"21", "小公主",
       "您如果想生个小公主，那么建议您在农历 今年 ：二月 三月 四月 五月 六月 七月 八月 九月 十月 "
       "十一月 十二月   明年：一月 四月 六月 七月 九月 十月 十一月 十二月  怀孕的话机会比较大！"},
      // After the chart's last age next year's list is every month.
      {"45", "小王子",
       "您如果想生个小王子，那么建议您在农历 今年 ：二月 三月 七月 九月 十一月 十二月   "
       "明年：一月 二月 三月 四月 五月 六月 七月 八月 九月 十月 十一月 十二月  怀孕的话机会比较大！"},
      {"45", "小公主",
       "您如果想生个小公主，那么建议您在农历 今年 ：一月 四月 五月 六月 八月 十月   "
       "明年：一月 二月 三月 四月 五月 六月 七月 八月 九月 十月 十一月 十二月  怀孕的话机会比较大！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.age) + " " + c.sex);
    EXPECT_EQ(birthPlanningAdvice(c.age, c.sex), c.advice);
  }
}

TEST(BirthPlanningChart, AnyOtherAgeOrSexLeavesOnlyTheGreeting) {
  const std::pair<const char*, const char*> refused[] = {
      {"17", "小王子"}, {"46", "小公主"}, {" 22", "小王子"}, {"22 ", "小王子"}, {"022", "小王子"},
      {"", "小王子"},   {"22", ""},       {"22", "男"},      {"22", "小王子 "}, {"2２", "小公主"},
  };
  for (const auto& [age, sex] : refused) {
    SCOPED_TRACE(std::string("[") + age + "] [" + sex + "]");
    EXPECT_EQ(birthPlanningAnswer("", age, sex), "亲爱的网友,你好\r\n");
  }
}

TEST(BirthPlanningChart, AnswerIsGreetingLineBreakAdvice) {
  EXPECT_EQ(birthPlanningAnswer("小芳", "22", "小公主"),
            "亲爱的小芳,你好\r\n" + birthPlanningAdvice("22", "小公主"));
  EXPECT_EQ(birthPlanningAnswer("", "30", "小王子").substr(0, 17), "亲爱的网友,你好\r\n");
}

TEST(BirthSexPrediction, ChartCellForAgeAndMonth) {
  struct Case {
    const char *name, *age, *month, *greeting, *question, *sex;
  };
  const Case cases[] = {
      {"王芳", "28", "3", "亲爱的王芳：", "您的虚岁：28岁，受孕月份：农历三月", "男孩"},
      {"", " 22 ", "1", "亲爱的网友：", "您的虚岁：22岁，受孕月份：农历一月", "女孩"},
      {"  李娜 ", "45", "12", "亲爱的李娜：", "您的虚岁：45岁，受孕月份：农历十二月", "男孩"},
      {"Ann", "18", "01", "亲爱的Ann：", "您的虚岁：18岁，受孕月份：农历一月", "女孩"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.age) + "/" + c.month);
    BirthSexAnswer a = predictBirthSex(c.name, c.age, c.month);
    EXPECT_EQ(a.greeting, c.greeting);
    EXPECT_EQ(a.question, c.question);
    EXPECT_EQ(a.sex, c.sex);
    EXPECT_EQ(a.note, "");
  }
}

TEST(BirthSexPrediction, InputsOutsideTheChartGetANoteInstead) {
  const std::pair<const char*, const char*> refused[] = {{"17", "3"},  {"46", "3"},  {"28", "0"},
                                                         {"28", "13"}, {"abc", "3"}, {"", ""},
                                                         {"-28", "3"}, {"2 8", "3"}, {"28", "3月"}};
  for (const auto& [age, month] : refused) {
    SCOPED_TRACE(std::string(age) + "/" + month);
    BirthSexAnswer a = predictBirthSex("王芳", age, month);
    EXPECT_EQ(a.sex, "");
    EXPECT_EQ(a.question, "");
    EXPECT_NE(a.note, "");
    EXPECT_EQ(a.greeting, "亲爱的王芳：");
  }
}

TEST(BirthSexPrediction, LongNamesAreCutBetweenCharacters) {
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "王";
  EXPECT_EQ(predictBirthSex(twenty, "28", "3").greeting,
            "亲爱的" + twenty.substr(0, 2 * kPredictionNameCharacters) + "：");
  // An odd byte first: the cut still falls after a whole character.
  std::string mixed = "a" + twenty;
  EXPECT_EQ(predictBirthSex(mixed, "28", "3").greeting,
            "亲爱的" + mixed.substr(0, 1 + 2 * (kPredictionNameCharacters - 1)) + "：");
}

TEST(BirthSexPrediction, BytesThatAreNoCharacterAreLeftOut) {
  // A lone lead byte at the end would pair with the first byte of "："; a control character and
  // a lead byte before an ASCII letter are no characters either.
  EXPECT_EQ(predictBirthSex("王芳\x81", "28", "3").greeting, "亲爱的王芳：");
  EXPECT_EQ(predictBirthSex("王\x01芳\x81\x30", "28", "3").greeting, "亲爱的王芳0：");
}

}  // namespace
}  // namespace qiming
