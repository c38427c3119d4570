#include "pages/FunToolsPage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

#include "QtText.h"
#include "fortune/Festivals.h"
#include "fortune/ZodiacYearTable.h"
#include "pages/BuiltInToolPages.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

using Context = FunToolsPage::Context;

// A page whose tool has nothing to show yet.
QWidget* emptyPage(const Context& c) { return new QWidget(c.parent); }

QWidget* almanacPage(const Context& c) { return new AlmanacToolPage(c.platform, c.parent); }
QWidget* festivalsPage(const Context& c) {
  return makeTextToolPage(c.parent, u"编辑框4"_s, toQt(festivalListText()));
}
QWidget* birthSexPage(const Context& c) { return new BirthPlanningToolPage(c.parent); }
QWidget* zodiacFortunesPage(const Context& c) { return new ZodiacFortuneToolPage(c.parent); }
QWidget* zodiacYearsPage(const Context& c) {
  return makeTextToolPage(c.parent, u"编辑框12"_s, toQt(zodiacYearTable()), true);
}

struct ToolPageRow {
  const char16_t* caption;
  QWidget* (*make)(const Context&);
};

// The menu's captions and the pages, in the order of 高级选择夹2.
const ToolPageRow kToolPages[FunToolsPage::ToolPageCount] = {
    {u"黄道吉日", almanacPage},
    {u"节日大全", festivalsPage},
    {u"生男生女", birthSexPage},
    {u"血型配对", emptyPage},
    {u"2012年生肖运程", zodiacFortunesPage},
    {u"生肖纪年对照表", zodiacYearsPage},
    {u"指纹预测", emptyPage},
    {u"星座配对", emptyPage},
    {u"新华字典拼音", emptyPage},
    {u"新华字典笔画", emptyPage},
    {u"分析号码", emptyPage},
    {u"生肖配对", emptyPage},
    {u"姓氏起源", emptyPage},
    {u"百家姓", emptyPage},
    {u"藏头诗", emptyPage},
    {u"万年历", emptyPage},  // opens the calendar clock window
};

}  // namespace

FunToolsPage::FunToolsPage(Platform& platform, const IniFile& settings,
                           std::function<void()> openCalendar, QWidget* parent)
    : QWidget(parent), openCalendar_(std::move(openCalendar)) {
  auto* layout = new QHBoxLayout(this);
  menu_ = new QListWidget(this);
  menu_->setObjectName(u"卷帘式菜单1"_s);
  menu_->setMaximumWidth(150);
  layout->addWidget(menu_);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(u"高级选择夹2"_s);
  pages_->tabBar()->hide();
  for (int i = 0; i < ToolPageCount; ++i) {
    menu_->addItem(QString::fromUtf16(kToolPages[i].caption));
    pages_->addTab(kToolPages[i].make({platform, settings, pages_}), QString::number(i + 1));
  }
  layout->addWidget(pages_, 1);
  menu_->setCurrentRow(0);
  connect(menu_, &QListWidget::currentRowChanged, pages_, [this](int row) {
    if (row >= 0) pages_->setCurrentIndex(row);
  });
  connect(pages_, &QTabWidget::currentChanged, this, &FunToolsPage::onToolPageChanged);
}

// Choosing the page already current changes nothing, so 万年历 opens the window again only
// after another tool was chosen in between.
void FunToolsPage::onToolPageChanged(int page) {
  if (page == ToolCalendar && openCalendar_) openCalendar_();
  if (page == ToolBirthSex)
    if (auto* form = qobject_cast<BirthPlanningToolPage*>(pages_->widget(page))) form->fillLists();
}

}  // namespace qiming
