#include "lists/PickListBox.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include "QtText.h"

namespace qiming {

PickListBox::PickListBox(QPlainTextEdit* box, QObject* parent) : QObject(parent), box_(box) {}

bool PickListBox::pick(const std::string& rowTextGbk) {
  if (!box_) return false;
  std::optional<PickLine> line = picks_.pick(rowTextGbk);
  if (!line) return false;
  QTextCharFormat format;
  format.setFontPointSize(kPickPointSize);
  format.setFontWeight(QFont::Bold);
  format.setForeground(QColor(line->colour.red, line->colour.green, line->colour.blue));
  QTextCursor cursor(box_->document());
  cursor.movePosition(QTextCursor::End);
  const bool empty = box_->document()->isEmpty();
  if (!empty) cursor.insertBlock();
  cursor.insertText(toQt(line->text), format);
  return true;
}

std::string PickListBox::plainText() const {
  return box_ ? fromQt(box_->toPlainText()) : std::string();
}

}  // namespace qiming
