#pragma once
// Main page 0 宝宝取名: the list of generated names and the pick list.
#include <QWidget>

class QListWidget;
class QPlainTextEdit;

namespace qiming {

class BabyNamesPage : public QWidget {
  Q_OBJECT
 public:
  explicit BabyNamesPage(QWidget* parent = nullptr);
  QListWidget* resultList() const { return results_; }
  QPlainTextEdit* pickList() const { return pickList_; }

 private:
  QListWidget* results_;
  QPlainTextEdit* pickList_;
};

}  // namespace qiming
