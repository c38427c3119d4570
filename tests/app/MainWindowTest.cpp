// The main window: start-up order and failures, the settings file, the toolbar, tray and
// shut-down, driven through the controls' object names with every seam faked.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "AppTestSupport.h"
#include "BirthChartWindow.h"
#include "Dialogs.h"
#include "QtText.h"
#include "ScoringReportWindow.h"
#include "SettingsPanel.h"
#include "platform/IniFile.h"

using namespace Qt::StringLiterals;
using namespace qiming;
using namespace qiming::test;

namespace {

// Message several tests wait for with QTRY after startUp, so their later checks run only once the
// asynchronous probe has finished and its box is recorded; it is absent when the gateway answers.
const QString kNetworkMessage = u"网络连接失败，请检查网络是否链接"_s;

// Returns null when no child has that object name, so callers rely on the name being right.
QComboBox* box(MainWindow& w, const QString& name) { return w.findChild<QComboBox*>(name); }
QLineEdit* surnameBox(MainWindow& w) { return w.findChild<QLineEdit*>(u"编辑框_姓1"_s); }

// Texts of the five birth boxes in year, month, day, hour, minute order; with the clock at {2026,
// 3, 7, 9, 4, 30} a first start gives {"2026", "03", "07", "09", "04"}, so seconds never appear.
QStringList birthTexts(MainWindow& w) {
  QStringList texts;
  for (const QString& name :
       {u"组合框年1"_s, u"组合框月1"_s, u"组合框日1"_s, u"组合框时1"_s, u"组合框分1"_s}) {
    texts << box(w, name)->currentText();
  }
  return texts;
}

// Compares only the text of each recorded dialog, not its title, icon or whether it asked, and
// scans all boxes recorded since the last Dialogs::clear().
bool shownMessage(const QString& text) {
  for (const ShownDialog& d : Dialogs::shown()) {
    if (d.text == text) return true;
  }
  return false;
}

// Counts only visible report windows, so a closed report left among the top-level widgets is not
// counted.
int reportWindowCount() {
  int count = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<ScoringReportWindow*>(top) && top->isVisible()) ++count;
  return count;
}

// Closes all visible report windows so the next reportWindowCount() starts from zero.
void closeReports() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<ScoringReportWindow*>(top) && top->isVisible()) top->close();
}

// Writes "exposed" into a log when the window it watches is first put on the screen.
class ExposeRecorder : public QObject {
 public:
  // Keeps a reference to the log, so the list must outlive the recorder.
  explicit ExposeRecorder(QStringList& log) : log_(log) {}
  // Only Expose events where the window really is exposed count, and the entry is added at most
  // once; returning false lets the event go on to the window. The cast assumes the filter is
  // installed only on a QWindow.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() &&
        !log_.contains(u"exposed"_s))
      log_ << u"exposed"_s;
    return false;
  }

 private:
  QStringList& log_;
};

}  // namespace

