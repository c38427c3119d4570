#include "pages/NicknamePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/PageKit.h"

namespace qiming {

using namespace Qt::StringLiterals;

NicknamePage::NicknamePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* patterns = new QHBoxLayout;
  const QString rows[3][3] = {{u"单选框AA型"_s, u"【AA型】"_s, u"如(贝贝)"_s},
                              {u"单选框小A型"_s, u"【小A型】"_s, u"如(小宇)"_s},
                              {u"单选框A儿型"_s, u"【A儿型】"_s, u"如(花儿)"_s}};
  for (const auto& row : rows) {
    auto* radio = new QRadioButton(row[1], this);
    radio->setObjectName(row[0]);
    patterns->addWidget(radio);
    patterns->addWidget(new QLabel(row[2], this));
    patterns->addSpacing(12);
  }
  patterns->addStretch();
  auto* typed = new QLineEdit(this);
  typed->setObjectName(u"编辑框自定义测算"_s);
  typed->setMaximumWidth(100);
  typed->hide();
  patterns->addWidget(typed);
  auto* rate = new QPushButton(u"自定义测算"_s, this);
  rate->setObjectName(u"按钮自定义测算"_s);
  patterns->addWidget(rate);
  layout->addLayout(patterns);
  layout->addWidget(makeTable(this, u"超级列表框取小名"_s,
                              {u"序号"_s, u"小名"_s, u"读音"_s, u"五行"_s, u"康熙笔画"_s,
                               u"评价(双击复制)"_s, u"吉凶"_s}),
                    1);
  layout->addWidget(makeNote(
      this,
      u"“小名”一般只在家庭和亲朋好友之间使用。但“小名”却是我们“尊姓大名”的前身。同一小名，不同人使用，数里评价不同"_s));
}

}  // namespace qiming
