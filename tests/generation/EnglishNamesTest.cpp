// The English-name catalogue as compiled in: counts, order, the line format, the given sample
// lines, no repeated wording, and the run by sex.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "generation/EnglishNames.h"

using namespace qiming;

namespace {

// The expected names in catalogue order (the usual spellings), one a line.
std::vector<std::string> expectedNames(const char* file) {
  std::ifstream in(std::string(QIMING_FIXTURES) + "/generation/" + file);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

struct ListCase {
  const char* sex;
  std::string_view text;
  const char* namesFile;
  size_t lines;
  bool endsWithBreak;
};

std::vector<ListCase> lists() {
  return {{"boys", BoyEnglishNameList(), "english-boys.txt", 499, true},
          {"girls", GirlEnglishNameList(), "english-girls.txt", 390, false}};
}

}  // namespace

TEST(EnglishNames, CountsOrderAndShape) {
  for (const ListCase& c : lists()) {
    auto lines = englishNameLines(c.text);
    auto names = expectedNames(c.namesFile);
    ASSERT_EQ(names.size(), c.lines) << c.sex;
    ASSERT_EQ(lines.size(), c.lines) << c.sex;
    EXPECT_EQ(c.text.size() >= 2 && c.text.substr(c.text.size() - 2) == "\r\n", c.endsWithBreak)
        << c.sex;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      EXPECT_EQ(englishNameOf(line), names[i]) << c.sex << " line " << i + 1;
      // After the name only two-byte GBK characters (no ASCII, no separators, nothing that
      // needed GB18030's four-byte form), at least a transliteration, an origin and a meaning.
      std::string_view rest = std::string_view(line).substr(englishNameOf(line).size());
      EXPECT_GE(rest.size(), 2u * 5) << c.sex << " line " << i + 1;
      for (size_t b = 0; b < rest.size(); b += 2) {
        auto lead = static_cast<unsigned char>(rest[b]);
        auto trail = b + 1 < rest.size() ? static_cast<unsigned char>(rest[b + 1]) : 0;
        ASSERT_TRUE(lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail != 0x7F)
            << c.sex << " line " << i + 1 << " byte " << b;
      }
    }
  }
}

TEST(EnglishNames, GivenSampleLinesByteForByte) {
  auto boys = englishNameLines(BoyEnglishNameList());
  auto girls = englishNameLines(GirlEnglishNameList());
  ASSERT_FALSE(boys.empty());
  ASSERT_FALSE(girls.empty());
  EXPECT_EQ(boys.front(), "Aaron艾伦希伯来巍然的高山；受神启示的。");
  EXPECT_EQ(boys[6], "Adam亚当希伯来天下第一个男人，男性");
  EXPECT_EQ(boys.back(), "Ziv日杰夫斯拉夫到处充满活力及快乐。");
  EXPECT_EQ(girls.front(), "Abigail艾比盖希伯来父亲很高兴；得意的父亲");
  EXPECT_EQ(girls.back(), "Zora若拉斯拉夫黎明");
}

TEST(EnglishNames, NoWordingStandsTwice) {
  for (const ListCase& c : lists()) {
    std::map<std::string, std::string> seen;  // wording after the name → the name it came with
    for (const std::string& line : englishNameLines(c.text)) {
      std::string name(englishNameOf(line));
      auto [it, fresh] = seen.emplace(line.substr(name.size()), name);
      EXPECT_TRUE(fresh) << c.sex << ": " << name << " repeats the wording of " << it->second;
    }
  }
}

TEST(EnglishNames, RunBySex) {
  auto boys = EnglishNameRun(true, false);
  ASSERT_TRUE(boys.has_value());
  EXPECT_EQ(boys->size(), 499u);
  auto girls = EnglishNameRun(false, true);
  ASSERT_TRUE(girls.has_value());
  EXPECT_EQ(girls->size(), 390u);
  EXPECT_EQ(girls->back(), "Zora若拉斯拉夫黎明");
  EXPECT_FALSE(EnglishNameRun(false, false).has_value());
  EXPECT_EQ(englishNameLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(englishNameLines("a\r\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(englishNameLines("").empty());
}
