#pragma once
// The window 生辰八字: the baby's birth chart in short, with the lunar date and the naming hint of
// the year pillar. A worker thread computes the texts and hands them to the window thread.
#include <QWidget>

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

 signals:
  // The worker's result; queued to the window thread.
  void chartComputed(const qiming::BirthChartWindowTexts& texts);
  // Emitted on the window thread once the worker's texts are shown.
  void chartShown();

 private slots:
  void showChart(const qiming::BirthChartWindowTexts& texts);

 private:
  QPlainTextEdit* analysis_;
  QListWidget* elements_;
  QLabel* missing_;
  QPlainTextEdit* namingHint_;
  QThread* worker_ = nullptr;
};

// Opens a birth-chart window (modeless) for the birth boxes' texts.
void openBirthChart(QWidget* mainWindow, const qiming::BirthInfo& birth);

}  // namespace qiming

Q_DECLARE_METATYPE(qiming::BirthChartWindowTexts)

using qiming::openBirthChart;
