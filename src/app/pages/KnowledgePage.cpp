#include "pages/KnowledgePage.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qiming {

using namespace Qt::StringLiterals;

KnowledgePage::KnowledgePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(u"树型框1"_s);
  tree_->setHeaderHidden(true);
  layout->addWidget(tree_, 1);
  auto* browserPlace = new QWidget(this);
  browserPlace->setObjectName(u"超文本浏览框3"_s);
  new QVBoxLayout(browserPlace);
  layout->addWidget(browserPlace, 3);
}

}  // namespace qiming
