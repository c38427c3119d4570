#include "lists/NameListActions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>

#include "Dialogs.h"
#include "QtText.h"
#include "ScoringReportWindow.h"
#include "WindowLuck.h"
#include "lists/FavouritesList.h"
#include "lists/NameDetailRow.h"
#include "lists/PickListBox.h"
#include "lists/ReportSubject.h"

namespace qiming {

using namespace Qt::StringLiterals;

int selectedRow(const QAbstractItemView* view) {
  const QItemSelectionModel* selection = view->selectionModel();
  if (selection == nullptr) return -1;
  int row = -1;
  for (const QModelIndex& index : selection->selectedIndexes()) {
    if (row < 0 || index.row() < row) row = index.row();
  }
  return row;
}

namespace {

// The actions of one attached view; lives as long as the view.
class ListActions : public QObject {
 public:
  ListActions(QAbstractItemView* view, ListKind kind, ListActionContext context)
      : QObject(view), view_(view), kind_(kind), context_(std::move(context)) {}

  QMenu* buildMenu();
  void doubleClicked();

 private:
  // The selected row's cell (GBK); empty without a selection.
  std::string cell(int column) const;
  std::string rowText() const { return cell(0); }
  std::string name() const { return cell(kColumnName); }
  bool babyNames() const { return kind_ == ListKind::BabyNames; }

  void tell(const QString& text) const {
    Dialogs::message(context_.window, MessageIcon::Information, u"提示"_s, text);
  }
  void openReport(const std::string& subject, bool modal) const;
  void rateName();
  void copyName();
  void addToList();
  void showFavourites();
  void deleteName();
  void deleteAll();

  QAbstractItemView* view_;
  ListKind kind_;
  ListActionContext context_;
};

std::string ListActions::cell(int column) const {
  const int row = selectedRow(view_);
  if (row < 0 || view_->model() == nullptr) return {};
  return fromQt(view_->model()->index(row, column).data().toString());
}

void ListActions::openReport(const std::string& subject, bool modal) const {
  if (context_.openReport) {
    context_.openReport(subject, modal);
    return;
  }
  openScoringReport(context_.window, subject, context_.birth ? context_.birth() : BirthInfo{},
                    modal);
}

void ListActions::rateName() {
  if (babyNames()) {
    const std::string text = rowText();
    if (!text.empty()) openReport(text, false);
    return;
  }
  const std::string n = name();
  if (n.empty()) return;
  // The favourites list scores afresh; the generated lists carry their score column.
  const std::string subject = kind_ == ListKind::Favourites
                                  ? freshReportSubject(n, windowThreeTalentLuck())
                                  : reportSubject(n, cell(kColumnScore));
  openReport(subject, false);
}

void ListActions::copyName() {
  // Page 0 copies its whole row text, even an empty one; the detail lists copy the name.
  const std::string text = babyNames() ? rowText() : name();
  if (!babyNames() && text.empty()) return;
  const QString qtext = toQt(text);
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setText(qtext);
  if (clipboard->text() == qtext) tell(u"复制成功"_s);
}

void ListActions::addToList() {
  if (babyNames()) {
    if (context_.pickList) context_.pickList->pick(rowText());
    return;
  }
  const std::string n = name();
  if (n.empty()) return;
  const bool stored = context_.favourites && context_.favourites->add(n);
  tell(stored ? u"增加成功"_s : u"增加失败"_s);
}

void ListActions::showFavourites() {
  if (context_.showFavourites)
    context_.showFavourites();
  else if (context_.favourites)
    context_.favourites->reload();
}

void ListActions::deleteName() {
  const int row = selectedRow(view_);
  if (row < 0 || context_.favourites == nullptr) return;
  context_.favourites->deleteRow(row);
}

void ListActions::deleteAll() {
  if (context_.favourites == nullptr) return;
  if (!Dialogs::ask(context_.window, MessageIcon::Question, u"提示"_s,
                    u"确定要删除全部自选名字吗?"_s)) {
    return;
  }
  context_.favourites->deleteAll();
}

void ListActions::doubleClicked() {
  if (babyNames()) {
    const std::string text = rowText();
    if (!text.empty()) openReport(text, true);
    return;
  }
  const std::string n = name();
  if (!n.empty()) openReport(freshReportSubject(n, windowThreeTalentLuck()), false);
}

QMenu* ListActions::buildMenu() {
  auto* menu = new QMenu(view_);
  auto add = [this, menu](const QString& text, void (ListActions::*slot)()) {
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
  };
  if (kind_ == ListKind::Favourites) {
    menu->setObjectName(u"右键菜单1"_s);
    add(u"查看评分"_s, &ListActions::doubleClicked);
    add(u"删除此名"_s, &ListActions::deleteName);
    add(u"删除全部"_s, &ListActions::deleteAll);
  } else {
    menu->setObjectName(u"右键菜单"_s);
    add(u"名字评分"_s, &ListActions::rateName);
    add(u"复制此名"_s, &ListActions::copyName);
    add(u"加入列表"_s, &ListActions::addToList);
    add(u"查看自选"_s, &ListActions::showFavourites);
  }
  return menu;
}

}  // namespace

QMenu* attachNameListActions(QAbstractItemView* view, ListKind kind, ListActionContext context) {
  auto* actions = new ListActions(view, kind, std::move(context));
  QMenu* menu = actions->buildMenu();
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(
      view, &QWidget::customContextMenuRequested, menu,
      [view, menu](const QPoint& pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
  QObject::connect(view, &QAbstractItemView::doubleClicked, actions,
                   [actions] { actions->doubleClicked(); });
  return menu;
}

}  // namespace qiming
