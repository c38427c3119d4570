#pragma once
// The buttons that take a list out of the program: the spreadsheet export and the print of the
// poetry list, the text export of the pick list, and storing selected rows as favourites.
#include <QString>
#include <string>

class QAbstractItemModel;
class QAbstractItemView;
class QPainter;
class QPrinter;
class QWidget;

namespace qiming {

class FavouritesList;
struct SheetTable;

// The model's titles and rows as GBK texts.
SheetTable sheetOf(const QAbstractItemModel& model);

// 按钮导出1: asks for a file (.xls by default, .xlsx offered) and writes the list. A failed
// write is told; a cancelled dialog ends quietly.
void exportListToSpreadsheet(QWidget* parent, const QAbstractItemModel& model);
// 按钮导出: asks for a .txt file and writes the pick list's text as GBK bytes.
void exportPickListText(QWidget* parent, const std::string& textGbk);
// 按钮打印: "列表为空" for an empty list, otherwise the print dialog and the list as a table.
void printList(QWidget* parent, const QAbstractItemModel& model, const QString& heading);
// Draws the list as a table on the printer: titles on every page, page numbers at the foot.
void renderListForPrint(QPrinter& printer, const QAbstractItemModel& model, const QString& heading);
// 收藏所选: the names (column 名字) of the selected rows, stored at once, then told.
void storeSelectedAsFavourites(QWidget* parent, const QAbstractItemView& view,
                               FavouritesList* favourites);

}  // namespace qiming
