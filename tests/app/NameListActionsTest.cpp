// The context menus, double-clicks and the pick list of the result lists, and the favourites
// list over a real database file.
#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "DataDllSchema.h"
#include "Dialogs.h"
#include "QtText.h"
#include "WindowLuck.h"
#include "analysis/NameScore.h"
#include "lists/FavouritesList.h"
#include "lists/NameListActions.h"
#include "lists/NameListModel.h"
#include "lists/PickListBox.h"

using namespace Qt::StringLiterals;
using namespace qiming;

namespace {

// One call of the context's openReport hook, kept in call order: the subject it was given and
// whether it was asked to open modal.
struct Opened {
  std::string subject;
  bool modal;
};

// A favourites database with `names`, and the lists and actions around it.
struct Fixture {
  // Destroyed last of the fields, since members go in reverse order, so the favourites list and
  // the connection are gone before the directory and its database file are removed.
  QTemporaryDir dir;
  // The connection the favourites list reads through and that storedNames and the tests query; it
  // is opened only after the schema and names are written.
  std::unique_ptr<SQLite::Database> db;
  // Built with a lambda that returns db.get() at each call, so it uses whatever connection db
  // holds at that moment; the lambda captures this, which the member order keeps alive for as long
  // as the list exists.
  std::unique_ptr<FavouritesList> favourites;
  std::vector<Opened> opened;
  // Counts showFavourites calls, which the 查看自选 entry should make.
  int favouritesShown = 0;

