// qiming-dbtool OUT.dll DATA_DIR
// Makes the reference database from the text sources DATA_DIR/N81.tsv and DATA_DIR/SC.tsv.
// A missing file is created whole; an existing one gets its N81 and SC tables refreshed and
// nothing else: the favourites in mz belong to the user and survive every rebuild and upgrade.
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataDllSchema.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

bool readTsv(const std::string& path, size_t columns, Rows& rows, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  bool header = true;
  size_t lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      continue;
    }
    if (line.empty()) continue;
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    if (cells.size() != columns) {
      error = path + ":" + std::to_string(lineNo) + ": expected " + std::to_string(columns) +
              " columns, found " + std::to_string(cells.size());
      return false;
    }
    rows.push_back(std::move(cells));
  }
  return true;
}

Rows tableRows(SQLite::Database& db, const std::string& table, size_t columns) {
  Rows rows;
  SQLite::Statement st(db, "select * from " + table + " order by rowid");
  while (st.executeStep()) {
    std::vector<std::string> cells;
    for (size_t c = 0; c < columns && static_cast<int>(c) < st.getColumnCount(); ++c)
      cells.push_back(st.getColumn(static_cast<int>(c)).getString());
    rows.push_back(std::move(cells));
  }
  return rows;
}

void fill(SQLite::Database& db, const std::string& table, const Rows& rows) {
  db.exec("delete from " + table);
  std::string sql = "insert into " + table + " values (?";
  for (size_t i = 1; i < rows.front().size(); ++i) sql += ",?";
  sql += ")";
  SQLite::Statement st(db, sql);
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) st.bind(static_cast<int>(i + 1), row[i]);
    st.exec();
    st.reset();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qiming-dbtool OUT.dll DATA_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::string dataDir = argv[2];
  Rows n81, sc;
  std::string error;
  if (!readTsv(dataDir + "/N81.tsv", 5, n81, error) ||
      !readTsv(dataDir + "/SC.tsv", 4, sc, error)) {
    std::fprintf(stderr, "qiming-dbtool: %s\n", error.c_str());
    return 1;
  }
  if (n81.size() != 81 || sc.size() != 125) {
    std::fprintf(stderr, "qiming-dbtool: N81 needs 81 rows and SC 125 (found %zu and %zu)\n",
                 n81.size(), sc.size());
    return 1;
  }
  try {
    namespace fs = std::filesystem;
    if (!fs::exists(out)) {
      // Build the new file beside the target and move it into place whole.
      fs::create_directories(fs::path(out).parent_path());
      std::string tmp = out + ".new";
      fs::remove(tmp);
      {
        SQLite::Database db(tmp, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction tx(db);
        db.exec(qiming::kDataDllSchema);
        fill(db, "N81", n81);
        fill(db, "SC", sc);
        tx.commit();
      }
      fs::rename(tmp, out);
      std::printf("qiming-dbtool: created %s\n", out.c_str());
      return 0;
    }
    SQLite::Database db(out, SQLite::OPEN_READWRITE);
    db.exec(qiming::kDataDllSchema);
    if (tableRows(db, "N81", 5) == n81 && tableRows(db, "SC", 4) == sc) return 0;
    SQLite::Transaction tx(db);
    fill(db, "N81", n81);
    fill(db, "SC", sc);
    tx.commit();
    std::printf("qiming-dbtool: refreshed N81 and SC in %s\n", out.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qiming-dbtool: %s: %s\n", out.c_str(), e.what());
    return 1;
  }
}
