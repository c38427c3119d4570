#pragma once
// What the user does with a listed name: the context menus and double-clicks of the result
// lists. Any page attaches its list view with attachNameListActions; what each item means
// depends on the kind of list:
//
// - 右键菜单 (名字评分, 复制此名, 加入列表, 查看自选) on the baby-name list (page 0, one text a
//   row: name and score tag) and on the detail lists of the combination and poetry pages;
// - 右键菜单1 (查看评分, 删除此名, 删除全部) on the favourites list (page 4).
//
// Every action works on the selected row; with none selected the texts read are empty and an
// action that needs a name does nothing.
#include <QPointer>
#include <functional>
#include <string>

#include "analysis/BirthChart.h"

class QAbstractItemView;
class QMenu;
class QWidget;

namespace qiming {

class FavouritesList;
class PickListBox;

enum class ListKind { BabyNames, Combination, Poetry, Favourites };

struct ListActionContext {
  // Parent of messages; the main window the report hides while it is open.
  QWidget* window = nullptr;
  // Opens the scoring report of a subject (name + score tag), modal or not. Unset: the real
  // report window with `birth`.
  std::function<void(const std::string& subjectGbk, bool modal)> openReport;
  std::function<BirthInfo()> birth;
  FavouritesList* favourites = nullptr;  // for 加入列表 and the favourites menu
  PickListBox* pickList = nullptr;       // for 加入列表 on the baby-name list
  // 查看自选: shows page 4 (which loads the favourites).
  std::function<void()> showFavourites;
};

// Gives the view its context menu and double-click action. The menu is a child of the view
// named 右键菜单 or 右键菜单1. Returns the menu.
QMenu* attachNameListActions(QAbstractItemView* view, ListKind kind, ListActionContext context);

// The selected row of a view, -1 when none is selected.
int selectedRow(const QAbstractItemView* view);

}  // namespace qiming
