#pragma once
// Main page 9 取小名: nicknames of three patterns and the rating of a typed nickname.
#include <QWidget>

namespace qiming {

class NicknamePage : public QWidget {
  Q_OBJECT
 public:
  explicit NicknamePage(QWidget* parent = nullptr);
};

}  // namespace qiming
