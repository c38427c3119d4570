#pragma once
// Main page 4 自选列表: the favourite names stored in the reference database.
#include <QWidget>

namespace qiming {

class FavouritesPage : public QWidget {
  Q_OBJECT
 public:
  explicit FavouritesPage(QWidget* parent = nullptr);
};

}  // namespace qiming
