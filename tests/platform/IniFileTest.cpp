#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/IniFile.h"
#include "text/Encoding.h"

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
  void setContent(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
  size_t filesInFolder() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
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
  EXPECT_EQ(
      content(),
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

namespace qiming {
namespace {

class IniFileRecoveryTest : public IniFileTest {};

TEST_F(IniFileRecoveryTest, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string old = "[其他]\r\n甲=1\r\n[编辑框]\r\n编辑框_姓1=李\r\n";
  setContent(old);
  fs::permissions(path_, fs::perms::none);
  // Root reads any file: the write is made as an unprivileged user in a child process, in a
  // folder that user may write to (so only the read stands in the way).
  fs::permissions(dir_, fs::perms::all);
  auto attempt = [&] {
    std::string error;
    bool written = IniFile(path_).write("编辑框", "编辑框_姓1", "王", &error);
    return !written && error.find("cannot read") != std::string::npos;
  };
  bool refused = false;
  if (geteuid() == 0) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && attempt() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    refused = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  } else {
    refused = attempt();
  }
  EXPECT_TRUE(refused);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(content(), old);
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(IniFileRecoveryTest, ReadsFilesOtherEditorsSavedAndWritesThemBackAsGbk) {
  // [其他] 甲=1, [编辑框] 编辑框_姓1=李, in the encodings and line ends other editors use.
  const std::string gbkLines[] = {"[其他]", "甲=1", "[编辑框]", "编辑框_姓1=李"};
  struct Case {
    const char* name;
    const char* encoding;  // iconv name; nullptr: GBK as it is
    std::string bom, lineEnd;
  };
  const Case cases[] = {
      {"UTF-8 with BOM", "UTF-8", "\xEF\xBB\xBF", "\r\n"},
      {"UTF-16LE with BOM", "UTF-16LE", "\xFF\xFE", "\r\n"},
      {"UTF-16BE with BOM", "UTF-16BE", "\xFE\xFF", "\n"},
      {"GBK, CR line ends", nullptr, "", "\r"},
      {"UTF-8 with BOM, CR line ends", "UTF-8", "\xEF\xBB\xBF", "\r"},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const std::string& line : gbkLines) text += line + c.lineEnd;
    setContent(c.bom + (c.encoding ? fromGbk(text, c.encoding) : text));
    IniFile ini(path_);
    EXPECT_EQ(ini.read("编辑框", "编辑框_姓1"), "李") << c.name;
    EXPECT_EQ(ini.read("其他", "甲"), "1") << c.name;
    ASSERT_TRUE(ini.write("编辑框", "编辑框_名1", "明")) << c.name;
    EXPECT_EQ(content(), "[其他]\r\n甲=1\r\n[编辑框]\r\n编辑框_姓1=李\r\n编辑框_名1=明\r\n")
        << c.name;
  }
}

TEST_F(IniFileRecoveryTest, AWriteKeepsPermissionsAndGoesThroughASymbolicLink) {
  setContent("[a]\r\nk=1\r\n");
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(IniFile(path_).write("a", "k", "2"));
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // The settings file is a link into another folder (a relative one, then a chain of two).
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "settings.ini";
  std::ofstream(target.string(), std::ios::binary) << "[a]\r\nk=1\r\n";
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::remove(path_);
  fs::create_symlink("real/settings.ini", path_);
  const fs::path second = dir_ / "second.ini";
  fs::create_symlink(path_, second);
  ASSERT_TRUE(IniFile(second.string()).write("a", "k", "3"));
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_TRUE(fs::is_symlink(second));
  EXPECT_EQ(IniFile(path_).read("a", "k"), "3");
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A link to a file not there yet: the file is made where the link points.
  fs::remove(target);
  ASSERT_TRUE(IniFile(path_).write("b", "k", "4"));
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_TRUE(fs::is_regular_file(target));
}

TEST_F(IniFileRecoveryTest, TemporaryFilesOfAWriteThatDiedGoAtTheNextStart) {
  setContent("[a]\r\nk=1\r\n");
  auto make = [&](const std::string& name, bool old) {
    const fs::path p = dir_ / name;
    std::ofstream(p.string()) << "half";
    if (old) fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  make("setsoft.ini.tmp-Ab3xYz", true);   // ours, from a write that died
  make("setsoft.ini.qW8rTy", true);       // the same, as earlier versions named it
  make("setsoft.ini.backup", true);       // the user's
  make("setsoft.ini.tmp-Cd4uVw", false);  // a write going on right now
  make("other.ini.tmp-Ef5sTu", true);     // another file's
  IniFile ini(path_);
  EXPECT_FALSE(fs::exists(dir_ / "setsoft.ini.tmp-Ab3xYz"));
  EXPECT_FALSE(fs::exists(dir_ / "setsoft.ini.qW8rTy"));
  EXPECT_TRUE(fs::exists(dir_ / "setsoft.ini.backup"));
  EXPECT_TRUE(fs::exists(dir_ / "setsoft.ini.tmp-Cd4uVw"));
  EXPECT_TRUE(fs::exists(dir_ / "other.ini.tmp-Ef5sTu"));
  EXPECT_EQ(ini.read("a", "k"), "1");
}

TEST_F(IniFileRecoveryTest, ASectionNameWhoseGbkTrailByteIsABracket) {
  // 揮 is 93 5D and 沒 9B 5D: the 5D is "]".
  setContent("[揮手]\r\n甲=1\r\n[沒]\r\n乙=2\r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.read("揮手", "甲"), "1");
  EXPECT_EQ(ini.read("沒", "乙"), "2");
  ASSERT_TRUE(ini.write("揮手", "丙", "3"));
  EXPECT_EQ(content(), "[揮手]\r\n甲=1\r\n丙=3\r\n[沒]\r\n乙=2\r\n");
}

}  // namespace
}  // namespace qiming
