// The calendar clock window 农历时钟工具, driven with a fake platform whose clock the test moves:
// the card, the converter, the solar terms, the clocks, the clock setting and the scheduled tasks.
// Nothing here reaches the machine: clock settings and power-offs are only recorded.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>

#include "AppTestSupport.h"
#include "Dialogs.h"
#include "QtText.h"
#include "app/calendar/AnalogueClock.h"
#include "app/calendar/CalendarClockWindow.h"
#include "app/calendar/ClockPage.h"
#include "app/calendar/LunarDateBox.h"
#include "app/calendar/LunarMonthCalendar.h"
#include "app/calendar/ShutdownNotice.h"
#include "app/calendar/WorldClock.h"
#include "calendar/CalendarClock.h"
#include "platform/FakePlatform.h"

using namespace Qt::StringLiterals;
using namespace qiming;

namespace {

// A machine that refuses to set its clock and to switch off, and counts the requests.
class RefusingPlatform : public FakePlatform {
 public:
  bool setSystemDateTime(const ClockTime& t) override {
    clockSettings.push_back(t);
    return false;
  }
  bool powerOff() override {
    ++powerOffRequests;
    return false;
  }
};

template <class T>
T* child(QWidget* w, const QString& name) {
  T* found = w->findChild<T*>(name);
  if (!found) qWarning("no control %s", qPrintable(name));
  return found;
}

QString label(QWidget* w, const QString& name) { return child<QLabel>(w, name)->text(); }

int shownWith(const QString& text) {
  int n = 0;
  for (const ShownDialog& d : Dialogs::shown()) n += d.text.contains(text);
  return n;
}

// Moves the fake clock second by second and ticks the window, up to and including `to`.
void runClock(FakePlatform& platform, CalendarClockWindow& w, ClockTime to) {
  DateTime t{platform.now().year, platform.now().month,  platform.now().day,
             platform.now().hour, platform.now().minute, platform.now().second};
  DateTime end{to.year, to.month, to.day, to.hour, to.minute, to.second};
  while (toSerialSeconds(t) < toSerialSeconds(end)) {
    t = addSeconds(t, 1);
    platform.setNow({t.year, t.month, t.day, t.hour, t.minute, t.second});
    w.tick();
  }
}

void setText(QWidget* w, const QString& name, const QString& text) {
  auto* box = child<QLineEdit>(w, name);
  box->clear();
  test::typeText(box, text);  // a user's edit: textEdited fires
}

void typeInto(QWidget* w, const QString& name, const QString& text) {
  auto* box = child<QLineEdit>(w, name);
  box->selectAll();
  box->del();
  test::typeText(box, text);
}

}  // namespace

class CalendarClockWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { Dialogs::setTestMode(true); }
  void init() { Dialogs::clear(); }

  void creationFillsEveryPage() {
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 8, 5, 0});
    CalendarClockWindow w(platform);
    QCOMPARE(w.windowTitle(), u"农历时钟工具"_s);
    QStringList captions;
    for (int i = 0; i < w.tabs()->count(); ++i) captions << w.tabs()->tabText(i);
    QCOMPARE(captions, (QStringList{u"农历"_s, u"公历"_s, u"日历牌"_s, u"时间"_s, u"事务"_s}));
    QCOMPARE(w.tabs()->objectName(), u"万年历选择夹"_s);
    QCOMPARE(w.lunarCalendar()->selectedDate(), QDate(2014, 3, 1));
    QCOMPARE(w.lunarCalendar()->lunarMonth(), 2);
    QCOMPARE(w.lunarCalendar()->lunarDay(), 1);
    QCOMPARE(child<QDateEdit>(&w, u"公历日期框"_s)->date(), QDate(2014, 3, 1));
    QCOMPARE(child<QDateEdit>(&w, u"公历日期框1"_s)->date(), QDate(2014, 3, 1));
    for (const QString& name : {u"公历时编辑框"_s, u"公历时1"_s})
      QCOMPARE(child<QLineEdit>(&w, name)->text(), u"8"_s);
    QCOMPARE(child<QLineEdit>(&w, u"公历分1"_s)->text(), u"5"_s);
    QCOMPARE(child<QLineEdit>(&w, u"编辑框2"_s)->text(), u"2014年3月1日8时5分"_s);
    QCOMPARE(child<QLineEdit>(&w, u"编辑框7"_s)->text(), u"2014年3月1日8时5分"_s);
    QCOMPARE(child<QLineEdit>(&w, u"编辑框4"_s)->text(), u"2014年3月1日9时5分"_s);
    QCOMPARE(child<QLineEdit>(&w, u"编辑框6"_s)->text(), u"2014年3月1日8时15分"_s);
    QCOMPARE(child<QLineEdit>(&w, u"编辑框3"_s)->text(), u"50"_s);
    QCOMPARE(child<QLineEdit>(&w, u"编辑框5"_s)->text(), u"现在有一件重要的事情要办!"_s);

    auto* lunarText = child<QPlainTextEdit>(&w, u"编辑框农历"_s);
    QStringList paragraphs = lunarText->toPlainText().split(u"\n\n"_s);
    QCOMPARE(paragraphs.size(), 10);
    QCOMPARE(
        paragraphs[0],
        u"    中国是世界上最古老的文明国家之一，农历又称阴历、太阴历，是我国除四大发明之外的另一项伟大的发明。"_s);
    QCOMPARE(lunarText->textCursor().position(), 0);
    QCOMPARE(child<QPlainTextEdit>(&w, u"编辑框公历"_s)->toPlainText().split(u"\n\n"_s).size(), 6);
  }

  void cardAndClockAtTheEdgeCase() {
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 8, 5, 0});
    CalendarClockWindow w(platform);
    w.tabs()->setCurrentIndex(CalendarClockWindow::PageCard);
    QCOMPARE(label(&w, u"透明标签1"_s), u"2014年3月"_s);
    QCOMPARE(label(&w, u"透明标签2"_s), u"1"_s);
    QCOMPARE(label(&w, u"透明标签3"_s), u"星期六"_s);
    QCOMPARE(label(&w, u"透明标签5"_s), u"农历:二零一四年二月初一"_s);
    QCOMPARE(label(&w, u"透明标签6"_s), u"四柱:甲午 丙寅 辛未 壬辰"_s);
    QCOMPARE(label(&w, u"透明标签4"_s), u"08:05:00"_s);
    QVERIFY(child<QLabel>(&w, u"透明标签2"_s)->styleSheet().contains(u"rgb(255, 0, 0)"_s));
    QCOMPARE(child<QLabel>(&w, u"透明标签2"_s)->geometry(), QRect(52, 54, 81, 58));
    QCOMPARE(child<QWidget>(&w, u"图片框4"_s)->geometry(), QRect(36, 49, 183, 213));
    // The Beijing row at 08:05:00, and at midnight only the date and the weekday.
    QCOMPARE(label(&w, u"标签5"_s), u"2014年3月1日8时5分 星期六"_s);
    platform.setNow({2014, 3, 3, 0, 0, 0});
    w.tick();
    QCOMPARE(label(&w, u"标签5"_s), u"2014年3月3日 星期一"_s);
    QCOMPARE(label(&w, u"透明标签4"_s), u"00:00:00"_s);
    // At 01:30 London shows the previous day at 17:30 with its weekday.
    platform.setNow({2014, 3, 1, 1, 30, 0});
    w.tick();
    QCOMPARE(label(&w, u"标签6"_s), u"2014年2月28日17时30分 星期五"_s);
    // A weekday card is teal and black; the card keeps its date until the minute update.
    platform.setNow({2014, 3, 3, 9, 0, 0});
    QCOMPARE(label(&w, u"透明标签2"_s), u"1"_s);
    w.updateCard();
    QCOMPARE(label(&w, u"透明标签2"_s), u"3"_s);
    QVERIFY(child<QLabel>(&w, u"透明标签2"_s)->styleSheet().contains(u"rgb(0, 128, 128)"_s));
    QVERIFY(child<QLabel>(&w, u"透明标签3"_s)->styleSheet().contains(u"black"_s));
  }

  void worldClockFollowsTheTimeZonesInJanuaryAndJuly() {
    struct Case {
      QDateTime utc;
      QStringList values;
    } cases[] = {
        {QDateTime(QDate(2014, 1, 15), QTime(12, 0), Qt::UTC),
         {u"2014年1月15日20时 星期三"_s, u"2014年1月15日12时 星期三"_s,
          u"2014年1月15日4时 星期三"_s, u"2014年1月15日7时 星期三"_s}},
        {QDateTime(QDate(2014, 7, 15), QTime(12, 0), Qt::UTC),
         {u"2014年7月15日20时 星期二"_s, u"2014年7月15日13时 星期二"_s,
          u"2014年7月15日5时 星期二"_s, u"2014年7月15日8时 星期二"_s}},
        {QDateTime(QDate(2014, 7, 15), QTime(2, 30, 15), Qt::UTC),
         {u"2014年7月15日10时30分15秒 星期二"_s, u"2014年7月15日3时30分15秒 星期二"_s,
          u"2014年7月14日19时30分15秒 星期一"_s, u"2014年7月14日22时30分15秒 星期一"_s}},
    };
    for (const Case& c : cases) QCOMPARE(worldClockValues(c.utc), c.values);

    // Through the window: the local clock of this computer is Beijing time in these tests.
    FakePlatform platform;
    platform.setNow({2014, 7, 15, 20, 0, 0});
    CalendarClockWindow w(platform);
    QCOMPARE(label(&w, u"标签6"_s), u"2014年7月15日13时 星期二"_s);
    QCOMPARE(label(&w, u"标签7"_s), u"2014年7月15日5时 星期二"_s);
    QCOMPARE(label(&w, u"标签10"_s), u"2014年7月15日8时 星期二"_s);
  }

  void converterRowsAndTheTermList() {
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 8, 5, 0});
    CalendarClockWindow w(platform);
    w.show();
    w.tabs()->setCurrentIndex(CalendarClockWindow::PageCard);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮四柱"_s), Qt::LeftButton);
    auto* converter = child<QWidget>(&w, u"图片框5"_s);
    QVERIFY(converter->isVisible());
    QVERIFY(!child<QWidget>(&w, u"图片框4"_s)->isVisible());
    QCOMPARE(label(&w, u"透明标签11"_s), u"农历日期:2014年2月1日"_s);
    QCOMPARE(child<QLineEdit>(&w, u"公历柱编辑框"_s)->text(), u"甲午 丙寅 辛未 壬辰"_s);
    QCOMPARE(child<QLineEdit>(&w, u"立春编辑框3"_s)->text(), u"甲午 丙寅 辛未 壬辰"_s);
    // Hour 23 is the next day's 子 hour.
    setText(&w, u"公历时编辑框"_s, u"23"_s);
    QCOMPARE(child<QLineEdit>(&w, u"公历柱编辑框"_s)->text(), u"甲午 丙寅 壬申 庚子"_s);
    // No number counts 0; a date outside the range gives three spaces.
    setText(&w, u"公历时编辑框"_s, u"x"_s);
    QCOMPARE(child<QLineEdit>(&w, u"公历柱编辑框"_s)->text(), u"甲午 丙寅 辛未 戊子"_s);
    setText(&w, u"公历时编辑框"_s, u"25"_s);
    QCOMPARE(child<QLineEdit>(&w, u"公历柱编辑框"_s)->text(), u"   "_s);
    setText(&w, u"公历时编辑框"_s, u"8"_s);
    child<QDateEdit>(&w, u"公历日期框"_s)->setDate(QDate(1900, 1, 1));
    QCOMPARE(child<QLineEdit>(&w, u"公历柱编辑框"_s)->text(), u"   "_s);
    // The lunar row: 闰九月初一 2014 is 24 October.
    auto* lunarBox = child<LunarDateBox>(&w, u"农历日期框1"_s);
    QVERIFY(lunarBox->setLunarDate({2014, 9, 1, true}));
    QCOMPARE(lunarBox->date(), QDate(2014, 10, 24));
    QCOMPARE(lunarBox->dateTime().time(), QTime(23, 59, 59));
    QCOMPARE(lunarBox->monthBox()->currentText(), u"闰九月"_s);
    QCOMPARE(child<QLineEdit>(&w, u"立春编辑框3"_s)->text(),
             toQt(pillarsLine(fourPillarsOf(2014, 10, 24, 8, 5, 0))));
    QVERIFY(!lunarBox->setLunarDate({2015, 9, 1, true}));  // 2015 has no 闰九月

    // Toggling again brings the card back; the term list lists the selected year's terms.
    QTest::mouseClick(child<QPushButton>(&w, u"按钮四柱"_s), Qt::LeftButton);
    QVERIFY(!converter->isVisible());
    QVERIFY(child<QWidget>(&w, u"图片框4"_s)->isVisible());
    w.lunarCalendar()->setSelectedDate(QDate(2015, 6, 1));
    QTest::mouseClick(child<QPushButton>(&w, u"按钮节气"_s), Qt::LeftButton);
    auto* terms = child<QListWidget>(&w, u"选择列表框1"_s);
    QVERIFY(terms->isVisible());
    QCOMPARE(terms->count(), 24);
    QCOMPARE(terms->item(0)->text(),
             toQt(solarTermName(1) + ":" + DateTimeText(solarTermMoment(2015, 1))));
    QVERIFY(terms->item(0)->text().startsWith(u"立春:2015年2月4日"_s));
    QVERIFY(terms->item(21)->text().startsWith(u"冬至:2015年12月22日"_s));
    QTest::mouseClick(child<QPushButton>(&w, u"按钮节气"_s), Qt::LeftButton);
    QVERIFY(!terms->isVisible());
    QCOMPARE(terms->count(), 24);  // filled also when the toggle hides it
    QTest::mouseClick(child<QPushButton>(&w, u"按钮刷新"_s), Qt::LeftButton);
    QVERIFY(child<QWidget>(&w, u"图片框4"_s)->isVisible());
  }

  void explanationsAndTodayButtons() {
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 8, 5, 0});
    CalendarClockWindow w(platform);
    w.show();
    auto* calendar = w.lunarCalendar();
    auto* lunarText = child<QPlainTextEdit>(&w, u"编辑框农历"_s);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮农历说明"_s), Qt::LeftButton);
    QVERIFY(lunarText->isVisible());
    QVERIFY(!calendar->isVisible());
    QCOMPARE(lunarText->geometry(), calendar->geometry());
    QTest::mouseClick(child<QPushButton>(&w, u"按钮农历说明"_s), Qt::LeftButton);
    QVERIFY(!lunarText->isVisible());
    QVERIFY(calendar->isVisible());

    QTest::mouseClick(child<QRadioButton>(&w, u"农历视图"_s), Qt::LeftButton);
    QCOMPARE(calendar->view(), 0);
    QCOMPARE(toQt(calendar->page().title), u"农历甲午年(马) 二月(大)"_s);
    QTest::mouseClick(child<QRadioButton>(&w, u"公历视图"_s), Qt::LeftButton);
    QCOMPARE(calendar->view(), 1);
    calendar->setSelectedDate(QDate(2020, 5, 5));
    QTest::mouseClick(child<QPushButton>(&w, u"按钮农历今天"_s), Qt::LeftButton);
    QCOMPARE(calendar->selectedDate(), QDate(2014, 3, 1));

    // 公历说明 writes the 公元 month line until the next card update.
    w.tabs()->setCurrentIndex(CalendarClockWindow::PageGregorian);
    auto* gregorianText = child<QPlainTextEdit>(&w, u"编辑框公历"_s);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮公历说明"_s), Qt::LeftButton);
    QVERIFY(gregorianText->isVisible());
    QCOMPARE(label(&w, u"透明标签1"_s), u"公元2014年3月"_s);
    w.updateCard();
    QCOMPARE(label(&w, u"透明标签1"_s), u"2014年3月"_s);
    auto* month = child<QCalendarWidget>(&w, u"月历1"_s);
    month->setSelectedDate(QDate(2000, 1, 1));
    QTest::mouseClick(child<QPushButton>(&w, u"按钮公历今天"_s), Qt::LeftButton);
    QVERIFY(!gregorianText->isVisible());
    QCOMPARE(month->selectedDate(), QDate(2014, 3, 1));
  }

  void pageSizesFollowTheTable() {
    FakePlatform platform;
    CalendarClockWindow w(platform);
    w.show();
    const QSize tabs[5] = {{380, 326}, {287, 218}, {250, 290}, {410, 312}, {380, 286}};
    for (int page : {2, 0, 1, 4, 3}) {
      w.tabs()->setCurrentIndex(page);
      QApplication::processEvents();  // nothing grows it back
      QVERIFY2(w.width() >= tabs[page].width() + 14 && w.height() >= tabs[page].height() + 38,
               qPrintable(u"page %1: %2 x %3"_s.arg(page).arg(w.width()).arg(w.height())));
      // Not larger than the page needs: within a little of the table where the page fits.
      QVERIFY2(w.width() <= std::max(tabs[page].width() + 14, w.minimumSizeHint().width()) + 1,
               qPrintable(u"page %1: %2 wide, at least %3"_s.arg(page).arg(w.width()).arg(
                   w.minimumSizeHint().width())));
    }
    w.tabs()->setCurrentIndex(1);
    QCOMPARE(w.size(), QSize(287, 218).expandedTo(w.tabs()->minimumSizeHint()) + QSize(14, 38));
    QVERIFY(w.height() <= 218 + 38 + 6);  // the Gregorian page fits the table's size
  }

  void clockFollowsTheTimeUntilTheUserEdits() {
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 8, 5, 0});
    CalendarClockWindow w(platform);
    w.tabs()->setCurrentIndex(CalendarClockWindow::PageClock);
    auto* clock = child<AnalogueClock>(&w, u"画板1"_s);
    QCOMPARE(clock->size(), QSize(160, 160));
    QCOMPARE(clock->hour(), 8);
    QCOMPARE(child<QLineEdit>(&w, u"公历分编辑框1"_s)->text(), u"5"_s);
    QVERIFY(child<QLineEdit>(&w, u"公历时编辑框1"_s)->isReadOnly());
    QVERIFY(!child<QPushButton>(&w, u"按钮1"_s)->isEnabled());

    QTest::mouseClick(child<QPushButton>(&w, u"按钮11"_s), Qt::LeftButton);
    QVERIFY(!w.clockPage()->clockFollowsTime());
    QVERIFY(child<QPushButton>(&w, u"按钮9"_s)->isEnabled());
    QVERIFY(child<QDateEdit>(&w, u"公历日期框1"_s)->isEnabled());
    typeInto(&w, u"公历时编辑框1"_s, u"10"_s);
    QCOMPARE(clock->hour(), 10);  // the hand follows the edit

    // Another page and back: the buttons are reset, the boxes stay frozen.
    w.tabs()->setCurrentIndex(CalendarClockWindow::PageLunar);
    w.tabs()->setCurrentIndex(CalendarClockWindow::PageClock);
    QVERIFY(child<QPushButton>(&w, u"按钮11"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(&w, u"按钮9"_s)->isEnabled());
    platform.setNow({2014, 3, 1, 8, 6, 30});
    w.tick();
    QCOMPARE(child<QLineEdit>(&w, u"公历时编辑框1"_s)->text(), u"10"_s);
    QCOMPARE(child<QLineEdit>(&w, u"公历秒编辑框1"_s)->text(), u"0"_s);
    QCOMPARE(clock->hour(), 10);

    // 确认时间修改 sets the machine's clock to the typed time through the platform.
    QTest::mouseClick(child<QPushButton>(&w, u"按钮11"_s), Qt::LeftButton);
    child<QDateEdit>(&w, u"公历日期框1"_s)->setDate(QDate(2014, 5, 4));
    typeInto(&w, u"公历分编辑框1"_s, u"20"_s);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮9"_s), Qt::LeftButton);
    QCOMPARE(platform.clockSettings.size(), size_t(1));
    QCOMPARE(platform.clockSettings[0], (ClockTime{2014, 5, 4, 10, 20, 0}));
    QVERIFY(w.clockPage()->clockFollowsTime());
    QCOMPARE(clock->minute(), 20);
    QVERIFY(Dialogs::shown().empty());

    // A time that is no time is refused before it reaches the machine.
    QTest::mouseClick(child<QPushButton>(&w, u"按钮11"_s), Qt::LeftButton);
    typeInto(&w, u"公历时编辑框1"_s, u"25"_s);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮9"_s), Qt::LeftButton);
    QCOMPARE(platform.clockSettings.size(), size_t(1));
    QCOMPARE(shownWith(u"不是有效的时间"_s), 1);
  }

  void refusedClockSettingIsReported() {
    RefusingPlatform platform;
    platform.setNow({2014, 3, 1, 8, 5, 0});
    CalendarClockWindow w(platform);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮11"_s), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮9"_s), Qt::LeftButton);
    QCOMPARE(platform.clockSettings.size(), size_t(1));
    QCOMPARE(shownWith(u"没有权限修改系统时间"_s), 1);
  }

  void eyeRestRemindsAtTheGivenTimes() {
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 10, 0, 0});
    CalendarClockWindow w(platform);
    setText(&w, u"编辑框2"_s, u"2014年3月1日10时"_s);
    child<QCheckBox>(&w, u"选择框1"_s)->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮3"_s), Qt::LeftButton);
    QCOMPARE(child<QProgressBar>(&w, u"进度条1"_s)->maximum(), 3000);
    runClock(platform, w, {2014, 3, 1, 10, 49, 59});
    QCOMPARE(child<QProgressBar>(&w, u"进度条1"_s)->value(), 2999);
    QVERIFY(Dialogs::shown().empty());
    runClock(platform, w, {2014, 3, 1, 10, 50, 0});
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    const ShownDialog& d = Dialogs::shown()[0];
    QCOMPARE(d.title, u"休息一会吧！"_s);
    QCOMPARE(d.text, u"你已经在电脑前面连续工作50分钟了，为了保护眼睛\n和你的身体，请注意休息！"_s);
    QCOMPARE(d.icon, MessageIcon::Information);
    runClock(platform, w, {2014, 3, 1, 11, 39, 59});
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    runClock(platform, w, {2014, 3, 1, 11, 40, 0});
    QCOMPARE(Dialogs::shown().size(), size_t(2));
    // A late tick: 12:30:00 is skipped, the reminder still comes, once.
    platform.setNow({2014, 3, 1, 12, 29, 58});
    w.tick();
    platform.setNow({2014, 3, 1, 12, 30, 2});
    w.tick();
    w.tick();
    QCOMPARE(Dialogs::shown().size(), size_t(3));
  }

  void taskReminderAndPastTimes() {
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 10, 0, 0});
    CalendarClockWindow w(platform);
    setText(&w, u"编辑框4"_s, u"2014年3月1日10时0分30秒"_s);
    child<QCheckBox>(&w, u"选择框2"_s)->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮3"_s), Qt::LeftButton);
    QVERIFY(Dialogs::shown().empty());
    QCOMPARE(child<QProgressBar>(&w, u"进度条2"_s)->maximum(), 30);
    platform.setNow({2014, 3, 1, 10, 0, 29});
    w.tick();
    QCOMPARE(child<QProgressBar>(&w, u"进度条2"_s)->value(), 29);
    platform.setNow({2014, 3, 1, 10, 0, 31});
    w.tick();
    w.tick();
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown()[0].title, u"别忘了！"_s);
    QCOMPARE(Dialogs::shown()[0].text, u"现在有一件重要的事情要办!"_s);

    // A time already past: the user is told why, and nothing is waited for.
    Dialogs::clear();
    setText(&w, u"编辑框4"_s, u"2014年3月1日9时"_s);
    setText(&w, u"编辑框6"_s, u"2014年3月1日9时"_s);
    child<QCheckBox>(&w, u"选择框3"_s)->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮3"_s), Qt::LeftButton);
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown()[0].text.count(u"已经过去"_s), 2);
    QVERIFY(Dialogs::shown()[0].text.contains(u"2014年3月1日9时"_s));
    runClock(platform, w, {2014, 3, 1, 10, 5, 0});
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(platform.powerOffRequests, 0);
  }

  void shutdownGivesNoticeAndCanBeCancelled() {
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 10, 0, 0});
    CalendarClockWindow w(platform);
    w.show();
    setText(&w, u"编辑框6"_s, u"2014年3月1日10时1分"_s);
    child<QCheckBox>(&w, u"选择框3"_s)->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮3"_s), Qt::LeftButton);
    runClock(platform, w, {2014, 3, 1, 10, 1, 0});
    ShutdownNotice* notice = w.findChild<ShutdownNotice*>(u"关机提示"_s);
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(platform.powerOffRequests, 0);
    QTest::mouseClick(notice->cancelButton(), Qt::LeftButton);
    QVERIFY(!notice->isVisible());
    runClock(platform, w, {2014, 3, 1, 10, 3, 0});
    QCOMPARE(platform.powerOffRequests, 0);

    // Not cancelled: after 30 seconds the machine is switched off, once.
    QTest::mouseClick(child<QPushButton>(&w, u"按钮3"_s), Qt::LeftButton);
    QCOMPARE(shownWith(u"已经过去"_s), 1);  // 10:01 is past now
    setText(&w, u"编辑框6"_s, u"2014年3月1日10时4分"_s);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮3"_s), Qt::LeftButton);
    runClock(platform, w, {2014, 3, 1, 10, 4, 29});
    QCOMPARE(platform.powerOffRequests, 0);
    QVERIFY(notice->isVisible());
    QVERIFY(child<QLabel>(notice, u"关机倒计时"_s)->text().contains(u" 1 秒"_s));
    runClock(platform, w, {2014, 3, 1, 10, 6, 0});
    QCOMPARE(platform.powerOffRequests, 1);
    QVERIFY(!notice->isVisible());
  }

  void refusedPowerOffIsReportedOnce() {
    RefusingPlatform platform;
    platform.setNow({2014, 3, 1, 10, 0, 0});
    CalendarClockWindow w(platform);
    setText(&w, u"编辑框6"_s, u"2014年3月1日10时0分10秒"_s);
    child<QCheckBox>(&w, u"选择框3"_s)->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮3"_s), Qt::LeftButton);
    runClock(platform, w, {2014, 3, 1, 10, 2, 0});
    QCOMPARE(platform.powerOffRequests, 1);
    QCOMPARE(shownWith(u"没有权限关闭计算机"_s), 1);
  }

  void freezeWarnsHoldsTheClockAndStopsOnCancel() {
    RefusingPlatform refusing;
    FakePlatform platform;
    platform.setNow({2014, 3, 1, 10, 0, 0});
    CalendarClockWindow w(platform);
    setText(&w, u"编辑框7"_s, u"2014年3月1日8时5分"_s);
    QTest::mouseClick(child<QCheckBox>(&w, u"选择框4"_s), Qt::LeftButton);
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown()[0].icon, MessageIcon::Warning);
    QVERIFY(Dialogs::shown()[0].text.contains(u"所有程序"_s));
    QTest::mouseClick(child<QPushButton>(&w, u"按钮3"_s), Qt::LeftButton);
    for (int i = 0; i < 3; ++i) w.tick();
    QCOMPARE(platform.clockSettings.size(), size_t(3));
    QCOMPARE(platform.clockSettings.back(), (ClockTime{2014, 3, 1, 8, 5, 0}));
    QCOMPARE(label(&w, u"标签5"_s), u"2014年3月1日8时5分 星期六"_s);
    QTest::mouseClick(child<QPushButton>(&w, u"按钮6"_s), Qt::LeftButton);
    QVERIFY(!child<QCheckBox>(&w, u"选择框4"_s)->isChecked());
    w.tick();
    QCOMPARE(platform.clockSettings.size(), size_t(3));

    // A machine that refuses: told once, not every second.
    refusing.setNow({2014, 3, 1, 10, 0, 0});
    CalendarClockWindow r(refusing);
    Dialogs::clear();
    child<QCheckBox>(&r, u"选择框4"_s)->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&r, u"按钮3"_s), Qt::LeftButton);
    for (int i = 0; i < 5; ++i) r.tick();
    QCOMPARE(refusing.clockSettings.size(), size_t(1));
    QCOMPARE(shownWith(u"没有权限修改系统时间"_s), 1);
  }

  void lunarMonthCalendarNavigates() {
    FakePlatform platform;
    platform.setNow({2014, 10, 20, 9, 0, 0});
    CalendarClockWindow w(platform);
    w.show();
    LunarMonthCalendar* c = w.lunarCalendar();
    QCOMPARE(toQt(c->page().title), u"2014年10月"_s);
    QTest::mouseClick(c->findChild<QWidget*>(u"下一月"_s), Qt::LeftButton);
    QCOMPARE(c->selectedDate(), QDate(2014, 11, 20));
    c->setView(0);
    QCOMPARE(toQt(c->page().title), u"农历甲午年(马) 闰九月(小)"_s);
    QVERIFY(c->lunarLeap());
    QTest::keyClick(c, Qt::Key_PageDown);
    QCOMPARE(c->lunarMonth(), 10);
    QVERIFY(!c->lunarLeap());
    QTest::keyClick(c, Qt::Key_Home);
    QCOMPARE(c->selectedDate(), QDate(2014, 10, 20));
    QCOMPARE(c->page().todayIndex, c->page().selectedIndex);
    // A click on a day selects it.
    c->setView(1);
    QRect r = c->rect();
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(r.width() / 14, r.height() - 40));
    QVERIFY(c->selectedDate() != QDate(2014, 10, 20));
  }
};

int main(int argc, char** argv) {
  // The program's clock is read as Beijing time here, whatever the machine says.
  qputenv("TZ", "Asia/Shanghai");
  QApplication app(argc, argv);
  CalendarClockWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CalendarClockWindowTest.moc"
