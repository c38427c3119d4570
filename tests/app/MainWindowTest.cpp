// The main window: start-up order and failures, the settings file, the toolbar, tray and
// shut-down, driven through the controls' object names with every seam faked.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "AppTestSupport.h"
#include "Dialogs.h"
#include "QtText.h"
#include "platform/IniFile.h"

using namespace Qt::StringLiterals;
using namespace qiming;
using namespace qiming::test;

namespace {

const QString kNetworkMessage = u"网络连接失败，请检查网络是否链接"_s;

QComboBox* box(MainWindow& w, const QString& name) { return w.findChild<QComboBox*>(name); }
QLineEdit* surnameBox(MainWindow& w) { return w.findChild<QLineEdit*>(u"编辑框_姓1"_s); }

QStringList birthTexts(MainWindow& w) {
  QStringList texts;
  for (const QString& name : {u"组合框年1"_s, u"组合框月1"_s, u"组合框日1"_s, u"组合框时1"_s,
                              u"组合框分1"_s}) {
    texts << box(w, name)->currentText();
  }
  return texts;
}

bool shownMessage(const QString& text) {
  for (const ShownDialog& d : Dialogs::shown()) {
    if (d.text == text) return true;
  }
  return false;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Dialogs::setTestMode(true); }
  void cleanup() { Dialogs::setTestMode(true); }

