#pragma once
// Main page 10 介绍: the welcome text.
#include <QWidget>

namespace qiming {

class WelcomePage : public QWidget {
  Q_OBJECT
 public:
  explicit WelcomePage(QWidget* parent = nullptr);
};

}  // namespace qiming
