#pragma once
// Main page 5 取名知识: the article tree and the place of the article browser, which is made
// only when the page is first used, so start-up stays fast.
#include <QWidget>

class QTreeWidget;

namespace qiming {

class KnowledgePage : public QWidget {
  Q_OBJECT
 public:
  explicit KnowledgePage(QWidget* parent = nullptr);
  QTreeWidget* tree() const { return tree_; }

 private:
  QTreeWidget* tree_;
};

}  // namespace qiming