  void startUpRunsInOrderAndProbesAfterShowing() {
    FakeWorld world;
    world.writeSettings("[编辑框]\r\n编辑框_姓1=李\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(!w.isVisible());
    QVERIFY(w.startUp());
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), u"澄溪嘉木起名软件 V2015.1    "_s);
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageWelcome));
    QCOMPARE(surnameBox(w)->text(), u"李"_s);
    QCOMPARE(w.currentSurname(), std::string("李"));
    QCOMPARE(world.openedDatabase, world.dataDir() + "/data.dll");
    // The folder marks never make the data folder read-only for real (the fake only records).
    QVERIFY(world.platform->attributes.count(world.dataDir()));
    QTRY_VERIFY(shownMessage(kNetworkMessage));
    QCOMPARE(world.log, (QStringList{u"skin"_s, u"keys"_s, u"database"_s, u"attributes"_s,
                                     u"probe after show"_s}));
    QCOMPARE(world.probedBaseUrl, std::string("http://127.0.0.1:18931/shujuku/"));
    QCOMPARE(world.probedScript, std::string("velmoradata.asp"));
    QCOMPARE(world.clockTicks, 0);
  }

  void gatewayAnsweringStartsTheClockAndSaysNothing() {
    FakeWorld world;
    world.gatewayAnswers = true;
    world.writeSettings("[网络]\r\n网关=http://10.1.2.3:8080/\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QTRY_COMPARE(world.probedBaseUrl, std::string("http://10.1.2.3:8080/shujuku/"));
    QTRY_VERIFY_WITH_TIMEOUT(world.clockTicks >= 1, 3000);
    QVERIFY(Dialogs::shown().empty());
  }

  void firstStartWithoutSettingsFile() {
    FakeWorld world;
    world.platform->setNow({2026, 3, 7, 9, 4, 30});
    QVERIFY(!world.settingsExist());
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QCOMPARE(surnameBox(w)->text(), QString());
    QVERIFY(world.settingsExist());
    QCOMPARE(IniFile(world.settingsPath()).read("编辑框", "编辑框_姓1"), std::string());
    QCOMPARE(birthTexts(w), (QStringList{u"2026"_s, u"03"_s, u"07"_s, u"09"_s, u"04"_s}));

    // Until a generation has set a surname the generating pages stay shut.
    for (const QString& name : {u"toolCombination"_s, u"toolPoetry"_s, u"toolEnglishNames"_s,
                                u"toolNicknames"_s}) {
      toolbarAction(w, name)->trigger();
      QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageWelcome));
    }
    toolbarAction(w, u"toolBabyNames"_s)->trigger();
    typeText(surnameBox(w), u"张"_s);
    QTest::mouseClick(w.findChild<QPushButton*>(u"按钮生成"_s), Qt::LeftButton);
    QCOMPARE(w.currentSurname(), std::string("张"));
    toolbarAction(w, u"toolCombination"_s)->trigger();
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageCombination));
  }

  void typingTheSurnameWritesItAndResetsTheDateEachTime() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    surnameBox(w)->clear();
    IniFile ini(world.settingsPath());
    const ClockTime times[] = {{2025, 1, 2, 3, 4, 5}, {2027, 11, 12, 23, 59, 0}};
    const QStringList expected[] = {{u"2025"_s, u"01"_s, u"02"_s, u"03"_s, u"04"_s},
                                    {u"2027"_s, u"11"_s, u"12"_s, u"23"_s, u"59"_s}};
    const QString keys[] = {u"欧"_s, u"阳"_s};
    for (int i = 0; i < 2; ++i) {
      // Something typed into the year box in between is overwritten by the reset.
      box(w, u"组合框年1"_s)->setEditText(u"1999"_s);
      world.platform->setNow(times[i]);
      typeText(surnameBox(w), keys[i]);
      QCOMPARE(toQt(ini.read("编辑框", "编辑框_姓1")), surnameBox(w)->text());
      QCOMPARE(birthTexts(w), expected[i]);
    }
    QCOMPARE(ini.read("编辑框", "编辑框_姓1"), std::string("欧阳"));
    // The program's own date resets are no edits.
    QCOMPARE(ini.read("年月日", "年"), std::string());
  }

  void typedYearIsWrittenPickedYearIsNot() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    IniFile ini(world.settingsPath());
    QComboBox* year = box(w, u"组合框年1"_s);
    int index = year->findText(u"2013"_s);
    QVERIFY(index >= 0);
    year->setCurrentIndex(index);
    emit year->activated(index);
    QCOMPARE(year->currentText(), u"2013"_s);
    QCOMPARE(ini.read("年月日", "年"), std::string());

    year->lineEdit()->selectAll();
    QTest::keyClicks(year->lineEdit(), u"2013"_s);
    QCOMPARE(ini.read("年月日", "年"), std::string("2013"));
    QComboBox* minute = box(w, u"组合框分1"_s);
    minute->lineEdit()->selectAll();
    QTest::keyClicks(minute->lineEdit(), u"07"_s);
    QCOMPARE(ini.read("年月日", "分"), std::string("07"));
    QCOMPARE(ini.read("年月日", "月"), std::string());
  }

  void toolbarNavigatesAndRefusesSilently() {
    FakeWorld world;
    world.writeSettings("[编辑框]\r\n编辑框_姓1=王\r\n");
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QTRY_VERIFY(shownMessage(kNetworkMessage));
    Dialogs::clear();
    QSignalSpy favourites(&w, &MainWindow::favouritesRefreshRequested);
    QSignalSpy knowledge(&w, &MainWindow::knowledgeFillRequested);

    const std::pair<QString, int> pages[] = {
        {u"toolBabyNames"_s, 0}, {u"toolBirthFortune"_s, 1}, {u"toolScore"_s, 3},
        {u"toolFavourites"_s, 4}, {u"toolKnowledge"_s, 5},   {u"toolFunTools"_s, 6},
        {u"toolCombination"_s, 2}, {u"toolPoetry"_s, 8},      {u"toolEnglishNames"_s, 7},
        {u"toolNicknames"_s, 9}};
    for (const auto& [name, page] : pages) {
      QAction* action = toolbarAction(w, name);
      QVERIFY2(action, qPrintable(name));
      action->trigger();
      QCOMPARE(w.pages()->currentIndex(), page);
    }
    QVERIFY(knowledge.count() == 1);
    QVERIFY(favourites.count() >= 1);
    // The tree with ten items is not filled again.
    auto* tree = w.findChild<QTreeWidget*>(u"树型框1"_s);
    for (int i = 0; i < 10; ++i) new QTreeWidgetItem(tree, QStringList{QString::number(i)});
    toolbarAction(w, u"toolKnowledge"_s)->trigger();
    QCOMPARE(knowledge.count(), 1);

    // While a list is being filled (generate button disabled) only 组合模式 still opens.
    auto* generate = w.findChild<QPushButton*>(u"按钮生成"_s);
    generate->setEnabled(false);
    w.showPage(MainWindow::PageBabyNames);
    for (const QString& name : {u"toolPoetry"_s, u"toolEnglishNames"_s, u"toolNicknames"_s}) {
      toolbarAction(w, name)->trigger();
      QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageBabyNames));
    }
    toolbarAction(w, u"toolCombination"_s)->trigger();
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageCombination));
    generate->setEnabled(true);

    // An empty current surname shuts all four.
    w.setCurrentSurname("");
    w.showPage(MainWindow::PageBabyNames);
    for (const QString& name : {u"toolCombination"_s, u"toolPoetry"_s, u"toolEnglishNames"_s,
                                u"toolNicknames"_s}) {
      toolbarAction(w, name)->trigger();
      QCOMPARE(w.pages()->currentIndex(), int(MainWindow::PageBabyNames));
    }
    QVERIFY(Dialogs::shown().empty());

    toolbarAction(w, u"toolHomePage"_s)->trigger();
    QCOMPARE(world.platform->openedUrls.size(), size_t(1));
    toolbarAction(w, u"toolContact"_s)->trigger();
    QWidget* contact = w.findChild<QWidget*>(u"联系我们"_s);
    QVERIFY(contact && contact->isVisible());
    QCOMPARE(contact->windowTitle(), u"联系我们"_s);

    // The second 生辰八字 button opens the birth-chart window instead of a page.
    toolbarAction(w, u"toolBirthChart"_s)->trigger();
    QWidget* chart = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowTitle() == u"生辰八字"_s) chart = top;
    }
    QVERIFY(chart);
    chart->close();
    // Page 3 is the scoring page with its button.
    QVERIFY(w.pages()->widget(MainWindow::PageScore)->findChild<QPushButton*>(u"按钮名字评分"_s));
    QStringList captions;
    for (int i = 0; i < w.pages()->count(); ++i) captions << w.pages()->tabText(i);
    QCOMPARE(captions, (QStringList{u"宝宝取名"_s, u"生辰八字"_s, u"组合模式"_s, u"名字评分"_s,
                                    u"自选列表"_s, u"取名知识"_s, u"趣味工具"_s, u"取英文名"_s,
                                    u"诗词模式"_s, u"取小名"_s, u"介绍"_s}));
  }

  void generateHidesTheWelcomePageAndSavesTheSurname() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QSignalSpy generate(&w, &MainWindow::generateRequested);
    QVERIFY(w.pages()->isTabVisible(MainWindow::PageWelcome));
    surnameBox(w)->blockSignals(true);  // a typed surname not yet saved
    surnameBox(w)->setText(u"司马"_s);
    surnameBox(w)->blockSignals(false);
    QTest::mouseClick(w.findChild<QPushButton*>(u"按钮生成"_s), Qt::LeftButton);
    QVERIFY(!w.pages()->isTabVisible(MainWindow::PageWelcome));
    QCOMPARE(IniFile(world.settingsPath()).read("编辑框", "编辑框_姓1"), std::string("司马"));
    QCOMPARE(generate.count(), 1);
    QCOMPARE(generate.at(0).at(0).toInt(), int(MainWindow::PageWelcome));
  }

  void pageChangeResetsTheGenerateCaption() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    auto* generate = w.findChild<QPushButton*>(u"按钮生成"_s);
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
    QAction* quitItem = w.findChild<QMenu*>(u"托盘菜单"_s)->findChild<QAction*>(u"退出"_s);
    QVERIFY(quitItem);
    Dialogs::setNextAnswer(Answer::No);
    quitItem->trigger();
    QCOMPARE(quit.count(), 0);
    Dialogs::setNextAnswer(Answer::Yes);
    quitItem->trigger();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!w.isVisible());
    QCOMPARE(world.databaseCloses, 1);
  }

  void minimiseGoesToTheTrayAndComesBack() {
    FakeWorld world;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QSystemTrayIcon* tray = w.trayIcon();
    QCOMPARE(tray->objectName(), u"托盘图标1"_s);
    QCOMPARE(tray->toolTip(), u"澄溪嘉木起名软件"_s);
    QVERIFY(!tray->isVisible());

    w.showMinimized();
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(tray->isVisible());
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
    QCOMPARE(items, (QStringList{u"打开主窗口"_s, u"软件更新"_s, u"退出"_s}));
    menu->actions().at(0)->trigger();
    QVERIFY(w.isVisible());
  }

  void withoutATrayMinimisingKeepsTheWindow() {
    FakeWorld world;
    world.trayAvailable = false;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    w.showMinimized();
    QTest::qWait(50);
    QVERIFY(w.isVisible());
    QVERIFY(!w.trayIcon()->isVisible());
  }

  void secondCopyIsRefused() {
    FakeWorld world;
    FakePlatform firstCopy;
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
    QVERIFY(!FakePlatform().acquireInstanceLock(world.dataDir()));
  }

  void missingDatabaseEndsWithAMessage() {
    FakeWorld world;
    world.databaseOpens = false;
    MainWindow& w = world.makeWindow();
    QVERIFY(!w.startUp());
    QVERIFY(!w.isVisible());
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().front().icon, MessageIcon::Error);
    QVERIFY(Dialogs::shown().front().text.contains(u"data.dll"_s));
    QTest::qWait(50);
    QCOMPARE(world.log, (QStringList{u"skin"_s, u"keys"_s, u"database"_s}));
    // The lock is given back, so the next start is not refused as a second copy.
    QVERIFY(FakePlatform().acquireInstanceLock(world.dataDir()) != nullptr);
  }

  void updateCheck() {
    FakeWorld world;
    world.gatewayAnswers = true;
    MainWindow& w = world.makeWindow();
    QVERIFY(w.startUp());
    QSignalSpy quit(&w, &MainWindow::quitRequested);
    QAction* update = w.findChild<QMenu*>(u"托盘菜单"_s)->findChild<QAction*>(u"软件更新"_s);

    update->trigger();  // same version: nothing asked
    QVERIFY(Dialogs::shown().empty());

    world.remoteVersion = "6.0";
    Dialogs::setNextAnswer(Answer::No);
    update->trigger();
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().back().title, u"提示"_s);
    QCOMPARE(Dialogs::shown().back().text, u"版本不是最新版本，是否要更新"_s);
    QCOMPARE(Dialogs::shown().back().icon, MessageIcon::Information);
    QVERIFY(world.platform->openedUrls.empty());
    QCOMPARE(quit.count(), 0);

    Dialogs::setNextAnswer(Answer::Yes);
    update->trigger();
    QCOMPARE(world.platform->openedUrls, std::vector<std::string>{world.downloadUrl});
    QCOMPARE(quit.count(), 1);
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
