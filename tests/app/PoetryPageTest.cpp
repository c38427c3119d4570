// The poetry page 诗词模式 in the main window, asking the real qiming-gateway over the fixture
// poems on 127.0.0.1 through the program's own gateway client: the browser's statements and
// lists, a title with quotes, replies of different lengths, a gateway that is not there, the busy
// popup of a slow load, the naming run into the list model, the room the lists get in the
// window, and the web search.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include "AppTestSupport.h"
#include "BusyPopup.h"
#include "Dialogs.h"
#include "QtText.h"
#include "QtWaiter.h"
#include "RealServices.h"
#include "SettingsPanel.h"
#include "gateway/PoemGateway.h"
#include "lists/NameListModel.h"
#include "online/RemoteDataGateway.h"
#include "pages/PoetryPage.h"

using namespace Qt::StringLiterals;
using namespace qiming;

namespace {

using Rows = QList<QStringList>;

// Every row's texts, for comparing a whole list at once.
Rows rowsOf(const NameListModel* model) {
  Rows rows;
  for (int r = 0; r < model->rowCount(); ++r) rows << model->rowTexts(r);
  return rows;
}

// Binds a socket to port 0 on loopback so the system picks a free port, reads that port back and
// closes the socket, so nothing listens there and a connection is refused; 0 comes back if binding
// or reading the port fails.
int refusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// Started once in initTestCase over the fixture poems and deleted in cleanupTestCase; each
// PoetryWorld points the program's gateway client at its base URL.
testing::PoemGateway* gateway = nullptr;

// Declared ahead because RecordingServices keeps a reference to the world, and the world holds a
// RecordingServices member.
struct PoetryWorld;

// The program's real gateway services aimed at our gateway; every statement is recorded, and a
// test may change a reply before the page sees it.
class RecordingServices : public RealServices {
 public:
  explicit RecordingServices(PoetryWorld& world);
  std::string gatewaySelect(const std::string& table, const std::string& fields,
                            const std::string& where) override;
  std::string gatewayValue(const std::string& table, const std::string& field,
                           const std::string& where) override;

 private:
  // The world whose hooks and statement list every call uses.
  PoetryWorld& world_;
};

// The main window on the recording services.
struct PoetryWorld : test::FakeWorld {
  // Each gateway call as text, in call order, as built by gatewaySelect and gatewayValue.
  QStringList statements;
  // Gets the select's field and its reply, and returns the reply the page will see.
  std::function<std::string(const std::string& field, std::string reply)> alterReply;
  // Runs inside a select, before the reply is asked (a slow gateway, a second click).
  std::function<void()> duringSelect;
  // Answers selects at once in place of the gateway (nothing is waited for).
  std::function<std::string(const std::string& field)> instantReply;
  // Built from *this after the FakeWorld base, so world.platform already exists when RealServices
  // takes it.
  RecordingServices recording{*this};

  // Each world writes its settings and then aims the gateway client at the shared gateway, undoing
  // any address an earlier test left.
  explicit PoetryWorld(const std::string& settings = {}) {
    if (!settings.empty()) writeSettings(settings);
    programGateway().setAddress(gateway->baseUrl(), kGatewayScriptName);
  }
  // The window is reset in the body so it is gone before recording, the services it was built on;
  // without this, members would be destroyed before the base that owns the window.
  ~PoetryWorld() { window.reset(); }

  // The window runs on the recording services and opens on the poetry page.
  MainWindow& make() {
    window = std::make_unique<MainWindow>(recording);
    window->showPage(MainWindow::PagePoetry);
    return *window;
  }

  PoetryPage* page() const { return window->findChild<PoetryPage*>(); }
  // On a missing button, QVERIFY2 fails the test and returns before clicking.
  void click(const QString& name) const {
    auto* button = window->findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable(name));
    button->click();
  }
  // Emits doubleClicked directly for column 0 of the row, as a user's double-click would signal
  // it.
  void doubleClick(const QString& view, int row) const {
    auto* v = window->findChild<QTableView*>(view);
    QVERIFY2(v, qPrintable(view));
    emit v->doubleClicked(v->model()->index(row, 0));
  }
};

