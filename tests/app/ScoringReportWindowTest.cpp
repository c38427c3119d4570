// The 名字评分 window and page 3's button, driven as the user would.
#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include "DataDllSchema.h"
#include "QtText.h"
#include "ScoringReportWindow.h"
#include "WindowLuck.h"
#include "analysis/NameScore.h"
#include "pages/ScorePage.h"
#include "text/Encoding.h"

using namespace Qt::StringLiterals;
using qiming::toQt;

namespace {

// The one birth every test uses. The first test expects its pillars line to read 甲子年，丙寅月，甲申日，庚午时,
// so changing any field here changes that expectation too.
const qiming::BirthInfo kBirth{"1984", "02", "20", "12", "30", "男"};

// The open report windows (there should be at most one).
QList<qiming::ScoringReportWindow*> reportWindows() {
  // Only visible windows count. A closed report stays a top-level widget until its deferred delete
  // runs, and without the isVisible check cleanup and later tests would still see it.
  QList<qiming::ScoringReportWindow*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<qiming::ScoringReportWindow*>(w); r && r->isVisible())
      found.append(r);
  return found;
}

// How one paragraph of the report looks on screen: its text, plus the colour and point size of its
// first run of characters.
struct ShownLine {
  QString text;
  QColor colour;
  qreal size;
};

// Walks every block of the view's document in order, so index 0 is the first report line.
QList<ShownLine> shownLines(QTextEdit* view) {
  QList<ShownLine> lines;
  for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
    QTextCharFormat f = b.charFormat();
    // An empty block has no fragment, so it keeps the block's own char format. Otherwise the first
    // fragment's format is used, because that is where the run's colour and size sit.
    if (!b.text().isEmpty()) f = b.begin().fragment().charFormat();
    lines.append({b.text(), f.foreground().color(), f.fontPointSize()});
  }
  return lines;
}

}  // namespace

class ScoringReportWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The database lives inside the temporary dir, so it disappears with dir_ when the test object
    // is destroyed.
    QByteArray path = dir_.filePath(u"data.dll"_s).toUtf8();
    // Built from the byte pointer and an explicit size, so the whole UTF-8 path is kept.
    path_ = std::string(path.constData(), static_cast<size_t>(path.size()));
    SQLite::Database db(path_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(qiming::kDataDllSchema);
    SQLite::Statement n81(db, "insert into N81 values (?,?,?,?,?)");
    // Rows exist only for these five numbers. Row 5 holds verse 上5<BR>下, luck 吉, 基业5 and 含意5. The
    // first test finds these as the lines 第5数理:上5, 下 (吉) and 基业：基业5.
    for (int n : {5, 7, 9, 11, 15}) {
      std::string k = std::to_string(n);
      std::string texts[5] = {k, "上" + k + "<BR>下", "吉", "基业" + k, "含意" + k};
      // Each of the five cells passes through gbkToUtf8 before it is bound to columns 1 to 5.
      for (int c = 0; c < 5; ++c) n81.bind(c + 1, qiming::gbkToUtf8(texts[c]));
      n81.exec();
      // reset lets the same prepared statement run again for the next number.
      n81.reset();
    }
    // Every report opened by the tests below reads this file, until cleanupTestCase clears the
    // path.
    qiming::setScoringReportDatabasePath(path_);
  }
  void cleanupTestCase() { qiming::setScoringReportDatabasePath({}); }

  // Closes any report a failed test left open. It then flushes deferred deletes so the next test
  // starts with no report windows.
  void cleanup() {
    for (auto* w : reportWindows()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void showsTheLinesInTheirColoursAndSizes() {
    QWidget main;
    main.show();
    qiming::openScoringReport(&main, "王小明【 95分】", kBirth, false);
    QVERIFY(!main.isVisible());
    auto windows = reportWindows();
    QCOMPARE(windows.size(), 1);
    auto* report = windows.first();
    QCOMPARE(report->windowTitle(), u"名字评分"_s);
    // 623×429 is also the size viewFollowsTheWindowSize restores last.
    QCOMPARE(report->size(), QSize(623, 429));
    auto* view = report->findChild<QTextEdit*>(u"超级编辑框1"_s);
    QVERIFY(view);

    QList<ShownLine> lines = shownLines(view);
    // 51 report lines, and the five verses read with a line break inside.
    QCOMPARE(lines.size(), 56);
    QCOMPARE(lines[0].text, toQt("王小明     总分： 95"));
    QCOMPARE(lines[0].colour, QColor(0xFF, 0x00, 0x00));
    QCOMPARE(lines[0].size, 12.0);
    QCOMPARE(lines[1].colour, QColor(0x00, 0x00, 0xFF));
    QCOMPARE(lines[1].size, 10.0);
    QCOMPARE(lines[2].text, toQt("王(wang)  小(xiao) 明(ming)"));
    QCOMPARE(lines[2].colour, QColor(0x00, 0x88, 0xFF));
    QCOMPARE(lines[5].text, toQt("四柱： 甲子年，丙寅月，甲申日，庚午时"));
    // Finds the verse line for number 5. The lines around it are then checked by their offsets.
    int verse = -1;
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].text == toQt("第5数理:上5")) verse = i;
    QVERIFY(verse > 0);
    // Two lines above the verse sits the 天格 explanation, which has its own colour.
    QCOMPARE(lines[verse - 2].text, toQt("天格：乃祖先留下来的，其数理对人影响不大。"));
    QCOMPARE(lines[verse - 2].colour, QColor(0x00, 0x60, 0xC0));
    QCOMPARE(lines[verse + 1].text, toQt("下 (吉)"));
    QCOMPARE(lines[verse + 1].colour, QColor(0xC0, 0x60, 0x00));
    QCOMPARE(lines[verse + 2].text, toQt("基业：基业5"));
    QCOMPARE(lines.last().text, toQt("此八字喜用神为:土  "));
    // Every line uses one of only two sizes: 12 pt for the title line and 10 pt for the rest.
    for (const ShownLine& l : lines) QVERIFY(l.size == 10.0 || l.size == 12.0);

    report->close();
    QVERIFY(main.isVisible());
  }

  void viewFollowsTheWindowSize() {
    // A null parent is allowed; there is then no window to hide.
    qiming::openScoringReport(nullptr, "王明【100分】", kBirth, false);
    auto* report = reportWindows().value(0);
    QVERIFY(report);
    QTextEdit* view = report->view();
    // The view starts 5 px narrower and 25 px shorter than the 623×429 window.
    QCOMPARE(view->geometry(), QRect(0, 0, 618, 404));
    for (QSize size : {QSize(800, 600), QSize(400, 300), QSize(623, 429)}) {
      report->resize(size);
      // The same margins hold after each resize. For example, 800×600 gives a view of 795×575.
      QCOMPARE(view->size(), size - QSize(5, 25));
    }
  }

  void modalReportBlocksUntilClosed() {
    QWidget main;
    main.show();
    bool sawModal = false, mainHidden = false;
    // The zero-delay timer fires inside the event loop that a modal openScoringReport runs. It
    // checks the window and closes it, and closing is what lets the call below return.
    QTimer::singleShot(0, [&] {
      auto* report = reportWindows().value(0);
      sawModal = report && report->isModal() && QApplication::activeModalWidget() == report;
      mainHidden = !main.isVisible();
      if (report) report->close();
    });
    qiming::openScoringReport(&main, "王小明【 5分】", kBirth, true);
    QVERIFY(sawModal);
    QVERIFY(mainHidden);
    // After the modal call returns, the parent is visible again and no report remains.
    QVERIFY(main.isVisible());
    QVERIFY(reportWindows().isEmpty());
  }

  void missingDatabaseOpensAnEmptyReport() {
    // A path with no file behind it.
    qiming::setScoringReportDatabasePath(path_ + ".missing");
    QWidget main;
    main.show();
    qiming::openScoringReport(&main, "王小明【 95分】", kBirth, false);
    // The path is restored before any assertion, so a failure here cannot leave later tests
    // pointed at the missing file.
    qiming::setScoringReportDatabasePath(path_);
    auto* report = reportWindows().value(0);
    QVERIFY(report);
    // With no database the window still opens, just with an empty view.
    QVERIFY(report->view()->toPlainText().isEmpty());
    QVERIFY(!main.isVisible());
    report->close();
    QVERIFY(main.isVisible());
  }

  void scorePageOpensTheReportOfTheTypedName() {
    QWidget main;
    // The page takes its surname and birth from these two callbacks, so every typed name is scored
    // as 王 plus the name.
    auto* page = new qiming::ScorePage(
        &main, [] { return std::string("王"); }, [] { return kBirth; });
    main.show();
    auto* box = page->findChild<QLineEdit*>(u"编辑框姓名评分"_s);
    auto* button = page->findChild<QPushButton*>(u"按钮名字评分"_s);
    QVERIFY(box && button);
    QCOMPARE(button->text(), u"开始评分"_s);

    // No report for a name that is not one to three Chinese characters: a hint instead.
    for (QString typed : {QString(), u"Tom"_s, u"1明"_s, u"小a"_s, u"小明明明"_s}) {
      box->setText(typed);
      QTest::mouseClick(button, Qt::LeftButton);
      // Each rejected input is named in the failure message.
      QVERIFY2(reportWindows().isEmpty(), qPrintable(typed));
      QVERIFY(main.isVisible());
      QVERIFY(page->hint()->isVisibleTo(&main));
    }

    // Blanks around the name are not part of it.
    box->setText(u" 小明 "_s);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* report = reportWindows().value(0);
    QVERIFY(report);
    QVERIFY(!report->isModal());
    QVERIFY(!main.isVisible());
    // The score field is the tag without its brackets and 分: " 59", or "100".
    std::string tag =
        qiming::scoreTag(qiming::scoreName("王小明", qiming::windowThreeTalentLuck()));
    QCOMPARE(report->view()->document()->firstBlock().text(),
             toQt("王小明     总分：" + tag.substr(2, tag.size() - 6)));
    report->close();
    QVERIFY(main.isVisible());

    // A name character outside GB2312 is a name character too.
    box->setText(u"喆"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    report = reportWindows().value(0);
    QVERIFY(report);
    // Only the prefix is checked, since the score for this name is not fixed here.
    QVERIFY(report->view()->document()->firstBlock().text().startsWith(u"王喆     总分："_s));
    report->close();
  }

 private:
  // Owned by the test object, so the database file lasts through every test and goes when the
  // object does.
  QTemporaryDir dir_;
  std::string path_;
};

// Creates the QApplication that every widget test needs, then runs the private slots in order.
QTEST_MAIN(ScoringReportWindowTest)
#include "ScoringReportWindowTest.moc"
