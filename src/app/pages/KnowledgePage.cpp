#include "pages/KnowledgePage.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QThread>
#include <QTreeWidget>

#include "QtText.h"
#include "SiteBrowser.h"
#include "knowledge/KnowledgeContent.h"
#include "knowledge/KnowledgeSitePaths.h"
#include "text/GbkText.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {
// Titles handed to the window at a time: the first ones show at once, and the window never
// waits for the whole list.
constexpr int kFillBatch = 40;
}  // namespace

KnowledgePage::KnowledgePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(u"树型框1"_s);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  layout->addWidget(tree_, 1);
  browser_ = new SiteBrowser(u"超文本浏览框3"_s, QString(), this);
  browser_->view()->setPlaceholderText(u"在左边的目录中选一篇文章，文章就显示在这里。"_s);
  layout->addWidget(browser_, 2);
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, &KnowledgePage::openSelected);
}

KnowledgePage::~KnowledgePage() {
  // The worker only posts titles to this page; it ends soon, and must end before the page does.
  if (worker_) worker_->wait();
}

void KnowledgePage::fill() {
  if (worker_) return;
  tree_->clear();
  worker_ = QThread::create([this] {
    const std::vector<std::string> titles = splitText(knowledgeArticleList(), "\r\n");
    QStringList batch;
    int first = 1;
    for (size_t i = 0; i < titles.size(); ++i) {
      batch << toQt(titles[i]);
      if (batch.size() == kFillBatch || i + 1 == titles.size()) {
        QMetaObject::invokeMethod(
            this, [this, first, batch] { addTitles(first, batch); }, Qt::QueuedConnection);
        first += static_cast<int>(batch.size());
        batch.clear();
      }
    }
  });
  worker_->setParent(this);
  // Queued behind the last batch, so the fill counts as running until every title is in.
  connect(
      worker_, &QThread::finished, this,
      [this] {
        worker_->deleteLater();
        worker_ = nullptr;
        emit fillFinished();
      },
      Qt::QueuedConnection);
  worker_->start();
}

void KnowledgePage::addTitles(int first, const QStringList& titles) {
  QList<QTreeWidgetItem*> items;
  for (const QString& title : titles) {
    auto* item = new QTreeWidgetItem(QStringList{title});
    item->setData(0, Qt::UserRole, first++);
    items << item;
  }
  tree_->addTopLevelItems(items);
}

void KnowledgePage::openSelected() {
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  if (selected.isEmpty()) return;
  bool ok = false;
  const int n = selected.first()->data(0, Qt::UserRole).toInt(&ok);
  if (ok) browser_->open(toQt(articlePath(n)));
}

}  // namespace qiming
