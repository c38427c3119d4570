#include <gtest/gtest.h>

#include "analysis/Surnames.h"
#include "text/Encoding.h"

using namespace qiming;

TEST(Surnames, CompoundSurnamesStartANameOnly) {
  struct Case {
    const char* name;
    bool compound;
  } cases[] = {
      {"欧阳修", true}, {"司马光", true},   {"诸葛亮", true},  {"万俟卨", true},
      {"尉迟恭", true}, {"欧阳小明", true}, {"欧小明", false}, {"王欧阳", false},
      {"欧", false},    {"", false},        {"ab", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(startsWithCompoundSurname(c.name), c.compound) << gbkToUtf8(c.name);
}

TEST(Surnames, FullNamePinyinReadsTheSurnameAsASurname) {
  struct Case {
    const char* name;
    bool withSpaces;
    const char* pinyin;
  } cases[] = {
      {"曾小明", false, "zengxiaoming"}, {"单田芳", true, "shan tian fang "},
      {"解缙", false, "xiejin"},         {"朴树", false, "piaoshu"},
      {"区小明", false, "ouxiaoming"},   {"查良镛", false, "zhaliangyong"},
      {"翟明", false, "zhaiming"},       {"仇英", false, "qiuying"},
      {"覃明", false, "qinming"},        {"缪明", false, "miaoming"},
      {"尉缭", false, "yuliao"},         {"尉迟恭", true, "yu chi gong "},
      {"万俟卨", false, "moqixie"},      {"单于明", false, "chanyuming"},
      {"欧阳修", true, "ou yang xiu "},  {"王曾", false, "wangceng"},
      {"王小明", false, "wangxiaoming"}, {"曾", false, "zeng"},
      {"A曾", false, "Aceng"},           {"", false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fullNamePinyin(c.name, c.withSpaces), c.pinyin) << gbkToUtf8(c.name);
}

TEST(Surnames, ReadingAtEachCharacter) {
  EXPECT_EQ(fullNameReadingAt("曾曾", 0), "zeng");
  EXPECT_EQ(fullNameReadingAt("曾曾", 2), "ceng");
  EXPECT_EQ(fullNameReadingAt("万俟卨", 2), "qi");
  EXPECT_EQ(fullNameReadingAt("万俟卨", 4), "xie");
  EXPECT_EQ(fullNameReadingAt("王a", 2), "");
}
