// The generation pages driven through the main window by object name: the baby-name run and its
// captions, the options panel's enabling rules, combination, nicknames and English names.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "AppTestSupport.h"
#include "Dialogs.h"
#include "QtText.h"
#include "analysis/CharacterTables.h"
#include "lists/NameListModel.h"

using namespace Qt::StringLiterals;
using namespace qiming;
using namespace qiming::test;

namespace {

// Every generation page shares this one button, and its caption is how the tests read the run's
// state: 生成 (idle), 暂停 (running) or 继续 (paused).
QPushButton* generateButton(MainWindow& w) { return child<QPushButton>(w, u"按钮生成"_s); }

// Finds the list by object name and returns its NameListModel, or null when the view is missing or
// uses another model.
NameListModel* modelOf(MainWindow& w, const QString& listName) {
  auto* view = child<QAbstractItemView>(w, listName);
  return view ? qobject_cast<NameListModel*>(view->model()) : nullptr;
}

void press(MainWindow& w) { QTest::mouseClick(generateButton(w), Qt::LeftButton); }

// The number in a row's score tag: 王浩然【 95分】 → 95.
int rowScore(const QString& row) {
  qsizetype open = row.indexOf(u'【');
  return row.mid(open + 1, 3).trimmed().toInt();
}

// Unticking the custom-score box lets names through whatever their score, so rows arrive quickly;
// with it ticked, the threshold test below only sees rows above the typed score.
void untickThreshold(MainWindow& w) {
  child<QCheckBox>(w, u"选择框自定义分数"_s)->setChecked(false);
}

}  // namespace

class GenerationPagesTest : public QObject {
  Q_OBJECT

  FakeWorld* world_ = nullptr;

  // Each call deletes the previous world, so every test gets a fresh window. The surname is filled
  // in because an empty surname stops a run before it starts, as emptySurnameFocusesTheBox shows.
  // qFatal ends the whole test program, not just this test.
  MainWindow& started() {
    delete world_;
    world_ = new FakeWorld;
    MainWindow& w = world_->makeWindow();
    if (!w.startUp()) qFatal("start-up failed");
    w.findChild<QLineEdit*>(u"编辑框_姓1"_s)->setText(u"王"_s);
    return w;
  }

 private slots:
  void init() { Dialogs::setTestMode(true); }
  // Nulling the pointer lets the next started() call delete it again without harm.
  void cleanup() {
    delete world_;
    world_ = nullptr;
  }

  void babyNameRunPauseResumeStopAndClear() {
    MainWindow& w = started();
    w.showPage(MainWindow::PageBabyNames);
    untickThreshold(w);
    NameListModel* rows = modelOf(w, u"超级列表框1"_s);
    QVERIFY(rows);
    press(w);  // 生成
    QCOMPARE(generateButton(w)->text(), u"暂停"_s);
    // QTRY_VERIFY polls with the event loop running, so rows from the running generation can
    // arrive while it waits.
    QTRY_VERIFY(rows->rowCount() >= 5);
    press(w);  // 暂停
    QCOMPARE(generateButton(w)->text(), u"继续"_s);
    int paused = rows->rowCount();
    // Waiting with the event loop running would let a paused run add rows, so an unchanged count
    // proves the pause holds.
    QTest::qWait(150);
    QCOMPARE(rows->rowCount(), paused);
    press(w);  // 继续: the rows stay and more come
    QCOMPARE(generateButton(w)->text(), u"暂停"_s);
    QTRY_VERIFY(rows->rowCount() >= paused + 3);
    QCOMPARE(rows->text(0, 0).isEmpty(), false);
    QTest::mouseClick(child<QPushButton>(w, u"按钮停止"_s), Qt::LeftButton);
    QCOMPARE(generateButton(w)->text(), u"生成"_s);
    int stopped = rows->rowCount();
    QTest::qWait(150);
    QCOMPARE(rows->rowCount(), stopped);  // the list keeps its rows
    press(w);                             // 生成 clears
    // The list is cleared on this press, and fewer than 2 allows for one row landing before the
    // check.
    QVERIFY(rows->rowCount() < 2);
    QCOMPARE(generateButton(w)->text(), u"暂停"_s);
    QTRY_VERIFY(rows->rowCount() >= 2);
  }

