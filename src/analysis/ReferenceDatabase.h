#pragma once
// The reference database data/data.dll: the number texts (N81), the three-talent texts and luck
// (SC), and the favourites table (mz). An SQLite file; texts are stored as UTF-8 and cross into
// the program as GBK.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/ThreeTalentLuck.h"

namespace SQLite {
class Database;
}

namespace qiming {

struct ThreeTalentRecord {
  std::string heading;
  std::string luck;         // "吉", "平" or "凶"
  std::string explanation;  // line breaks as CR LF
};

class ReferenceDatabase {
 public:
  ReferenceDatabase();
  ~ReferenceDatabase();
  ReferenceDatabase(const ReferenceDatabase&) = delete;
  ReferenceDatabase& operator=(const ReferenceDatabase&) = delete;

  // Opens the file (read-write, never created) and loads the three-talent rows into memory.
  // A missing or unreadable file fails quietly and leaves the object closed.
  bool open(const std::string& path);
  void close();
  bool isOpen() const;

  // Column 2..5 of the N81 row of the number text, cleaned up; empty when there is no row.
  std::string lookupNumerology(std::string_view number, int position) const;
  // The SC row of the key 天才+人才+地才; three empty texts when there is none.
  ThreeTalentRecord lookupThreeTalents(std::string_view heaven, std::string_view person,
                                       std::string_view earth) const;

  // The luck text of a key as lookupThreeTalents gives it, without building the key.
  std::string_view threeTalentLuckText(Element heaven, Element person, Element earth) const;

  // The penalty of every three-talent key, for the scores; no luck at all when closed.
  ThreeTalentLuck threeTalentLuck() const;

  // The open connection, for the favourites store; nullptr when closed.
  SQLite::Database* connection() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The data.dll beside the program: <program folder>/data/data.dll.
std::string defaultReferenceDatabasePath(const std::string& programDirectory);

}  // namespace qiming
