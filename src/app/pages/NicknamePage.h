#pragma once
// Main page 9 取小名: nicknames of three patterns (AA, 小A, A儿) and the rating of a typed
// nickname. A generation run fills the list from a worker; the generate button stays disabled
// until it ends. A double-click copies the row's nickname, reading, verse and luck.
#include <QWidget>

#include "pages/GenerationHost.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qiming {

class ListFiller;
class NameListModel;

class NicknamePage : public QWidget {
  Q_OBJECT
 public:
  explicit NicknamePage(QWidget* parent = nullptr);

  void attach(GenerationHost host);
  // The generate button pressed while this page shows.
  void generate();
  // 按钮自定义测算.
  void rate();
  bool filling() const;

  QTableView* resultList() const { return results_; }
  NameListModel* resultModel() const { return model_; }

 signals:
  void filled();

 private:
  void copyRow(int row);

  GenerationHost host_;
  QRadioButton* patterns_[3]{};
  QLineEdit* typed_;
  QTableView* results_;
  NameListModel* model_;
  ListFiller* filler_;
};

}  // namespace qiming
