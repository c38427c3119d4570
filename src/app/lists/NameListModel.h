#pragma once
// The model of every result list (combination, poetry, nickname and favourites lists): rows of
// text columns under fixed titles, appended in batches so that tens of thousands of rows arrive
// without freezing the window. A row may carry a key (the favourites list keeps the record id
// there) that the view never shows. Only the window thread touches it; workers hand their rows
// over through queued signals and the receiver calls appendRows once per batch.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <string>
#include <vector>

#include "lists/NameDetailRow.h"

namespace qiming {

struct ListRow {
  QStringList columns;
  qint64 key = -1;  // -1: no key
};

class NameListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The role under which data() answers the row's key.
  static constexpr int KeyRole = Qt::UserRole + 1;

  explicit NameListModel(const QStringList& titles, QObject* parent = nullptr);
  // A model with the eight NameDetailRow titles.
  static NameListModel* forNameDetails(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Appends all rows in one insertion. A row with fewer columns than titles is padded with
  // empty texts, extra columns are dropped.
  void appendRows(QList<ListRow> rows);
  void appendRow(const QStringList& columns, qint64 key = -1);
  // GBK rows, converted once here. `keys` is empty or has one key per row.
  void appendDetailRows(const std::vector<NameDetailRow>& rows,
                        const std::vector<qint64>& keys = {});
  // Replaces every row (one reset, for reloads).
  void setRows(QList<ListRow> rows);
  void removeRowAt(int row);
  void clear();
  // Empties the model in one reset and hands the old rows to the caller, so that a long list can
  // be freed away from the window thread.
  QList<ListRow> takeRows();

  // The text of a cell; the empty text outside the model (as an unselected row reads).
  QString text(int row, int column) const;
  std::string gbkText(int row, int column) const;
  qint64 key(int row) const;
  QStringList titles() const { return titles_; }
  QStringList rowTexts(int row) const;

 private:
  ListRow fitted(ListRow row) const;
  QStringList titles_;
  QList<ListRow> rows_;
};

}  // namespace qiming
