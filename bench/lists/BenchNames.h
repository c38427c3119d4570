#pragma once
// Distinct three-character names for the list benchmarks, and a favourites database holding some.
#include <SQLiteCpp/SQLiteCpp.h>

#include <string>
#include <vector>

#include "text/Encoding.h"

namespace qiming::bench {

inline std::vector<std::string> benchNames(size_t count) {
  static const char* const chars[] = {"浩", "然", "子", "轩", "明", "杰", "涵", "雨", "欣", "怡",
                                      "宇", "泽", "博", "文", "思", "嘉", "俊", "晨", "睿", "安"};
  const size_t n = std::size(chars);
  std::vector<std::string> out;
  out.reserve(count);
  for (size_t i = 0; out.size() < count; ++i) {
    const char* surname = i / (n * n) % 2 ? "李" : "王";
    out.push_back(std::string(surname) + chars[i / n % n] + chars[i % n]);
  }
  return out;
}

inline void makeFavourites(const std::string& path, size_t count) {
  std::remove(path.c_str());
  SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("create table mz (id integer primary key autoincrement, name text)");
  SQLite::Transaction t(db);
  SQLite::Statement insert(db, "insert into mz (name) values (?)");
  for (const std::string& name : benchNames(count)) {
    insert.bind(1, gbkToUtf8(name));
    insert.exec();
    insert.reset();
  }
  t.commit();
}

}  // namespace qiming::bench
