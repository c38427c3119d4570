// The built-in texts of the fun tools: the festival list, the zodiac-year table and the zodiac
// fortunes of 2012.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/CalendarService.h"
#include "fortune/Festivals.h"
#include "fortune/ZodiacFortunes.h"
#include "fortune/ZodiacYearTable.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

TEST(Festivals, TwelveMonthLinesOfEightySixEntries) {
  const std::string& text = festivalListText();
  EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "新年元旦[01/01] 腊八节[农历十二月初八]   \r\n");
  std::vector<std::string> lines = splitText(text, "\r\n");
  ASSERT_EQ(lines.size(), 13u);  // twelve lines and the empty piece after the last CR LF
  EXPECT_EQ(lines.back(), "");
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_GE(lines[i].size(), 4u);
    EXPECT_EQ(lines[i].substr(lines[i].size() - 4), "]   ");
  }
  EXPECT_EQ(festivalEntries().size(), 86u);
}

// A Gregorian date stands on the line of its month and exists (in a leap year at least); any
// other date is a rule in words.
TEST(Festivals, GregorianDatesStandUnderTheirMonth) {
  int gregorian = 0;
  for (const FestivalEntry& e : festivalEntries()) {
    SCOPED_TRACE(e.name);
    EXPECT_FALSE(e.name.empty());
    if (e.date.size() == 5 && e.date[2] == '/') {
      ++gregorian;
      int month = std::stoi(e.date.substr(0, 2)), day = std::stoi(e.date.substr(3));
      EXPECT_EQ(month, e.month);
      EXPECT_TRUE(isValidDate(2012, month, day));
    } else {
      EXPECT_TRUE(isLeadByte(e.date[0])) << "a rule in words, not " << e.date.size() << " bytes";
    }
  }
  EXPECT_GT(gregorian, 50);
}

TEST(ZodiacYearTable, NineteenLinesEachYearUnderItsAnimal) {
  std::string table = zodiacYearTable();
  std::vector<std::string> lines = splitText(table, "\r\n");
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "鼠   牛   虎   兔   龙   蛇   马   羊   猴   鸡   狗   猪 ");
  EXPECT_EQ(lines[1], "子   丑   寅   卯   辰   巳   午   未   申   酉   戌   亥 ");
  EXPECT_EQ(lines[2], "1900 1901 1902 1903 1904 1905 1906 1907 1908 1909 1910 1911 ");
  EXPECT_EQ(lines[18], "2092 2093 2094 2095 2096 2097 2098 2099 2100 2101 2102 2103 ");
  EXPECT_NE(table.substr(table.size() - 2), "\r\n");
  for (size_t row = 2; row < lines.size(); ++row) {
    ASSERT_EQ(lines[row].size(), 60u);
    for (size_t col = 0; col < 12; ++col) {
      int year = std::stoi(lines[row].substr(col * 5, 4));
      EXPECT_EQ(lines[0].substr(col * 5, 2), zodiacOfYear(year).animal) << year;
    }
  }
}

TEST(ZodiacFortunes, ItemsAndTheirTexts) {
  const char* animals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  const auto& items = zodiacFortuneItems();
  ASSERT_EQ(items.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    std::string a = animals[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i], "生肖" + a + "的2012年的运程 ");
    EXPECT_EQ(zodiacFortuneAnimalOf(items[i]), i);
    const std::string& text = zodiacFortuneText(i);
    EXPECT_GE(text.size(), 8u * 1024);
    EXPECT_LE(text.size(), 9u * 1024);
    std::string heading =
        "属" + a + "的人2012年" + (i == 0 ? "龙年" : "") + "总体运势\r\n\r\n断言：";
    EXPECT_EQ(text.substr(0, heading.size()), heading);
    // The four sections in order, then the mascot and the birth years (one twelve years apart).
    size_t at = 0;
    for (const char* section : {"财运运势", "事业运势", "健康运势", "感情运势", "吉祥物"}) {
      at = findText(text, "\r\n属" + a + "的人2012年" + section + "\r\n", at);
      EXPECT_NE(at, npos) << section;
    }
    int years = 0;
    for (int year = 1900; year < 2012; ++year)
      if (zodiacOfYear(year).position == i + 1 &&
          containsText(text, std::to_string(year) + "年出生的属" + a + "人"))
        ++years;
    EXPECT_EQ(years, 5);
  }
  EXPECT_EQ(zodiacFortuneText(12), "");
}

TEST(ZodiacFortunes, OnlyAWholeItemTextIsAnItem) {
  for (const char* text : {"", "生肖鼠的2012年的运程", "生肖鼠的2012年的运程  ", "鼠", "生肖龙"})
    EXPECT_EQ(zodiacFortuneAnimalOf(text), -1) << text;
}

}  // namespace
}  // namespace qiming