RecordingServices::RecordingServices(PoetryWorld& world)
    : RealServices(*world.platform), world_(world) {}

// The order is: record, run duringSelect, get the reply from instantReply or the real gateway,
// then let alterReply change it. Table zuo, field zuo and where " n_id=6" are recorded as "select
// zuo from zuo where  n_id=6", the double space coming from the where clause.
std::string RecordingServices::gatewaySelect(const std::string& table, const std::string& fields,
                                             const std::string& where) {
  world_.statements << toQt("select " + fields + " from " + table + " where " + where);
  if (world_.duringSelect) world_.duringSelect();
  std::string reply = world_.instantReply ? world_.instantReply(fields)
                                          : RealServices::gatewaySelect(table, fields, where);
  return world_.alterReply ? world_.alterReply(fields, reply) : reply;
}

// Recorded and passed on unchanged; alterReply and instantReply apply only to selects.
std::string RecordingServices::gatewayValue(const std::string& table, const std::string& field,
                                            const std::string& where) {
  world_.statements << toQt("value " + field + " from " + table + " where " + where);
  return RealServices::gatewayValue(table, field, where);
}

}  // namespace

class PoetryPageTest : public QObject {
  Q_OBJECT
  QtWaiter waiter_;

 private slots:
  // Both fixture files are served; a gateway that fails to start fails the whole case with its
  // error.
  void initTestCase() {
    // As in the program: waits on the window thread keep the window working.
    setDefaultWaiter(&waiter_);
    gateway = new testing::PoemGateway({"gateway/poems.tsv", "poetry/quoted-title.tsv"});
    QVERIFY2(gateway->running(), gateway->error().c_str());
  }
  void cleanupTestCase() {
    delete gateway;
    setDefaultWaiter(nullptr);
  }
  // Dialogs are cleared for each test, so Dialogs::shown() holds only this test's dialogs.
  void init() {
    Dialogs::setTestMode(true);
    Dialogs::clear();
  }

  // Dynasty 6 asks for names, then ids, and pairs them by position, id first; a poet double-click
  // (id 4) asks for titles by dynasty and poet id; a title double-click asks for the poem text by
  // a title pattern.
  void browsesDynastyPoetTitleAndPoem() {
    PoetryWorld world;
    world.make();
    PoetryPage* page = world.page();
    QCOMPARE(page->findChild<QPushButton*>(u"按钮朝代6"_s)->text(), u"6.唐"_s);
    QCOMPARE(page->findChild<QPushButton*>(u"按钮朝代14"_s)->text(), u"14.不详"_s);

    world.click(u"按钮朝代6"_s);
    QCOMPARE(world.statements, QStringList({u"select zuo from zuo where  n_id=6"_s,
                                            u"select z_id from zuo where  n_id=6"_s}));
    QCOMPARE(rowsOf(page->poetModel()),
             Rows({{u"4"_s, u"李白"_s}, {u"5"_s, u"杜甫"_s}, {u"6"_s, u"王维"_s}}));

    world.statements.clear();
    world.doubleClick(u"超级列表框诗人"_s, 0);
    QCOMPARE(world.statements, QStringList{u"select title from poem where id1= 6 and  id2= 4"_s});
    QCOMPARE(rowsOf(page->titleModel()), Rows({{u"1"_s, u"静夜思"_s}, {u"2"_s, u"望庐山瀑布"_s}}));

    world.statements.clear();
    world.doubleClick(u"超级列表框诗词标题"_s, 1);
    QCOMPARE(world.statements,
             QStringList{u"value content from poem where  title like '%望庐山瀑布%'"_s});
    QCOMPARE(page->poemBox()->toPlainText(),
             u"日照香炉生紫烟，遥看瀑布挂前川。\n飞流直下三千尺，疑是银河落九天。\n"_s);

    // The dynasty of the last button holds for the next titles, also after another page.
    world.click(u"按钮朝代12"_s);
    world.window->showPage(MainWindow::PageCombination);
    world.window->showPage(MainWindow::PagePoetry);
    world.statements.clear();
    // Poet row 0 of dynasty 12 has id 9, so the titles ask for id1= 12 and  id2= 9.
    world.doubleClick(u"超级列表框诗人"_s, 0);
    QCOMPARE(world.statements, QStringList{u"select title from poem where id1= 12 and  id2= 9"_s});
    QCOMPARE(rowsOf(page->titleModel()), Rows({{u"1"_s, u"长相思·山一程"_s}}));
    QVERIFY(Dialogs::shown().empty());
  }

