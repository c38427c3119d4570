#pragma once
// The window 生辰八字: the baby's birth chart in short, with the lunar date and the naming hint of
// the year pillar. A worker thread computes the texts and hands them to the window thread. A
// birth that gives no chart (unknown, invalid, out of the calendar's range) is said in one line.
#include <QWidget>
#include <vector>

#include "BirthChartWindowTexts.h"
#include "analysis/BirthChart.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QThread;

namespace qiming {

class BirthChartWindow : public QWidget {
  Q_OBJECT
 public:
  explicit BirthChartWindow(const BirthInfo& birth, QWidget* parent = nullptr);
  ~BirthChartWindow() override;

  // Makes the chart again for these birth boxes' texts (the toolbar's second press).
  void refresh(const BirthInfo& birth);

 signals:
  // The worker's result for the refresh numbered `generation`; queued to the window thread.
  void chartComputed(const qiming::BirthChartWindowTexts& texts, int generation);
  // Emitted on the window thread once the texts are shown.
  void chartShown();

 private slots:
  void showChart(const qiming::BirthChartWindowTexts& texts, int generation);

 private:
  void showNoChart(const std::string& reason);

  QPlainTextEdit* analysis_;
  QListWidget* elements_;
  QLabel* missing_;
  QPlainTextEdit* namingHint_;
  std::vector<QThread*> workers_;
  int generation_ = 0;
};

// Opens a birth-chart window (modeless) for the birth boxes' texts.
BirthChartWindow* openBirthChart(QWidget* mainWindow, const qiming::BirthInfo& birth);

}  // namespace qiming

Q_DECLARE_METATYPE(qiming::BirthChartWindowTexts)

using qiming::openBirthChart;
