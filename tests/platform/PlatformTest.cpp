#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/FakePlatform.h"
#include "platform/RealPlatform.h"

namespace qiming {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "qiming-platform-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

TEST(Platform, BrowsableUrls) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"http://127.0.0.1:18931/", true}, {"HTTPS://example.org/a?b=c", true}, {"https://", false},
      {"file:///etc/passwd", false},     {"javascript:alert(1)", false},      {"", false},
      {"http://a/\nb", false},           {"/usr/bin/xterm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isBrowsableUrl(c.url), c.ok) << c.url;
}

TEST(Platform, RealInstanceLockAdmitsOneHolderAtATime) {
  TempFolder dir;
  ASSERT_FALSE(dir.path.empty());
  RealPlatform platform;
  auto first = platform.acquireInstanceLock(dir.path.string());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(platform.acquireInstanceLock(dir.path.string()), nullptr);
  first.reset();
  EXPECT_NE(platform.acquireInstanceLock(dir.path.string()), nullptr);
  // The lock file leaves the folder writable.
  EXPECT_EQ(access(dir.path.c_str(), W_OK), 0);
}

TEST(Platform, RealAttributesNeverLockTheFolder) {
  TempFolder dir;
  ASSERT_FALSE(dir.path.empty());
  RealPlatform platform;
  fs::path file = dir.path / "a.txt";
  std::ofstream(file) << "x";
  FileAttributes all{true, true, true};
  EXPECT_TRUE(platform.setFileAttributes(dir.path.string(), all));
  struct stat st {};
  ASSERT_EQ(stat(dir.path.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u) << "the folder stays writable";

  EXPECT_TRUE(platform.setFileAttributes(file.string(), all));
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
  EXPECT_TRUE(platform.setFileAttributes(file.string(), FileAttributes{}));
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  EXPECT_FALSE(platform.setFileAttributes((dir.path / "missing").string(), all));
}

TEST(Platform, RealProgramDirectoryHoldsThisTest) {
  RealPlatform platform;
  std::string dir = platform.programDirectory();
  EXPECT_TRUE(fs::is_directory(dir)) << dir;
  EXPECT_TRUE(fs::exists(fs::path(dir) / "platform_tests"));
}

TEST(Platform, FakeRecordsInsteadOfActing) {
  FakePlatform fake("/nonexistent/qiming");
  ClockTime t{2013, 5, 6, 7, 8, 9};
  EXPECT_TRUE(fake.setSystemDateTime(t));
  EXPECT_EQ(fake.now(), t);
  ASSERT_EQ(fake.clockSettings.size(), 1u);
  EXPECT_TRUE(fake.powerOff());
  EXPECT_EQ(fake.powerOffRequests, 1);
  EXPECT_FALSE(fake.openUrl("file:///etc/passwd"));
  EXPECT_TRUE(fake.openUrl("http://127.0.0.1/"));
  EXPECT_EQ(fake.openedUrls, std::vector<std::string>{"http://127.0.0.1/"});
  EXPECT_EQ(fake.programDirectory(), "/nonexistent/qiming");

  FakePlatform other;
  auto lock = fake.acquireInstanceLock("/nonexistent/qiming/data");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(other.acquireInstanceLock("/nonexistent/qiming/data"), nullptr);
  EXPECT_NE(other.acquireInstanceLock("/nonexistent/other/data"), nullptr);
  lock.reset();
  EXPECT_NE(other.acquireInstanceLock("/nonexistent/qiming/data"), nullptr);
}

}  // namespace
}  // namespace qiming
