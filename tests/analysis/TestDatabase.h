#pragma once
// A small reference database made for one test in its own temporary folder.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>
#include <vector>

#include "text/Encoding.h"

namespace qiming::testing {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qiming-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct ScRow {
  std::string title, heading, luck, explanation;  // GBK
};
struct N81Row {
  std::string num, shuli, jiyi, jiye, hanyi;  // GBK
};

inline void makeReferenceDatabase(const std::string& path, const std::vector<N81Row>& n81,
                                  const std::vector<ScRow>& sc) {
  SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(
      "create table N81 (num text, shuli text, jiyi text, jiye text, hanyi text);"
      "create table SC (title text, heading text, luck text, explain text);"
      "create table mz (id integer primary key autoincrement, name text);");
  SQLite::Statement n(db, "insert into N81 values (?,?,?,?,?)");
  for (const auto& r : n81) {
    n.bind(1, gbkToUtf8(r.num));
    n.bind(2, gbkToUtf8(r.shuli));
    n.bind(3, gbkToUtf8(r.jiyi));
    n.bind(4, gbkToUtf8(r.jiye));
    n.bind(5, gbkToUtf8(r.hanyi));
    n.exec();
    n.reset();
  }
  SQLite::Statement s(db, "insert into SC values (?,?,?,?)");
  for (const auto& r : sc) {
    s.bind(1, gbkToUtf8(r.title));
    s.bind(2, gbkToUtf8(r.heading));
    s.bind(3, gbkToUtf8(r.luck));
    s.bind(4, gbkToUtf8(r.explanation));
    s.exec();
    s.reset();
  }
}

}  // namespace qiming::testing
