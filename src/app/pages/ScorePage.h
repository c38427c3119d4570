#pragma once
// Main page 3 名字评分: the baby's given name box and the button that opens its scoring report.
#include <functional>
#include <string>

#include <QWidget>

#include "analysis/BirthChart.h"

class QLineEdit;
class QPushButton;

class ScorePage : public QWidget {
 public:
  // `surname` gives the surname box's text and `birth` the birth boxes' texts, read when the
  // button is pressed.
  ScorePage(QWidget* parent, std::function<std::string()> surname,
            std::function<qiming::BirthInfo()> birth);

  // The button 开始评分: scores surname + given name and opens its report (modeless), when the
  // given name starts with a GB2312 hanzi; otherwise does nothing.
  void startScoring();

 private:
  std::function<std::string()> surname_;
  std::function<qiming::BirthInfo()> birth_;
  QLineEdit* nameBox_;
  QPushButton* scoreButton_;
};
