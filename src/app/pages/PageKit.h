#pragma once
// Small builders shared by the main pages.
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTableView>

namespace qiming {

// A read-only view of whole rows for a list model of its own (NameListModel).
QTableView* makeTableView(QWidget* parent, const QString& name);
// A word-wrapped label.
QLabel* makeNote(QWidget* parent, const QString& text, const QString& name = {});
// The eight columns shared by the combination, poetry and nickname lists.
QStringList nameDetailTitles();

}  // namespace qiming
