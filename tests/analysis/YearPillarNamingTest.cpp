#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/YearPillarNaming.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

const char* const kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const char* const kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                   "午", "未", "申", "酉", "戌", "亥"};
const char* const kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                  "马", "羊", "猴", "鸡", "狗", "猪"};

TEST(YearPillarNaming, FirstEntryVerbatim) {
  EXPECT_EQ(yearPillarNamingEntry(1),
            "甲子年，属相(生肖)：鼠<br>鼠年出生的人取名偏旁部首：<br>"
            "宜：宀、米、豆、鱼、艹、金、玉、人、木、月、田、钅等部首为吉<br>"
            "忌：山、刀、力、弓、土、穴、心、石、皮、氵、马、酉、才、火、车等部首");
  EXPECT_TRUE(yearPillarNamingTable().starts_with(yearPillarNamingEntry(1) + "|"));
}

TEST(YearPillarNaming, SixtyEntriesEachClosedByABar) {
  const std::string_view table = yearPillarNamingTable();
  ASSERT_TRUE(table.ends_with("|"));
  const auto pieces = splitText(table, "|");
  ASSERT_EQ(pieces.size(), 61u);  // the closing bar leaves an empty last piece
  EXPECT_TRUE(pieces.back().empty());
  for (int k = 1; k <= 60; ++k) EXPECT_EQ(yearPillarNamingEntry(k), pieces[k - 1]) << k;
  // About ten kilobytes in all.
  EXPECT_GT(table.size(), 8000u);
  EXPECT_LT(table.size(), 14000u);
  for (int k : {0, 61, -1}) EXPECT_TRUE(yearPillarNamingEntry(k).empty()) << k;
}

TEST(YearPillarNaming, StemJiSpellings) {
  const std::pair<int, const char*> years[] = {{6, "已巳年"},  {16, "已卯年"}, {26, "己丑年"},
                                               {36, "已亥年"}, {46, "已酉年"}, {56, "已未年"}};
  for (auto [k, head] : years) EXPECT_TRUE(yearPillarNamingEntry(k).starts_with(head)) << k;
}

// Splits "宜：a、b、c等部首为吉" style lists into their radicals.
std::vector<std::string> radicals(std::string_view list) { return splitText(list, "、"); }

TEST(YearPillarNaming, EveryEntryFollowsThePattern) {
  std::map<int, std::pair<std::string, std::string>> listsOfBranch;
  for (int k = 1; k <= 60; ++k) {
    SCOPED_TRACE(k);
    const int stem = (k - 1) % 10, branch = (k - 1) % 12;
    const std::string stemText = (stem == 5 && branch != 1) ? "已" : kStems[stem];
    const std::string animal = kAnimals[branch];
    const std::string entry = yearPillarNamingEntry(k);
    const std::string head = stemText + kBranches[branch] + "年，属相(生肖)：" + animal + "<br>" +
                             animal + "年出生的人取名偏旁部首：<br>宜：";
    ASSERT_TRUE(entry.starts_with(head));
    const size_t goodEnd = findText(entry, "等部首为吉<br>忌：", head.size());
    ASSERT_NE(goodEnd, npos);
    ASSERT_TRUE(entry.ends_with("等部首"));
    const std::string good = entry.substr(head.size(), goodEnd - head.size());
    const size_t badBegin = goodEnd + std::string_view("等部首为吉<br>忌：").size();
    const std::string bad = entry.substr(badBegin, entry.size() - badBegin - 6);

    // Radicals are single characters, none repeated, none both suitable and unsuitable.
    std::set<std::string> goodSet, badSet;
    for (const auto& r : radicals(good)) {
      EXPECT_EQ(r.size(), 2u) << r;
      EXPECT_TRUE(goodSet.insert(r).second) << r;
    }
    for (const auto& r : radicals(bad)) {
      EXPECT_EQ(r.size(), 2u) << r;
      EXPECT_TRUE(badSet.insert(r).second) << r;
      EXPECT_EQ(goodSet.count(r), 0u) << r;
    }
    EXPECT_GE(goodSet.size(), 8u);
    EXPECT_GE(badSet.size(), 8u);
    EXPECT_EQ(splitText(entry, "<br>").size(), 4u);

    // The same animal always gives the same lists.
    auto [it, fresh] = listsOfBranch.emplace(branch, std::pair{good, bad});
    if (!fresh) {
      EXPECT_EQ(it->second.first, good);
      EXPECT_EQ(it->second.second, bad);
    }
  }
  // Each animal has its own lists.
  std::set<std::pair<std::string, std::string>> distinct;
  for (const auto& [branch, lists] : listsOfBranch) distinct.insert(lists);
  EXPECT_EQ(distinct.size(), 12u);
}

}  // namespace
}  // namespace qiming
