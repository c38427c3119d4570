#pragma once
// Temporary folders, a favourites database, and running the independent spreadsheet readers.
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DataDllSchema.h"
#include "text/Encoding.h"

namespace qiming::testing {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qiming-lists-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  size_t entries() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  std::string path_;
};

// A database file with the favourites table as data.dll has it, holding `names` (GBK).
inline void makeFavouritesDatabase(const std::string& path,
                                   std::initializer_list<const char*> names) {
  SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(kDataDllSchema);
  SQLite::Statement insert(db, "insert into mz (name) values (?)");
  for (const char* name : names) {
    insert.bind(1, gbkToUtf8(name));
    insert.exec();
    insert.reset();
  }
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The output of /usr/bin/python3 SCRIPT FILE, converted to GBK.
inline std::string runReader(const std::string& script, const std::string& file) {
  std::string command = "/usr/bin/python3 '" + std::string(QIMING_FIXTURES) + "/lists/" + script +
                        "' '" + file + "' 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return utf8ToGbk(out);
}

}  // namespace qiming::testing