  // The single quotes in the title are doubled inside the like pattern, and the poem is still
  // found.
  void aTitleWithQuotesFindsItsPoem() {
    PoetryWorld world;
    world.make();
    world.click(u"按钮朝代13"_s);
    QCOMPARE(rowsOf(world.page()->poetModel()), Rows({{u"10"_s, u"徐志摩"_s}}));
    world.doubleClick(u"超级列表框诗人"_s, 0);
    QCOMPARE(rowsOf(world.page()->titleModel()), Rows({{u"1"_s, u"再别'康桥'"_s}}));
    world.statements.clear();
    world.doubleClick(u"超级列表框诗词标题"_s, 0);
    QCOMPARE(world.statements,
             QStringList{u"value content from poem where  title like '%再别''康桥''%'"_s});
    QCOMPARE(world.page()->poemBox()->toPlainText(),
             u"轻轻的我走了，正如我轻轻的来；\n我轻轻的招手，作别西天的云彩。\n"_s);
  }

  // Each case cuts the last value from one reply; with 3 names against 2 ids, or 3 ids against 2
  // names, only the 2 pairs both have are listed.
  void repliesOfDifferentLengthsListOnlyWhatBothHave() {
    struct Case {
      const char* dropFrom;  // the field whose reply loses its last value
      Rows rows;
    };
    const Case cases[] = {{"z_id", {{u"4"_s, u"李白"_s}, {u"5"_s, u"杜甫"_s}}},
                          {"zuo", {{u"4"_s, u"李白"_s}, {u"5"_s, u"杜甫"_s}}}};
    for (const Case& c : cases) {
      PoetryWorld world;
      world.alterReply = [&c](const std::string& field, std::string reply) {
        // Each value is preceded by 々☆, so erasing from the last marker to the end drops exactly
        // the last value.
        if (field == c.dropFrom) reply.erase(reply.rfind("々☆"));
        return reply;
      };
      world.make();
      world.click(u"按钮朝代6"_s);
      QCOMPARE(rowsOf(world.page()->poetModel()), c.rows);
    }
  }

  // A browse that works comes first and fills the poem box, so an empty box afterwards comes from
  // the refused gateway.
  void aGatewayThatIsNotThereLeavesTheListsEmpty() {
    PoetryWorld world;
    world.make();
    world.click(u"按钮朝代6"_s);
    world.doubleClick(u"超级列表框诗人"_s, 0);
    world.doubleClick(u"超级列表框诗词标题"_s, 0);
    QVERIFY(!world.page()->poemBox()->toPlainText().isEmpty());

    // The client now points at a port nothing listens on; each lookup must then empty its list or
    // box without a dialog.
    programGateway().setAddress("http://127.0.0.1:" + std::to_string(refusedPort()) + "/shujuku/",
                                kGatewayScriptName);
    world.doubleClick(u"超级列表框诗词标题"_s, 0);
    QCOMPARE(world.page()->poemBox()->toPlainText(), QString());
    world.doubleClick(u"超级列表框诗人"_s, 0);
    QCOMPARE(world.page()->titleModel()->rowCount(), 0);
    world.click(u"按钮朝代7"_s);
    QCOMPARE(world.page()->poetModel()->rowCount(), 0);
    QVERIFY(Dialogs::shown().empty());
    // Aimed back at the fixture gateway, as the next world's constructor also does.
    programGateway().setAddress(gateway->baseUrl(), kGatewayScriptName);
  }