// Each private slot is one test case, and each builds its own FakeWorld, so settings, log and lock
// state never carry over from one case to the next.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Test mode makes Dialogs record each box in shown() and answer it with the value given to
  // setNextAnswer instead of showing it; cleanup sets it again because standardButtonsReadChinese
  // switches it off for real boxes.
  void init() { Dialogs::setTestMode(true); }
  void cleanup() { Dialogs::setTestMode(true); }

  void startUpRunsInOrderAndProbesAfterShowing() {
    FakeWorld world;
    // Settings are written as INI text with CRLF line ends; the surname key of the 编辑框 section is
    // what start-up puts back in the surname box.
    world.writeSettings("[编辑框]\r\n编辑框_姓1=李\r\n");
    MainWindow& w = world.makeWindow();
    // The window stays hidden until startUp shows it.
    QVERIFY(!w.isVisible());
    QVERIFY(w.startUp());
    QVERIFY(w.isVisible());
    // The probe (and the network library it loads) waits until the window is on the screen.
    QVERIFY(world.probedBaseUrl.empty());
    // The trailing spaces are part of the expected title.
    QCOMPARE(w.windowTitle(), u"澄溪嘉木起名软件 V2015.1    "_s);
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageWelcome));
    QCOMPARE(surnameBox(w)->text(), u"李"_s);
    QCOMPARE(w.currentSurname(), std::string("李"));
    // The database path is the data folder plus data.dll.
    QCOMPARE(world.openedDatabase, world.dataDir() + "/data.dll");
    // The folder marks never make the data folder read-only for real (the fake only records).
    QVERIFY(world.platform->attributes.count(world.dataDir()));
    // QTRY polls because the probe runs only after the window is shown, after startUp has already
    // returned.
    QTRY_VERIFY(shownMessage(kNetworkMessage));
    // Start-up order: skin, keys, database, folder attributes, and the probe last.
    QCOMPARE(world.log, (QStringList{u"skin"_s, u"keys"_s, u"database"_s, u"attributes"_s,
                                     u"probe after show"_s}));
    QCOMPARE(world.probedBaseUrl, std::string("http://127.0.0.1:18931/shujuku/"));
    QCOMPARE(world.probedScript, std::string("velmoradata.asp"));
    // The gateway did not answer, so the clock never ticked.
    QCOMPARE(world.clockTicks, 0);
  }

  // The probe loads the network library; it starts only once the window is on the screen.
  void probeWaitsForTheWindowOnTheScreen() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    // The recorder can miss the event if the window was exposed before it was installed, so that
    // case is logged by hand on the next line.
    ExposeRecorder recorder(world.log);
    QVERIFY(w.windowHandle());
    if (w.windowHandle()->isExposed()) world.log << u"exposed"_s;
    w.windowHandle()->installEventFilter(&recorder);
    // Once the probe has run, "probe after show" must sit right after "exposed" in the log and
    // appear only once.
    QTRY_VERIFY(!world.probedBaseUrl.empty());
    const qsizetype exposed = world.log.indexOf(u"exposed"_s);
    QVERIFY(exposed >= 0);
    QCOMPARE(world.log.indexOf(u"probe after show"_s), exposed + 1);
    QCOMPARE(world.log.count(u"probe after show"_s), 1);
  }

  void gatewayAnsweringStartsTheClockAndSaysNothing() {
    FakeWorld world;
    world.gatewayAnswers = true;
    world.writeSettings("[网络]\r\n网关=http://10.1.2.3:8080/\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QTRY_COMPARE(world.probedBaseUrl, std::string("http://10.1.2.3:8080/shujuku/"));
    // Waits up to 3 s for the clock to tick at least once after the gateway answers.
    QTRY_VERIFY_WITH_TIMEOUT(world.clockTicks >= 1, 3000);
    // Not even the network message appears once the gateway answers.
    QVERIFY(Dialogs::shown().empty());
  }

  void firstStartWithoutSettingsFile() {
    FakeWorld world;
    // A fixed clock makes the default birth boxes known: the present moment cut to minutes.
    world.platform->setNow({2026, 3, 7, 9, 4, 30});
    QVERIFY(!world.settingsExist());
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QCOMPARE(surnameBox(w)->text(), QString());
    // startUp creates the missing settings file, with an empty surname in it.
    QVERIFY(world.settingsExist());
    QCOMPARE(IniFile(world.settingsPath()).read("编辑框", "编辑框_姓1"), std::string());
    QCOMPARE(birthTexts(w), (QStringList{u"2026"_s, u"03"_s, u"07"_s, u"09"_s, u"04"_s}));

    // Until a generation has set a surname the generating pages stay shut.
    for (const QString& name :
         {u"toolCombination"_s, u"toolPoetry"_s, u"toolEnglishNames"_s, u"toolNicknames"_s}) {
      // With no surname yet, each of the four generating buttons leaves the welcome page showing.
      toolbarAction(w, name)->trigger();
      QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageWelcome));
    }
    // Opening 宝宝取名, typing 张 and clicking 生成 sets the current surname; only after that does 组合模式
    // open.
    toolbarAction(w, u"toolBabyNames"_s)->trigger();
    typeText(surnameBox(w), u"张"_s);
    QTest::mouseClick(w.findChild<QPushButton*>(u"按钮生成"_s), Qt::LeftButton);
    QCOMPARE(w.currentSurname(), std::string("张"));
    toolbarAction(w, u"toolCombination"_s)->trigger();
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageCombination));
  }

  void aSurnameChangeKeepsTheBirthBoxes() {
    // A parent who sets the birth first and types the surname afterwards keeps the birth.
    FakeWorld world;
    world.platform->setNow({2025, 1, 2, 3, 4, 5});
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    const QStringList birth{u"2013"_s, u"06"_s, u"18"_s, u"07"_s, u"30"_s};
    const QString names[] = {u"组合框年1"_s, u"组合框月1"_s, u"组合框日1"_s, u"组合框时1"_s,
                             u"组合框分1"_s};
    for (int i = 0; i < 5; ++i) {
      // selectAll makes the typed keys replace the box text rather than append to it.
      box(w, names[i])->lineEdit()->selectAll();
      QTest::keyClicks(box(w, names[i])->lineEdit(), birth[i]);
    }
    // Moving the clock forward shows that editing the surname does not reset the birth boxes to
    // the present moment.
    world.platform->setNow({2027, 11, 12, 23, 59, 0});
    surnameBox(w)->clear();
    typeText(surnameBox(w), u"欧阳"_s);
    QCOMPARE(birthTexts(w), birth);
    IniFile ini(world.settingsPath());
    QCOMPARE(ini.read("编辑框", "编辑框_姓1"), std::string("欧阳"));
    // The year and minute typed earlier are in the 年月日 section next to the new surname.
    QCOMPARE(ini.read("年月日", "年"), std::string("2013"));
    QCOMPARE(ini.read("年月日", "分"), std::string("30"));
  }

  void theBirthTheUserSetComesBackAtTheNextStart() {
    FakeWorld world;
    world.platform->setNow({2026, 3, 7, 9, 4, 30});
    {
      MainWindow& w = world.makeWindow();
      QVERIFY(w.startUp());
      // First start: the present moment, and nothing written for it.
      QCOMPARE(birthTexts(w), (QStringList{u"2026"_s, u"03"_s, u"07"_s, u"09"_s, u"04"_s}));
      IniFile ini(world.settingsPath());
      // A first start writes no birth record; the boxes only show the clock.
      QCOMPARE(ini.read("年月日", "年"), std::string());
      // Picking from a list writes the whole record, as typing does.
      QComboBox* year = box(w, u"组合框年1"_s);
      int index = year->findText(u"2013"_s);
      // setCurrentIndex alone does not emit activated, which Qt emits only for user picks, so the
      // test emits it to act as a pick from the list.
      year->setCurrentIndex(index);
      emit year->activated(index);
      QCOMPARE(ini.read("年月日", "年"), std::string("2013"));
      // The month was never touched but is saved too, because the whole record is written at once.
      QCOMPARE(ini.read("年月日", "月"), std::string("03"));
      QComboBox* day = box(w, u"组合框日1"_s);
      day->lineEdit()->selectAll();
      QTest::keyClicks(day->lineEdit(), u"21"_s);
      QComboBox* kind = box(w, u"组合框出生日1"_s);
      // Index 1 of the date-kind box is expected to read 预产期.
      kind->setCurrentIndex(1);
      emit kind->activated(1);
      QCOMPARE(ini.read("年月日", "类型"), std::string("预产期"));
      w.close();  // No: the question's default answer in tests
    }
    // Destroying the window lets makeWindow build a new one that reads the same settings file, as
    // a second start would.
    world.window.reset();
    Dialogs::clear();
    // A different clock shows that the restored values come from the file, not from the present
    // moment.
    world.platform->setNow({2030, 12, 31, 23, 0, 0});
    {
      MainWindow& w = world.makeWindow();
      QVERIFY(w.startUp());
      // 2013 is the picked year, 03 the month and 09, 04 the hour and minute that the pick saved
      // from the first start, and 21 the typed day.
      QCOMPARE(birthTexts(w), (QStringList{u"2013"_s, u"03"_s, u"21"_s, u"09"_s, u"04"_s}));
      QCOMPARE(box(w, u"组合框出生日1"_s)->currentText(), u"预产期"_s);
      QCOMPARE(w.birthInfo().dateKind, std::string("预产期"));
      // The list opens at the value shown, not at its first item.
      QComboBox* year = box(w, u"组合框年1"_s);
      year->showPopup();
      // The open list's current item is the restored year, 2013.
      QCOMPARE(year->view()->currentIndex().data().toString(), u"2013"_s);
      year->hidePopup();
    }
    // A record that makes no date-time (typed half-way, or edited by hand) is not restored.
    world.window.reset();
    // Day 30 with month 02 makes 2013-02-30, which is no date, so the boxes fall back to the
    // clock: 2030, 12, 31, 23, 00.
    IniFile(world.settingsPath()).write("年月日", "日", "30");
    IniFile(world.settingsPath()).write("年月日", "月", "02");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QCOMPARE(birthTexts(w), (QStringList{u"2030"_s, u"12"_s, u"31"_s, u"23"_s, u"00"_s}));
  }

  void toolbarNavigatesAndSaysWhyItRefuses() {
    FakeWorld world;
    world.writeSettings("[编辑框]\r\n编辑框_姓1=王\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    // The network box is waited for and cleared, so the later empty check sees only what the
    // toolbar shows.
    QTRY_VERIFY(shownMessage(kNetworkMessage));
    Dialogs::clear();
    QSignalSpy favourites(&w, &MainWindow::favouritesRefreshRequested);

    // Each toolbar action name paired with the tab index it must open.
    const std::pair<QString, int> pages[] = {{u"toolBabyNames"_s, 0},    {u"toolBirthFortune"_s, 1},
                                             {u"toolScore"_s, 3},        {u"toolFavourites"_s, 4},
                                             {u"toolKnowledge"_s, 5},    {u"toolFunTools"_s, 6},
                                             {u"toolCombination"_s, 2},  {u"toolPoetry"_s, 8},
                                             {u"toolEnglishNames"_s, 7}, {u"toolNicknames"_s, 9}};
    for (const auto& [name, page] : pages) {
      QAction* action = toolbarAction(w, name);
      QVERIFY2(action, qPrintable(name));
      action->trigger();
      QCOMPARE(w.pages()->currentIndex(), page);
    }
    // Visiting 自选列表 asked for the favourites at least once.
    QVERIFY(favourites.count() >= 1);
    // 自选列表 reads the favourites again also while its page shows.
    toolbarAction(w, u"toolFavourites"_s)->trigger();
    const qsizetype before = favourites.count();
    toolbarAction(w, u"toolFavourites"_s)->trigger();
    QCOMPARE(favourites.count(), before + 1);

    // While a list is being filled (generate button disabled) only 组合模式 still opens.
    auto* generate = w.findChild<QPushButton*>(u"按钮生成"_s);
    // A disabled 生成 button is what marks a list as being filled.
    generate->setEnabled(false);
    w.showPage(MainWindow::PageBabyNames);
    for (const QString& name : {u"toolPoetry"_s, u"toolEnglishNames"_s, u"toolNicknames"_s}) {
      w.statusBar()->clearMessage();
      toolbarAction(w, name)->trigger();
      QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageBabyNames));
      QCOMPARE(w.statusBar()->currentMessage(), u"正在生成名字，请稍候再打开此页"_s);
    }
    // 组合模式 still opens while a list is being filled.
    toolbarAction(w, u"toolCombination"_s)->trigger();
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageCombination));
    generate->setEnabled(true);

    // An empty current surname shuts all four.
    w.setCurrentSurname("");
    w.showPage(MainWindow::PageBabyNames);
    for (const QString& name :
         {u"toolCombination"_s, u"toolPoetry"_s, u"toolEnglishNames"_s, u"toolNicknames"_s}) {
      w.statusBar()->clearMessage();
      toolbarAction(w, name)->trigger();
      QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageBabyNames));
      QCOMPARE(w.statusBar()->currentMessage(),
               u"请先在姓氏中填写姓氏，并在《宝宝取名》中按“生成”"_s);
    }
    // Refused buttons say why in the status bar, never in a box.
    QVERIFY(Dialogs::shown().empty());

    // No home page configured: the program's own help page, no made-up address.
    toolbarAction(w, u"toolHomePage"_s)->trigger();
    // Without a configured home page no URL goes to the platform; the help widget opens instead.
    QVERIFY(world.platform->openedUrls.empty());
    QWidget* help = w.findChild<QWidget*>(u"使用帮助"_s);
    QVERIFY(help && help->isVisible());
    help->close();
    toolbarAction(w, u"toolContact"_s)->trigger();
    QWidget* contact = w.findChild<QWidget*>(u"联系我们"_s);
    QVERIFY(contact && contact->isVisible());
    QCOMPARE(contact->windowTitle(), u"联系我们"_s);

    // The second 生辰八字 button opens the birth-chart window instead of a page.
    toolbarAction(w, u"toolBirthChart"_s)->trigger();
    // The birth-chart window is looked for among the visible top-level widgets by its title; the
    // last match wins.
    QWidget* chart = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowTitle() == u"生辰八字"_s) chart = top;
    }
    QVERIFY(chart);
    chart->close();
    // Page 3 is the scoring page with its button.
    QVERIFY(w.pages()->widget(MainWindow::PageScore)->findChild<QPushButton*>(u"按钮名字评分"_s));
    // All eleven tab captions in index order; they match the indices in the table above, e.g. 组合模式
    // is 2 and 介绍 is 10.
    QStringList captions;
    for (int i = 0; i < w.pages()->count(); ++i) captions << w.pages()->tabText(i);
    QCOMPARE(captions, (QStringList{u"宝宝取名"_s, u"生辰八字"_s, u"组合模式"_s, u"名字评分"_s,
                                    u"自选列表"_s, u"取名知识"_s, u"趣味工具"_s, u"取英文名"_s,
                                    u"诗词模式"_s, u"取小名"_s, u"介绍"_s}));
  }

  void pagesAreMadeWhenFirstShownAndKeepTheirPlace() {
    FakeWorld world;
    world.writeSettings("[编辑框]\r\n编辑框_姓1=王\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    // Only the welcome page is made with the window.
    for (int page = 0; page < kMainPageCount; ++page)
      QCOMPARE(w.hasPage(MainPage(page)), page == MainWindow::PageWelcome);
    // The favourites list does not exist until its page is made.
    QVERIFY(!w.findChild<QAbstractItemView*>(u"超级列表框3"_s));
    // Each toolbar page button makes its page in its own place, once; the place is the tab
    // with the page's caption.
    const std::pair<QString, MainPage> buttons[] = {
        {u"toolFavourites"_s, MainWindow::PageFavourites},
        {u"toolScore"_s, MainWindow::PageScore},
        {u"toolNicknames"_s, MainWindow::PageNicknames},
        {u"toolBabyNames"_s, MainWindow::PageBabyNames}};
    for (const auto& [tool, page] : buttons) {
      toolbarAction(w, tool)->trigger();
      QVERIFY2(w.hasPage(page), qPrintable(tool));
      QWidget* made = w.page(page);
      QCOMPARE(w.pages()->currentIndex(), int(page));
      // The made widget sits inside the tab at the page's own index.
      QVERIFY(w.pages()->widget(page)->isAncestorOf(made));
      QVERIFY(made->isVisible());
      toolbarAction(w, tool)->trigger();
      // A second trigger returns the same widget, so each page is made only once.
      QCOMPARE(w.page(page), made);
    }
    // A list on a page made late gets its actions and model like one made at start.
    auto* favourites = w.findChild<QAbstractItemView*>(u"超级列表框3"_s);
    // A list on a late-made page gets a model and its context menu, as the 宝宝取名 list does.
    QVERIFY(favourites && favourites->model());
    QVERIFY(favourites->findChild<QMenu*>(u"右键菜单1"_s));
    QVERIFY(w.findChild<QAbstractItemView*>(u"超级列表框1"_s)->findChild<QMenu*>(u"右键菜单"_s));
    // Asking for a page makes it without showing it.
    QVERIFY(!w.hasPage(MainWindow::PagePoetry));
    // page() makes the poetry page but leaves 宝宝取名, the last page opened above, showing.
    QVERIFY(w.page(MainWindow::PagePoetry));
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageBabyNames));
  }

  void generateHidesTheWelcomePageAndSavesTheSurname() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QVERIFY(w.pages()->isTabVisible(MainWindow::PageWelcome));
    // With its signals blocked, the typed surname is not saved by the text change, so only the
    // click on 生成 can save it.
    surnameBox(w)->blockSignals(true);  // a typed surname not yet saved
    surnameBox(w)->setText(u"司马"_s);
    surnameBox(w)->blockSignals(false);
    QTest::mouseClick(w.findChild<QPushButton*>(u"按钮生成"_s), Qt::LeftButton);
    QVERIFY(!w.pages()->isTabVisible(MainWindow::PageWelcome));
    QCOMPARE(IniFile(world.settingsPath()).read("编辑框", "编辑框_姓1"), std::string("司马"));
  }

  void pageChangeResetsTheGenerateCaption() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    auto* generate = w.findChild<QPushButton*>(u"按钮生成"_s);
    // A changed caption stands for a running generation; any page change brings 生成 back.
    generate->setText(u"暂停"_s);
    w.showPage(MainWindow::PageScore);
    QCOMPARE(generate->text(), u"生成"_s);
  }

  void closingAsksAndNoKeepsEverythingRunning() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QTRY_VERIFY(shownMessage(kNetworkMessage));
    Dialogs::clear();
    QSignalSpy quit(&w, &MainWindow::quitRequested);

    // Answering No leaves everything running: close returns false, no quit is asked for, the
    // database stays open and only the question is recorded.
    Dialogs::setNextAnswer(Answer::No);
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(quit.count(), 0);
    QCOMPARE(world.databaseCloses, 0);
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    const ShownDialog& question = Dialogs::shown().front();
    QVERIFY(question.question);
    QCOMPARE(question.icon, MessageIcon::Question);
    QCOMPARE(question.title, u"询问?"_s);
    QCOMPARE(question.text, u"您确定要退出程序吗?"_s);
    // The copy still holds its lock.
    FakePlatform other;
    QVERIFY(!other.acquireInstanceLock(world.dataDir()));

    // Yes asks for quit once, closes the database, hides the tray icon and gives the lock back.
    Dialogs::setNextAnswer(Answer::Yes);
    QVERIFY(w.close());
    QCOMPARE(quit.count(), 1);
    QCOMPARE(world.databaseCloses, 1);
    QVERIFY(!w.trayIcon()->isVisible());
    QVERIFY(other.acquireInstanceLock(world.dataDir()) != nullptr);
  }

  void trayQuitAsksTheSameQuestion() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QSignalSpy quit(&w, &MainWindow::quitRequested);
    // The tray menu and its quit item are found by object name.
    QAction* quitItem = w.findChild<QMenu*>(u"托盘菜单"_s)->findChild<QAction*>(u"退出"_s);
    QVERIFY(quitItem);
    Dialogs::setNextAnswer(Answer::No);
    quitItem->trigger();
    QCOMPARE(quit.count(), 0);
    Dialogs::setNextAnswer(Answer::Yes);
    quitItem->trigger();
    QCOMPARE(quit.count(), 1);
    // After Yes the window is hidden and the database closed once.
    QVERIFY(!w.isVisible());
    QCOMPARE(world.databaseCloses, 1);
  }

  void minimiseGoesToTheTrayAndComesBack() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    // The tray icon is made when the window first goes there, not at start.
    QVERIFY(!w.findChild<QSystemTrayIcon*>());
    QSystemTrayIcon* tray = w.trayIcon();
    QCOMPARE(tray->objectName(), u"托盘图标1"_s);
    QCOMPARE(tray->toolTip(), u"澄溪嘉木起名软件"_s);
    QVERIFY(!tray->isVisible());

    w.showMinimized();
    // QTRY because minimising hides the window only after the state change reaches it.
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(tray->isVisible());
    // Emitting activated acts as a double-click on the tray icon: the window comes back, not
    // minimised, and the icon stays.
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
    QVERIFY(tray->isVisible());

    w.showMinimized();
    QTRY_VERIFY(!w.isVisible());
    auto* menu = w.findChild<QMenu*>(u"托盘菜单"_s);
    QCOMPARE(tray->contextMenu(), menu);
    QStringList items;
    for (QAction* a : menu->actions()) items << a->text();
    // The tray menu holds exactly these three items in this order.
    QCOMPARE(items, (QStringList{u"打开主窗口"_s, u"软件更新"_s, u"退出"_s}));
    // The first item reopens the window.
    menu->actions().at(0)->trigger();
    QVERIFY(w.isVisible());
  }

  void withoutATrayMinimisingKeepsTheWindow() {
    FakeWorld world;
    world.trayAvailable = false;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    w.showMinimized();
    // The short wait gives a queued hide the chance to run before the window is checked.
    QTest::qWait(50);
    QVERIFY(w.isVisible());
    QVERIFY(!w.trayIcon()->isVisible());
  }

  void secondCopyIsRefused() {
    FakeWorld world;
    FakePlatform firstCopy;
    // The lock on the same data folder is already held before the window starts.
    auto held = firstCopy.acquireInstanceLock(world.dataDir());
    QVERIFY(held);
    MainWindow& w = world.makeWindow();
    QVERIFY(!w.startUp());
    QVERIFY(!w.isVisible());
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().front().icon, MessageIcon::Error);
    QCOMPARE(Dialogs::shown().front().title, u"出错"_s);
    QCOMPARE(Dialogs::shown().front().text, u"该程序已经运行"_s);
    // Nothing after the check ran; the first copy keeps its lock.
    QCOMPARE(world.log, QStringList{u"skin"_s});
    // held is still alive, so the first copy keeps the lock.
    QVERIFY(!FakePlatform().acquireInstanceLock(world.dataDir()));
  }

  void missingDatabaseEndsWithAMessage() {
    FakeWorld world;
    // A database that fails to open ends start-up with one error box naming data.dll.
    world.databaseOpens = false;
    MainWindow& w = world.makeWindow();
    QVERIFY(!w.startUp());
    QVERIFY(!w.isVisible());
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().front().icon, MessageIcon::Error);
    QVERIFY(Dialogs::shown().front().text.contains(u"data.dll"_s));
    // The wait lets any queued step run; the log still stops at the database.
    QTest::qWait(50);
    QCOMPARE(world.log, (QStringList{u"skin"_s, u"keys"_s, u"database"_s}));
    // The lock is given back, so the next start is not refused as a second copy.
    QVERIFY(FakePlatform().acquireInstanceLock(world.dataDir()) != nullptr);
  }

  void updateCheckAnswersForUnreachableSameAndNewer() {
    FakeWorld world;
    world.gatewayAnswers = true;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QSignalSpy quit(&w, &MainWindow::quitRequested);
    QAction* update = w.findChild<QMenu*>(u"托盘菜单"_s)->findChild<QAction*>(u"软件更新"_s);
    // An empty remote version means the gateway gave none; a missing or file: download address
    // gets the same unreachable message; 5.1 is answered as up to date and 6.0 as newer, the only
    // case that asks.
    struct Case {
      std::string remote, download;
      QString said;
      bool asked;
    } cases[] = {
        {"", "", u"无法连接更新服务器，请稍后再试"_s, false},  // the gateway does not answer
        {"", world.downloadUrl, u"无法连接更新服务器，请稍后再试"_s, false},
        {"6.0", "", u"无法连接更新服务器，请稍后再试"_s, false},  // no address to fetch it from
        {"6.0", "file:///tmp/x.sh", u"无法连接更新服务器，请稍后再试"_s, false},
        {"5.1", world.downloadUrl, u"已经是最新版本"_s, false},
        {"6.0", world.downloadUrl, u"版本不是最新版本，是否要更新"_s, true},
    };
    for (const Case& c : cases) {
      Dialogs::clear();
      world.remoteVersion = c.remote;
      world.downloadUrl = c.download;
      // Each question is answered No, so nothing is opened and no quit is asked for.
      Dialogs::setNextAnswer(Answer::No);
      update->trigger();
      QCOMPARE(Dialogs::shown().size(), size_t(1));
      QCOMPARE(Dialogs::shown().back().text, c.said);
      QCOMPARE(Dialogs::shown().back().title, u"提示"_s);
      QCOMPARE(Dialogs::shown().back().question, c.asked);
      QVERIFY(world.platform->openedUrls.empty());
      QCOMPARE(quit.count(), 0);
      QVERIFY(w.isVisible());
    }
    Dialogs::clear();
    // The last case, 6.0 with the download address, is still set; Yes opens that address and asks
    // for quit.
    Dialogs::setNextAnswer(Answer::Yes);
    update->trigger();
    QCOMPARE(world.platform->openedUrls, std::vector<std::string>{world.downloadUrl});
    QCOMPARE(quit.count(), 1);
  }

  void scorePageTakesTheKeyboard() {
    FakeWorld world;
    world.writeSettings("[编辑框]\r\n编辑框_姓1=王\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    // The window must really be active for the focus checks to mean anything.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(shownMessage(kNetworkMessage));
    Dialogs::clear();
    // At start the surname box has the keyboard.
    QCOMPARE(QApplication::focusWidget(), surnameBox(w));

    toolbarAction(w, u"toolScore"_s)->trigger();
    auto* name = w.findChild<QLineEdit*>(u"编辑框姓名评分"_s);
    auto* hint = w.findChild<QLabel*>(u"提示_评分"_s);
    auto* button = w.findChild<QPushButton*>(u"按钮名字评分"_s);
    QVERIFY(name && hint && button);
    // Opening 名字评分 moves the keyboard to its name box, possibly after a queued step, hence QTRY.
    QTRY_COMPARE(QApplication::focusWidget(), name);

    // Refused names get a hint beside the box, and no box.
    const QString refused[] = {QString(), u"ab"_s, u"浩然然然"_s, u"浩a"_s, u"１２"_s};
    for (const QString& text : refused) {
      name->setText(text);
      QTest::keyClick(name, Qt::Key_Return);
      QVERIFY(hint->isVisible());
      QCOMPARE(hint->text(), u"请输入一到三个汉字的名字"_s);
    }
    // With no surname the hint changes, and neither a box nor a report appears.
    surnameBox(w)->clear();
    name->setText(u"浩然"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(hint->text(), u"请先在姓氏中填写姓氏"_s);
    QVERIFY(Dialogs::shown().empty());
    QCOMPARE(reportWindowCount(), 0);

    // Enter in the box, and Enter on the button, open the report.
    typeText(surnameBox(w), u"王"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(!hint->isVisible());
    // Once the surname is typed, Enter hides the hint and opens exactly one report.
    QCOMPARE(reportWindowCount(), 1);
    closeReports();
    // Waits until the main window is visible again after the report closes.
    QTRY_VERIFY(w.isVisible());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Enter);
    QCOMPARE(reportWindowCount(), 1);
    closeReports();

    // Typing after opening another page never lands in the surname box.
    QTRY_VERIFY(w.isVisible());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    surnameBox(w)->setFocus();
    // Each of these pages takes the keyboard away from the surname box, so a typed x leaves the
    // surname 王.
    for (const QString& tool : {u"toolBabyNames"_s, u"toolFunTools"_s, u"toolBirthFortune"_s}) {
      toolbarAction(w, tool)->trigger();
      QVERIFY(QApplication::focusWidget() != surnameBox(w));
      QTest::keyClicks(QApplication::focusWidget(), u"x"_s);
      QCOMPARE(surnameBox(w)->text(), u"王"_s);
    }
  }

  void tabVisitsEveryControlOfThePageAndComesBackToThePanel() {
    FakeWorld world;
    world.writeSettings("[编辑框]\r\n编辑框_姓1=王\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(shownMessage(kNetworkMessage));
    for (int page = 0; page < w.pages()->count(); ++page) {
      w.showPage(page);
      QWidget* current = w.pages()->currentWidget();
      QSet<QWidget*> expected;
      // Expected stops: every visible, enabled widget of the page that takes Tab focus and has no
      // focus proxy.
      for (QWidget* c : current->findChildren<QWidget*>())
        if ((c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled() &&
            !c->focusProxy())
          expected.insert(c);
      QWidget* start = QApplication::focusWidget();
      QVERIFY2(start, qPrintable(w.pages()->tabText(page)));
      QSet<QWidget*> visited{start};
      bool backToStart = false;
      bool stuck = false;
      // Presses Tab at most 400 times, stopping when focus comes back to where it started or stops
      // moving.
      for (int i = 0; i < 400 && !backToStart && !stuck; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now);
        stuck = now == before;
        backToStart = now == start;
        visited.insert(now);
      }
      // On failure, logs the next 12 focus stops by object and class name.
      if (stuck || !backToStart) {
        QStringList trail;
        for (int i = 0; i < 12; ++i) {
          QWidget* f = QApplication::focusWidget();
          trail << f->objectName() + u":"_s + QString::fromLatin1(f->metaObject()->className());
          QTest::keyClick(f, Qt::Key_Tab);
        }
        qWarning() << trail;
      }
      QVERIFY2(!stuck && backToStart, qPrintable(w.pages()->tabText(page)));
      // The surname box lies outside the page, so reaching it proves the cycle passes through the
      // panel.
      QVERIFY2(visited.contains(surnameBox(w)), qPrintable(w.pages()->tabText(page)));
      for (QWidget* c : expected)
        QVERIFY2(visited.contains(c),
                 qPrintable(w.pages()->tabText(page) + u" "_s + c->objectName() + u" "_s +
                            QString::fromLatin1(c->metaObject()->className())));
    }
  }

  void theWindowFitsSmallScreens() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    // 1366 x 768 with a taskbar leaves about 700 px: the window's own minimum stays below.
    QVERIFY2(w.minimumSizeHint().height() <= 660,
             qPrintable(QString::number(w.minimumSizeHint().height())));
    QVERIFY(w.minimumSize().height() <= 660);
    QVERIFY(w.height() <= 660);
    // The panel leaves the pages most of the room.
    QVERIFY2(w.settingsPanel()->height() * 3 <= w.height(),
             qPrintable(QString::number(w.settingsPanel()->height())));
    // A 1400 x 900 screen at scale 2 gives 700 x 450: nothing is lost, the toolbar's other
    // buttons are in its overflow menu and the panel and pages scroll.
    w.resize(700, 400);
    QTRY_COMPARE(w.size(), QSize(700, 400));
    auto* toolbar = w.findChild<QToolBar*>(u"工具条1"_s);
    bool overflow = false;
    // qt_toolbar_ext_button is the object name of Qt's toolbar extension button; once it is
    // visible, some actions are in its overflow menu.
    for (QToolButton* b : toolbar->findChildren<QToolButton*>())
      if (b->objectName() == u"qt_toolbar_ext_button"_s && b->isVisible()) overflow = true;
    QVERIFY(overflow);
    int shown = 0;
    for (QAction* a : toolbar->actions()) {
      QWidget* button = toolbar->widgetForAction(a);
      if (button && button->isVisible()) ++shown;
    }
    // Some actions but not all keep a visible button of their own.
    QVERIFY(shown > 0 && shown < toolbar->actions().size());
    auto* scroll = w.findChild<QScrollArea*>(u"主窗口滚动区"_s);
    // At 700 px wide the main scroll area can scroll sideways.
    QVERIFY(scroll && scroll->horizontalScrollBar()->maximum() > 0);
  }

  void birthChartWindowIsOneWindowRefreshedByTheButton() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    // Setting the edit texts directly sends no key events.
    auto setBirth = [&](const QStringList& texts) {
      const QString names[] = {u"组合框年1"_s, u"组合框月1"_s, u"组合框日1"_s, u"组合框时1"_s,
                               u"组合框分1"_s};
      for (int i = 0; i < 5; ++i) box(w, names[i])->setEditText(texts[i]);
    };
    setBirth({u"2010"_s, u"02"_s, u"14"_s, u"07"_s, u"40"_s});
    toolbarAction(w, u"toolBirthChart"_s)->trigger();
    BirthChartWindow* chart = w.birthChartWindow();
    QVERIFY(chart && chart->isVisible());
    auto* analysis = chart->findChild<QPlainTextEdit*>(u"编辑框_分析"_s);
    // QTRY waits for the chart text to appear.
    QTRY_VERIFY(analysis->toPlainText().contains(u"庚寅 戊寅 乙未 庚辰"_s));

    setBirth({u"1984"_s, u"02"_s, u"20"_s, u"14"_s, u"00"_s});
    toolbarAction(w, u"toolBirthChart"_s)->trigger();
    // A second trigger refreshes the same window rather than opening another.
    QCOMPARE(w.birthChartWindow(), chart);
    QTRY_VERIFY(analysis->toPlainText().contains(u"甲子 丙寅 甲申 辛未"_s));
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<BirthChartWindow*>(top) && top->isVisible()) ++windows;
    // Exactly one chart window is visible.
    QCOMPARE(windows, 1);

    // An impossible date and an unknown birth time say so in one line.
    setBirth({u"2024"_s, u"02"_s, u"30"_s, u"10"_s, u"00"_s});
    toolbarAction(w, u"toolBirthChart"_s)->trigger();
    QTRY_COMPARE(analysis->toPlainText().trimmed(),
                 u"出生时间“2024年02月30日10时”不是有效的日期和时间，请在宝宝生日中改正。"_s);
    QCOMPARE(chart->findChild<QListWidget*>(u"列表框_五行"_s)->count(), 0);
    QVERIFY(chart->findChild<QLabel*>(u"标签_五行"_s)->isHidden());
    // With 未知 in the date-kind box, even a valid date gives the unknown-time line.
    box(w, u"组合框出生日1"_s)->setEditText(u"未知"_s);
    setBirth({u"2010"_s, u"02"_s, u"14"_s, u"07"_s, u"40"_s});
    toolbarAction(w, u"toolBirthChart"_s)->trigger();
    QTRY_COMPARE(analysis->toPlainText().trimmed(), u"出生时间未知，未排生辰八字。"_s);
    chart->close();
  }

  void standardButtonsReadChinese() {
    QVERIFY(installChineseTranslations());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Yes | QDialogButtonBox::No);
    // Qt's translations add the keyboard mnemonic: 是(&Y) shows as 是(Y).
    auto shown = [&buttons](QDialogButtonBox::StandardButton b) {
      // Strips a mnemonic suffix such as "(&Y)" so only the word is compared.
      return buttons.button(b)->text().remove(QRegularExpression(u"\\(&[A-Z]\\)"_s));
    };
    QCOMPARE(shown(QDialogButtonBox::Ok), u"确定"_s);
    QCOMPARE(shown(QDialogButtonBox::Cancel), u"取消"_s);
    QCOMPARE(shown(QDialogButtonBox::Yes), u"是"_s);
    QCOMPARE(shown(QDialogButtonBox::No), u"否"_s);

    // The boxes of the Dialogs seam, shown for real.
    Dialogs::setTestMode(false);
    QStringList seen;
    auto readAndAnswer = [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      for (QAbstractButton* b : box->buttons()) seen << b->text();
      // Clicks No when the box has more than one button, Ok otherwise, so neither box blocks the
      // test.
      box->button(box->buttons().size() > 1 ? QMessageBox::No : QMessageBox::Ok)->click();
    };
    // The timer fires inside the box's modal loop, which is what lets the box be read and
    // answered.
    QTimer::singleShot(100, readAndAnswer);
    // ask returns false because No was clicked.
    QVERIFY(!Dialogs::ask(nullptr, MessageIcon::Question, u"询问?"_s, u"您确定要退出程序吗?"_s));
    QTimer::singleShot(100, readAndAnswer);
    Dialogs::message(nullptr, MessageIcon::None, u"提示"_s, u"已经是最新版本"_s);
    seen.sort();
    // The sorted button texts of both boxes: No and Yes from the question, Ok from the message.
    QCOMPARE(seen, (QStringList{u"否"_s, u"是"_s, u"确定"_s}));
  }
};

// QTEST_MAIN makes the QApplication and runs each slot; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
