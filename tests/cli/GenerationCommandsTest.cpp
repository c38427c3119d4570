// qiming-cli generate / combine / nickname / rate-nickname / english, and their refusals.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

#include "CliRun.h"
#include "text/Encoding.h"

using qiming::testing::runCli;

namespace {

std::string u8(const std::string& gbk) { return qiming::gbkToUtf8(gbk); }

std::vector<std::vector<std::string>> rows(const std::string& out) {
  std::vector<std::vector<std::string>> result;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    result.push_back(cells);
  }
  return result;
}

}  // namespace

TEST(CliGeneration, GenerateListsRowsByTheRunsRules) {
  auto r =
      runCli(u8("generate --surname 王 --sex 男 --length 3 --threshold 95 --count 300 --seed 7"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto lines = rows(r.out);
  ASSERT_EQ(lines.size(), 300u);
  std::set<std::string> names;
  for (const auto& cells : lines) {
    ASSERT_EQ(cells.size(), 2u);
    int score = std::stoi(cells[1]);
    EXPECT_GT(score, 95);
    std::string tag = score == 100 ? u8("【100分】") : u8("【 ") + cells[1] + u8("分】");
    ASSERT_GT(cells[0].size(), tag.size());
    EXPECT_EQ(cells[0].substr(cells[0].size() - tag.size()), tag);
    EXPECT_TRUE(names.insert(cells[0]).second) << "listed twice: " << cells[0];
  }
  // The same seed lists the same names; the score column agrees with `score`.
  auto again =
      runCli(u8("generate --surname 王 --sex 男 --length 3 --threshold 95 --count 300 --seed 7"));
  EXPECT_EQ(again.out, r.out);
  std::string first = lines[0][0].substr(0, lines[0][0].find(u8("【")));
  auto scored = runCli("score " + first);
  EXPECT_EQ(rows(scored.out)[0][1], lines[0][1]);
}

TEST(CliGeneration, GenerateRestrictionsFixedCharacterAndTwoCharacterRepeats) {
  auto fixed =
      runCli(u8("generate --surname 李 --sex 女 --length 3 --fixed 3:玉 --count 50 --seed 3"));
  ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
  for (const auto& cells : rows(fixed.out)) {
    EXPECT_EQ(cells[0].substr(0, 3), u8("李"));
    EXPECT_NE(cells[0].find(u8("玉【")), std::string::npos) << cells[0];
  }
  auto water =
      runCli(u8("generate --surname 王 --sex 男 --length 3 --second 水 --count 40 --seed 4"));
  ASSERT_EQ(water.exitCode, 0) << water.err;
  for (const auto& cells : rows(water.out)) {
    auto chars = runCli("chars " + cells[0].substr(3, 3));
    EXPECT_EQ(rows(chars.out)[0][1], u8("水")) << cells[0];
  }
  // Two-character names are not de-duplicated: 1,200 rows from 995 characters repeat some.
  auto two = runCli(u8("generate --surname 王 --sex 男 --length 2 --count 1200 --seed 5"));
  ASSERT_EQ(two.exitCode, 0);
  auto lines = rows(two.out);
  std::set<std::string> distinct;
  for (const auto& cells : lines) distinct.insert(cells[0]);
  EXPECT_EQ(lines.size(), 1200u);
  EXPECT_LT(distinct.size(), lines.size());
}

TEST(CliGeneration, BadInputIsRefusedWithExitTwoAndNoOutput) {
  const char* cases[] = {
      "generate --surname 王 --sex 男 --length 4",
      "generate --surname 王 --sex 男 --length 3 --count -1",
      "generate --surname '' --sex 男 --length 3",
      "generate --surname 王 --sex 男 --length 3 --second 铁",
      "generate --surname 王 --sex 中 --length 3",
      "generate --surname 王 --sex 男",
      "generate --surname 王 --sex 男 --length 3 --count 990026",  // 995 × 995 distinct at most
      "generate --surname 王 --sex 男 --length 3 --fixed 2:玉 --count 996",
      "generate --surname 王 --sex 男 --length 3 --fixed 4:玉",
      "generate --surname 王 --sex 男 --length 2 --second 金",
      "generate --surname 王 --sex 男 --length 3 --threshold abc",
      "generate --surname 王 --sex 男 --length 3 --seed x",
      "generate --surname 王 --sex 男 --length 3 --bogus 1",
      "combine 王",
      "combine '' 浩然",
      "nickname --surname 王 --pattern AB",
      "rate-nickname 王 ''",
      "english 中",
      "english",
  };
  for (const char* c : cases) {
    auto r = runCli(u8(c));
    EXPECT_EQ(r.exitCode, 2) << c;
    EXPECT_EQ(r.out, "") << c;
    EXPECT_FALSE(r.err.empty()) << c;
  }
  // Text GBK lacks: a character outside GBK, invalid UTF-8.
  for (const std::string& c :
       {std::string("generate --surname \xF0\xA0\x80\x80 --sex ") + u8("男 --length 3"),
        u8("combine 王 浩") + "\xF0\x9F\x98\x80", u8("rate-nickname 王 ") + "'\xFF\xFE'"}) {
    auto r = runCli(c);
    EXPECT_EQ(r.exitCode, 2) << c;
    EXPECT_EQ(r.out, "") << c;
  }
}

TEST(CliGeneration, CombineNicknameRateAndEnglish) {
  auto combine = runCli(u8("combine 王 '浩然 hao ran，'"));
  ASSERT_EQ(combine.exitCode, 0) << combine.err;
  auto lines = rows(combine.out);
  ASSERT_EQ(lines.size(), 4u);
  const char* names[] = {"王浩浩", "王浩然", "王然浩", "王然然"};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(lines[i].size(), 8u);
    EXPECT_EQ(lines[i][0], std::to_string(i + 1));
    EXPECT_EQ(lines[i][1], u8(names[i]));
  }
  EXPECT_EQ(lines[1][7], rows(runCli(u8("score 王浩然")).out)[0][1]);
  EXPECT_EQ(runCli(u8("combine 王 'abc 123'")).out, "");

  auto nick = runCli(u8("nickname --surname 王 --pattern AA --seed 1"));
  ASSERT_EQ(nick.exitCode, 0) << nick.err;
  auto n = rows(nick.out);
  ASSERT_EQ(n.size(), 360u);
  EXPECT_EQ(n.back()[0], "360");
  for (const auto& cells : n) ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(rows(runCli(u8("nickname --surname 王 --pattern A儿 --seed 1")).out).size(), 300u);
  EXPECT_EQ(rows(runCli(u8("nickname --surname 王 --pattern 小A --seed 1")).out).size(), 300u);

  auto rate = runCli(u8("rate-nickname 王 小宇"));
  ASSERT_EQ(rate.exitCode, 0) << rate.err;
  auto rr = rows(rate.out);
  ASSERT_EQ(rr.size(), 1u);
  EXPECT_EQ(rr[0][1], u8("小宇"));
  EXPECT_EQ(rr[0][4], "3+6=9");

  auto boys = runCli(u8("english 男"));
  auto girls = runCli(u8("english 女"));
  EXPECT_EQ(rows(boys.out).size(), 499u);
  EXPECT_EQ(rows(girls.out).size(), 390u);
  EXPECT_EQ(boys.out.substr(0, boys.out.find('\n')), u8("Aaron艾伦希伯来巍然的高山；受神启示的。"));
}
