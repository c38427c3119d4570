#pragma once
// The favourites list of page 4 (超级列表框3): the rows of the table mz, one per record in the
// table's order, each row carrying its record id, numbered from 0. Every change reloads the
// whole list, so it always shows exactly what is stored.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace qiming {

class NameListModel;

class FavouritesList : public QObject {
  Q_OBJECT
 public:
  // `connection` gives the main window's database connection, or nullptr while it is closed.
  explicit FavouritesList(std::function<SQLite::Database*()> connection, QObject* parent = nullptr);

  NameListModel* model() const { return model_; }

  // LoadFavourites: the rows replace the list's rows.
  void reload();
  // AddFavourite for one name or several (all or none); the list is reloaded.
  bool add(const std::string& nameGbk);
  bool addAll(const std::vector<std::string>& namesGbk);
  // DeleteFavourite: the record the row carries; false (the row stays) when it fails.
  bool deleteRow(int row);
  // DeleteAllFavourites.
  bool deleteAll();

 private:
  std::function<SQLite::Database*()> connection_;
  NameListModel* model_;
};

}  // namespace qiming
