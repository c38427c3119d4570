#pragma once
// Main page 0 宝宝取名: the timed baby-name run and its result list, and the pick list beside it.
// The run itself (states, captions, draws, filters) is the core's BabyNameRun; this page reads the
// settings panel's options at every press and tick, drives the run with a 30 ms timer and appends
// the rows. The list follows the newest row unless the user has scrolled up.
#include <QWidget>

#include "generation/BabyNameRun.h"
#include "pages/GenerationHost.h"

class QListView;
class QPlainTextEdit;
class QTimer;

namespace qiming {

class NameListModel;
class SettingsPanel;

// The options as the settings panel shows them now.
BabyNameOptions readBabyNameOptions(const SettingsPanel& panel);

class BabyNamesPage : public QWidget {
  Q_OBJECT
 public:
  explicit BabyNamesPage(QWidget* parent = nullptr);

  // Connects the page to the main window's panel (the stop button acts on the run).
  void attach(GenerationHost host);
  // The generate button pressed while this page shows.
  void generate();
  // The stop button.
  void stop();

  const BabyNameRun& run() const { return run_; }
  BabyNameRun& run() { return run_; }
  QListView* resultList() const { return results_; }
  NameListModel* resultModel() const { return model_; }
  QPlainTextEdit* pickList() const { return pickList_; }

 private:
  void tick();
  void showCaption();

  GenerationHost host_;
  BabyNameRun run_;
  QTimer* timer_;
  QListView* results_;
  NameListModel* model_;
  QPlainTextEdit* pickList_;
  bool following_ = true;  // the list scrolls to each new row
};

}  // namespace qiming
