#pragma once
// A read-only table view over a NameListModel, set up for long lists: fixed row heights, no row
// header, whole-row selection.
#include <QHeaderView>
#include <QTableView>

namespace qiming {

inline QTableView* makeListView(QWidget* parent, const QString& name, QAbstractItemModel* model,
                                const QList<int>& widths) {
  auto* view = new QTableView(parent);
  view->setObjectName(name);
  view->setModel(model);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setAlternatingRowColors(true);
  view->setWordWrap(false);
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setStretchLastSection(true);
  for (int i = 0; i < widths.size(); ++i) view->setColumnWidth(i, widths[i]);
  return view;
}

}  // namespace qiming
