#pragma once
// Main page 8 诗词模式: the poem browser (dynasty, poet, title, poem) and the names built from a
// poem.
#include <QWidget>

namespace qiming {

class PoetryPage : public QWidget {
  Q_OBJECT
 public:
  explicit PoetryPage(QWidget* parent = nullptr);
};

}  // namespace qiming
