#include "pages/EnglishNamesPage.h"

#include <QGroupBox>
#include <QListView>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QtText.h"
#include "SettingsPanel.h"
#include "generation/EnglishNames.h"
#include "lists/NameListModel.h"

namespace qiming {

using namespace Qt::StringLiterals;

EnglishNamesPage::EnglishNamesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"英文名"_s, this);
  group->setObjectName(u"英文名"_s);
  auto* inner = new QVBoxLayout(group);
  model_ = new NameListModel({u"英文名"_s}, this);
  list_ = new QListView(group);
  list_->setObjectName(u"超级列表框取英文名"_s);
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setAlternatingRowColors(true);
  inner->addWidget(list_);
  layout->addWidget(group);
}

void EnglishNamesPage::attach(GenerationHost host) { host_ = std::move(host); }

void EnglishNamesPage::generate() {
  auto lines =
      EnglishNameRun(host_.panel->boyButton()->isChecked(), host_.panel->girlButton()->isChecked());
  if (!lines) return;
  QList<ListRow> rows;
  rows.reserve(static_cast<qsizetype>(lines->size()));
  for (const std::string& line : *lines) rows.append(ListRow{{toQt(line)}, -1});
  model_->setRows(std::move(rows));
}

}  // namespace qiming