  void pageSwitchShowsTheRunsRealCaptionOnReturn() {
    MainWindow& w = started();
    w.showPage(MainWindow::PageBabyNames);
    untickThreshold(w);
    NameListModel* rows = modelOf(w, u"超级列表框1"_s);
    press(w);
    w.showPage(MainWindow::PageScore);
    // On another page the shared button shows 生成 even though the baby-name run goes on in the
    // background, as the growing row count shows.
    QCOMPARE(generateButton(w)->text(), u"生成"_s);
    int before = rows->rowCount();
    QTRY_VERIFY(rows->rowCount() > before + 2);  // names keep arriving
    w.showPage(MainWindow::PageBabyNames);
    // Returning restores the caption from the run's real state instead of keeping the one shown on
    // the other page.
    QCOMPARE(generateButton(w)->text(), u"暂停"_s);
    int now = rows->rowCount();
    press(w);  // pauses, does not clear
    QCOMPARE(generateButton(w)->text(), u"继续"_s);
    QVERIFY(rows->rowCount() >= now);
    // A paused run also gets its own caption back, 继续, after a visit to another page.
    w.showPage(MainWindow::PageFavourites);
    QCOMPARE(generateButton(w)->text(), u"生成"_s);
    w.showPage(MainWindow::PageBabyNames);
    QCOMPARE(generateButton(w)->text(), u"继续"_s);
  }

  void thresholdFixedCharacterAndTwoCharacterNames() {
    MainWindow& w = started();
    w.showPage(MainWindow::PageBabyNames);
    auto* threshold = child<QCheckBox>(w, u"选择框自定义分数"_s);
    threshold->setChecked(true);
    child<QLineEdit>(w, u"编辑框分数"_s)->setText(u"97"_s);
    QTest::mouseClick(child<QCheckBox>(w, u"选择框自定义名字"_s), Qt::LeftButton);
    child<QComboBox>(w, u"组合框名字限定字位数"_s)->setCurrentText(u"3"_s);
    child<QLineEdit>(w, u"编辑框限定字"_s)->setText(u"玉"_s);
    // 第四个字 changes nothing.
    QTest::mouseClick(child<QCheckBox>(w, u"选择框第四个字"_s), Qt::LeftButton);
    NameListModel* rows = modelOf(w, u"超级列表框1"_s);
    press(w);
    // Few names score above 97, so this wait gets a longer timeout of 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(rows->rowCount() >= 4, 10000);
    QTest::mouseClick(child<QPushButton>(w, u"按钮停止"_s), Qt::LeftButton);
    for (int r = 0; r < rows->rowCount(); ++r) {
      QString row = rows->text(r, 0);
      // The threshold is strict, so a 97 would fail. The part before 【 is surname plus given name,
      // so with a limit of 3 characters and 玉 as the last one, 王X玉 has size 3.
      QVERIFY2(rowScore(row) > 97, qPrintable(row));
      QVERIFY2(row.section(u'【', 0, 0).endsWith(u'玉'), qPrintable(row));
      QCOMPARE(row.section(u'【', 0, 0).size(), 3);
    }
    // Two-character names: surname and one character.
    threshold->setChecked(false);
    child<QComboBox>(w, u"组合框设置名字个数"_s)->setCurrentText(u"二字"_s);
    press(w);
    QTRY_VERIFY(rows->rowCount() >= 3);
    QCOMPARE(rows->text(0, 0).section(u'【', 0, 0).size(), 2);
  }

  void emptySurnameFocusesTheBox() {
    MainWindow& w = started();
    w.showPage(MainWindow::PageBabyNames);
    // Activating the window lets the surname box actually take focus, which the last check waits
    // for.
    w.activateWindow();
    auto* surname = child<QLineEdit>(w, u"编辑框_姓1"_s);
    surname->clear();
    press(w);
    QCOMPARE(generateButton(w)->text(), u"生成"_s);
    // A short wait with events running confirms that no rows arrive later either.
    QTest::qWait(100);
    QCOMPARE(modelOf(w, u"超级列表框1"_s)->rowCount(), 0);
    QTRY_VERIFY(surname->hasFocus());
  }

