#pragma once
// Connects the result lists of the main window to their actions: the context menus and
// double-clicks of 超级列表框1, 组合模式_超级列表框, 超级列表框诗词模式 and 超级列表框3, the pick
// list 超级编辑框1, the favourites list and the buttons 按钮导出 (pick list), 按钮导出1, 按钮打印
// and 收藏所选 (poetry list). Lists and buttons are found by their names, so a page only has to
// give them the right names; a page made after the window is adopted when it is made.
#include <QObject>
#include <functional>

#include "lists/NameListActions.h"

namespace SQLite {
class Database;
}

namespace qiming {

class MainWindow;

class NameListsHub : public QObject {
  Q_OBJECT
 public:
  // `connection`: the main window's database connection, nullptr while closed. `openReport`
  // may be left unset (the real report window).
  NameListsHub(MainWindow* window, std::function<SQLite::Database*()> connection,
               std::function<void(const std::string&, bool)> openReport = {});

  FavouritesList* favourites() const { return favourites_; }
  PickListBox* pickList() const { return pickList_; }
  // Attaches the actions of a list of this kind (for a list view made after start-up).
  void attach(QAbstractItemView* view, ListKind kind);
  // Gives the lists, the pick list and the buttons found in `root` their actions; called for the
  // window at the start and for each page when it is made.
  void adopt(QWidget* root);

 private:
  ListActionContext context() const;
  void connectButtons(QWidget* root);

  MainWindow* window_;
  std::function<void(const std::string&, bool)> openReport_;
  FavouritesList* favourites_;
  PickListBox* pickList_ = nullptr;
};

}  // namespace qiming
