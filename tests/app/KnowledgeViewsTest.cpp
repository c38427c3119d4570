// The naming-knowledge page and the site views, against a local server made of the gateway's own
// knowledge-site modules (127.0.0.1, a port the system picks): the tree's fill (once, even when
// asked twice), its first and last articles, the views' charsets, links inside and outside the
// site, back and forward, a site that does not answer, and views that load only when shown.
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "AppTestSupport.h"
#include "Dialogs.h"
#include "KnowledgeSite.h"
#include "QtText.h"
#include "QtWaiter.h"
#include "RawHttpServer.h"
#include "SiteBrowser.h"
#include "pages/KnowledgePage.h"
#include "text/Encoding.h"

using namespace Qt::StringLiterals;
using namespace qiming;
using namespace qiming::test;

namespace {

// The knowledge site as the gateway serves it, plus a few pages of other charsets.
class LocalSite {
 public:
  LocalSite() : server_([this](const RawRequest& r) { return answer(r); }) {}
  std::string host() const { return server_.url(""); }
  QStringList paths() const {
    QStringList out;
    for (const auto& r : server_.requests())
      out << QString::fromLatin1(r.requestLine.substr(4, r.requestLine.rfind(' ') - 4));
    return out;
  }
  SiteAccess access(Platform* platform) const {
    SiteAccess a;
    a.siteHost = [h = host()] { return h; };
    a.platform = platform;
    return a;
  }

 private:
  std::string answer(const RawRequest& r) {
    std::string path = r.requestLine.substr(4, r.requestLine.rfind(' ') - 4);
    path = path.substr(0, path.find('?'));
    // A page that names its charset only in a <meta>, and one that names none at all.
    if (path == "/utf8.htm")
      return RawHttpServer::response(
          "<html><head><meta charset=\"utf-8\"><title>UTF</title></head><body><p>" +
              gbkToUtf8("汉字拼音") +
              "</p><a href=\"/P20090828/page3/index.htm#s2\">李</a></body></html>",
          "200 OK", {"Content-Type: text/html"});
    if (path == "/silent.htm") return {};  // never answers
    if (path == "/plain.htm")
      return RawHttpServer::response(
          "<p>" + std::string("默认按国标码") +
              "</p><p><a href=\"https://example.org/a?b=1\">out</a> <a href=\"mailto:x@y\">m</a> "
              "<a href=\"utf8.htm\">rel</a></p>",
          "200 OK", {});
    if (auto page = site_.serve({"GET", path, {}, {}}))
      return RawHttpServer::response(page->body, page->status == 200 ? "200 OK" : "404 Not Found",
                                     {"Content-Type: " + page->contentType});
    return RawHttpServer::response("", "404 Not Found");
  }

  const gateway::KnowledgeSite site_;
  RawHttpServer server_;
};

QString text(SiteBrowser* b) { return b->view()->toPlainText(); }

// Clicks a link of the page shown, as the view reports a click.
void click(SiteBrowser* b, const QString& href) { emit b->view()->anchorClicked(QUrl(href)); }

}  // namespace

class KnowledgeViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { Dialogs::setTestMode(true); }

  void treeListsTheTitlesAndOpensFirstAndLastArticle() {
    LocalSite site;
    FakePlatform platform;
    KnowledgePage page;
    page.browser()->setAccess(site.access(&platform));
    page.fill();
    QTRY_VERIFY(!page.isFilling());
    QTreeWidget* tree = page.tree();
    QCOMPARE(tree->topLevelItemCount(), 366);
    struct Case {
      int row;
      QString title;
      QString path;
    };
    const Case cases[] = {
        {0, u"不被重名烦恼,专家教你“独一无二”取名法"_s, u"/P20090828/page2/2009_05_09_1.htm"_s},
        {365, u"改名要谨慎"_s, u"/P20090828/page2/2009_05_09_366.htm"_s},
    };
    for (const Case& c : cases) {
      QTreeWidgetItem* item = tree->topLevelItem(c.row);
      QCOMPARE(item->text(0), c.title);
      QCOMPARE(item->data(0, Qt::UserRole).toInt(), c.row + 1);
      tree->setCurrentItem(item);
      QCOMPARE(site.paths().last(), c.path);
      QVERIFY(text(page.browser()).contains(c.title));
      QCOMPARE(page.browser()->view()->documentTitle(), c.title);
    }
    QCOMPARE(site.paths().size(), 2);
  }

  void aSecondPressDuringTheFillListsTheTitlesOnce() {
    FakeWorld world;
    world.gatewayAnswers = true;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QAction* press = toolbarAction(w, u"toolKnowledge"_s);
    press->trigger();
    auto* page = w.findChild<KnowledgePage*>();
    QVERIFY(page);
    press->trigger();
    QTRY_VERIFY(!page->isFilling());
    QCOMPARE(page->tree()->topLevelItemCount(), 366);
    QCOMPARE(page->tree()->topLevelItem(365)->data(0, Qt::UserRole).toInt(), 366);
    // Full now: a later press leaves the tree alone.
    press->trigger();
    QVERIFY(!page->isFilling());
    QCOMPARE(page->tree()->topLevelItemCount(), 366);
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageKnowledge));
  }

  void viewHonoursCharsetsFollowsLinksAndGoesBack() {
    LocalSite site;
    FakePlatform platform;
    SiteBrowser b(u"超文本浏览框2"_s, QString());
    b.setAccess(site.access(&platform));
    auto* back = b.findChild<QToolButton*>(u"后退"_s);
    auto* forward = b.findChild<QToolButton*>(u"前进"_s);
    QVERIFY(!back->isEnabled());

    b.open(u"/plain.htm"_s);  // no charset named: GBK
    QVERIFY(text(&b).contains(u"默认按国标码"_s));
    click(&b, u"utf8.htm"_s);  // relative, charset in a <meta>
    QVERIFY(text(&b).contains(u"汉字拼音"_s));
    QCOMPARE(b.currentUrl().path(), u"/utf8.htm"_s);
    click(&b, u"/P20090828/page3/index.htm#s2"_s);  // the site's own GBK page, at an anchor
    QVERIFY(text(&b).contains(u"姓氏起源"_s));
    QCOMPARE(b.currentUrl().fragment(), u"s2"_s);
    const int fetched = site.paths().size();
    click(&b, u"#s100"_s);  // another place on the same page: nothing fetched
    QCOMPARE(site.paths().size(), fetched);
    QCOMPARE(b.currentUrl().fragment(), u"s100"_s);

    back->click();
    back->click();
    QVERIFY(text(&b).contains(u"汉字拼音"_s));
    back->click();
    QVERIFY(text(&b).contains(u"默认按国标码"_s));
    QVERIFY(!back->isEnabled());
    forward->click();
    QVERIFY(text(&b).contains(u"汉字拼音"_s));
    QVERIFY(forward->isEnabled());

    // Links to other sites go to the user's browser; what is not a web address goes nowhere.
    back->click();
    const int before = site.paths().size();
    click(&b, u"https://example.org/a?b=1"_s);
    click(&b, u"mailto:x@y"_s);
    QCOMPARE(platform.openedUrls, (std::vector<std::string>{"https://example.org/a?b=1"}));
    QCOMPARE(site.paths().size(), before);
    QVERIFY(text(&b).contains(u"默认按国标码"_s));
    // A new page after going back drops the pages ahead.
    click(&b, u"/P20090828/gzzs/bjx.htm"_s);
    QVERIFY(!forward->isEnabled());
    QVERIFY(text(&b).contains(u"zhào"_s));
  }

  void aSiteThatDoesNotAnswerIsSaidPlainly() {
    FakePlatform platform;
    SiteBrowser b(u"超文本浏览框6"_s, QString());
    SiteAccess access;
    access.siteHost = [host = "http://127.0.0.1:" + std::to_string(unusedPort())] { return host; };
    access.platform = &platform;
    b.setAccess(access);
    QSignalSpy loaded(&b, &SiteBrowser::loaded);
    b.open(u"/P20090828/page3/index.htm"_s);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().at(1).toBool(), false);
    QVERIFY(text(&b).startsWith(u"知识站点没有应答"_s));
    QVERIFY(b.findChild<QToolButton*>(u"刷新"_s)->isEnabled());
    QVERIFY(platform.openedUrls.empty());
  }

  void theWindowKeepsWorkingWhileAPageIsAwaited() {
    LocalSite site;
    FakePlatform platform;
    QtWaiter waiter;
    SiteBrowser b(u"超文本浏览框3"_s, QString());
    SiteAccess access = site.access(&platform);
    access.waiter = &waiter;
    access.timeoutSeconds = 1;
    b.setAccess(access);
    bool handled = false;
    QTimer::singleShot(0, &b, [&] { handled = b.isLoading(); });
    b.open(u"/silent.htm"_s);
    QVERIFY(handled);  // the event came while the page was awaited
    QVERIFY(!b.isLoading());
    QVERIFY(text(&b).startsWith(u"知识站点没有应答"_s));
  }

  void toolViewsLoadTheirPagesWhenFirstShown() {
    LocalSite site;
    FakeWorld world;
    world.gatewayAnswers = true;
    world.writeSettings("[网络]\r\n知识站点=" + site.host() + "\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QCoreApplication::processEvents();
    QVERIFY(site.paths().isEmpty());  // nothing asked at start-up

    w.showPage(MainWindow::PageFunTools);
    auto* tools = w.findChild<QTabWidget*>(u"高级选择夹2"_s);
    struct Case {
      int page;
      QString view, path, shows;
    };
    const Case cases[] = {
        {8, u"超文本浏览框2"_s, u"/P20090828/html2/"_s, u"按拼音查字"_s},
        {9, u"超文本浏览框4"_s, u"/P20090828/html/"_s, u"按康熙笔画"_s},
        {12, u"超文本浏览框6"_s, u"/P20090828/page3/index.htm"_s, u"当今最常见的 100 个姓氏"_s},
        {13, u"超文本浏览框百家姓"_s, u"/P20090828/gzzs/bjx.htm"_s, u"zhào"_s},
    };
    for (const Case& c : cases) {
      auto* view = w.findChild<SiteBrowser*>(c.view);
      QVERIFY2(view, qPrintable(c.view));
      QVERIFY(view->currentUrl().isEmpty());
      tools->setCurrentIndex(c.page);
      QTRY_COMPARE(site.paths().size() ? site.paths().last() : QString(), c.path);
      QTRY_VERIFY(text(view).contains(c.shows));
    }
    // Shown again, a view keeps its page and asks nothing more.
    const int asked = site.paths().size();
    tools->setCurrentIndex(0);
    tools->setCurrentIndex(8);
    QCoreApplication::processEvents();
    QCOMPARE(site.paths().size(), asked);
  }
};

QTEST_MAIN(KnowledgeViewsTest)
#include "KnowledgeViewsTest.moc"
