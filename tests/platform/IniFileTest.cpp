#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qiming {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "qiming-ini-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = (dir_ / "setsoft.ini").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string content() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void setContent(const std::string& text) const {
    std::ofstream(path_, std::ios::binary) << text;
  }
  size_t filesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty) {
  IniFile ini(path_);
  EXPECT_EQ(ini.read("编辑框", "编辑框_姓1"), "");
  setContent("[编辑框]\r\n编辑框_姓1=王\r\n");
  EXPECT_EQ(ini.read("年月日", "年"), "");
  EXPECT_EQ(ini.read("编辑框", "别的"), "");
  EXPECT_EQ(ini.read("编辑框", "编辑框_姓1"), "王");
}

TEST_F(IniFileTest, FirstWriteCreatesFileWithSectionAndKey) {
  IniFile ini(path_);
  ASSERT_TRUE(ini.write("编辑框", "编辑框_姓1", ""));
  EXPECT_EQ(content(), "[编辑框]\r\n编辑框_姓1=\r\n");
  EXPECT_EQ(ini.read("编辑框", "编辑框_姓1"), "");
  ASSERT_TRUE(ini.write("编辑框", "编辑框_姓1", "欧阳"));
  EXPECT_EQ(ini.read("编辑框", "编辑框_姓1"), "欧阳");
  EXPECT_EQ(filesInFolder(), 1u) << "no temporary file is left behind";
}

TEST_F(IniFileTest, WritesKeepOtherSectionsKeysAndComments) {
  setContent(
      "; kept\n[编辑框]\n编辑框_姓1=王\n\n[年月日]\n年=2013\n月=05\n\n[网络]\n网关=http://127.0.0.1:18931/\n");
  IniFile ini(path_);
  ASSERT_TRUE(ini.write("年月日", "月", "07"));
  ASSERT_TRUE(ini.write("年月日", "日", "09"));  // new key joins its own section
  ASSERT_TRUE(ini.write("新节", "键", "值"));
  EXPECT_EQ(content(),
            "; kept\r\n[编辑框]\r\n编辑框_姓1=王\r\n\r\n[年月日]\r\n年=2013\r\n月=07\r\n日=09\r\n\r\n"
            "[网络]\r\n网关=http://127.0.0.1:18931/\r\n[新节]\r\n键=值\r\n");
  EXPECT_EQ(ini.read("网络", "网关"), "http://127.0.0.1:18931/");
}

TEST_F(IniFileTest, ProfileNameAndValueRules) {
  setContent("[Net Work]\n  Gateway  =  \"http://a/\"  \nQuoted='x'\nHalf=\"y\nBlank=   \n");
  IniFile ini(path_);
  EXPECT_EQ(ini.read("net work", "GATEWAY"), "http://a/");
  EXPECT_EQ(ini.read(" NET WORK ", "quoted"), "x");
  EXPECT_EQ(ini.read("Net Work", "Half"), "\"y");
  EXPECT_EQ(ini.read("Net Work", "Blank"), "");
}

TEST_F(IniFileTest, GbkSecondBytesAreNotCaseFolded) {
  // C1 61 and C1 41 are two different characters whose second bytes look like "a" and "A";
  // they must stay two different keys.
  std::string lower = "\xC1\x61", upper = "\xC1\x41";
  IniFile ini(path_);
  ASSERT_TRUE(ini.write("s", lower, "1"));
  ASSERT_TRUE(ini.write("s", upper, "2"));
  EXPECT_EQ(ini.read("s", lower), "1");
  EXPECT_EQ(ini.read("s", upper), "2");
}

TEST_F(IniFileTest, LineBreaksInAValueCannotAddKeys) {
  IniFile ini(path_);
  ASSERT_TRUE(ini.write("编辑框", "编辑框_姓1", "王\r\n[年月日]\r\n年=1999"));
  EXPECT_EQ(ini.read("年月日", "年"), "");
  EXPECT_EQ(ini.read("编辑框", "编辑框_姓1"), "王  [年月日]  年=1999");
}

TEST_F(IniFileTest, FailedReplaceLeavesNoTemporaryFile) {
  // The settings path is taken by a folder, so the final rename cannot succeed (even for root).
  fs::create_directory(path_);
  std::ofstream((fs::path(path_) / "keep").string()) << "x";
  IniFile ini(path_);
  EXPECT_FALSE(ini.write("编辑框", "编辑框_姓1", "王"));
  EXPECT_EQ(filesInFolder(), 1u);
  EXPECT_TRUE(fs::exists(fs::path(path_) / "keep"));
}

TEST_F(IniFileTest, WriteIntoMissingFolderFails) {
  IniFile ini((dir_ / "nowhere" / "setsoft.ini").string());
  EXPECT_FALSE(ini.write("编辑框", "编辑框_姓1", "王"));
  EXPECT_EQ(ini.read("编辑框", "编辑框_姓1"), "");
}

}  // namespace
}  // namespace qiming
