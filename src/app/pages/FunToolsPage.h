#pragma once
// Main page 6 趣味工具: the roll-up menu and the sixteen tool pages it chooses from.
#include <QWidget>

class QListWidget;
class QTabWidget;

namespace qiming {

class FunToolsPage : public QWidget {
  Q_OBJECT
 public:
  explicit FunToolsPage(QWidget* parent = nullptr);
  QListWidget* menu() const { return menu_; }
  QTabWidget* toolPages() const { return pages_; }

 private:
  QListWidget* menu_;
  QTabWidget* pages_;
};

}  // namespace qiming
