// The list model every result list uses: batched appends, keys, removal and reset, checked by
// Qt's own model tester while a table view shows it.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "lists/NameListModel.h"

using namespace Qt::StringLiterals;
using namespace qiming;

class NameListModelTest : public QObject {
  Q_OBJECT

 private slots:
  void detailRowsArriveInOneInsertion() {
    std::unique_ptr<NameListModel> model(NameListModel::forNameDetails());
    // The tester checks every change the model signals and, in QtTest mode, turns any
    // inconsistency into a test failure.
    QAbstractItemModelTester tester(model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A view is attached so the appends also run through a view's reaction to them.
    QTableView view;
    view.setModel(model.get());
    // Arguments 1 and 2 of rowsInserted are the first and last new rows.
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);

    std::vector<NameDetailRow> rows;
    for (int i = 1; i <= 500; ++i)
      rows.push_back(FillNameDetailRow(i, "王浩然", ThreeTalentLuck{}));
    model->appendDetailRows(rows);
    // All 500 rows arrive in one insertion, rows 0 to 499, not in 500 separate ones.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 499);
    QCOMPARE(model->rowCount(), 500);
    QCOMPARE(model->columnCount(), 8);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), u"名字"_s);
    QCOMPARE(model->headerData(7, Qt::Horizontal).toString(), u"评分"_s);
    QCOMPARE(model->text(0, 0), u"1"_s);
    QCOMPARE(model->text(499, 0), u"500"_s);
    QCOMPARE(model->text(3, 1), u"王浩然"_s);
    QCOMPARE(model->text(3, 2), u"wang hao ran "_s);
    // gbkText gives the same cell as a std::string.
    QCOMPARE(model->gbkText(3, 1), std::string("王浩然"));

    // A second batch continues after the first.
    model->appendDetailRows({FillNameDetailRow(501, "李明", ThreeTalentLuck{})});
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted[1][1].toInt(), 500);
    QCOMPARE(model->index(500, 1).data().toString(), u"李明"_s);
  }

  void keysRidAlongAndRowsAreFitted() {
    // The three headers fix the row width: the short row gets an empty third cell, the long row
    // loses "extra", and a row given no key reads -1.
    NameListModel model({u"序号"_s, u"名字"_s, u"评分"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendRows({ListRow{{u"0"_s, u"甲"_s}, 41},                       // short: padded
                      ListRow{{u"1"_s, u"乙"_s, u"90"_s, u"extra"_s}, 17},  // long: cut
                      ListRow{{u"2"_s, u"丙"_s, u"88"_s}}});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.text(0, 2), QString());
    QCOMPARE(model.rowTexts(1), (QStringList{u"1"_s, u"乙"_s, u"90"_s}));
    QCOMPARE(model.key(0), 41);
    // KeyRole on a cell of the row carries the same key as key().
    QCOMPARE(model.index(1, 0).data(NameListModel::KeyRole).toLongLong(), 17);
    QCOMPARE(model.key(2), -1);
    // Outside the rows every read is empty, as an unselected list reads.
    QCOMPARE(model.text(-1, 1), QString());
    QCOMPARE(model.text(3, 1), QString());
    QCOMPARE(model.text(0, 9), QString());
    QCOMPARE(model.key(7), -1);
  }

  // Removing row 1 moves 丙 up from row 2 to row 1; row 5 does not exist, so that call changes
  // nothing.
  void removeResetAndClear() {
    NameListModel model({u"名字"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString& n : {u"甲"_s, u"乙"_s, u"丙"_s}) model.appendRow({n});
    model.removeRowAt(1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.text(1, 0), u"丙"_s);
    model.removeRowAt(5);  // nothing there: nothing removed
    QCOMPARE(model.rowCount(), 2);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // setRows replaces everything through one model reset, not through removals and insertions.
    model.setRows({ListRow{{u"丁"_s}, 3}});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.key(0), 3);

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    model.appendRows({});  // an empty batch inserts nothing
    QCOMPARE(model.rowCount(), 0);
  }
};

QTEST_MAIN(NameListModelTest)
#include "NameListModelTest.moc"
