#pragma once
// Main page 7 取英文名: English names for the chosen sex.
#include <QWidget>

namespace qiming {

class EnglishNamesPage : public QWidget {
  Q_OBJECT
 public:
  explicit EnglishNamesPage(QWidget* parent = nullptr);
};

}  // namespace qiming
