// qiming-cli poets / titles / poem / poem-names against our own gateway on 127.0.0.1, and their
// refusals.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "gateway/PoemGateway.h"
#include "text/Encoding.h"

using qiming::testing::PoemGateway;
using qiming::testing::runCli;

namespace {

std::string u8(const std::string& gbk) { return qiming::gbkToUtf8(gbk); }

// A port on 127.0.0.1 that nothing listens on: bound by the system's choice, then let go.
int refusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

class CliPoetry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gateway_ = new PoemGateway({"gateway/poems.tsv", "poetry/quoted-title.tsv"});
  }
  static void TearDownTestSuite() {
    delete gateway_;
    gateway_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(gateway_->running()) << gateway_->error(); }
  static PoemGateway* gateway_;
};
PoemGateway* CliPoetry::gateway_ = nullptr;

}  // namespace

TEST_F(CliPoetry, BrowsesThePoemTables) {
  const std::string server = gateway_->server();
  struct Case {
    std::string args;  // GBK
    std::string out;   // GBK
  };
  const Case cases[] = {
      // --url as the server, the folder or the script's address.
      {"poets 6 --url " + server, "4\t李白\n5\t杜甫\n6\t王维\n"},
      {"poets 12 --url " + gateway_->baseUrl(), "9\t纳兰性德\n"},
      {"poets 2 --url " + server, ""},
      {"titles 6 4 --url " + gateway_->baseUrl() + "velmoradata.asp", "1\t静夜思\n2\t望庐山瀑布\n"},
      {"titles 7 4 --url " + server, ""},  // 李白 wrote nothing under 宋
      {"poem 静夜思 --url " + server, "床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n"},
      {"poem 明月几时 --url " + server, "明月几时有？把酒问青天。\n不知天上宫阙，今夕是何年。\n"},
      // A title with quotes: the statement stays whole and finds the poem.
      {"poem \"再别'康桥'\" --url " + server,
       "轻轻的我走了，正如我轻轻的来；\n我轻轻的招手，作别西天的云彩。\n"},
  };
  for (const Case& c : cases) {
    auto r = runCli(u8(c.args));
    EXPECT_EQ(r.exitCode, 0) << c.args << r.err;
    EXPECT_EQ(r.out, u8(c.out)) << c.args;
  }
  auto missing = runCli(u8("poem 不存在的诗 --url " + server));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("poem:"), std::string::npos);
}

TEST_F(CliPoetry, PoemNamesFromStandardInputOrATitle) {
  auto typed = runCli(u8("poem-names 王"), u8("明床，\n明。ab\n"));
  ASSERT_EQ(typed.exitCode, 0) << typed.err;
  // 床 金 before 明 火: the pools' order, each character once, the detail columns.
  std::istringstream lines(typed.out);
  std::vector<std::string> names;
  for (std::string line; std::getline(lines, line);) {
    size_t tabs = static_cast<size_t>(std::count(line.begin(), line.end(), '\t'));
    EXPECT_EQ(tabs, 7u) << line;
    names.push_back(line.substr(0, line.find('\t', line.find('\t') + 1)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{u8("1\t王床床"), u8("2\t王床明"), u8("3\t王明床"),
                                             u8("4\t王明明")}));

  auto titled = runCli(u8("poem-names 李 --title 望庐山瀑布 --url " + gateway_->server()));
  ASSERT_EQ(titled.exitCode, 0) << titled.err;
  EXPECT_EQ(std::count(titled.out.begin(), titled.out.end(), '\n'), 784);
  EXPECT_EQ(titled.out.rfind(u8("784\t李疑疑\t"), std::string::npos) != std::string::npos, true);
}

TEST_F(CliPoetry, RefusesBadInputBeforeAskingAnything) {
  const std::string url = " --url " + gateway_->server();
  const char* bad[] = {"poets",
                       "poets 0",
                       "poets 15",
                       "poets 6a",
                       "poets 6 7",
                       "poets 6 --url",
                       "titles 6",
                       "titles x 4",
                       "titles 6 \"4 or 1=1\"",
                       "titles 6 -4",
                       "poem",
                       "poem \"\"",
                       "poem-names",
                       "poem-names 王五六",
                       "poem-names abc",
                       "poets 6 --depth 2",
                       "poem-names 王 --url http://127.0.0.1:1"};
  for (const char* args : bad) {
    std::string full = args;
    if (full != "poets 6 --url" && full.find("--url") == std::string::npos) full += url;
    auto r = runCli(u8(full));
    EXPECT_EQ(r.exitCode, 2) << full;
    EXPECT_EQ(r.out, "") << full;
    EXPECT_FALSE(r.err.empty()) << full;
  }
}

TEST(CliPoetryOffline, AGatewayThatIsNotThereGivesEmptyLists) {
  const int port = refusedPort();
  ASSERT_GT(port, 0);
  const std::string url = " --url http://127.0.0.1:" + std::to_string(port);
  for (const char* command : {"poets 6", "titles 6 4"}) {
    auto r = runCli(command + url);
    EXPECT_EQ(r.exitCode, 0) << command;
    EXPECT_EQ(r.out, "") << command;
  }
  EXPECT_EQ(runCli(u8("poem 静夜思") + url).exitCode, 1);
}
