#include "pages/FavouritesPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "pages/PageKit.h"

namespace qiming {

using namespace Qt::StringLiterals;

FavouritesPage::FavouritesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(makeNote(this, u"右键点击名字可查看评分、删除此名或删除全部自选名字。"_s));
  view_ = makeTableView(this, u"超级列表框3"_s);
  layout->addWidget(view_, 1);
}

}  // namespace qiming
