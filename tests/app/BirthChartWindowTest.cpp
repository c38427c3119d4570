// The 生辰八字 window: filled by its worker, shown on the window thread.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "BirthChartWindow.h"
#include "QtText.h"

using namespace Qt::StringLiterals;
using qiming::toQt;

namespace {

qiming::BirthChartWindow* openChart(QWidget* main, const qiming::BirthInfo& birth) {
  return qiming::openBirthChart(main, birth);
}

QStringList itemTexts(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
  return texts;
}

QStringList selectedTexts(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) texts.append(list->item(i)->text());
  return texts;
}

QStringList qtList(std::initializer_list<const char*> gbk) {
  QStringList list;
  for (const char* s : gbk) list.append(toQt(s));
  return list;
}

}  // namespace

class BirthChartWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<qiming::BirthChartWindow*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void chartMissingWaterAndFire() {
    QWidget main;
    main.show();
    // 2010-02-14 (正月初一) 07:40: 庚寅 戊寅 乙未 庚辰.
    auto* chart = openChart(&main, {"2010", "02", "14", "07", "40", "女"});
    QVERIFY(chart);
    QVERIFY(main.isVisible());  // modeless: the main window stays
    QCOMPARE(chart->windowTitle(), u"生辰八字"_s);
    QCOMPARE(chart->size(), QSize(460, 360));

    auto* list = chart->findChild<QListWidget*>(u"列表框_五行"_s);
    auto* label = chart->findChild<QLabel*>(u"标签_五行"_s);
    auto* analysis = chart->findChild<QPlainTextEdit*>(u"编辑框_分析"_s);
    auto* hint = chart->findChild<QPlainTextEdit*>(u"编辑框_姓"_s);
    QVERIFY(list && label && analysis && hint);
    auto* analysisGroup = qobject_cast<QGroupBox*>(list->parentWidget());
    auto* nameGroup = qobject_cast<QGroupBox*>(label->parentWidget());
    QVERIFY(analysisGroup && nameGroup);
    QCOMPARE(analysisGroup->title(), u"五行分析"_s);
    QCOMPARE(analysis->parentWidget(), analysisGroup);
    QCOMPARE(nameGroup->title(), u"姓名分析"_s);
    QCOMPARE(hint->parentWidget(), nameGroup);

    QTRY_COMPARE(list->count(), 7);
    QCOMPARE(itemTexts(list), qtList({"--------", "【金】2", "【木】3", "【水】0", "【火】0",
                                      "【土】3", "--------"}));
    QCOMPARE(selectedTexts(list), qtList({"【水】0", "【火】0"}));
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), toQt("五行缺： 水 火"));
    QCOMPARE(analysis->toPlainText(),
             toQt("\n公历日期:2010年02月14日 07时\n农历日期:2010年1月1日 07时\n\n"
                  "八字四柱:庚寅 戊寅 乙未 庚辰\n八字五行:金,木,土,木,木,土,金,土,"));
    QVERIFY(hint->toPlainText().startsWith(toQt("\n庚寅年，属相(生肖)：虎\n虎年出生的人")));
    QVERIFY(!hint->toPlainText().contains(u"<br>"_s));
  }

  void nothingMissingKeepsTheLabelHidden() {
    QWidget main;
    // 1984-02-20 14:00: 甲子 丙寅 甲申 辛未, all five elements present.
    auto* chart = openChart(&main, {"1984", "02", "20", "14", "00", ""});
    QVERIFY(chart);
    QSignalSpy shown(chart, &qiming::BirthChartWindow::chartShown);
    auto* list = chart->findChild<QListWidget*>(u"列表框_五行"_s);
    QTRY_COMPARE(list->count(), 7);
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(selectedTexts(list).isEmpty());
    QVERIFY(chart->findChild<QLabel*>(u"标签_五行"_s)->isHidden());
    QVERIFY(chart->findChild<QPlainTextEdit*>(u"编辑框_姓"_s)
                ->toPlainText()
                .startsWith(toQt("\n甲子年，属相(生肖)：鼠\n鼠年出生的人取名偏旁部首：")));
  }

  void birthWithoutChartSaysSoInOneLine() {
    QWidget main;
    struct Case {
      qiming::BirthInfo birth;
      const char* line;
    } cases[] = {
        {{"1850", "06", "15", "12", "00", ""},
         "出生时间“1850年06月15日12时”超出历法范围（1900年1月1日至2100年12月31日），无法排八字。"},
        {{"2024", "02", "30", "12", "00", ""},
         "出生时间“2024年02月30日12时”不是有效的日期和时间，请在宝宝生日中改正。"},
        {{"abcd", "02", "10", "12", "00", ""},
         "出生时间“abcd年02月10日12时”不是有效的日期和时间，请在宝宝生日中改正。"},
        {{"2014", "03", "01", "08", "05", "", "未知"}, "出生时间未知，未排生辰八字。"},
    };
    for (const Case& c : cases) {
      auto* chart = openChart(&main, c.birth);
      QVERIFY(chart);
      auto* analysis = chart->findChild<QPlainTextEdit*>(u"编辑框_分析"_s);
      QCOMPARE(analysis->toPlainText(), u"\n"_s + toQt(c.line));
      QCOMPARE(chart->findChild<QListWidget*>(u"列表框_五行"_s)->count(), 0);
      QVERIFY(chart->findChild<QLabel*>(u"标签_五行"_s)->isHidden());
      QVERIFY(chart->findChild<QPlainTextEdit*>(u"编辑框_姓"_s)->toPlainText().isEmpty());
      chart->close();
    }
  }

  void namingHintShowsItsLinesWithoutScrolling() {
    // One birth in each of the twelve animal years, among them the longest hints.
    QWidget main;
    for (int year = 2000; year < 2012; ++year) {
      auto* chart = openChart(&main, {std::to_string(year), "06", "15", "12", "00", ""});
      QVERIFY(chart);
      QSignalSpy shown(chart, &qiming::BirthChartWindow::chartShown);
      QTRY_COMPARE(shown.count(), 1);
      auto* hint = chart->findChild<QPlainTextEdit*>(u"编辑框_姓"_s);
      QTRY_VERIFY(hint->toPlainText().contains(toQt("忌：")));
      QApplication::processEvents();
      QVERIFY2(hint->verticalScrollBar()->maximum() == 0, qPrintable(hint->toPlainText()));
      QCOMPARE(chart->findChild<QPlainTextEdit*>(u"编辑框_分析"_s)->verticalScrollBar()->maximum(),
               0);
      chart->close();
    }
  }

  void closingBeforeTheWorkerEndsIsSafe() {
    // Several windows opened and closed at once: the late results must not reach dead windows.
    QWidget main;
    for (int i = 0; i < 5; ++i) {
      auto* chart = openChart(&main, {"2014", "03", "01", "08", "05", ""});
      QVERIFY(chart);
      chart->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
  }
};

QTEST_MAIN(BirthChartWindowTest)
#include "BirthChartWindowTest.moc"
