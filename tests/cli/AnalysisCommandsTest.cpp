#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CliRun.h"
#include "text/Encoding.h"

using qiming::testing::runCli;

// Expected output is written in GBK literals and compared in UTF-8, as the terminal sees it.
static std::string u8(const std::string& gbk) { return qiming::gbkToUtf8(gbk); }

TEST(CliAnalysis, ScoreFromArgumentsAndFromStandardInput) {
  auto fromArgs = runCli(u8("score 王明 李"));
  ASSERT_EQ(fromArgs.exitCode, 0) << fromArgs.err;
  std::string expected = u8("王明\t");
  EXPECT_EQ(fromArgs.out.substr(0, expected.size()), expected);
  // A one-character name is not analysed: empty grids, no three-talent record, score 34.
  EXPECT_NE(fromArgs.out.find(u8("李\t34\t【 34分】\t,,,,\t,,,,\t\t\n")), std::string::npos)
      << fromArgs.out;
  auto fromStdin = runCli("score", u8("王明\n李\r\n"));
  EXPECT_EQ(fromStdin.out, fromArgs.out);
}

TEST(CliAnalysis, CharsLuckAndVerse) {
  auto chars = runCli(u8("chars 王a"));
  // -1 simplified strokes: not a hanzi.
  EXPECT_EQ(chars.out, u8("王\t金\t4\t4\twang\na\t\t0\t-1\t\n"));
  auto gbk = runCli(u8("chars 陳喆"));
  EXPECT_EQ(gbk.out, u8("陳\t金\t16\t10\tchen\n喆\t金\t12\t12\tzhe\n"));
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
}

// The scores the issue measured, with the counts that give them (a data.dll beside the CLI).
TEST(CliAnalysis, ScoresOfCommonNames) {
  auto r = runCli(u8("score 王冬梅 于子涵 钟子涵 王秋月 王发 欧阳修 陳志偉"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, u8("王冬梅\t36\t【 36分】\t5,9,16,12,20\t5,9,6,10,2\t土水土\t凶\n"
                      "于子涵\t99\t【 99分】\t4,6,15,13,18\t4,6,5,8,3\t火土土\t吉\n"
                      "钟子涵\t59\t【 59分】\t18,20,15,13,32\t8,10,5,2,3\t金水土\t凶\n"
                      "王秋月\t99\t【 99分】\t5,13,13,5,17\t5,3,3,7,5\t土火火\t吉\n"
                      "王发\t100\t【100分】\t5,16,13,2,16\t5,6,3,6,2\t土土火\t吉\n"
                      "欧阳修\t59\t【 59分】\t32,27,11,16,42\t2,7,1,2,6\t木金木\t凶\n"
                      "陳志偉\t46\t【 46分】\t17,23,18,12,34\t7,3,8,4,2\t金火金\t凶\n"));
}

// Malformed input gets a message on standard error for its line and exit code 2; the other
// lines are still answered.
TEST(CliAnalysis, RefusesWhatIsNoNameOrNumber) {
  struct Case {
    const char* command;
    std::string input;
    int answered;  // lines on standard output
    int refused;   // lines on standard error
  } cases[] = {
      {"score", u8("abcd\nｗａｎｇ\n王明\n\n1\n王a\n"), 1, 5},
      // invalid UTF-8, and a character GBK lacks: no "?" is scored in their place
      {"score", "\xFF\xFE\n\xE7\x8E\x8B\xF0\x9F\x98\x80\n" + u8("王浩然\n"), 1, 2},
      {"luck", "abc\n99999999999999999999\n-3\n5.5\n45\n100\n", 2, 4},
      {"verse", "abc\n\n1\n", 1, 2},
      {"chart",
       "2024-02-30 10:00\n2024-13-01 10:00\n2024-01-01 24:00\n1800-06-01 10:00\n"
       "2024-01-01 10:00\n",
       1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + (" " + c.input));
    auto r = runCli(c.command, c.input);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.answered) << r.out;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.refused) << r.err;
  }
  auto chart = runCli("chart '2024-02-30 10:00'");
  EXPECT_EQ(chart.out, "");
  EXPECT_NE(chart.err.find("2024-02-30 10:00"), std::string::npos);
  for (const char* birth : {"2024-02-30 10:00", "2024-01-01 24:00", "2024-13-01 10:00"}) {
    auto report = runCli(u8("report 王小明 --birth '") + birth + "'");
    EXPECT_EQ(report.exitCode, 2) << birth;
    EXPECT_EQ(report.out, "") << birth;
    EXPECT_NE(report.err.find(birth), std::string::npos) << report.err;
  }
  auto report = runCli("report abc --birth '2024-01-01 10:00'");
  EXPECT_EQ(report.exitCode, 2);
  EXPECT_EQ(report.out, "");
}

// Without data.dll a score would quietly leave out the three-talent luck: the CLI says so and
// exits with 1, unless told --no-db.
TEST(CliAnalysis, ScoreWithoutTheDatabase) {
  char dir[] = "/tmp/qiming-cli-nodb-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string copy = std::string(dir) + "/qiming-cli";
  std::filesystem::copy_file(QIMING_CLI, copy);
  std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
  auto run = [&](const std::string& args) {
    int status =
        std::system(("'" + copy + "' " + args + " >'" + out + "' 2>'" + err + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(u8("score 王冬梅")), 1);
  EXPECT_EQ(qiming::testing::readAll(out), "");
  EXPECT_NE(qiming::testing::readAll(err).find("data.dll"), std::string::npos);
  EXPECT_EQ(run(u8("score --no-db 王冬梅")), 0);
  EXPECT_EQ(qiming::testing::readAll(out),
            u8("王冬梅\t65\t【 65分】\t5,9,16,12,20\t5,9,6,10,2\t土水土\t\n"));
  std::filesystem::remove_all(dir);
}
