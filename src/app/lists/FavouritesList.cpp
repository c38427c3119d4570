#include "lists/FavouritesList.h"

#include "WindowLuck.h"
#include "lists/FavouritesStore.h"
#include "lists/NameDetailRow.h"
#include "lists/NameListModel.h"

namespace qiming {

FavouritesList::FavouritesList(std::function<SQLite::Database*()> connection, QObject* parent)
    : QObject(parent),
      connection_(std::move(connection)),
      model_(NameListModel::forNameDetails(this)) {}

void FavouritesList::reload() {
  const std::vector<Favourite> favourites = FavouritesStore(connection_()).load();
  std::vector<NameDetailRow> rows;
  std::vector<qint64> ids;
  rows.reserve(favourites.size());
  ids.reserve(favourites.size());
  for (const Favourite& f : favourites) {
    rows.push_back(
        FillNameDetailRow(static_cast<long long>(rows.size()), f.name, windowThreeTalentLuck()));
    ids.push_back(f.id);
  }
  model_->clear();
  model_->appendDetailRows(rows, ids);
}

bool FavouritesList::add(const std::string& nameGbk) { return addAll({nameGbk}); }

bool FavouritesList::addAll(const std::vector<std::string>& namesGbk) {
  const bool stored = FavouritesStore(connection_()).addAll(namesGbk);
  if (stored) reload();
  return stored;
}

bool FavouritesList::deleteRow(int row) {
  const qint64 id = model_->key(row);
  if (id < 0) return false;
  const bool deleted = FavouritesStore(connection_()).remove(id);
  reload();
  return deleted;
}

bool FavouritesList::deleteAll() {
  const bool deleted = FavouritesStore(connection_()).removeAll();
  reload();
  return deleted;
}

}  // namespace qiming
