#include "pages/BirthFortunePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/PageKit.h"

namespace qiming {

using namespace Qt::StringLiterals;

BirthFortunePage::BirthFortunePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"姓名："_s, this));
  auto* name = new QLineEdit(this);
  name->setObjectName(u"编辑框生辰八字名字"_s);
  name->setMaximumWidth(160);
  row->addWidget(name);
  auto* start = new QPushButton(u"开始算命"_s, this);
  start->setObjectName(u"按钮_开始算命"_s);
  row->addWidget(start);
  row->addStretch();
  layout->addLayout(row);
  auto* result = new QPlainTextEdit(this);
  result->setObjectName(u"编辑框生辰八字"_s);
  result->setReadOnly(true);
  layout->addWidget(result, 1);
  layout->addWidget(makeNote(
      this,
      u"使用说明：先在上方设置宝宝的出生日期和时间，再输入姓名，点击“开始算命”即可查看生辰八字的详细解读。"_s,
      u"标签_使用说明"_s));
}

}  // namespace qiming
