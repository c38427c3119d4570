// The fun-tools page: its menu and pages, the built-in tools (almanac, festivals, the
// birth-planning form, the zodiac fortunes and year table) and the calendar window it opens.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "AppTestSupport.h"
#include "QtText.h"
#include "app/calendar/CalendarClockWindow.h"
#include "pages/FunToolsPage.h"
#include "platform/FakePlatform.h"
#include "platform/IniFile.h"

using namespace qiming;
using namespace Qt::StringLiterals;

namespace {

// Counts top-level widgets that are CalendarClockWindow instances and are visible, so a window
// that was closed or hidden adds nothing to the count.
int visibleCalendarWindows() {
  int n = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<CalendarClockWindow*>(top) && top->isVisible()) ++n;
  return n;
}

// Closes every top-level CalendarClockWindow, visible or not, so later counts start from zero.
void closeCalendarWindows() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<CalendarClockWindow*>(top)) top->close();
}

// The page on its own, with a fake clock and an empty settings file.
struct PageWorld {
  FakePlatform platform;
  IniFile settings{"/nonexistent/setsoft.ini"};
  // Counts calls of the callback handed to the page, which is the only sign in this world that the
  // calendar was asked for.
  int calendarOpens = 0;
  // Declared after platform and settings, so it is destroyed before them; the page is built from
  // both of them.
  std::unique_ptr<FunToolsPage> page;

  // The clock is set before the page is built, so everything the page fills at construction sees
  // this year. With the default, the almanac spin box starts at 2012.
  explicit PageWorld(int year = 2012) {
    platform.setNow({year, 6, 1, 9, 0, 0});
    page = std::make_unique<FunToolsPage>(platform, settings, [this] { ++calendarOpens; });
    page->resize(900, 600);
    page->show();
  }
  template <typename T>
  T* find(const QString& name) {
    // findChild searches the whole widget tree by object name; on a miss it logs the name before
    // returning null, so the broken lookup can be identified.
    T* w = page->findChild<T*>(name);
    if (!w) qWarning() << "missing" << name;
    return w;
  }
  // Only the menu row is set here; switching pages and opening the calendar must follow from the
  // row change.
  void choose(int tool) { page->menu()->setCurrentRow(tool); }
};

}  // namespace

class FunToolsPageTest : public QObject {
  Q_OBJECT
 private slots:
  void menuChoosesAmongSixteenPages() {
    PageWorld w;
    const QStringList captions = {
        u"黄道吉日"_s,       u"节日大全"_s,       u"生男生女"_s, u"血型配对"_s,
        u"2012年生肖运程"_s, u"生肖纪年对照表"_s, u"指纹预测"_s, u"星座配对"_s,
        u"新华字典拼音"_s,   u"新华字典笔画"_s,   u"分析号码"_s, u"生肖配对"_s,
        u"姓氏起源"_s,       u"百家姓"_s,         u"藏头诗"_s,   u"万年历"_s};
    QListWidget* menu = w.find<QListWidget>(u"卷帘式菜单1"_s);
    QTabWidget* pages = w.find<QTabWidget>(u"高级选择夹2"_s);
    // The menu and the pages must line up one to one, 16 each, since a menu row index is used as
    // the page index.
    QCOMPARE(menu->count(), 16);
    for (int i = 0; i < 16; ++i) QCOMPARE(menu->item(i)->text(), captions[i]);
    QCOMPARE(pages->count(), 16);
    // With the tab bar hidden, the menu is the only way to change pages. The tab captions are
    // numbers counted from 1, so tab 15 reads "16".
    QVERIFY(pages->tabBar()->isHidden());
    QCOMPARE(pages->tabText(15), u"16"_s);
    // The rows are visited out of order to show that each row selects its own page, not merely the
    // next one.
    for (int i : {5, 0, 14, 3}) {
      w.choose(i);
      QCOMPARE(pages->currentIndex(), i);
    }
  }

  // 万年历 opens the window when it becomes the current tool, not when it is chosen again.
  void calendarOpensWhenChosenAfterAnotherTool() {
    PageWorld w;
    w.choose(FunToolsPage::ToolCalendar);
    QCOMPARE(w.calendarOpens, 1);
    // Choosing the row that is already current changes nothing, so the callback is not called
    // again.
    w.choose(FunToolsPage::ToolCalendar);
    QCOMPARE(w.calendarOpens, 1);
    w.choose(FunToolsPage::ToolFestivals);
    w.choose(FunToolsPage::ToolCalendar);
    QCOMPARE(w.calendarOpens, 2);
  }