  void theBusyPopupShowsOnlyOverASlowLoad() {
    PoetryWorld world;
    MainWindow& w = world.make();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    PoetryPage* page = world.page();
    bool hidden = false;
    // Counts the visible top-level BusyPopup widgets.
    auto popups = [] {
      int n = 0;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<BusyPopup*>(top) && top->isVisible()) ++n;
      return n;
    };

    // A quick load: the window stays, no popup ever shows.
    int seenPopups = 0;
    // The instant reply skips the gateway, so the load ends without waiting; the names go to the
    // zuo field and the ids to the other field.
    world.instantReply = [](const std::string& field) {
      return std::string(field == "zuo" ? "々☆李白々☆杜甫" : "々☆4々☆5");
    };
    // Sampled while the reply is handed over: any popup there, whether shown or only created,
    // counts.
    world.alterReply = [&](const std::string&, std::string reply) {
      hidden = hidden || !w.isVisible();
      seenPopups += popups() + (page->busyPopup() ? 1 : 0);
      return reply;
    };
    world.click(u"按钮朝代6"_s);
    QCOMPARE(page->poetModel()->rowCount(), 2);
    QVERIFY(!hidden);
    QCOMPARE(seenPopups, 0);
    QVERIFY(!page->busyPopup());
    world.instantReply = {};
    world.alterReply = {};

