#pragma once
// Main page 4 自选列表: the favourite names stored in the reference database, one row per record
// with the eight detail columns.
#include <QWidget>

class QTableView;

namespace qiming {

class FavouritesPage : public QWidget {
  Q_OBJECT
 public:
  explicit FavouritesPage(QWidget* parent = nullptr);
  // 超级列表框3; its model is the favourites list's.
  QTableView* view() const { return view_; }

 private:
  QTableView* view_;
};

}  // namespace qiming
