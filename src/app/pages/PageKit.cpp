#include "pages/PageKit.h"

#include <QHeaderView>
#include <QLabel>

#include "QtText.h"
#include "lists/NameDetailRow.h"

namespace qiming {

using namespace Qt::StringLiterals;

QTableView* makeTableView(QWidget* parent, const QString& name) {
  auto* view = new QTableView(parent);
  view->setObjectName(name);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
  // The columns share the width evenly: fitting them to their texts would measure every row,
  // seconds on a list of tens of thousands.
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view->setAlternatingRowColors(true);
  return view;
}

QLabel* makeNote(QWidget* parent, const QString& text, const QString& name) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QStringList nameDetailTitles() {
  QStringList titles;
  for (std::string_view title : nameDetailColumnTitles()) titles << toQt(title);
  return titles;
}

}  // namespace qiming
