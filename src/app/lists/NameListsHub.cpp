#include "lists/NameListsHub.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QPushButton>

#include "MainWindow.h"
#include "lists/FavouritesList.h"
#include "lists/ListExport.h"
#include "lists/NameListModel.h"
#include "lists/PickListBox.h"

namespace qiming {

using namespace Qt::StringLiterals;

NameListsHub::NameListsHub(MainWindow* window, std::function<SQLite::Database*()> connection,
                           std::function<void(const std::string&, bool)> openReport)
    : QObject(window),
      window_(window),
      openReport_(std::move(openReport)),
      favourites_(new FavouritesList(std::move(connection), this)) {
  setObjectName(u"nameListsHub"_s);
  connect(window, &MainWindow::favouritesRefreshRequested, favourites_, &FavouritesList::reload);
  adopt(window);
}

void NameListsHub::adopt(QWidget* root) {
  // The pick list first: the baby-name list beside it takes it into its actions.
  if (auto* box = root->findChild<QPlainTextEdit*>(u"超级编辑框1"_s); box && !pickList_) {
    pickList_ = new PickListBox(box, this);
  }
  if (auto* view = root->findChild<QAbstractItemView*>(u"超级列表框3"_s)) {
    view->setModel(favourites_->model());
    attach(view, ListKind::Favourites);
  }
  const std::pair<QString, ListKind> lists[] = {{u"超级列表框1"_s, ListKind::BabyNames},
                                                {u"组合模式_超级列表框"_s, ListKind::Combination},
                                                {u"超级列表框诗词模式"_s, ListKind::Poetry}};
  for (const auto& [name, kind] : lists) {
    if (auto* view = root->findChild<QAbstractItemView*>(name)) attach(view, kind);
  }
  connectButtons(root);
}

ListActionContext NameListsHub::context() const {
  ListActionContext c;
  c.window = window_;
  c.openReport = openReport_;
  c.birth = [w = window_] { return w->birthInfo(); };
  c.favourites = favourites_;
  c.pickList = pickList_;
  c.showFavourites = [w = window_, f = favourites_] {
    f->reload();
    w->showPage(MainWindow::PageFavourites);
  };
  return c;
}

void NameListsHub::attach(QAbstractItemView* view, ListKind kind) {
  attachNameListActions(view, kind, context());
}

void NameListsHub::connectButtons(QWidget* root) {
  auto button = [root](const QString& name) { return root->findChild<QPushButton*>(name); };
  auto poetryList = [this] {
    return window_->findChild<QAbstractItemView*>(u"超级列表框诗词模式"_s);
  };
  if (QPushButton* b = button(u"按钮导出"_s)) {
    connect(b, &QPushButton::clicked, this, [this] {
      exportPickListText(window_, pickList_ ? pickList_->plainText() : std::string());
    });
  }
  if (QPushButton* b = button(u"按钮导出1"_s)) {
    connect(b, &QPushButton::clicked, this, [this, poetryList] {
      if (QAbstractItemView* view = poetryList(); view && view->model()) {
        exportListToSpreadsheet(window_, *view->model());
      }
    });
  }
  if (QPushButton* b = button(u"按钮打印"_s)) {
    connect(b, &QPushButton::clicked, this, [this, poetryList] {
      if (QAbstractItemView* view = poetryList(); view && view->model()) {
        printList(window_, *view->model(), u"诗词模式"_s);
      }
    });
  }
  if (QPushButton* b = button(u"按钮3"_s)) {
    connect(b, &QPushButton::clicked, this, [this, poetryList] {
      if (QAbstractItemView* view = poetryList(); view && view->model()) {
        storeSelectedAsFavourites(window_, *view, favourites_);
      }
    });
  }
}

}  // namespace qiming
