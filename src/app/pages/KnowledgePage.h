#pragma once
// Main page 5 取名知识: the tree of article titles and the view that shows the chosen article
// from the knowledge site. The tree is filled on a worker thread (the titles come to the window
// in batches); a second request while a fill runs starts no second fill. Choosing title n opens
// article n. The view asks the site for nothing until an article is chosen.
#include <QWidget>

class QThread;
class QTreeWidget;

namespace qiming {

class SiteBrowser;

class KnowledgePage : public QWidget {
  Q_OBJECT
 public:
  explicit KnowledgePage(QWidget* parent = nullptr);
  ~KnowledgePage() override;
  QTreeWidget* tree() const { return tree_; }
  SiteBrowser* browser() const { return browser_; }
  bool isFilling() const { return worker_ != nullptr; }

  // Lists the article titles in the tree, each with its number as the item's value (Qt::UserRole).
  // Does nothing while a fill is running.
  void fill();

 signals:
  void fillFinished();

 private:
  void addTitles(int first, const QStringList& titles);
  void openSelected();

  QTreeWidget* tree_;
  SiteBrowser* browser_;
  QThread* worker_ = nullptr;
};

}  // namespace qiming