  // The schema and names go in through a separate read-write connection in an inner scope that
  // closes before db reopens the file, optionally read-only, so with readOnly every write through
  // db fails while reads still work.
  explicit Fixture(std::initializer_list<const char*> names, bool readOnly = false) {
    const std::string path = dir.filePath(u"data.dll"_s).toStdString();
    {
      SQLite::Database create(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      create.exec(kDataDllSchema);
      for (const char* n : names) insertRecord(create, n);
    }
    db = std::make_unique<SQLite::Database>(
        path, readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE);
    favourites = std::make_unique<FavouritesList>([this] { return db.get(); });
    // Dialogs stay in test mode for the fixture's life, so tests read what was shown through
    // Dialogs::shown() and pick answers with Dialogs::setNextAnswer; the destructor turns it off
    // again.
    Dialogs::setTestMode(true);
  }
  ~Fixture() { Dialogs::setTestMode(false); }

  // Each call appends one row, even for a name already stored; the name passes through gbkToUtf8
  // before binding, matching storedNames, which reads the column back with fromUtf8.
  static void insertRecord(SQLite::Database& d, const char* gbkName) {
    SQLite::Statement insert(d, "insert into mz (name) values (?)");
    insert.bind(1, gbkToUtf8(gbkName));
    insert.exec();
  }

  // Rowid order is insertion order, which the list's order is compared against.
  QStringList storedNames() const {
    QStringList out;
    SQLite::Statement q(*db, "select name from mz order by rowid");
    while (q.executeStep()) out << QString::fromUtf8(q.getColumn(0).getText());
    return out;
  }

  // The hooks record into the fixture instead of opening a report or the favourites window; pick
  // stays null except for the baby-name list, which needs a pick list box.
  ListActionContext context(PickListBox* pick = nullptr) {
    ListActionContext c;
    c.openReport = [this](const std::string& s, bool modal) { opened.push_back({s, modal}); };
    c.favourites = favourites.get();
    c.pickList = pick;
    c.showFavourites = [this] { ++favouritesShown; };
    return c;
  }
};

// Finds the menu by object name among the view's children, then the action by exact text; if
// either is missing the result is null, and the callers trigger it at once.
QAction* item(QAbstractItemView& view, const QString& menu, const QString& text) {
  auto* m = view.findChild<QMenu*>(menu);
  if (!m) return nullptr;
  for (QAction* a : m->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// A row of -1 leaves the selection empty, the state the "nothing selected" checks need; otherwise
// the whole row is selected, starting from its column 0 index.
void select(QAbstractItemView& view, int row) {
  view.clearSelection();
  if (row >= 0)
    view.selectionModel()->select(view.model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The texts of all dialogs recorded since test mode began, in order.
QStringList messages() {
  QStringList out;
  for (const ShownDialog& d : Dialogs::shown()) out << d.text;
  return out;
}

QStringList column(const NameListModel& m, int c) {
  QStringList out;
  for (int r = 0; r < m.rowCount(); ++r) out << m.text(r, c);
  return out;
}

}  // namespace

class NameListActionsTest : public QObject {
  Q_OBJECT

 private slots:
  // Column 0 is the position in the list, column 1 the name, column 2 its pinyin with a trailing
  // space, and every one of the 8 columns is filled.
  void favouritesShowEveryRecordOnceInOrder() {
    Fixture f({"王浩然", "王子轩"});
    f.favourites->reload();
    NameListModel& m = *f.favourites->model();
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(column(m, 0), (QStringList{u"0"_s, u"1"_s}));
    QCOMPARE(column(m, 1), (QStringList{u"王浩然"_s, u"王子轩"_s}));
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 8; ++c)
        QVERIFY2(!m.text(r, c).isEmpty(), qPrintable(u"%1,%2"_s.arg(r).arg(c)));
    }
    QCOMPARE(m.text(0, 2), u"wang hao ran "_s);
    // Loading again replaces; a name stored again shows again (nothing is hidden).
    f.favourites->reload();
    QCOMPARE(m.rowCount(), 2);
    Fixture::insertRecord(*f.db, "王浩然");
    f.favourites->reload();
    QCOMPARE(column(m, 1), (QStringList{u"王浩然"_s, u"王子轩"_s, u"王浩然"_s}));
    // The third record has rowid 3 but shows 2, because column 0 counts positions from 0 rather
    // than showing the key.
    QCOMPARE(m.text(2, 0), u"2"_s);
  }

  // After 甲一 goes, the records are 乙二 (id 2), 丙三 (id 3) and 丁四 (id 4); deleting at row 1 must
  // remove id 3, the row's key, whereas row + 1 would have hit id 2 and left 丙三.
  void deleteNameDeletesTheSelectedRecord() {
    Fixture f({"甲一", "乙二", "丙三", "丁四"});
    f.db->exec("delete from mz where name = '" + gbkToUtf8("甲一") + "'");  // ids now start at 2
    QTableView view;
    view.setModel(f.favourites->model());
    // The actions are attached before reload fills the model; the favourites menu is the one named
    // 右键菜单1, while the result lists use 右键菜单.
    attachNameListActions(&view, ListKind::Favourites, f.context());
    f.favourites->reload();
    select(view, 1);  // 丙三, the record with id 3, at position 1
    item(view, u"右键菜单1"_s, u"删除此名"_s)->trigger();
    QCOMPARE(f.storedNames(), (QStringList{u"乙二"_s, u"丁四"_s}));
    // The list drops the row as well, without the test reloading it.
    QCOMPARE(column(*f.favourites->model(), 1), (QStringList{u"乙二"_s, u"丁四"_s}));
    // Nothing selected: nothing deleted.
    select(view, -1);
    item(view, u"右键菜单1"_s, u"删除此名"_s)->trigger();
    QCOMPARE(f.storedNames().size(), 2);
  }

  // Answering No must leave both the records and the rows, and the recorded dialog is a question;
  // answering Yes empties both.
  void deleteAllAsksFirst() {
    Fixture f({"甲一", "乙二"});
    QTableView view;
    view.setModel(f.favourites->model());
    attachNameListActions(&view, ListKind::Favourites, f.context());
    f.favourites->reload();
    Dialogs::setNextAnswer(Answer::No);
    item(view, u"右键菜单1"_s, u"删除全部"_s)->trigger();
    QCOMPARE(messages(), QStringList{u"确定要删除全部自选名字吗?"_s});
    QVERIFY(Dialogs::shown().front().question);
    QCOMPARE(f.storedNames().size(), 2);
    QCOMPARE(f.favourites->model()->rowCount(), 2);
    Dialogs::setNextAnswer(Answer::Yes);
    item(view, u"右键菜单1"_s, u"删除全部"_s)->trigger();
    QVERIFY(f.storedNames().isEmpty());
    QCOMPARE(f.favourites->model()->rowCount(), 0);
  }

  // The report subject is worked out again from the name with scoreTag and scoreName under
  // windowThreeTalentLuck, not read from a list column; the menu and a double-click both open it
  // modeless.
  void favouritesReportIsFreshAndModeless() {
    Fixture f({"王浩然"});
    QTableView view;
    view.setModel(f.favourites->model());
    attachNameListActions(&view, ListKind::Favourites, f.context());
    f.favourites->reload();
    item(view, u"右键菜单1"_s, u"查看评分"_s)->trigger();
    QVERIFY(f.opened.empty());  // no row selected
    select(view, 0);
    item(view, u"右键菜单1"_s, u"查看评分"_s)->trigger();
    // A double-click on column 1 of row 0 opens the same report as the menu entry.
    emit view.doubleClicked(view.model()->index(0, 1));
    QCOMPARE(f.opened.size(), 2u);
    const std::string subject = "王浩然" + scoreTag(scoreName("王浩然", windowThreeTalentLuck()));
    QCOMPARE(f.opened[0].subject, subject);
    QCOMPARE(f.opened[1].subject, subject);
    QVERIFY(!f.opened[0].modal && !f.opened[1].modal);
  }

  // Runs detailListMenus once per kind, stored as int and cast back to ListKind there.
  void detailListMenus_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("组合模式") << static_cast<int>(ListKind::Combination);
    QTest::newRow("诗词模式") << static_cast<int>(ListKind::Poetry);
  }
  void detailListMenus() {
    QFETCH(int, kind);
    // An empty favourites database, so 加入列表 is checked against nothing stored before.
    Fixture f({});
    std::unique_ptr<NameListModel> model(NameListModel::forNameDetails());
    NameDetailRow row = FillNameDetailRow(1, "李明", ThreeTalentLuck{});
    row[kColumnScore] = "95";  // the list's own score column feeds 名字评分
    model->appendDetailRows({row});
    QTableView view;
    view.setModel(model.get());
    attachNameListActions(&view, static_cast<ListKind>(kind), f.context());

    // Without a selection nothing happens.
    for (const QString& text : {u"名字评分"_s, u"复制此名"_s, u"加入列表"_s}) {
      item(view, u"右键菜单"_s, text)->trigger();
    }
    QVERIFY(f.opened.empty());
    QVERIFY(Dialogs::shown().empty());
    QVERIFY(f.storedNames().isEmpty());

    select(view, 0);
    item(view, u"右键菜单"_s, u"名字评分"_s)->trigger();
    QCOMPARE(f.opened.size(), 1u);
    // The subject is the name plus the list's score in 【…分】, with 95 padded to three characters as
    // 【 95分】.
    QCOMPARE(f.opened[0].subject, std::string("李明【 95分】"));
    QVERIFY(!f.opened[0].modal);
    // 复制此名 copies the name on both pages (it never opens the report).
    QApplication::clipboard()->clear();
    item(view, u"右键菜单"_s, u"复制此名"_s)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), u"李明"_s);
    QCOMPARE(f.opened.size(), 1u);
    QCOMPARE(messages(), QStringList{u"复制成功"_s});
    // The added name shows in the favourites list at once, without the test reloading it.
    item(view, u"右键菜单"_s, u"加入列表"_s)->trigger();
    QCOMPARE(messages().last(), u"增加成功"_s);
    QCOMPARE(f.storedNames(), QStringList{u"李明"_s});
    QCOMPARE(column(*f.favourites->model(), 1), QStringList{u"李明"_s});
    item(view, u"右键菜单"_s, u"查看自选"_s)->trigger();
    QCOMPARE(f.favouritesShown, 1);
  }

