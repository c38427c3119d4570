#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "analysis/NumberVerses.h"

namespace qiming {
namespace {

constexpr std::string_view kTitles[81] = {
    "太极之数", "两仪之数", "三才之数", "四象之数", "五行之数", "六爻之数", "七政之数", "八卦之数",
    "大成之数", "终结之数", "旱苗逢雨", "掘井无泉", "春日牡丹", "破兆",     "福寿",     "厚重",
    "刚强",     "铁镜重磨", "多难",     "屋下藏金", "明月中天", "秋草逢霜", "壮丽",     "掘藏得金",
    "荣俊",     "变怪",     "增长",     "阔水浮萍", "智谋",     "非运",     "春日花开", "宝马金鞍",
    "旭日升天", "破家",     "波澜重叠", "波澜重叠", "猛虎出林", "磨铁成针", "富贵荣华", "退安",
    "有德",     "寒蝉在柳", "散财破产", "烦闷",     "顺风",     "浪里淘金", "点石成金", "古松立鹤",
    "转变",     "小舟入海", "沉浮",     "达眼",     "三才之数", "石上栽花", "善恶",     "浪里行舟",
    "日照春松", "晚行遇月", "寒蝉悲风", "无谋",     "牡丹芙蓉", "衰败",     "舟归平海", "非命",
    "巨流归海", "岩头步马", "顺风通达", "非业",     "非业",     "残菊逢霜", "石上金花", "无勇",
    "残菊经霜", "残菊经霜", "退守",     "离散",     "半吉",     "晚苦",     "云头望月", "遁吉",
    "万物回春"};

bool isHanzi(std::string_view s, size_t i) {
  return i + 1 < s.size() && (static_cast<unsigned char>(s[i]) & 0x80) && s.substr(i, 2) != "，" &&
         s.substr(i, 2) != "。" && s.substr(i, 2) != "　";
}

TEST(NumberVerse, GivenRowsVerbatim) {
  const struct {
    int number;
    std::string_view text;
  } rows[] = {
      {1, "（太极之数）太极之数，万物开泰，生发无穷，利禄亨通。"},
      {21, "（明月中天）光风霁月，万物确立，官运亨通，大搏名利。女性不宜此数。"},
      {41, "（有德） 纯阳独秀，德高望重，和顺畅达，博得名利。此数为最大好运数。　"},
      {81, "（万物回春）最吉之数，还本归元，吉祥重叠，富贵尊荣。"},
  };
  for (const auto& row : rows) EXPECT_EQ(numberVerse(row.number), row.text) << row.number;
  // GBK bytes: the trailing ideographic space of 41 is A1 A1.
  EXPECT_EQ(numberVerse(41).substr(numberVerse(41).size() - 2), "\xA1\xA1");
}

TEST(NumberVerse, FemaleRemarkRows) {
  for (int n : {21, 23, 28, 33}) {
    const std::string_view v = numberVerse(n);
    EXPECT_TRUE(v.ends_with("。女性不宜此数。")) << n;
  }
  int withRemark = 0;
  for (int n = 1; n <= 81; ++n)
    if (numberVerse(n).find("女性不宜此数") != std::string_view::npos) ++withRemark;
  EXPECT_EQ(withRemark, 4);
}

TEST(NumberVerse, PairsShareTextAndOthersDiffer) {
  for (auto [a, b] : {std::pair{35, 36}, {3, 53}, {68, 69}, {73, 74}})
    EXPECT_EQ(numberVerse(a), numberVerse(b)) << a << "/" << b;
  std::set<std::string_view> distinct;
  for (int n = 1; n <= 81; ++n) distinct.insert(numberVerse(n));
  EXPECT_EQ(distinct.size(), 81u - 4u);
}

TEST(NumberVerse, OutsideOneToEightyOneIsEmpty) {
  for (int n : {0, 82, -1, 100, -81}) EXPECT_TRUE(numberVerse(n).empty()) << n;
}

// Title in full-width parentheses, an optional blank, four phrases of four characters joined by
// "，" and closed by "。", then optional remark sentences each closed by "。", then an optional
// ideographic space.
TEST(NumberVerse, EveryRowHasTitleAndFourPhrases) {
  for (int n = 1; n <= 81; ++n) {
    SCOPED_TRACE(n);
    const std::string_view v = numberVerse(n);
    const std::string head = std::string("（") + std::string(kTitles[n - 1]) + "）";
    ASSERT_TRUE(v.starts_with(head)) << v;
    size_t i = head.size();
    if (i < v.size() && v[i] == ' ') ++i;
    for (int phrase = 0; phrase < 4; ++phrase) {
      for (int c = 0; c < 4; ++c, i += 2) ASSERT_TRUE(isHanzi(v, i)) << "phrase " << phrase;
      ASSERT_EQ(v.substr(i, 2), phrase < 3 ? "，" : "。");
      i += 2;
    }
    std::string_view rest = v.substr(i);
    if (rest.ends_with("　")) rest.remove_suffix(2);
    if (!rest.empty()) {
      EXPECT_TRUE(rest.ends_with("。")) << rest;
      EXPECT_TRUE(isHanzi(rest, 0)) << rest;
    }
  }
}

}  // namespace
}  // namespace qiming
