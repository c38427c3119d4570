#include "pages/FunToolsPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "fortune/LookupToolPages.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

QPlainTextEdit* readOnlyBox(QWidget* parent, const QString& name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

}  // namespace

FunToolsPage::FunToolsPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  menu_ = new QListWidget(this);
  menu_->setObjectName(u"卷帘式菜单1"_s);
  menu_->addItems({u"黄道吉日"_s, u"节日大全"_s, u"生男生女"_s, u"血型配对"_s, u"2012年生肖运程"_s,
                   u"生肖纪年对照表"_s, u"指纹预测"_s, u"星座配对"_s, u"新华字典拼音"_s,
                   u"新华字典笔画"_s, u"分析号码"_s, u"生肖配对"_s, u"姓氏起源"_s, u"百家姓"_s,
                   u"藏头诗"_s, u"万年历"_s});
  menu_->setMaximumWidth(150);
  layout->addWidget(menu_);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(u"高级选择夹2"_s);
  pages_->tabBar()->hide();
  for (int i = 0; i < 16; ++i) {
    auto* page = new QWidget(pages_);
    auto* pageLayout = new QVBoxLayout(page);
    switch (i) {
      case 0: pageLayout->addWidget(readOnlyBox(page, u"编辑框3"_s)); break;
      case 1: pageLayout->addWidget(readOnlyBox(page, u"编辑框4"_s)); break;
      case 4: {
        auto* animals = new QComboBox(page);
        animals->setObjectName(u"组合框生肖人士运程"_s);
        pageLayout->addWidget(animals);
        pageLayout->addWidget(readOnlyBox(page, u"编辑框龙年总体运势"_s));
        break;
      }
      case 5: pageLayout->addWidget(readOnlyBox(page, u"编辑框12"_s)); break;
      case 3:
      case 6:
      case 7:
      case 10:
      case 11:
      case 14: pageLayout->addWidget(makeLookupToolPage(i, page)); break;
      default: break;
    }
    pages_->addTab(page, QString::number(i + 1));
  }
  layout->addWidget(pages_, 1);
  connect(menu_, &QListWidget::currentRowChanged, pages_, [this](int row) {
    if (row >= 0) pages_->setCurrentIndex(row);
  });
}

}  // namespace qiming
