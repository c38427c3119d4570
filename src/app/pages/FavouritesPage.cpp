#include "pages/FavouritesPage.h"

#include <QVBoxLayout>

#include "pages/PageKit.h"

namespace qiming {

using namespace Qt::StringLiterals;

FavouritesPage::FavouritesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(makeTable(this, u"超级列表框3"_s, {u"序号"_s, u"名字"_s, u"评分"_s}), 1);
}

}  // namespace qiming
