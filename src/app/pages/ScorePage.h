#pragma once
// Main page 3 名字评分: the baby's given name box and the button that opens its scoring report.
// The page takes the keyboard when it is shown, Enter scores, and a name that cannot be scored
// gets a short hint beside the box instead of a message box.
#include <QWidget>
#include <functional>
#include <string>

#include "analysis/BirthChart.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qiming {

class ScorePage : public QWidget {
  Q_OBJECT
 public:
  // `surname` gives the surname box's text and `birth` the birth boxes' texts, read when the
  // button is pressed.
  ScorePage(QWidget* parent, std::function<std::string()> surname,
            std::function<BirthInfo()> birth);

  // The button 开始评分: scores surname + given name and opens its report (modeless) when the
  // given name is one to three hanzi and a surname is set; otherwise shows why beside the box.
  void startScoring();

  QLineEdit* nameBox() const { return nameBox_; }
  // The hint beside the box; hidden while there is nothing to say.
  QLabel* hint() const { return hint_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showHint(const QString& text);

  std::function<std::string()> surname_;
  std::function<BirthInfo()> birth_;
  QLineEdit* nameBox_;
  QPushButton* scoreButton_;
  QLabel* hint_;
};

}  // namespace qiming
