#pragma once
// Small builders shared by the main pages.
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace qiming {

// A read-only table with the given column titles and no rows.
QTableWidget* makeTable(QWidget* parent, const QString& name, const QStringList& titles);
// A word-wrapped label.
QLabel* makeNote(QWidget* parent, const QString& text, const QString& name = {});
// The eight columns shared by the combination, poetry and nickname lists.
QStringList nameDetailTitles();

}  // namespace qiming
