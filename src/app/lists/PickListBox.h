#pragma once
// The pick list 超级编辑框1 beside the baby-name results: each picked row of 超级列表框1 becomes
// a line in bold size 10, red for a score of 100, azure otherwise; a row is picked once.
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <string>

#include "lists/PickList.h"

namespace qiming {

class PickListBox : public QObject {
  Q_OBJECT
 public:
  explicit PickListBox(QPlainTextEdit* box, QObject* parent = nullptr);
  // Adds the row text as a new line; false when it was picked before or is empty.
  bool pick(const std::string& rowTextGbk);
  // The plain text, one picked row a line, as 按钮导出 saves it (GBK).
  std::string plainText() const;
  QPlainTextEdit* box() const { return box_; }

 private:
  QPointer<QPlainTextEdit> box_;
  PickList picks_;
};

}  // namespace qiming