    // A slow load: the popup comes over the shown window while the gateway is waited for, and a
    // second dynasty click meanwhile is not taken.
    bool popupCame = false;
    bool first = true;
    // Only the first select waits, for up to 10 s, for the popup to appear; it then clicks dynasty
    // 7 while the load is still running.
    world.duringSelect = [&] {
      if (!first) return;
      first = false;
      QElapsedTimer bound;
      bound.start();
      while (!page->busyPopup() && bound.elapsed() < 10000) QTest::qWait(20);
      popupCame = page->busyPopup() && page->busyPopup()->isVisible();
      hidden = hidden || !w.isVisible();
      world.click(u"按钮朝代7"_s);
    };
    world.statements.clear();
    world.click(u"按钮朝代12"_s);
    QVERIFY(popupCame);
    QVERIFY(!hidden);
    // Only dynasty 12's two selects appear: the click on 7 during the load issued none.
    QCOMPARE(world.statements, QStringList({u"select zuo from zuo where  n_id=12"_s,
                                            u"select z_id from zuo where  n_id=12"_s}));
    QCOMPARE(rowsOf(page->poetModel()), Rows({{u"9"_s, u"纳兰性德"_s}}));
    // The popup may close after the click returns, so QTRY_COMPARE polls until it has.
    QTRY_COMPARE(popups(), 0);
    QVERIFY(!page->loading());
  }

  void theNamingRunFillsTheListOnAWorker() {
    PoetryWorld world;
    MainWindow& w = world.make();
    PoetryPage* page = world.page();
    QAbstractItemModelTester tester(page->resultModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QPushButton* generate = w.settingsPanel()->generateButton();
    w.settingsPanel()->surnameBox()->setText(u"李"_s);
    page->poemBox()->setPlainText(
        u"日照香炉生紫烟，遥看瀑布挂前川。\n飞流直下三千尺，疑是银河落九天。"_s);

    QSignalSpy filled(page, &PoetryPage::filled);
    // Both runs end with the same 784 rows, so the second run cleared the first run's rows before
    // filling.
    for (int run = 0; run < 2; ++run) {  // a second run starts from an empty list
      generate->click();
      // The button is disabled right after click returns, so the run goes on in the background.
      QVERIFY(!generate->isEnabled());
      // wait runs the event loop for up to 20 s until filled is emitted.
      QVERIFY(filled.wait(20000));
      QVERIFY(generate->isEnabled());
      NameListModel* model = page->resultModel();
      QCOMPARE(model->rowCount(), 784);
      QCOMPARE(page->progressBar()->maximum(), 784);
      QCOMPARE(page->progressBar()->value(), 784);
      QCOMPARE(model->text(0, 0), u"1"_s);
      QCOMPARE(model->text(0, 1), u"李生生"_s);
      QCOMPARE(model->text(1, 1), u"李生前"_s);
      QCOMPARE(model->text(783, 0), u"784"_s);
      QCOMPARE(model->text(783, 1), u"李疑疑"_s);
    }

    // An empty poem box: the button does nothing here.
    page->poemBox()->clear();
    // With an empty poem no run starts: filled is not emitted again and the 784 rows stay.
    generate->click();
    QVERIFY(generate->isEnabled());
    QCOMPARE(filled.count(), 2);
    QCOMPARE(page->resultModel()->rowCount(), 784);
  }

  // The poet, title and name lists at the window's default client size (1060 x 660), and the
  // fewest rows each keeps when the user moves the splitter all the way either side.
  void theListsShowRowsAtTheDefaultSizeAndAfterTheSplitterMoves() {
    PoetryWorld world;
    MainWindow& w = world.make();
    w.resize(1060, 660);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* split = w.findChild<QSplitter*>(u"分隔条诗词模式"_s);
    QVERIFY(split);
    // Integer division of viewport height by row height: a 130-pixel viewport with 25-pixel rows
    // counts 5 rows.
    auto rowsShown = [&w](const QString& name) {
      auto* view = w.findChild<QTableView*>(name);
      return view->viewport()->height() / view->verticalHeader()->defaultSectionSize();
    };
    const QString lists[] = {u"超级列表框诗人"_s, u"超级列表框诗词标题"_s, u"超级列表框诗词模式"_s};
    // Nothing scrolls at the default size: the page fits the window.
    auto* scroll = w.findChild<QScrollArea*>(u"主窗口滚动区"_s);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    for (const QString& name : lists) QVERIFY2(rowsShown(name) >= 5, qPrintable(name));

    // The sum of both parts, so each setSizes call gives all the room to one side.
    const int total = split->sizes().value(0) + split->sizes().value(1);
    for (const QList<int>& sizes : {QList<int>{0, total}, QList<int>{total, 0}}) {
      split->setSizes(sizes);
      // Lets the layout apply the new sizes before the rows are counted.
      QApplication::processEvents();
      for (const QString& name : lists)
        QVERIFY2(rowsShown(name) >= PoetryPage::kMinimumRows, qPrintable(name));
    }
  }

  void webSearchOpensTheSelectedNameInTheBrowser() {
    struct Case {
      std::string settings;
      std::string url;
    };
    // The fixed query parameters that follow the searched name.
    const std::string rest = "&rsv_spt=1&issp=1&rsv_bp=0&ie=utf-8&tn=baiduhome_pg&inputT=5296";
    // With no setting the default engine is used; a 搜索引擎 setting replaces the address before
    // s?wd=, and the name is sent percent-encoded as UTF-8.
    const Case cases[] = {
        {"", "https://www.baidu.com/s?wd=%E7%8E%8B%E6%98%8E%E6%9C%88" + rest},
        {"[网络]\r\n搜索引擎=https://search.example/\r\n",
         "https://search.example/s?wd=%E7%8E%8B%E6%98%8E%E6%9C%88" + rest},
    };
    for (const Case& c : cases) {
      PoetryWorld world(c.settings);
      MainWindow& w = world.make();
      PoetryPage* page = world.page();
      page->resultModel()->appendDetailRows({FillNameDetailRow(1, "王明月", ThreeTalentLuck{}),
                                             FillNameDetailRow(2, "王月明", ThreeTalentLuck{})});
      world.click(u"按钮百度搜一下"_s);  // nothing selected: nothing to search for
      QVERIFY(world.platform->openedUrls.empty());
      // Row 0 is selected, so its name, the first one added, is searched.
      w.findChild<QTableView*>(u"超级列表框诗词模式"_s)->selectRow(0);
      world.click(u"按钮百度搜一下"_s);
      // The address goes to the platform, whose openedUrls list the test reads in place of a
      // browser.
      QCOMPARE(world.platform->openedUrls, std::vector<std::string>{c.url});
    }
  }
};

QTEST_MAIN(PoetryPageTest)
#include "PoetryPageTest.moc"
