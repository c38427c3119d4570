#include "gateway/FixtureDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qiming::testing {
namespace {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "?";
    sqlite3_free(message);
    throw std::runtime_error("poem database: " + text);
  }
}

void insertPoems(sqlite3* db, const std::string& text) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO raw VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string field[4];
    for (auto& f : field) std::getline(fields, f, '\t');
    sqlite3_bind_int(insert, 1, std::stoi(field[0]));
    for (int i = 1; i < 4; ++i)
      sqlite3_bind_text(insert, i + 1, field[i].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

void fill(sqlite3* db, const std::vector<std::string>& poemFiles) {
  exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
  exec(db, "CREATE TABLE raw(n_id INTEGER, author TEXT, title TEXT, content TEXT)");
  for (const std::string& file : poemFiles) {
    std::filesystem::path path(file);
    if (path.is_relative()) path = std::filesystem::path(QIMING_FIXTURES) / path;
    insertPoems(db, readFile(path));
  }
  exec(db, readFile(QIMING_POEM_SCHEMA));
  exec(db, "INSERT INTO sys VALUES ('gonggao3', '5.1'), ('gonggao4', 'https://example.org/d/')");
}

void build(const std::string& path, const std::vector<std::string>& poemFiles) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot create the poem database");
  }
  try {
    fill(db, poemFiles);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

}  // namespace

FixtureDatabase::FixtureDatabase(const std::vector<std::string>& poemFiles) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qiming-poems-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  folder_ = pattern;
  path_ = (folder_ / "poems.sqlite").string();
  try {
    build(path_, poemFiles);
  } catch (...) {
    // The destructor does not run for an object that was never made.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    throw;
  }
}

FixtureDatabase::~FixtureDatabase() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace qiming::testing
