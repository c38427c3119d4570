#pragma once
// Main page 2 组合模式: every pair of the characters the user typed, behind the surname, with the
// eight detail columns. The names are built on the window thread; a worker fills the list and
// the generate button stays disabled until it has finished.
#include <QWidget>

#include "pages/GenerationHost.h"

class QPlainTextEdit;
class QTableView;

namespace qiming {

class ListFiller;
class NameListModel;

class CombinationPage : public QWidget {
  Q_OBJECT
 public:
  explicit CombinationPage(QWidget* parent = nullptr);

  void attach(GenerationHost host);
  // The generate button pressed while this page shows.
  void generate();
  bool filling() const;

  QPlainTextEdit* charactersBox() const { return characters_; }
  QTableView* resultList() const { return results_; }
  NameListModel* resultModel() const { return model_; }

 signals:
  // The worker has listed every name.
  void filled();

 private:
  GenerationHost host_;
  QPlainTextEdit* characters_;
  QTableView* results_;
  NameListModel* model_;
  ListFiller* filler_;
};

}  // namespace qiming
