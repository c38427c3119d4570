#include "pages/BabyNamesPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qiming {

using namespace Qt::StringLiterals;

BabyNamesPage::BabyNamesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  results_ = new QListWidget(this);
  results_->setObjectName(u"超级列表框1"_s);
  layout->addWidget(results_, 3);
  auto* group = new QGroupBox(u"自选列表"_s, this);
  group->setObjectName(u"自选列表"_s);
  auto* inner = new QVBoxLayout(group);
  pickList_ = new QPlainTextEdit(group);
  pickList_->setObjectName(u"超级编辑框1"_s);
  inner->addWidget(pickList_);
  layout->addWidget(group, 2);
}

}  // namespace qiming
