#include "lists/FavouritesStore.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "text/Encoding.h"

namespace qiming {

bool FavouritesStore::add(std::string_view name) { return addAll({std::string(name)}); }

bool FavouritesStore::addAll(const std::vector<std::string>& names) {
  if (db_ == nullptr) return false;
  try {
    SQLite::Transaction transaction(*db_);
    SQLite::Statement insert(*db_, "insert into mz (name) values (?)");
    for (const std::string& name : names) {
      insert.bind(1, gbkToUtf8(name));
      insert.exec();
      insert.reset();
    }
    transaction.commit();
    return true;
  } catch (const std::exception&) {
    return false;  // the transaction rolls back: nothing of the batch stays
  }
}

std::vector<Favourite> FavouritesStore::load() const {
  std::vector<Favourite> out;
  if (db_ == nullptr) return out;
  try {
    SQLite::Statement query(*db_, "select rowid, name from mz order by rowid");
    while (query.executeStep()) {
      const char* name = query.getColumn(1).getText("");
      out.push_back({query.getColumn(0).getInt64(), utf8ToGbk(name)});
    }
  } catch (const std::exception&) {
    out.clear();
  }
  return out;
}

bool FavouritesStore::remove(std::int64_t id) {
  if (db_ == nullptr) return false;
  try {
    SQLite::Statement del(*db_, "delete from mz where rowid = ?");
    del.bind(1, id);
    return del.exec() == 1;
  } catch (const std::exception&) {
    return false;
  }
}

bool FavouritesStore::removeAll() {
  if (db_ == nullptr) return false;
  try {
    db_->exec("delete from mz");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qiming
