// qiming-cli favourites and export, on a copy of the built data.dll.
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "text/Encoding.h"

namespace qiming {
namespace {

using testing::runCli;

std::string u8(const std::string& gbk) { return gbkToUtf8(gbk); }

class ListCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qiming-lists-cli-XXXXXX";
    dir_ = mkdtemp(tmpl);
    db_ = dir_ + "/data.dll";
    const std::string built =
        std::filesystem::path(QIMING_CLI).parent_path().string() + "/data/data.dll";
    std::filesystem::copy_file(built, db_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  testing::CliResult fav(const std::string& args) {
    return runCli("favourites " + args + " --db '" + db_ + "'");
  }

  std::string dir_, db_;
};

TEST_F(ListCommands, FavouritesAddListDeleteClear) {
  // Whatever the shipped file holds, start empty.
  ASSERT_EQ(fav("clear").exitCode, 0);
  EXPECT_EQ(fav("list").out, "");
  ASSERT_EQ(fav(u8("add 王浩然")).exitCode, 0);
  ASSERT_EQ(fav(u8("add 欧阳明月")).exitCode, 0);
  ASSERT_EQ(fav(u8("add 王浩然")).exitCode, 0);  // stored twice on purpose
  auto listed = fav("list");
  ASSERT_EQ(listed.exitCode, 0);
  // id, then 名字 汉字拼音 汉字五行 汉字笔画 康熙笔画 五格 评分
  const std::string wang =
      u8("\t王浩然\twang hao ran \t金-水-火\t4-10-12\t4-11-12\t5,15,23,13,27\t");
  const size_t first = listed.out.find(wang);
  ASSERT_NE(first, std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find(u8("\t欧阳明月\tou yang ming yue \t土-土-火-土\t6-8-8-4\t17-15-8-4\t")),
            std::string::npos);
  EXPECT_NE(listed.out.find(wang, first + 1), std::string::npos);
  // Three lines; delete the middle record by its id.
  std::vector<std::string> ids;
  for (size_t at = 0; at < listed.out.size();) {
    ids.push_back(listed.out.substr(at, listed.out.find('\t', at) - at));
    at = listed.out.find('\n', at) + 1;
  }
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(fav("delete " + ids[1]).exitCode, 0);
  EXPECT_EQ(fav("delete " + ids[1]).exitCode, 1);  // no longer there
  auto after = fav("list").out;
  EXPECT_EQ(after.find(u8("欧阳明月")), std::string::npos);
  EXPECT_EQ(after.rfind(ids[0] + u8("\t王浩然"), 0), 0u);
  EXPECT_EQ(fav("clear").exitCode, 0);
  EXPECT_EQ(fav("list").out, "");
}

TEST_F(ListCommands, FavouritesUsageAndMissingDatabase) {
  for (const char* bad : {"", "list extra", "add", "delete x1", "remove 3", "list --db"}) {
    auto r = runCli(std::string("favourites ") + bad);
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_FALSE(r.err.empty()) << bad;
  }
  auto r = runCli("favourites list --db '" + dir_ + "/none.dll'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("none.dll"), std::string::npos);
}

TEST_F(ListCommands, ExportWritesEachFormat) {
  const std::string gbkRows = "名字\t评分\n王浩然\t095\n李明\t100\n";
  const std::string rows = u8(gbkRows);
  EXPECT_EQ(runCli("export '" + dir_ + "/a.txt'", rows).exitCode, 0);
  EXPECT_EQ(testing::readAll(dir_ + "/a.txt"), gbkRows);  // GBK bytes, no BOM
  EXPECT_EQ(runCli("export '" + dir_ + "/a.xls'", rows).exitCode, 0);
  EXPECT_EQ(testing::readAll(dir_ + "/a.xls").substr(0, 4), "\xD0\xCF\x11\xE0");
  EXPECT_EQ(runCli("export '" + dir_ + "/a.xlsx'", rows).exitCode, 0);
  EXPECT_EQ(testing::readAll(dir_ + "/a.xlsx").substr(0, 2), "PK");
  EXPECT_EQ(runCli("export '" + dir_ + "/a.csv'", rows).exitCode, 2);
  auto r = runCli("export '" + dir_ + "/missing/a.xls'", rows);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace qiming