  // In the program: one calendar window, not modal, and no toolbar button for it any more.
  void mainWindowOpensOneCalendarWindow() {
    test::FakeWorld world;
    MainWindow& main = world.makeWindow();
    // The calendar must no longer be reachable from a toolbar action, only through the fun-tools
    // menu.
    QVERIFY(!test::toolbarAction(main, u"toolCalendar"_s));
    auto* fun = main.page<FunToolsPage>(MainWindow::PageFunTools);
    QVERIFY(fun);
    fun->menu()->setCurrentRow(FunToolsPage::ToolCalendar);
    QCOMPARE(visibleCalendarWindows(), 1);
    closeCalendarWindows();
    QCOMPARE(visibleCalendarWindows(), 0);
    // After the window is closed the calendar row is still current, so choosing it again opens
    // nothing.
    fun->menu()->setCurrentRow(FunToolsPage::ToolCalendar);
    QCOMPARE(visibleCalendarWindows(), 0);
    fun->menu()->setCurrentRow(FunToolsPage::ToolAlmanac);
    // Moving to another tool and back makes the calendar the current tool again, which opens
    // exactly one window.
    fun->menu()->setCurrentRow(FunToolsPage::ToolCalendar);
    QCOMPARE(visibleCalendarWindows(), 1);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<CalendarClockWindow*>(top); c && c->isVisible())
        QVERIFY(!c->isModal());
    closeCalendarWindows();
  }

  void almanacOfTheCurrentYearAndOfAChosenOne() {
    PageWorld w(2012);
    QPlainTextEdit* table = w.find<QPlainTextEdit>(u"编辑框3"_s);
    QSpinBox* year = w.find<QSpinBox>(u"黄道吉日年份"_s);
    QVERIFY(table->isReadOnly());
    QCOMPARE(year->value(), 2012);
    QStringList lines = table->toPlainText().split(u'\n');
    QCOMPARE(lines.value(0), u"2012年黄道吉日表"_s);
    QCOMPARE(lines.value(1), QString());
    // lines.value returns an empty string when the index is out of range, so a short table fails
    // the comparison instead of crashing. Index 2 is the first entry after the title line and the
    // blank line.
    QCOMPARE(lines.value(2), u"2012年1月5日 农历12月(小)12日  星期四 冲羊(己未)煞东  "_s);
    // Index 124 is the 123rd entry, and in 2012 it is the last one, falling on 30 December.
    QCOMPARE(lines.value(2 + 122), u"2012年12月30日 农历11月(大)18日  星期日 冲羊(己未)煞东  "_s);
    // Changing the year rebuilds the table at once, with no button press.
    year->setValue(2013);
    QVERIFY(table->toPlainText().startsWith(u"2013年黄道吉日表\n\n2013年"_s));
  }

  void festivalsAndZodiacYears() {
    PageWorld w;
    QPlainTextEdit* festivals = w.find<QPlainTextEdit>(u"编辑框4"_s);
    QVERIFY(festivals->isReadOnly());
    QCOMPARE(festivals->toPlainText().section(u'\n', 0, 0),
             u"新年元旦[01/01] 腊八节[农历十二月初八]   "_s);
    QPlainTextEdit* years = w.find<QPlainTextEdit>(u"编辑框12"_s);
    QStringList lines = years->toPlainText().split(u'\n');
    // The year table is expected to have 19 lines, and its third line begins with the years 1900
    // and 1901.
    QCOMPARE(lines.size(), 19);
    QCOMPARE(lines[2].left(10), u"1900 1901 "_s);
  }

  // Visiting the form three times leaves each age once in both age lists.
  void birthPlanningListsAreFilledOnce() {
    PageWorld w;
    for (int visit = 0; visit < 3; ++visit) {
      w.choose(FunToolsPage::ToolBirthSex);
      w.choose(FunToolsPage::ToolAlmanac);
    }
    auto* age = w.find<QComboBox>(u"组合框生男生女岁数"_s);
    auto* age1 = w.find<QComboBox>(u"组合框生男生女岁数1"_s);
    auto* month = w.find<QComboBox>(u"组合框生男生女月"_s);
    // The ages run from 18 to 45 inclusive: 45 − 18 + 1 = 28 items. Filling the lists again on
    // each visit would give 84.
    QCOMPARE(age->count(), 28);
    QCOMPARE(age1->count(), 28);
    QCOMPARE(month->count(), 12);
    QCOMPARE(age1->itemText(0), u"18"_s);
    QCOMPARE(age1->itemText(27), u"45"_s);
    QCOMPARE(month->itemText(11), u"12"_s);
    // The texts the boxes were made with stay.
    QCOMPARE(age1->currentText(), u"22"_s);
    QCOMPARE(w.find<QComboBox>(u"组合框生男生女男女"_s)->currentText(), u"小王子"_s);
    QVERIFY(w.find<QPushButton>(u"按钮开始推算男女"_s));
    QVERIFY(w.find<QLineEdit>(u"编辑框生男生女名字"_s));
  }

  void birthPlanningAnswer_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("shown");
    const QString advice18 =
        u"您如果想生个小王子，那么建议您在农历 今年 ：二月 四月 五月 六月 七月 八月 九月 十月 "
        "十一月 十二月   明年：一月 三月 六月 七月 八月 九月 十月  怀孕的话机会比较大！"_s;
    // An empty name is greeted as 网友, and an age of 18 with a son wanted gives the full advice.
    QTest::newRow("18 no name") << QString() << u"18"_s << u"小王子"_s
                                << u"亲爱的网友,你好\n"_s + advice18;
    QTest::newRow("18 named") << u"小芳"_s << u"18"_s << u"小王子"_s
                              << u"亲爱的小芳,你好\n"_s + advice18;
    // Ages outside 18 to 45, a leading space or a missing sex all match nothing, and the answer is
    // only the greeting line.
    QTest::newRow("17") << QString() << u"17"_s << u"小公主"_s << u"亲爱的网友,你好\n"_s;
    QTest::newRow("46") << QString() << u"46"_s << u"小公主"_s << u"亲爱的网友,你好\n"_s;
    QTest::newRow("leading space")
        << QString() << u" 22"_s << u"小王子"_s << u"亲爱的网友,你好\n"_s;
    QTest::newRow("no sex") << QString() << u"22"_s << QString() << u"亲爱的网友,你好\n"_s;
  }

  void birthPlanningAnswer() {
    QFETCH(QString, name);
    QFETCH(QString, age);
    QFETCH(QString, sex);
    QFETCH(QString, shown);
    PageWorld w;
    w.choose(FunToolsPage::ToolBirthSex);
    // These are the form's second fields, with the suffix 1, and not the ones checked in the list
    // test.
    w.find<QLineEdit>(u"编辑框生男生女名字1"_s)->setText(name);
    w.find<QComboBox>(u"组合框生男生女岁数1"_s)->setEditText(age);
    w.find<QComboBox>(u"组合框生男生女男女"_s)->setEditText(sex);
    auto* result = w.find<QPlainTextEdit>(u"编辑框生男生女查询结果"_s);
    // The old text is set first, to show that the click replaces the result instead of appending
    // to it.
    result->setPlainText(u"上一次的结果"_s);
    QTest::mouseClick(w.find<QPushButton>(u"按钮开始想要男女推算"_s), Qt::LeftButton);
    QCOMPARE(result->toPlainText(), shown);
  }

  void typedFortuneItemMatchingNoneLeavesTheText() {
    PageWorld w;
    w.choose(FunToolsPage::ToolZodiacFortunes);
    auto* items = w.find<QComboBox>(u"组合框生肖人士运程"_s);
    auto* text = w.find<QPlainTextEdit>(u"编辑框龙年总体运势"_s);
    QCOMPARE(items->count(), 12);
    QCOMPARE(items->currentText(), u"生肖鼠的2012年的运程 "_s);
    QVERIFY(text->toPlainText().startsWith(u"属鼠的人2012年龙年总体运势"_s));
    items->setCurrentIndex(4);
    // In Qt, setCurrentIndex does not emit textActivated, so the activation is sent by hand.
    emit items->textActivated(items->currentText());
    QVERIFY(text->toPlainText().startsWith(u"属龙的人2012年总体运势"_s));
    const QString dragon = text->toPlainText();
    items->lineEdit()->selectAll();
    QTest::keyClicks(items->lineEdit(), u"abc"_s);
    QTest::keyClick(items->lineEdit(), Qt::Key_Return);
    QCOMPARE(text->toPlainText(), dragon);
    // The count is still 12, so the typed text was not inserted as a new item and the fortune text
    // kept the dragon's.
    QCOMPARE(items->count(), 12);
    // The item text without its closing space is no item either.
    items->setEditText(u"生肖猪的2012年的运程"_s);
    QTest::keyClick(items->lineEdit(), Qt::Key_Return);
    QCOMPARE(text->toPlainText(), dragon);
  }
};

int main(int argc, char** argv) {
  // A QApplication must exist before any widget. qExec then runs each private slot, feeding each
  // _data row to its test.
  QApplication app(argc, argv);
  FunToolsPageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FunToolsPageTest.moc"
