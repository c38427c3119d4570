// The wording of the 生辰八字 window, computed from the birth boxes without any widget.
#include <QTest>

#include "BirthChartWindowTexts.h"
#include "QtText.h"
#include "text/GbkText.h"

using namespace Qt::StringLiterals;
using qiming::BirthChartWindowTexts;
using qiming::BirthInfo;
using qiming::toQt;

namespace {

QStringList qtList(const std::vector<std::string>& gbk) {
  QStringList list;
  for (const std::string& s : gbk) list.append(toQt(s));
  return list;
}

QStringList qtList(std::initializer_list<const char*> gbk) {
  QStringList list;
  for (const char* s : gbk) list.append(toQt(s));
  return list;
}

}  // namespace

class BirthChartWindowTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void chartMissingWaterAndFire() {
    // 2010-02-14 (正月初一) 07:40: 庚寅 戊寅 乙未 庚辰.
    BirthChartWindowTexts w = qiming::birthChartWindowTexts({"2010", "02", "14", "07", "40", "女"});
    QCOMPARE(toQt(w.analysis), toQt("\r\n公历日期:2010年02月14日 07时\r\n"
                                    "农历日期:2010年1月1日 07时\r\n\r\n"
                                    "八字四柱:庚寅 戊寅 乙未 庚辰\r\n"
                                    "八字五行:金,木,土,木,木,土,金,土,"));
    QCOMPARE(qtList(w.listItems), qtList({"--------", "【金】2", "【木】3", "【水】0", "【火】0",
                                          "【土】3", "--------"}));
    QCOMPARE(w.selectedItems, (std::vector<int>{3, 4}));
    QVERIFY(w.labelVisible);
    QCOMPARE(toQt(w.labelText), toQt("五行缺： 水 火"));
    QCOMPARE(toQt(w.namingHint.substr(0, 8)), toQt("\r\n庚寅年"));
  }

  void namingHintOfTheYearPillar() {
    // 1984-06-20 lies in the year 甲子, the first entry of the naming table.
    BirthChartWindowTexts w = qiming::birthChartWindowTexts({"1984", "06", "20", "12", "00", ""});
    std::string start = "\r\n甲子年，属相(生肖)：鼠\r\n鼠年出生的人取名偏旁部首：\r\n宜：";
    QCOMPARE(toQt(w.namingHint.substr(0, start.size())), toQt(start));
    QCOMPARE(qiming::findText(w.namingHint, "<br>"), qiming::npos);
  }

  void nothingMissingKeepsTheLabelHidden() {
    // 1984-02-20 12:00 (甲子 丙寅 甲申 庚午) lacks only 土; at 14:00 (辛未 hour) all five occur.
    BirthChartWindowTexts w = qiming::birthChartWindowTexts({"1984", "02", "20", "14", "00", ""});
    QCOMPARE(qtList(w.listItems), qtList({"--------", "【金】2", "【木】3", "【水】1", "【火】1",
                                          "【土】1", "--------"}));
    QVERIFY(w.selectedItems.empty());
    QVERIFY(!w.labelVisible);
    QCOMPARE(toQt(w.labelText), toQt("五行缺："));
  }

  void outOfRangeOrInvalidDateMissesEverything_data() {
    QTest::addColumn<QByteArray>("date");  // the year, month and day boxes
    QTest::newRow("before the calendar") << "1850 06 15"_ba;
    QTest::newRow("no such day") << "2014 02 30"_ba;
  }

  void outOfRangeOrInvalidDateMissesEverything() {
    QFETCH(QByteArray, date);
    const QList<QByteArray> boxes = date.split(' ');
    BirthInfo birth{
        boxes[0].toStdString(), boxes[1].toStdString(), boxes[2].toStdString(), "12", "00", ""};
    BirthChartWindowTexts w = qiming::birthChartWindowTexts(birth);
    QCOMPARE(qtList(w.listItems), qtList({"--------", "【金】0", "【木】0", "【水】0", "【火】0",
                                          "【土】0", "--------"}));
    QCOMPARE(w.selectedItems, (std::vector<int>{1, 2, 3, 4, 5}));
    QVERIFY(w.labelVisible);
    QCOMPARE(toQt(w.labelText), toQt("五行缺： 金 木 水 火 土"));
    QCOMPARE(toQt(w.namingHint), u"\r\n"_s);
    QVERIFY(qiming::findText(w.analysis, "八字四柱:   \r\n八字五行:") != qiming::npos);
    QCOMPARE(toQt(w.analysis.substr(w.analysis.size() - 9)), toQt("八字五行:"));
  }
};

QTEST_GUILESS_MAIN(BirthChartWindowTextsTest)
#include "BirthChartWindowTextsTest.moc"
