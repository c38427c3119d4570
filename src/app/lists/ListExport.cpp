#include "lists/ListExport.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <set>

#include "Dialogs.h"
#include "QtText.h"
#include "lists/AtomicFile.h"
#include "lists/FavouritesList.h"
#include "lists/NameDetailRow.h"
#include "lists/Spreadsheet.h"

namespace qiming {

using namespace Qt::StringLiterals;

SheetTable sheetOf(const QAbstractItemModel& model) {
  SheetTable table;
  const int columns = model.columnCount();
  for (int j = 0; j < columns; ++j) {
    table.titles.push_back(fromQt(model.headerData(j, Qt::Horizontal).toString()));
  }
  table.rows.reserve(static_cast<size_t>(model.rowCount()));
  for (int i = 0; i < model.rowCount(); ++i) {
    std::vector<std::string> row;
    row.reserve(static_cast<size_t>(columns));
    for (int j = 0; j < columns; ++j) row.push_back(fromQt(model.index(i, j).data().toString()));
    table.rows.push_back(std::move(row));
  }
  return table;
}

namespace {

void tellWriteFailed(QWidget* parent, const QString& file, const std::string& reason) {
  Dialogs::message(parent, MessageIcon::Error, u"导出"_s,
                   u"文件无法保存：%1\n%2"_s.arg(QFileInfo(file).fileName(),
                                                 QString::fromLocal8Bit(reason.c_str())));
}

}  // namespace

void exportListToSpreadsheet(QWidget* parent, const QAbstractItemModel& model) {
  QString file = Dialogs::saveFileName(
      parent, u"导出"_s, u"EXCEL文件 (*.xls *.XLS);;EXCEL 2007文件 (*.xlsx)"_s, u"xls"_s);
  if (file.isEmpty()) return;
  if (exportFormatOf(fromQt(file)) != ExportFormat::Xlsx &&
      exportFormatOf(fromQt(file)) != ExportFormat::Xls) {
    file += u".xls"_s;
  }
  const std::string path = file.toStdString();
  const SheetTable table = sheetOf(model);
  std::string error;
  const bool written = exportFormatOf(path) == ExportFormat::Xlsx ? writeXlsx(path, table, &error)
                                                                  : writeXls(path, table, &error);
  if (!written) tellWriteFailed(parent, file, error);
}

void exportPickListText(QWidget* parent, const std::string& textGbk) {
  const QString file = Dialogs::saveFileName(parent, u"导出"_s, u"文本文件 (*.txt)"_s, u"txt"_s);
  if (file.isEmpty()) return;
  std::string error;
  if (!writeFileAtomically(file.toStdString(), textGbk, &error)) {
    tellWriteFailed(parent, file, error);
  }
}

void printList(QWidget* parent, const QAbstractItemModel& model, const QString& heading) {
  if (model.rowCount() == 0) {
    Dialogs::message(parent, MessageIcon::Information, u"提示"_s, u"列表为空"_s);
    return;
  }
  Dialogs::print(parent, [&model, &heading](QPrinter& printer) {
    renderListForPrint(printer, model, heading);
  });
}

void renderListForPrint(QPrinter& printer, const QAbstractItemModel& model,
                        const QString& heading) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  QFont font = painter.font();
  font.setPointSize(10);
  painter.setFont(font);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRectF area(0, 0, page.width(), page.height());
  const qreal line = painter.fontMetrics().height() * 1.4;
  const int columns = model.columnCount();
  // Columns share the width by the longest text each holds (titles included).
  std::vector<qreal> widths(static_cast<size_t>(columns), 1);
  for (int j = 0; j < columns; ++j) {
    qreal w =
        painter.fontMetrics().horizontalAdvance(model.headerData(j, Qt::Horizontal).toString());
    for (int i = 0; i < model.rowCount(); ++i) {
      w = std::max<qreal>(
          w, painter.fontMetrics().horizontalAdvance(model.index(i, j).data().toString()));
    }
    widths[static_cast<size_t>(j)] = w + line;
  }
  qreal total = 0;
  for (qreal w : widths) total += w;
  for (qreal& w : widths) w = w * area.width() / total;

  const int rowsPerPage = std::max(1, static_cast<int>((area.height() - 3 * line) / line) - 1);
  const int pages = (model.rowCount() + rowsPerPage - 1) / rowsPerPage;
  auto drawRow = [&](qreal y, auto text, bool bold) {
    QFont f = font;
    f.setBold(bold);
    painter.setFont(f);
    qreal x = 0;
    for (int j = 0; j < columns; ++j) {
      const QRectF cell(x, y, widths[static_cast<size_t>(j)], line);
      painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text(j));
      x += widths[static_cast<size_t>(j)];
    }
    painter.drawLine(QPointF(0, y + line), QPointF(area.width(), y + line));
  };
  for (int p = 0; p < pages; ++p) {
    if (p > 0) printer.newPage();
    qreal y = 0;
    painter.setFont(font);
    painter.drawText(QRectF(0, y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, heading);
    y += line;
    drawRow(
        y, [&](int j) { return model.headerData(j, Qt::Horizontal).toString(); }, true);
    y += line;
    const int last = std::min(model.rowCount(), (p + 1) * rowsPerPage);
    for (int i = p * rowsPerPage; i < last; ++i, y += line) {
      drawRow(
          y, [&](int j) { return model.index(i, j).data().toString(); }, false);
    }
    painter.setFont(font);
    painter.drawText(QRectF(0, area.height() - line, area.width(), line), Qt::AlignCenter,
                     u"第 %1 页 / 共 %2 页"_s.arg(p + 1).arg(pages));
  }
  painter.end();
}

void storeSelectedAsFavourites(QWidget* parent, const QAbstractItemView& view,
                               FavouritesList* favourites) {
  std::set<int> rows;
  if (view.selectionModel()) {
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
      rows.insert(index.row());
  }
  std::vector<std::string> names;
  for (int row : rows) {
    std::string name = fromQt(view.model()->index(row, kColumnName).data().toString());
    if (!name.empty()) names.push_back(std::move(name));
  }
  if (names.empty()) return;
  const bool stored = favourites && favourites->addAll(names);
  Dialogs::message(parent, MessageIcon::Information, u"提示"_s,
                   stored ? u"增加成功"_s : u"增加失败"_s);
}

}  // namespace qiming
