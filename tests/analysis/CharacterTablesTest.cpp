#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CharacterTableBuilder.h"
#include "analysis/CharacterTableSources.h"
#include "analysis/CharacterTables.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

// The two-byte characters of a GBK literal.
std::vector<std::string> charactersOf(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.emplace_back(text.substr(i, 2));
  return out;
}

std::string cell(int lead, int trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

bool isEmptyCell(int lead, int trail) { return lead == 0xD7 && trail >= 0xFA; }

TEST(CharacterTables, ElementsOfNamedCharacters) {
  struct Case {
    const char* ch;
    const char* element;
    int index;
  } cases[] = {
      {"安", "土", 4}, {"文", "水", 2}, {"章", "火", 3}, {"自", "火", 3},
      {"A", "", -1},   {"7", "", -1},   {"", "", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(characterElement(c.ch), c.element) << gbkToUtf8(c.ch);
    EXPECT_EQ(characterElementIndex(c.ch), c.index) << gbkToUtf8(c.ch);
  }
}

TEST(CharacterTables, ListHeadsKeepTheirElement) {
  struct Case {
    const char* heads;
    const char* element;
  } cases[] = {
      {"又一乙己山土丸兀丫也尢于厄切", "土"}, {"干工弓丌及孑巾久口廿乞彡已卞", "木"},
      {"刁丁二力了彳大孓女勺巳乇幺弋", "火"}, {"勹卜乜凡亡下子巴比不歹反方分", "水"},
      {"匕刀人入厶才亍川寸千刃三上尸", "金"},
  };
  for (const Case& c : cases) {
    for (const std::string& ch : charactersOf(c.heads)) {
      EXPECT_EQ(characterElement(ch), c.element) << gbkToUtf8(ch);
    }
  }
}

std::string_view sourceText(std::string_view name) {
  for (const CharacterTableSource& source : characterTableSources()) {
    if (source.name == name) return source.text;
  }
  return {};
}

TEST(CharacterTables, CompiledListsOpenAsGiven) {
  struct Case {
    const char* name;
    const char* opening;
  } cases[] = {
      {"elements_tu", "又一乙己山土丸兀丫也尢于厄切"},
      {"elements_mu", "干工弓丌及孑巾久口廿乞彡已卞"},
      {"elements_huo", "刁丁二力了彳大孓女勺巳乇幺弋"},
      {"elements_shui", "勹卜乜凡亡下子巴比不歹反方分"},
      {"elements_jin", "匕刀人入厶才亍川寸千刃三上尸"},
      {"kangxi_01", "一乙\n"},
      {"kangxi_02", "二丁乃入了人刀刁力匕卜又\n"},
      {"kangxi_03", "丈上下久夕仃乞干刃千口土士大女子于小山川工己已巾夕弓才万丸凡\n"},
      {"kangxi_24", "孎瓒矗笾脏蚕衢让艳赣酿鑫炉陇雳霭叇灵千骤碱盐\n"},
      {"kangxi_33", "麤\n"},
  };
  for (const Case& c : cases) {
    std::string_view text = sourceText(c.name);
    EXPECT_EQ(text.substr(0, std::string_view(c.opening).size()), c.opening) << c.name;
  }
  for (std::string_view name : {"kangxi_01", "kangxi_02", "kangxi_03", "kangxi_24", "kangxi_33"}) {
    EXPECT_EQ(sourceText(name).find('\n'), sourceText(name).size() - 1) << name;  // one line only
  }
  EXPECT_TRUE(sourceText("kangxi_31").empty());
  // 文 章 自 stand in the 土 list as well as in the list that decides them.
  for (const char* ch : {"文", "章", "自"}) {
    EXPECT_TRUE(containsText(sourceText("elements_tu"), ch)) << gbkToUtf8(ch);
  }
}

TEST(CharacterTables, KangxiStrokesOfNamedCharacters) {
  struct Case {
    const char* ch;
    int strokes;
  } cases[] = {
      {"千", 24},
      {"干", 13},
      {"台", 18},
      {"系", 19},
      {"后", 9},
      {"里", 13},
      {"万", 15},
      {"升", 15},
      {"吁", 32},
      {"麤", 33},
      {"们", 10},
      {"仓", 10},
      {"张", 11},
      {"云", 12},
      {"一", 1},
      {"乙", 1},
      {"王", 4},
      {"水", 4},
      {"浩", 11},
      {"然", 12},
      {"A", 0},
      {"", 0},
      // numerals count by their value
      {"三", 3},
      {"四", 4},
      {"五", 5},
      {"六", 6},
      {"七", 7},
      {"八", 8},
      {"九", 9},
      {"十", 10},
  };
  for (const Case& c : cases) EXPECT_EQ(kangxiStrokes(c.ch), c.strokes) << gbkToUtf8(c.ch);
}

TEST(CharacterTables, FixedKangxiListsHold) {
  // A character of a fixed list counts at least that list's count (a higher list may hold it
  // too: 千 stands under 3 and 24).
  struct Case {
    int count;
    const char* chars;
  } cases[] = {
      {1, "一乙"},
      {2, "二丁乃入了人刀刁力匕卜又"},
      {3, "丈上下久夕仃乞干刃千口土士大女子于小山川工己已巾夕弓才万丸凡"},
      {24, "孎瓒矗笾脏蚕衢让艳赣酿鑫炉陇雳霭叇灵千骤碱盐"},
      {25, "厅揽榄灏灞鸂瓛蛮篱缵萝观讙讘蹑酆钥镶鑮叆黉"},
      {26, "湾瞩赞逻酾镊鑵驴"},
      {27, "滦缆谳谠锣钻銮骧骥鳄"},
      {28, "戆艳凿驩鹦"},
      {29, "骊鹳郁"},
      {30, "鲡鸾鹂"},
      {32, "吁"},
      {33, "麤"},
  };
  for (const Case& c : cases) {
    for (const std::string& ch : charactersOf(c.chars)) {
      if (c.count >= 24 && ch != "艳") {
        EXPECT_EQ(kangxiStrokes(ch), c.count) << gbkToUtf8(ch);
      } else {
        EXPECT_GE(kangxiStrokes(ch), c.count) << gbkToUtf8(ch);
      }
    }
  }
  EXPECT_EQ(kangxiStrokes("艳"), 28);
}

TEST(CharacterTables, NoCharacterCountsThirtyOne) {
  int highest = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      int n = kangxiStrokes(cell(lead, trail));
      EXPECT_NE(n, 31) << std::hex << lead << trail;
      if (n > highest) highest = n;
    }
  }
  EXPECT_EQ(highest, 33);
}

