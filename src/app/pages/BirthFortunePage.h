#pragma once
// Main page 1 生辰八字: the online birth-fortune reading of a name.
#include <QWidget>

namespace qiming {

class BirthFortunePage : public QWidget {
  Q_OBJECT
 public:
  explicit BirthFortunePage(QWidget* parent = nullptr);
};

}  // namespace qiming
