#include <gtest/gtest.h>

#include "CliRun.h"
#include "text/Encoding.h"

using qiming::testing::runCli;

// Expected output is written in GBK literals and compared in UTF-8, as the terminal sees it.
static std::string u8(const std::string& gbk) { return qiming::gbkToUtf8(gbk); }

TEST(CliAnalysis, ScoreFromArgumentsAndFromStandardInput) {
  auto fromArgs = runCli(u8("score 王明 李"));
  ASSERT_EQ(fromArgs.exitCode, 0) << fromArgs.err;
  std::string expected = u8("王明\t") ;
  EXPECT_EQ(fromArgs.out.substr(0, expected.size()), expected);
  // A one-character name is not analysed: empty grids, no three-talent record, score 34.
  EXPECT_NE(fromArgs.out.find(u8("李\t34\t【 34分】\t,,,,\t,,,,\t\t\n")), std::string::npos)
      << fromArgs.out;
  auto fromStdin = runCli("score", u8("王明\n李\r\n"));
  EXPECT_EQ(fromStdin.out, fromArgs.out);
}

TEST(CliAnalysis, CharsLuckAndVerse) {
  auto chars = runCli(u8("chars 王a"));
  EXPECT_EQ(chars.out, u8("王\t金\t4\t4\twang\na\t\t0\t0\t\n"));
  auto luck = runCli("luck 5 45 34");
  EXPECT_EQ(luck.out, u8("5\t大吉\n45\t\n34\t大凶\n"));
  auto verse = runCli("verse 1 0");
  EXPECT_EQ(verse.out, u8("（太极之数）太极之数，万物开泰，生发无穷，利禄亨通。\n\n"));
}

TEST(CliAnalysis, ErrorsAndBadInput) {
  auto unknown = runCli("frobnicate");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("unknown command"), std::string::npos);
  auto none = runCli("");
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_FALSE(none.err.empty());
  auto help = runCli("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* command : {"chars", "score", "luck", "verse"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  // Invalid UTF-8 and characters GBK lacks arrive as "?" and are scored like any text.
  auto bad = runCli("score", "\xFF\xFE\n\xF0\x9F\x98\x80\xE7\x8E\x8B\n");
  EXPECT_EQ(bad.exitCode, 0);
  EXPECT_EQ(bad.out.substr(0, 3), "??\t");
  EXPECT_NE(bad.out.find(u8("\n?王\t")), std::string::npos) << bad.out;
}
