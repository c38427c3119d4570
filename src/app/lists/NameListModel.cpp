#include "lists/NameListModel.h"

#include "QtText.h"

namespace qiming {

NameListModel::NameListModel(const QStringList& titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(titles) {}

NameListModel* NameListModel::forNameDetails(QObject* parent) {
  QStringList titles;
  for (std::string_view title : nameDetailColumnTitles()) titles << toQt(title);
  return new NameListModel(titles, parent);
}

int NameListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int NameListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const ListRow& row = rows_[index.row()];
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return row.columns[index.column()];
  if (role == KeyRole) return row.key;
  return {};
}

QVariant NameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
  }
  return section + 1;
}

ListRow NameListModel::fitted(ListRow row) const {
  const qsizetype width = titles_.size();
  if (row.columns.size() > width) row.columns.resize(width);
  while (row.columns.size() < width) row.columns.append(QString());
  return row;
}

void NameListModel::appendRows(QList<ListRow> rows) {
  if (rows.isEmpty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  rows_.reserve(rows_.size() + rows.size());
  for (ListRow& row : rows) rows_.append(fitted(std::move(row)));
  endInsertRows();
}

void NameListModel::appendRow(const QStringList& columns, qint64 key) {
  appendRows({ListRow{columns, key}});
}

void NameListModel::appendDetailRows(const std::vector<NameDetailRow>& rows,
                                     const std::vector<qint64>& keys) {
  QList<ListRow> converted;
  converted.reserve(static_cast<qsizetype>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    ListRow row;
    for (const std::string& cell : rows[i]) row.columns << toQt(cell);
    row.key = i < keys.size() ? keys[i] : -1;
    converted.append(std::move(row));
  }
  appendRows(std::move(converted));
}

void NameListModel::setRows(QList<ListRow> rows) {
  beginResetModel();
  rows_.clear();
  rows_.reserve(rows.size());
  for (ListRow& row : rows) rows_.append(fitted(std::move(row)));
  endResetModel();
}

void NameListModel::removeRowAt(int row) {
  if (row < 0 || row >= rows_.size()) return;
  beginRemoveRows({}, row, row);
  rows_.removeAt(row);
  endRemoveRows();
}

void NameListModel::clear() {
  if (rows_.isEmpty()) return;
  beginRemoveRows({}, 0, static_cast<int>(rows_.size()) - 1);
  rows_.clear();
  endRemoveRows();
}

QList<ListRow> NameListModel::takeRows() {
  beginResetModel();
  QList<ListRow> old;
  old.swap(rows_);
  endResetModel();
  return old;
}

QString NameListModel::text(int row, int column) const {
  if (row < 0 || row >= rows_.size() || column < 0 || column >= titles_.size()) return {};
  return rows_[row].columns[column];
}

std::string NameListModel::gbkText(int row, int column) const { return fromQt(text(row, column)); }

qint64 NameListModel::key(int row) const {
  return row >= 0 && row < rows_.size() ? rows_[row].key : -1;
}

QStringList NameListModel::rowTexts(int row) const {
  return row >= 0 && row < rows_.size() ? rows_[row].columns : QStringList();
}

}  // namespace qiming
