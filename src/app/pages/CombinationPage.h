#pragma once
// Main page 2 组合模式: names built from characters the user types.
#include <QWidget>

namespace qiming {

class CombinationPage : public QWidget {
  Q_OBJECT
 public:
  explicit CombinationPage(QWidget* parent = nullptr);
};

}  // namespace qiming
