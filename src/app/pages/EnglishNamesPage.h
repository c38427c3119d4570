#pragma once
// Main page 7 取英文名: the English-name catalogue of the sex chosen on the settings panel, one
// entry a row.
#include <QWidget>

#include "pages/GenerationHost.h"

class QListView;

namespace qiming {

class NameListModel;

class EnglishNamesPage : public QWidget {
  Q_OBJECT
 public:
  explicit EnglishNamesPage(QWidget* parent = nullptr);

  void attach(GenerationHost host);
  // The generate button pressed while this page shows.
  void generate();

  QListView* resultList() const { return list_; }
  NameListModel* resultModel() const { return model_; }

 private:
  GenerationHost host_;
  QListView* list_;
  NameListModel* model_;
};

}  // namespace qiming
