#include "pages/CombinationPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "pages/PageKit.h"

namespace qiming {

using namespace Qt::StringLiterals;

CombinationPage::CombinationPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* characters = new QPlainTextEdit(this);
  characters->setObjectName(u"编辑框名字"_s);
  characters->setMaximumHeight(70);
  top->addWidget(characters, 3);
  auto* hint = new QGroupBox(u"提示："_s, this);
  hint->setObjectName(u"提示"_s);
  auto* hintLayout = new QVBoxLayout(hint);
  hintLayout->addWidget(makeNote(hint, u"请输入要用于取名的汉字。格式随意，软件会智能提取汉字。"_s));
  top->addWidget(hint, 2);
  layout->addLayout(top);
  layout->addWidget(makeTable(this, u"组合模式_超级列表框"_s, nameDetailTitles()), 1);
}

}  // namespace qiming