TEST(CharacterTables, EveryGb2312HanziIsCovered) {
  int hanzi = 0;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      if (isEmptyCell(lead, trail)) continue;
      ++hanzi;
      std::string ch = cell(lead, trail);
      EXPECT_GE(characterElementIndex(ch), 0) << std::hex << lead << trail;
      EXPECT_GT(kangxiStrokes(ch), 0) << std::hex << lead << trail;
      int strokes = simplifiedStrokes(ch);
      EXPECT_TRUE(strokes >= 1 && strokes <= 30) << std::hex << lead << trail << " " << strokes;
      std::string_view reading = firstPinyin(ch);
      EXPECT_FALSE(reading.empty()) << std::hex << lead << trail;
      EXPECT_EQ(reading.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos)
          << reading;
    }
  }
  EXPECT_EQ(hanzi, 6763);
}

TEST(CharacterTables, SimplifiedStrokes) {
  struct Case {
    std::string text;
    int strokes;
  } cases[] = {
      {"啊", 10},
      {"阿", 7},
      {"王", 4},
      {"张", 7},
      {"明", 8},
      {"欧", 8},
      {"阳", 6},
      {"杰", 8},
      {"千", 3},
      {"万", 3},
      {"乾", 11},
      {"王A", 4},
      {cell(0xD7, 0xFA), 0},
      {cell(0xD7, 0xFE), 0},
      {"AB", -1},
      {"A", -1},
      {"", -1},
      // GBK hanzi outside GB2312 have their counts too
      {"喆", 12},
      {"玥", 8},
      {"珺", 11},
      {"堃", 11},
      {"昇", 8},
      {"陳", 10},
      {"丂", 2},
      {cell(0xAF, 0xA1), -1},
      {cell(0xF8, 0xA1), -1},
      {cell(0xA1, 0xA1), -1},  // no hanzi
      {cell(0xB0, 0xFF), -1},
      {cell(0xD7, 0xF9), 10},
      {cell(0xF7, 0xFE), 23},  // 座, 齄
  };
  for (const Case& c : cases) EXPECT_EQ(simplifiedStrokes(c.text), c.strokes) << gbkToUtf8(c.text);
}

