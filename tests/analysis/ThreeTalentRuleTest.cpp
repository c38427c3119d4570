// Checks the text sources of the reference database: data/SC.tsv against the written three-talent
// rule (data/SC-rule.md) and the shape of data/N81.tsv.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/NameScore.h"
#include "analysis/NumberVerses.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

std::string dataPath(const char* name) {
#ifdef QIMING_SOURCE_DIR
  return std::string(QIMING_SOURCE_DIR) + "/data/" + name;
#else
  return std::string(QIMING_FIXTURES) + "/../../data/" + name;
#endif
}

// The rows of a UTF-8 tab-separated file, each cell converted to GBK. Empty lines are skipped.
std::vector<std::vector<std::string>> readTable(const char* name) {
  std::ifstream in(dataPath(name), std::ios::binary);
  EXPECT_TRUE(in.good()) << dataPath(name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    EXPECT_TRUE(isValidUtf8(line)) << line;
    rows.push_back(splitText(utf8ToGbk(line), "\t"));
  }
  return rows;
}

// Elements in the order 金 木 水 火 土 (index 0..4).
const std::vector<std::string> kElements = {"金", "木", "水", "火", "土"};
// generates[i] is the element that element i generates: 金生水, 木生火, 水生木, 火生土, 土生金.
constexpr int kGenerates[5] = {2, 3, 1, 4, 0};
// controls[i] is the element that element i controls: 金克木, 木克土, 水克火, 火克金, 土克水.
constexpr int kControls[5] = {1, 4, 3, 0, 2};

enum class Relation { Same, Generating, Controlling };

Relation relation(int a, int b) {
  if (a == b) return Relation::Same;
  if (kGenerates[a] == b || kGenerates[b] == a) return Relation::Generating;
  return Relation::Controlling;
}

std::string ruleLuck(int heaven, int person, int earth) {
  if (relation(person, earth) == Relation::Controlling) return "凶";
  if (relation(heaven, person) == Relation::Controlling) return "平";
  return "吉";
}

int elementIndex(const std::string& e) {
  for (int i = 0; i < 5; ++i)
    if (kElements[i] == e) return i;
  return -1;
}

TEST(ThreeTalentRule, RelationTablesAreTheFiveElementCycles) {
  // Each element generates one and controls one other, and is generated/controlled once.
  std::set<int> generated(kGenerates, kGenerates + 5), controlled(kControls, kControls + 5);
  EXPECT_EQ(generated.size(), 5u);
  EXPECT_EQ(controlled.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(kGenerates[i], i);
    EXPECT_NE(kControls[i], i);
    EXPECT_NE(kGenerates[i], kControls[i]);
    // The controlled element is the one that the generated element generates (木生火, 火生土:
    // 木克土).
    EXPECT_EQ(kControls[i], kGenerates[kGenerates[i]]);
  }
}

TEST(ThreeTalentRule, TableHasEveryKeyOnceAndFollowsTheRule) {
  const auto rows = readTable("SC.tsv");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"title", "heading", "luck", "explain"}));
  ASSERT_EQ(rows.size(), 126u);

  std::map<std::string, std::string> luckOf;
  std::map<std::string, int> counts;
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    ASSERT_EQ(row.size(), 4u) << "row " << r;
    const std::string& key = row[0];
    SCOPED_TRACE(gbkToUtf8(key));
    ASSERT_EQ(key.size(), 6u);
    const int heaven = elementIndex(key.substr(0, 2));
    const int person = elementIndex(key.substr(2, 2));
    const int earth = elementIndex(key.substr(4, 2));
    ASSERT_TRUE(heaven >= 0 && person >= 0 && earth >= 0);
    EXPECT_TRUE(luckOf.emplace(key, row[2]).second) << "duplicate key";
    EXPECT_EQ(row[1], "三才配置" + key + "：");
    EXPECT_EQ(row[2], ruleLuck(heaven, person, earth));
    EXPECT_TRUE(row[3].starts_with("<BR>"));
    EXPECT_GT(row[3].size(), 40u);
    ++counts[row[2]];
  }
  EXPECT_EQ(luckOf.size(), 125u);
  EXPECT_EQ(counts["吉"], 45);
  EXPECT_EQ(counts["平"], 30);
  EXPECT_EQ(counts["凶"], 50);

  // Worked cases of the rule, read straight from the table.
  const std::pair<const char*, const char*> cases[] = {
      {"土金木", "凶"},  // 土生金, 金克木
      {"木火土", "吉"},  // 木生火, 火生土
      {"水火土", "平"},  // 水克火, 火生土
      {"金金金", "吉"},  // 比和 twice
      {"火水木", "平"},  // 水克火, 水生木
      {"木木土", "凶"},  // 木克土
      {"火土水", "凶"},  // 土克水 between person and earth
      {"金水金", "吉"},  // 金生水 both ways round
  };
  for (auto [key, luck] : cases) EXPECT_EQ(luckOf[key], luck) << gbkToUtf8(key);
}

// The luck classes of the score; 45 and 47, which the score leaves unclassed, have none.
std::string expectedLuck(int n) {
  if (n == 45 || n == 47) return "";
  const std::pair<const char*, std::vector<int>> lists[] = {
      {"大吉", {1,  3,  5,  11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32,
                33, 35, 37, 39, 41, 48, 52, 55, 57, 61, 63, 65, 67, 81}},
      {"半吉", {6, 17, 26, 27, 29, 30, 38, 49, 58, 71, 72, 75, 77}},
      {"吉", {7, 8}},
      {"大凶", {2, 34}},
  };
  for (const auto& [cls, numbers] : lists)
    for (int x : numbers)
      if (x == n) return cls;
  return "凶";
}

TEST(NumerologyTable, EightyOneFullRowsMatchingLuckAndVerses) {
  const auto rows = readTable("N81.tsv");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"num", "shuli", "jiyi", "jiye", "hanyi"}));
  ASSERT_EQ(rows.size(), 82u);
  for (int n = 1; n <= 81; ++n) {
    SCOPED_TRACE(n);
    const auto& row = rows[static_cast<size_t>(n)];
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0], std::to_string(n));
    for (const auto& cell : row) EXPECT_FALSE(cell.empty());
    // The verse breaks once between its two halves.
    EXPECT_EQ(splitText(row[1], "<BR>").size(), 2u);
    EXPECT_TRUE(row[1].ends_with("。"));
    if (std::string luck = expectedLuck(n); !luck.empty()) {
      EXPECT_TRUE(row[2].starts_with(luck + " ")) << gbkToUtf8(row[2]);
      EXPECT_EQ(luckClassOf(std::to_string(n)), luck);
    } else {
      // No class, and the reading names none.
      EXPECT_EQ(luckClassOf(std::to_string(n)), "");
      for (std::string_view word : {"吉", "半吉", "凶", "大"})
        EXPECT_FALSE(row[2].starts_with(word)) << gbkToUtf8(row[2]);
    }
    EXPECT_TRUE(containsText(row[3], "、"));
    EXPECT_TRUE(row[4].ends_with("。"));
    // Except where the verse table repeats a neighbour's verse, the reading carries the same
    // four phrases as the number's verse.
    if (n != 35 && n != 53 && n != 69 && n != 73) {
      const std::string phrases = replaceText(row[1], "<BR>", "");
      EXPECT_NE(numberVerse(n).find(phrases), std::string_view::npos) << gbkToUtf8(phrases);
    }
  }
}

}  // namespace
}  // namespace qiming
