#include "pages/EnglishNamesPage.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace qiming {

using namespace Qt::StringLiterals;

EnglishNamesPage::EnglishNamesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"英文名"_s, this);
  group->setObjectName(u"英文名"_s);
  auto* inner = new QVBoxLayout(group);
  auto* list = new QListWidget(group);
  list->setObjectName(u"超级列表框取英文名"_s);
  inner->addWidget(list);
  layout->addWidget(group);
}

}  // namespace qiming