TEST(CharacterTables, IsGb2312Hanzi) {
  struct Case {
    std::string text;
    bool hanzi;
  } cases[] = {
      {"王", true},
      {"王A", true},
      {"王 ", true},
      {"A王", false},
      {"\xCD", false},
      {"  ", false},
      {"", false},
      {" 王", false},
      {"喆", false},
      {"AB", false},
      {cell(0xD7, 0xFA), true},  // an empty cell still lies in the area
      {cell(0xB0, 0xA1), true},
      {cell(0xF7, 0xFE), true},
      {cell(0xF8, 0xA1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isGb2312Hanzi(c.text), c.hanzi) << gbkToUtf8(c.text);
}

TEST(CharacterTables, IsGbkHanzi) {
  struct Case {
    std::string text;
    bool hanzi;
  } cases[] = {
      {"王", true},
      {"喆A", true},
      {"陳", true},
      {"丂", true},
      {"A王", false},
      {"", false},
      {"\xCD", false},
      {"ＡＢ", false},
      {"，", false},
      {cell(0xD7, 0xFA), false},
      {cell(0xA1, 0xA1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isGbkHanzi(c.text), c.hanzi) << gbkToUtf8(c.text);
}

// The accepted counts of name characters, each with its reason, in
// tests/fixtures/analysis/kangxi_counts.tsv.
TEST(CharacterTables, KangxiCountsOfTheFixture) {
  std::ifstream in(std::string(QIMING_FIXTURES) + "/analysis/kangxi_counts.tsv");
  ASSERT_TRUE(in) << "fixture missing";
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t'), tab2 = line.find('\t', tab + 1);
    ASSERT_NE(tab2, std::string::npos) << line;
    std::string ch = utf8ToGbk(line.substr(0, tab));
    int count = std::stoi(line.substr(tab + 1, tab2 - tab - 1));
    EXPECT_EQ(kangxiStrokes(ch), count) << line;
    ++rows;
  }
  EXPECT_GT(rows, 80);
}

// The radicals 187..194 count 10, 魚 鳥 (195, 196) and up to 麻 (200) 11, 黃 to 黹 12,
// 黽 to 鼠 13, 鼻 齊 14, 齒 15, 龍 龜 16, 龠 17: each radical character counts so, and a
// character under it counts the radical's strokes plus its own residual ones.
TEST(CharacterTables, RadicalsOfTenStrokesAndMore) {
  struct Case {
    const char* radical;
    int strokes;
    const char* child;
    int residual;
  } cases[] = {
      {"馬", 10, "馭", 2}, {"鬼", 10, "魁", 4}, {"魚", 11, "魟", 3}, {"鳥", 11, "鳳", 3},
      {"鹿", 11, "麂", 2}, {"麻", 11, "麼", 3}, {"黃", 12, "", 0},   {"黑", 12, "黔", 4},
      {"鼓", 13, "", 0},   {"鼠", 13, "", 0},   {"鼻", 14, "", 0},   {"齊", 14, "", 0},
      {"齒", 15, "", 0},   {"龍", 16, "", 0},   {"龜", 16, "", 0},   {"龠", 17, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kangxiStrokes(c.radical), c.strokes) << gbkToUtf8(c.radical);
    if (*c.child) {
      EXPECT_EQ(kangxiStrokes(c.child), c.strokes + c.residual) << gbkToUtf8(c.child);
    }
  }
}

// Every GBK ideograph U+4E00..U+9FA5 has all four facts.
TEST(CharacterTables, EveryGbkIdeographIsCovered) {
  int ideographs = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      std::string ch = cell(lead, trail);
      std::string utf8 = gbkToUtf8(ch);
      // U+4E00..U+9FA5 are the three-byte UTF-8 sequences E4 B8 80 .. E9 BE A5.
      if (utf8.size() != 3 || utf8 < "\xE4\xB8\x80" || utf8 > "\xE9\xBE\xA5") {
        EXPECT_FALSE(isGbkHanzi(ch)) << std::hex << lead << trail;
        continue;
      }
      ++ideographs;
      EXPECT_TRUE(isGbkHanzi(ch)) << utf8;
      EXPECT_GE(characterElementIndex(ch), 0) << utf8;
      int kangxi = kangxiStrokes(ch);
      EXPECT_TRUE(kangxi >= 1 && kangxi <= 33 && kangxi != 31) << utf8 << " " << kangxi;
      int strokes = simplifiedStrokes(ch);
      EXPECT_TRUE(strokes >= 1 && strokes <= 48) << utf8 << " " << strokes;  // 龘 48
      std::string_view reading = firstPinyin(ch);
      EXPECT_FALSE(reading.empty()) << utf8;
      EXPECT_EQ(reading.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos)
          << reading;
    }
  }
  EXPECT_EQ(ideographs, 20902);
}

// The tables are made when the program is built; made again here from the same sources, they
// must give every two-byte code the same four facts the lookups give.
TEST(CharacterTables, CompiledTablesAreTheSourcesTables) {
  const CharacterTableArrays built = buildCharacterTables(characterTableSources());
  int differences = 0;
  for (int slot = 0; slot < kTableCodes; ++slot) {
    const int code = slot + kFirstTableCode;
    const std::string ch = cell(code >> 8, code & 0xFF);
    const auto i = static_cast<size_t>(slot);
    const bool same =
        characterElementIndex(ch) == built.element[i] && kangxiStrokes(ch) == built.kangxi[i] &&
        simplifiedStrokes(ch) == built.simplified[i] && firstPinyin(ch) == built.pinyin[i] &&
        isGbkHanzi(ch) == !built.pinyin[i].empty();
    if (!same && ++differences <= 5) ADD_FAILURE() << "code " << std::hex << code;
  }
  EXPECT_EQ(differences, 0);
  // The sample the other tests name, from the sources themselves.
  const auto slot = static_cast<size_t>(tableSlotOf("王"));
  EXPECT_EQ(built.pinyin[slot], "wang");
  EXPECT_EQ(built.kangxi[slot], 4);
}

TEST(CharacterTables, PinyinOf) {
  struct Case {
    std::string text;
    bool withSpaces;
    std::string pinyin;
  } cases[] = {
      {"王小明", false, "wangxiaoming"},
      {"王小明", true, "wang xiao ming "},
      {"王A", false, "wangA"},
      {"王A", true, "wang A"},
      {"王 明", false, "wang ming"},
      {"绿女吕", false, "lvnvlv"},
      {"ＡＢ王", false, "ABwang"},
      {"喆王", false, "zhewang"},  // GBK hanzi outside GB2312 read too
      {"陳偉", true, "chen wei "},
      {"，王", false, ",wang"},
      {"a\n王", false, "a\nwang"},
      {"", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pinyinOf(c.text, c.withSpaces), c.pinyin) << gbkToUtf8(c.text);
  EXPECT_EQ(firstPinyin("行"), "xing");
  EXPECT_EQ(firstPinyin("A"), "");
  EXPECT_EQ(firstPinyin("喆"), "zhe");
  EXPECT_EQ(firstPinyin("兙"), "shike");  // Unihan has no Mandarin reading of it
}

}  // namespace
}  // namespace qiming
