#include "pages/PoetryPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "pages/PageKit.h"

namespace qiming {

using namespace Qt::StringLiterals;

PoetryPage::PoetryPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* dynasties = new QGridLayout;
  const QString captions[14] = {u"1.先秦"_s, u"2.汉"_s,  u"3.魏晋"_s,    u"4.南北朝"_s, u"5.隋"_s,
                                u"6.唐"_s,   u"7.宋"_s,  u"8.元"_s,      u"9.辽"_s,     u"10.金"_s,
                                u"11.明"_s,  u"12.清"_s, u"13.现当代"_s, u"14.不详"_s};
  for (int i = 0; i < 14; ++i) {
    auto* button = new QPushButton(captions[i], this);
    button->setObjectName(u"按钮朝代"_s + QString::number(i + 1));
    dynasties->addWidget(button, i / 7, i % 7);
  }
  layout->addLayout(dynasties);

  auto* browser = new QHBoxLayout;
  browser->addWidget(makeTable(this, u"超级列表框诗人"_s, {u"编号"_s, u"诗人"_s}), 1);
  browser->addWidget(makeTable(this, u"超级列表框诗词标题"_s, {u"编号"_s, u"诗词标题"_s}), 2);
  auto* poem = new QPlainTextEdit(this);
  poem->setObjectName(u"编辑框诗内容"_s);
  browser->addWidget(poem, 2);
  layout->addLayout(browser, 2);

  auto* results = new QHBoxLayout;
  results->addWidget(makeTable(this, u"超级列表框诗词模式"_s, nameDetailTitles()), 1);
  auto* group = new QGroupBox(this);
  auto* actions = new QVBoxLayout(group);
  const std::pair<QString, QString> buttons[] = {{u"按钮百度搜一下"_s, u"百度搜一下"_s},
                                                 {u"按钮打印"_s, u"打印"_s},
                                                 {u"按钮导出1"_s, u"导出"_s},
                                                 {u"按钮3"_s, u"收藏所选"_s}};
  for (const auto& [name, caption] : buttons) {
    auto* button = new QPushButton(caption, group);
    button->setObjectName(name);
    actions->addWidget(button);
  }
  actions->addStretch();
  results->addWidget(group);
  layout->addLayout(results, 3);

  auto* progress = new QProgressBar(this);
  progress->setObjectName(u"进度条诗词模式"_s);
  progress->setValue(0);
  layout->addWidget(progress);
  auto* buffer = new QPlainTextEdit(this);
  buffer->setObjectName(u"编辑框诗词模式临时用"_s);
  buffer->hide();
}

}  // namespace qiming
