#include "pages/CombinationPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtText.h"
#include "SettingsPanel.h"
#include "WindowLuck.h"
#include "generation/Combination.h"
#include "lists/NameDetailRow.h"
#include "lists/NameListModel.h"
#include "pages/DetailTable.h"
#include "pages/ListFiller.h"
#include "pages/PageKit.h"

namespace qiming {

using namespace Qt::StringLiterals;

CombinationPage::CombinationPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  characters_ = new QPlainTextEdit(u"圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇"_s, this);
  characters_->setObjectName(u"编辑框名字"_s);
  characters_->setMaximumHeight(70);
  top->addWidget(characters_, 3);
  auto* hint = new QGroupBox(u"提示："_s, this);
  hint->setObjectName(u"提示"_s);
  auto* hintLayout = new QVBoxLayout(hint);
  hintLayout->addWidget(
      makeNote(hint, u"请输入要用于取名的汉字。格式随意，软件会智能提取汉字。"_s));
  top->addWidget(hint, 2);
  layout->addLayout(top);
  model_ = NameListModel::forNameDetails(this);
  results_ = makeListView(this, u"组合模式_超级列表框"_s, model_, {60, 90, 150, 90, 90, 90, 130});
  layout->addWidget(results_, 1);
  filler_ = new ListFiller(model_, this);
  connect(filler_, &ListFiller::finished, this, [this] {
    host_.panel->generateButton()->setEnabled(true);
    emit filled();
  });
}

void CombinationPage::attach(GenerationHost host) { host_ = std::move(host); }

bool CombinationPage::filling() const { return filler_->busy(); }

void CombinationPage::generate() {
  std::string surname = fromQt(host_.panel->surnameBox()->text());
  if (host_.setCurrentSurname) host_.setCurrentSurname(surname);
  std::string shown = combinationShownText(fromQt(characters_->toPlainText()));
  characters_->setPlainText(toQt(shown));
  host_.panel->generateButton()->setEnabled(false);
  // The n × n names and their rows are made on the worker; the window only shows them.
  filler_->start([surname, shown](const auto& add, const std::atomic<bool>& cancelled) {
    long long k = 0;
    for (const std::string& name : CombinationCandidates(surname, combinationCharacters(shown))) {
      if (cancelled) return;
      add(detailListRow(FillNameDetailRow(++k, name, windowThreeTalentLuck())));
    }
  });
}

}  // namespace qiming
