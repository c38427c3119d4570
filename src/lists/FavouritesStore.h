#pragma once
// The favourite names, kept in the table mz of the reference database (data.dll): one record per
// stored name, the record's id beside it. Every statement binds its values. A database that is
// closed (nullptr) or cannot be written makes every change fail and changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

namespace qiming {

struct Favourite {
  std::int64_t id = 0;
  std::string name;  // GBK
};

class FavouritesStore {
 public:
  explicit FavouritesStore(SQLite::Database* db) : db_(db) {}

  // AddFavourite: stores the name as a new record (the same name may be stored again).
  bool add(std::string_view name);
  // Stores all names or none.
  bool addAll(const std::vector<std::string>& names);
  // LoadFavourites: every record once, in the table's order.
  std::vector<Favourite> load() const;
  // DeleteFavourite: deletes the record with this id; false when there is none or it failed.
  bool remove(std::int64_t id);
  // DeleteAllFavourites: empties the table.
  bool removeAll();

 private:
  SQLite::Database* db_;
};

}  // namespace qiming
