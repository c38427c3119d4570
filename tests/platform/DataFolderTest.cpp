#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataDllSchema.h"
#include "platform/DataFolder.h"

namespace qiming {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "qiming-data-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Runs statements on a database file; the rows of a select come back as "a|b" lines.
std::vector<std::string> sql(const fs::path& file, const std::string& statements) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << file;
    return rows;
  }
  char* error = nullptr;
  auto collect = [](void* out, int n, char** values, char**) {
    std::string row;
    for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "");
    static_cast<std::vector<std::string>*>(out)->push_back(row);
    return 0;
  };
  if (sqlite3_exec(db, statements.c_str(), collect, &rows, &error) != SQLITE_OK) {
    ADD_FAILURE() << error;
    sqlite3_free(error);
  }
  sqlite3_close(db);
  return rows;
}

// A data.dll as the build makes it, with `text` in every N81 and SC row.
void makeReferenceDatabase(const fs::path& file, const std::string& text) {
  std::string statements = kDataDllSchema;
  for (int n = 1; n <= 81; ++n)
    statements += "insert into N81 values ('" + std::to_string(n) + "','" + text + "','','','');";
  for (int n = 1; n <= 125; ++n)
    statements += "insert into SC values ('" + std::to_string(n) + "','" + text + "','','');";
  sql(file, statements);
}

