#include "platform/DataFolder.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace qiming {
namespace fs = std::filesystem;

namespace {

// The tables the installed data owns; every other table of the user's copy (the favourites) is
// the user's.
constexpr const char* kInstalledTables[] = {"N81", "SC"};

bool isWritableFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec) && access(path.c_str(), W_OK | X_OK) == 0;
}

// Copies `from` to `to` through a temporary file beside `to`, so that `to` is either absent or
// whole. The copy is left writable by its owner whatever the installed file's mode.
bool copyWhole(const std::string& from, const std::string& to, std::string& error) {
  std::string temporary = to + ".new";
  std::error_code ec;
  fs::remove(temporary, ec);
  if (fs::copy_file(from, temporary, ec)) {
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, ec);
  } else if (!ec) {
    ec = std::make_error_code(std::errc::file_exists);
  }
  if (ec) {
    error = "cannot copy " + from + " to " + temporary + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, to, ec);
  if (ec) {
    error = "cannot move " + temporary + " to " + to + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

bool execute(sqlite3* db, const std::string& sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// The number of rows that are in one of the two copies of `table` and not in the other; -1 when
// the tables cannot be compared.
long long differingRows(sqlite3* db, const std::string& table, std::string& error) {
  std::string sql = "select (select count(*) from (select * from main." + table +
                    " except select * from installed." + table +
                    ")) + (select count(*) from (select * from installed." + table +
                    " except select * from main." + table + "))";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return -1;
  }
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  if (sqlite3_step(raw) != SQLITE_ROW) {
    error = sqlite3_errmsg(db);
    return -1;
  }
  return sqlite3_column_int64(raw, 0);
}

// Brings N81 and SC of the user's database up to the installed ones, in one transaction.
// Returns false (and the database unchanged) when that fails.
bool refreshInstalledTables(const std::string& userDatabase, const std::string& installedDatabase,
                            bool& refreshed, std::string& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(userDatabase.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  SqliteHandle db(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(raw, 5000);
  // The path goes in as a bound value, never as statement text.
  sqlite3_stmt* attach = nullptr;
  if (sqlite3_prepare_v2(raw, "attach database ?1 as installed", -1, &attach, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(raw);
    return false;
  }
  sqlite3_bind_text(attach, 1, installedDatabase.c_str(), -1, SQLITE_TRANSIENT);
  rc = sqlite3_step(attach);
  sqlite3_finalize(attach);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(raw);
    return false;
  }

  bool current = true;
  for (const char* table : kInstalledTables) {
    long long differing = differingRows(raw, table, error);
    if (differing < 0) return false;
    if (differing > 0) current = false;
  }
  if (current) return true;

  if (!execute(raw, "begin immediate", error)) return false;
  for (const char* table : kInstalledTables) {
    std::string statement = "delete from main.";
    statement.append(table).append("; insert into main.").append(table);
    statement.append(" select * from installed.").append(table);
    if (!execute(raw, statement, error)) {
      std::string ignored;
      execute(raw, "rollback", ignored);
      return false;
    }
  }
  if (!execute(raw, "commit", error)) return false;
  refreshed = true;
  return true;
}

}  // namespace

std::string chooseDataFolder(const std::string& programDirectory, const std::string& userDataHome) {
  std::string beside = programDirectory + "/data";
  if (isWritableFolder(beside) || userDataHome.empty()) return beside;
  return userDataHome + "/qiming";
}

std::string userDataHome(const char* xdgDataHome, const char* home) {
  // The XDG rule: a relative $XDG_DATA_HOME is invalid and ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return xdgDataHome;
  if (home && home[0] == '/') {
    std::string h(home);
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return (h == "/" ? std::string() : h) + "/.local/share";
  }
  return {};
}

std::string installedDataDirectory(const std::string& programDirectory) {
  return (fs::path(programDirectory).parent_path() / "share" / "qiming")
      .lexically_normal()
      .string();
}

std::string referenceDatabaseFile(const std::string& folder) {
  return folder + "/" + kReferenceDatabaseFileName;
}

std::string settingsFile(const std::string& folder) { return folder + "/" + kSettingsFileName; }

DataFolderReport prepareDataFolder(const std::string& folder,
                                   const std::string& installedDirectory) {
  DataFolderReport report;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    report.ok = false;
    report.error = "cannot create the data folder " + folder;
    return report;
  }

  std::string installedDatabase = referenceDatabaseFile(installedDirectory);
  std::string userDatabase = referenceDatabaseFile(folder);
  if (fs::is_regular_file(installedDatabase, ec) && fs::path(installedDatabase) != userDatabase) {
    if (!fs::exists(userDatabase, ec)) {
      report.ok = copyWhole(installedDatabase, userDatabase, report.error);
      report.databaseCopied = report.ok;
    } else if (!refreshInstalledTables(userDatabase, installedDatabase, report.tablesRefreshed,
                                       report.error)) {
      report.ok = false;
      report.error = "cannot refresh " + userDatabase + ": " + report.error;
    }
  }

  std::string installedSettings = settingsFile(installedDirectory);
  std::string userSettings = settingsFile(folder);
  if (fs::is_regular_file(installedSettings, ec) && !fs::exists(userSettings, ec) &&
      fs::path(installedSettings) != userSettings) {
    std::string error;
    if (copyWhole(installedSettings, userSettings, error)) {
      report.settingsCopied = true;
    } else if (report.ok) {
      report.ok = false;
      report.error = error;
    }
  }
  return report;
}

}  // namespace qiming
