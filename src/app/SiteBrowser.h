#pragma once
// The program's small web view for the naming-knowledge site (the article view of 取名知识 and
// the dictionary, surname and 百家姓 tools): a QTextBrowser whose pages come through the
// program's WebClient and are shown in the charset they name. Links inside the site open here,
// with back, forward and reload; links to other sites open in the user's browser through the
// Platform. When the site does not answer, the view says so in plain words. A view loads its start
// page when it is first shown, never before, so that start-up asks nothing of the network.
//
// A load waits through the WebClient's Waiter, which in the program keeps the window working. A
// link clicked while a page is on its way wins: the page that was coming is dropped.
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QTextBrowser;
class QToolButton;

namespace qiming {

class Platform;
class Waiter;

// What a view needs from the program.
struct SiteAccess {
  // The knowledge site's address (scheme, host and port), asked at every load.
  std::function<std::string()> siteHost;
  // Opens outside links; nullptr: they are not opened.
  Platform* platform = nullptr;
  // How a load waits; nullptr: the program's default waiter.
  Waiter* waiter = nullptr;
  int timeoutSeconds = 15;
};

class SiteBrowser : public QWidget {
  Q_OBJECT
 public:
  // A view with the control name `name` whose start page is `startPath` on the site (none: the
  // view waits for open()).
  SiteBrowser(const QString& name, QString startPath, QWidget* parent = nullptr);

  // Without this the view asks its main window when it first loads.
  void setAccess(SiteAccess access);

  // Opens a path of the site ("/P20090828/…") or a full address; an address off the site goes to
  // the user's browser.
  void open(const QString& pathOrUrl);
  void back();
  void forward();
  void reload();

  QTextBrowser* view() const { return view_; }
  // The address shown (or being fetched); empty before the first page.
  QUrl currentUrl() const;
  bool isLoading() const { return loading_; }

 signals:
  // A load has ended; `answered` is false when the site did not answer.
  void loaded(const QUrl& url, bool answered);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ensureAccess();
  QUrl siteBase();
  bool onSite(const QUrl& url);
  void follow(const QUrl& link);
  void push(const QUrl& url);
  void showCurrent();
  void display(const QUrl& url, const std::string& body, const std::string& headers);
  void showMessage(const QUrl& url, const QString& message);
  void updateButtons();

  QString startPath_;
  SiteAccess access_;
  bool hasAccess_ = false;
  QTextBrowser* view_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* reload_;
  QLabel* status_;
  std::vector<QUrl> history_;
  int at_ = -1;
  QUrl shown_;  // the page in the view, fragment removed
  bool started_ = false;
  bool loading_ = false;
  bool superseded_ = false;
};

}  // namespace qiming