std::string content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DataFolder, UserDataHomeFollowsTheXdgRule) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/x/data", "/home/a", "/x/data"},
      {nullptr, "/home/a", "/home/a/.local/share"},
      {"", "/home/a/", "/home/a/.local/share"},
      {"relative/data", "/home/a", "/home/a/.local/share"},  // a relative value is ignored
      {nullptr, "/", "/.local/share"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(userDataHome(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(DataFolder, InstalledDataSitsInTheSharedFolderOfThePrefix) {
  EXPECT_EQ(installedDataDirectory("/usr/bin"), "/usr/share/qiming");
  EXPECT_EQ(installedDataDirectory("/opt/q/bin"), "/opt/q/share/qiming");
  EXPECT_EQ(referenceDatabaseFile("/d"), "/d/data.dll");
  EXPECT_EQ(settingsFile("/d"), "/d/setsoft.ini");
}

TEST(DataFolder, BesideTheProgramWhenWritableElseTheUsersFolder) {
  TempDir program;
  // The installed program (no data folder beside it) keeps its data in the user's folder.
  EXPECT_EQ(chooseDataFolder(program.path.string(), "/home/a/.local/share"),
            "/home/a/.local/share/qiming");
  // A portable copy or the build folder carries one and uses it.
  fs::create_directory(program.path / "data");
  EXPECT_EQ(chooseDataFolder(program.path.string(), "/home/a/.local/share"),
            (program.path / "data").string());
  // Without a user folder the program still has a place to look.
  EXPECT_EQ(chooseDataFolder("/nonexistent/bin", ""), "/nonexistent/bin/data");
}

TEST(DataFolder, FirstStartCopiesTheInstalledData) {
  TempDir dir;
  fs::path installed = dir.path / "share";
  fs::create_directories(installed);
  makeReferenceDatabase(installed / "data.dll", "v1");
  std::ofstream(installed / "setsoft.ini", std::ios::binary) << "[a]\nb=c\n";
  chmod((installed / "data.dll").c_str(), 0444);
  fs::path user = dir.path / "home" / "qiming";

  DataFolderReport report = prepareDataFolder(user.string(), installed.string());
  EXPECT_TRUE(report.ok) << report.error;
  EXPECT_TRUE(report.databaseCopied);
  EXPECT_TRUE(report.settingsCopied);
  EXPECT_EQ(content(user / "setsoft.ini"), "[a]\nb=c\n");
  EXPECT_EQ(sql(user / "data.dll", "select count(*) from N81 where shuli = 'v1'"),
            std::vector<std::string>{"81"});
  // The user's copy is the user's to write, whatever the installed file's mode.
  struct stat st {};
  ASSERT_EQ(stat((user / "data.dll").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  EXPECT_FALSE(fs::exists(user / "data.dll.new"));

  // The next start finds everything in place and does nothing.
  report = prepareDataFolder(user.string(), installed.string());
  EXPECT_TRUE(report.ok) << report.error;
  EXPECT_FALSE(report.databaseCopied || report.settingsCopied || report.tablesRefreshed);
}

TEST(DataFolder, UpgradeRefreshesTheTextsAndKeepsFavouritesAndSettings) {
  TempDir dir;
  fs::path installed = dir.path / "share";
  fs::create_directories(installed);
  makeReferenceDatabase(installed / "data.dll", "v1");
  std::ofstream(installed / "setsoft.ini", std::ios::binary) << "[a]\nb=default\n";
  fs::path user = dir.path / "qiming";
  ASSERT_TRUE(prepareDataFolder(user.string(), installed.string()).ok);
  sql(user / "data.dll", "insert into mz (name) values ('favourite one');");
  std::ofstream(user / "setsoft.ini", std::ios::binary) << "[a]\nb=mine\n";

  // The new version's installed data.dll.
  fs::remove(installed / "data.dll");
  makeReferenceDatabase(installed / "data.dll", "v2");
  DataFolderReport report = prepareDataFolder(user.string(), installed.string());
  EXPECT_TRUE(report.ok) << report.error;
  EXPECT_TRUE(report.tablesRefreshed);
  EXPECT_EQ(sql(user / "data.dll", "select count(*) from N81 where shuli = 'v2'"),
            std::vector<std::string>{"81"});
  EXPECT_EQ(sql(user / "data.dll", "select count(*) from SC where heading = 'v2'"),
            std::vector<std::string>{"125"});
  EXPECT_EQ(sql(user / "data.dll", "select name from mz"),
            std::vector<std::string>{"favourite one"});
  EXPECT_EQ(content(user / "setsoft.ini"), "[a]\nb=mine\n");
}

TEST(DataFolder, AFailedRefreshLeavesTheUsersDatabaseAsItWas) {
  TempDir dir;
  fs::path installed = dir.path / "share";
  fs::create_directories(installed);
  // An installed file of another shape (a column fewer) cannot refresh the user's tables.
  sql(installed / "data.dll",
      "create table N81 (num text, shuli text, jiyi text, jiye text);"
      "insert into N81 values ('1','new','','');"
      "create table SC (title text, heading text, luck text, explain text);");
  fs::path user = dir.path / "qiming";
  fs::create_directories(user);
  makeReferenceDatabase(user / "data.dll", "v1");
  sql(user / "data.dll", "insert into mz (name) values ('kept');");

  DataFolderReport report = prepareDataFolder(user.string(), installed.string());
  EXPECT_FALSE(report.ok);
  EXPECT_FALSE(report.error.empty());
  EXPECT_EQ(sql(user / "data.dll", "select count(*) from N81 where shuli = 'v1'"),
            std::vector<std::string>{"81"});
  EXPECT_EQ(sql(user / "data.dll", "select name from mz"), std::vector<std::string>{"kept"});
}

TEST(DataFolder, WithoutInstalledDataOnlyTheFolderIsMade) {
  TempDir dir;
  fs::path folder = dir.path / "bin" / "data";
  DataFolderReport report = prepareDataFolder(folder.string(), (dir.path / "share").string());
  EXPECT_TRUE(report.ok) << report.error;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));

  // A folder that cannot be made is reported, not thrown.
  std::ofstream(dir.path / "file") << "x";
  report = prepareDataFolder((dir.path / "file" / "data").string(), "");
  EXPECT_FALSE(report.ok);
  EXPECT_FALSE(report.error.empty());
}

}  // namespace
}  // namespace qiming