  // Each tick box must enable its controls exactly while it is ticked.
  void enablingRules() {
    MainWindow& w = started();
    struct Rule {
      QString box;
      QStringList controls;
    };
    const QList<Rule> rules = {
        {u"选择框第二个字"_s,
         {u"单选框金1"_s, u"单选框木1"_s, u"单选框水1"_s, u"单选框火1"_s, u"单选框土1"_s}},
        {u"选择框第三个字"_s,
         {u"单选框金2"_s, u"单选框木2"_s, u"单选框水2"_s, u"单选框火2"_s, u"单选框土2"_s}},
        {u"选择框第四个字"_s,
         {u"单选框金3"_s, u"单选框木3"_s, u"单选框水3"_s, u"单选框火3"_s, u"单选框土3"_s}},
        {u"选择框自定义名字"_s, {u"组合框名字限定字位数"_s, u"编辑框限定字"_s}},
    };
    for (const Rule& rule : rules) {
      auto* box = child<QCheckBox>(w, rule.box);
      QVERIFY(box);
      // The first click must tick, so every box starts unticked. The true-then-false order leaves
      // each box unticked again before the next rule.
      for (bool ticked : {true, false}) {
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->isChecked(), ticked);
        for (const QString& name : rule.controls) {
          QWidget* control = child<QWidget>(w, name);
          QVERIFY(control);
          QVERIFY2(control->isEnabled() == ticked, qPrintable(rule.box + u" → "_s + name));
        }
      }
    }
  }

  void restrictionDrawsFromTheElementPool() {
    MainWindow& w = started();
    w.showPage(MainWindow::PageBabyNames);
    untickThreshold(w);
    QTest::mouseClick(child<QCheckBox>(w, u"选择框第二个字"_s), Qt::LeftButton);
    QTest::mouseClick(child<QRadioButton>(w, u"单选框水1"_s), Qt::LeftButton);
    NameListModel* rows = modelOf(w, u"超级列表框1"_s);
    press(w);
    QTRY_VERIFY(rows->rowCount() >= 5);
    QTest::mouseClick(child<QPushButton>(w, u"按钮停止"_s), Qt::LeftButton);
    for (int r = 0; r < rows->rowCount(); ++r) {
      // The second character sits right after the one-character surname 王. Each one must map to 水
      // in the character table.
      QString second = rows->text(r, 0).mid(1, 1);
      QCOMPARE(toQt(characterElement(fromQt(second))), u"水"_s);
    }
  }

  // The window is resized so the list has a height that fills up. The test then waits up to 20
  // seconds for the scroll bar to get a range before it checks that the view sticks to the bottom.
  void listFollowsTheNewestRowUnlessScrolledUp() {
    MainWindow& w = started();
    w.resize(900, 600);
    w.showPage(MainWindow::PageBabyNames);
    untickThreshold(w);
    auto* view = child<QListView>(w, u"超级列表框1"_s);
    NameListModel* rows = modelOf(w, u"超级列表框1"_s);
    press(w);
    QScrollBar* bar = view->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0 && rows->rowCount() > 5, 20000);
    QTRY_VERIFY(bar->value() == bar->maximum());
    bar->setValue(0);  // the user scrolls up to read
    int count = rows->rowCount();
    QTRY_VERIFY(rows->rowCount() > count + 3);
    // A user who has scrolled away from the bottom keeps their place while rows are added.
    QCOMPARE(bar->value(), 0);
    bar->setValue(bar->maximum());  // and back down: following again
    count = rows->rowCount();
    QTRY_VERIFY(rows->rowCount() > count + 3);
    QTRY_VERIFY(bar->value() == bar->maximum());
  }

  void combinationFillsFromAWorker() {
    MainWindow& w = started();
    w.showPage(MainWindow::PageCombination);
    auto* characters = child<QPlainTextEdit>(w, u"编辑框名字"_s);
    QCOMPARE(characters->toPlainText(), u"圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇"_s);
    NameListModel* rows = modelOf(w, u"组合模式_超级列表框"_s);
    press(w);
    // The button is disabled while the worker builds the list and enabled again when it finishes;
    // the first check runs before any event is processed.
    QVERIFY(!generateButton(w)->isEnabled());
    QTRY_VERIFY(generateButton(w)->isEnabled());
    // The 21 default characters pair with each other, repeats included, giving 21 × 21 = 441 rows.
    // Row r holds characters r / 21 and r % 21, so row 21 is 诚 then 圣, giving 王诚圣. Column 0 counts
    // from 1.
    QCOMPARE(rows->rowCount(), 441);
    QCOMPARE(rows->text(0, 0), u"1"_s);
    QCOMPARE(rows->text(0, 1), u"王圣圣"_s);
    QCOMPARE(rows->text(1, 1), u"王圣诚"_s);
    QCOMPARE(rows->text(21, 1), u"王诚圣"_s);
    QCOMPARE(rows->text(440, 0), u"441"_s);
    for (int c = 2; c < 8; ++c) QVERIFY(!rows->text(0, c).isEmpty());

    characters->setPlainText(u"浩然 hao ran，"_s);
    press(w);
    QTRY_VERIFY(generateButton(w)->isEnabled());
    // Latin letters and spaces are stripped from the box, and the comma stays. Only 浩 and 然 are
    // used, giving 2 × 2 = 4 names.
    QCOMPARE(characters->toPlainText(), u"浩然，"_s);
    QStringList names;
    for (int r = 0; r < rows->rowCount(); ++r) names << rows->text(r, 1);
    QCOMPARE(names, (QStringList{u"王浩浩"_s, u"王浩然"_s, u"王然浩"_s, u"王然然"_s}));

    characters->setPlainText(u"abc 123"_s);
    press(w);
    QTRY_VERIFY(generateButton(w)->isEnabled());
    // Input with no usable characters still clears the previous result.
    QCOMPARE(rows->rowCount(), 0);
  }

  void nicknamesRateAndCopy() {
    MainWindow& w = started();
    w.setCurrentSurname("王");
    w.showPage(MainWindow::PageNicknames);
    NameListModel* rows = modelOf(w, u"超级列表框取小名"_s);
    QTest::mouseClick(child<QRadioButton>(w, u"单选框A儿型"_s), Qt::LeftButton);
    press(w);
    QTRY_VERIFY(generateButton(w)->isEnabled());
    // The nickname lists are filled by a worker too, so the test waits for the button to come back
    // before counting.
    QCOMPARE(rows->rowCount(), 300);
    QVERIFY(rows->text(0, 1).endsWith(u" 儿"_s));
    QCOMPARE(rows->text(299, 0), u"300"_s);
    QTest::mouseClick(child<QRadioButton>(w, u"单选框AA型"_s), Qt::LeftButton);
    press(w);
    QTRY_VERIFY(generateButton(w)->isEnabled());
    QCOMPARE(rows->rowCount(), 360);  // cleared first, not appended

    auto* typed = child<QLineEdit>(w, u"编辑框自定义测算"_s);
    QVERIFY(typed->isHidden());
    QTest::mouseClick(child<QPushButton>(w, u"按钮自定义测算"_s), Qt::LeftButton);
    QVERIFY(!typed->isHidden());
    // The first press only reveals the hidden box, and with the box empty the list is emptied
    // rather than rated.
    QCOMPARE(rows->rowCount(), 0);  // an empty nickname rates nothing
    typed->setText(u"小宇"_s);
    QTest::mouseClick(child<QPushButton>(w, u"按钮自定义测算"_s), Qt::LeftButton);
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->text(0, 1), u"小宇"_s);
    QCOMPARE(rows->text(0, 4), u"3+6=9"_s);

    auto* view = child<QTableView>(w, u"超级列表框取小名"_s);
    // Emitting the signal directly stands in for a real double-click on the name cell. The
    // clipboard gets columns 1, 2, 5 and 6 joined by two spaces.
    emit view->doubleClicked(rows->index(0, 1));
    QCOMPARE(QApplication::clipboard()->text(), rows->text(0, 1) + u"  "_s + rows->text(0, 2) +
                                                    u"  "_s + rows->text(0, 5) + u"  "_s +
                                                    rows->text(0, 6));
  }

  void englishNamesBySex() {
    MainWindow& w = started();
    w.showPage(MainWindow::PageEnglishNames);
    NameListModel* rows = modelOf(w, u"超级列表框取英文名"_s);
    press(w);
    // The English list is filled within the press itself, so it is counted without waiting.
    QCOMPARE(rows->rowCount(), 499);
    QCOMPARE(rows->text(0, 0), u"Aaron艾伦希伯来巍然的高山；受神启示的。"_s);
    child<QRadioButton>(w, u"单选框选择女"_s)->setChecked(true);
    press(w);
    // A second press replaces the list instead of appending, so the count stays at the single
    // list's 390.
    press(w);  // twice: the list once
    QCOMPARE(rows->rowCount(), 390);
    QCOMPARE(rows->text(389, 0), u"Zora若拉斯拉夫黎明"_s);
  }
};

QTEST_MAIN(GenerationPagesTest)
#include "GenerationPagesTest.moc"