  // After a failed add the record stays, the list keeps its one row, and only 增加失败 is shown.
  void readOnlyDatabaseSaysAddFailed() {
    Fixture f({"王浩然"}, /*readOnly=*/true);
    // Reloading first puts 王浩然 in the list, so the last check shows that a failed add neither
    // clears nor changes it.
    f.favourites->reload();
    std::unique_ptr<NameListModel> model(NameListModel::forNameDetails());
    model->appendDetailRows({FillNameDetailRow(1, "李明", ThreeTalentLuck{})});
    QTableView view;
    view.setModel(model.get());
    attachNameListActions(&view, ListKind::Combination, f.context());
    select(view, 0);
    item(view, u"右键菜单"_s, u"加入列表"_s)->trigger();
    QCOMPARE(messages(), QStringList{u"增加失败"_s});
    QCOMPARE(f.storedNames(), QStringList{u"王浩然"_s});
    QCOMPARE(column(*f.favourites->model(), 1), QStringList{u"王浩然"_s});
  }

  // The list items already carry their score tag, so the report subject and the copied text are
  // each item's text unchanged.
  void babyNameListAndPickList() {
    Fixture f({});
    QListWidget list;
    list.addItems({u"王浩然【 95分】"_s, u"王子轩【100分】"_s});
    QPlainTextEdit box;
    PickListBox pick(&box);
    attachNameListActions(&list, ListKind::BabyNames, f.context(&pick));

    // An empty selection copies the empty text and opens no report.
    QApplication::clipboard()->setText(u"x"_s);
    item(list, u"右键菜单"_s, u"复制此名"_s)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString());
    item(list, u"右键菜单"_s, u"名字评分"_s)->trigger();
    QVERIFY(f.opened.empty());

    select(list, 0);
    // The menu entry comes first and the double-click second, so opened[0] and opened[1] match
    // them in that order.
    item(list, u"右键菜单"_s, u"名字评分"_s)->trigger();
    emit list.doubleClicked(list.model()->index(0, 0));
    QCOMPARE(f.opened.size(), 2u);
    QCOMPARE(f.opened[0].subject, std::string("王浩然【 95分】"));
    QVERIFY(!f.opened[0].modal);
    QVERIFY(f.opened[1].modal);  // only this double-click opens it modal
    item(list, u"右键菜单"_s, u"复制此名"_s)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), u"王浩然【 95分】"_s);

    // Picked twice: one line. Red for 100, azure otherwise, bold, size 10.
    item(list, u"右键菜单"_s, u"加入列表"_s)->trigger();
    // The repeat adds no second line, so the box holds one line per distinct item, in the order
    // they were added.
    item(list, u"右键菜单"_s, u"加入列表"_s)->trigger();
    select(list, 1);
    item(list, u"右键菜单"_s, u"加入列表"_s)->trigger();
    QCOMPARE(box.toPlainText(), u"王浩然【 95分】\n王子轩【100分】"_s);
    // One colour per line, in order: the 95 line azure, the 100 line red.
    const QColor expected[] = {QColor(0, 136, 255), QColor(255, 0, 0)};
    // Each line is its own text block, and the format of its first fragment is checked.
    QTextBlock block = box.document()->firstBlock();
    for (const QColor& colour : expected) {
      QTextCharFormat format = block.begin().fragment().charFormat();
      QCOMPARE(format.foreground().color(), colour);
      QCOMPARE(format.fontWeight(), static_cast<int>(QFont::Bold));
      QCOMPARE(format.fontPointSize(), 10.0);
      block = block.next();
    }
    // plainText gives the same lines as a std::string.
    QCOMPARE(pick.plainText(), std::string("王浩然【 95分】\n王子轩【100分】"));
  }
};

QTEST_MAIN(NameListActionsTest)
#include "NameListActionsTest.moc"
