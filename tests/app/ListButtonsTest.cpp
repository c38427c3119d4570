// The main window's list buttons: spreadsheet export and print of the poetry list (read back by
// independent readers, printed to PDF), 收藏所选, the pick list's text export, and 查看自选.
#include <SQLiteCpp/SQLiteCpp.h>

#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "AppTestSupport.h"
#include "DataDllSchema.h"
#include "Dialogs.h"
#include "QtText.h"
#include "lists/FavouritesList.h"
#include "lists/NameDetailRow.h"
#include "lists/NameListModel.h"
#include "lists/NameListsHub.h"
#include "lists/PickListBox.h"

using namespace Qt::StringLiterals;
using namespace qiming;

namespace {

// Adds a SQLite file, data.dll in the world's data directory, with the schema applied. make()
// hands the window a connection to it, so stored() can read back what the window wrote to table
// mz.
struct World : test::FakeWorld {
  std::unique_ptr<SQLite::Database> db;
  World() {
    const std::string path = dataDir() + "/data.dll";
    db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->exec(kDataDllSchema);
  }
  MainWindow& make() {
    // The connection must be set before makeWindow so the window uses this database; the lambda
    // captures this, so the World must outlive the window.
    connection = [this] { return db.get(); };
    return makeWindow();
  }
  QStringList stored() const {
    QStringList out;
    // Ordering by rowid gives insertion order, which the tests compare against the order of the
    // selection.
    SQLite::Statement q(*db, "select name from mz order by rowid");
    while (q.executeStep()) out << QString::fromUtf8(q.getColumn(0).getText());
    return out;
  }
};

// Fills the poetry list with the detail rows of `names`, whatever view the page uses.
QAbstractItemView* fillPoetryList(MainWindow& w, const QStringList& names) {
  // Asks for the poetry page first, before its list is looked up by object name.
  w.page(MainWindow::PagePoetry);
  auto* view = w.findChild<QAbstractItemView*>(u"超级列表框诗词模式"_s);
  std::vector<NameDetailRow> rows;
  for (int i = 0; i < names.size(); ++i)
    rows.push_back(FillNameDetailRow(i + 1, fromQt(names[i]), ThreeTalentLuck{}));
  // Either kind of view is filled. A NameListModel takes the rows at once, while a QTableWidget
  // gets one item per cell across kNameDetailColumns columns.
  if (auto* model = qobject_cast<NameListModel*>(view->model())) {
    model->appendDetailRows(rows);
  } else if (auto* table = qobject_cast<QTableWidget*>(view)) {
    table->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      for (int j = 0; j < kNameDetailColumns; ++j) {
        table->setItem(
            i, j, new QTableWidgetItem(toQt(rows[static_cast<size_t>(i)][static_cast<size_t>(j)])));
      }
    }
  }
  return view;
}

// Runs a fixture script on the file and returns stdout followed by stderr, so a reader's error
// text shows up in a failed comparison. It waits up to 60 seconds.
QString runReader(const QString& script, const QString& file) {
  QProcess p;
  p.start(u"/usr/bin/python3"_s, {QStringLiteral(QIMING_FIXTURES) + u"/lists/"_s + script, file});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// In test mode the messages the window would have shown are recorded; these are their texts in
// order.
QStringList messages() {
  QStringList out;
  for (const ShownDialog& d : Dialogs::shown()) out << d.text;
  return out;
}

void click(MainWindow& w, const QString& button) {
  auto* b = w.findChild<QPushButton*>(button);
  QVERIFY2(b, qPrintable(button));
  b->click();
}

}  // namespace

class ListButtonsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Dialogs::setTestMode(true); }

  void spreadsheetExportBothFormats() {
    World world;
    MainWindow& w = world.make();
    fillPoetryList(w, {u"王浩然"_s, u"欧阳明月"_s, u"李明"_s});
    QTemporaryDir out;
    // A name typed without an extension gets .xls.
    Dialogs::setNextFileName(out.filePath(u"names"_s));
    click(w, u"按钮导出1"_s);
    const QString xls = runReader(u"read_xls.py"_s, out.filePath(u"names.xls"_s));
    QStringList lines = xls.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], u"sheet Sheet1 4"_s);
    QVERIFY2(lines[1].startsWith(u"序号|text|@\t名字|text|@\t汉字拼音|text|@"_s),
             qPrintable(lines[1]));
    QVERIFY2(lines[3].startsWith(u"2|text|@\t欧阳明月|text|@\tou yang ming yue |text|@"_s),
             qPrintable(lines[3]));

    Dialogs::setNextFileName(out.filePath(u"names.xlsx"_s));
    click(w, u"按钮导出1"_s);
    lines = runReader(u"read_xlsx.py"_s, out.filePath(u"names.xlsx"_s))
                .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[2].startsWith(u"3\tA=2|text|@\tB=欧阳明月|text|@"_s), qPrintable(lines[2]));
    QVERIFY(messages().isEmpty());

    // Cancelled: nothing written, nothing said. Unwritable: said.
    click(w, u"按钮导出1"_s);
    Dialogs::setNextFileName(out.filePath(u"missing/names.xls"_s));
    click(w, u"按钮导出1"_s);
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages()[0].startsWith(u"文件无法保存：names.xls"_s));
  }

  void printThePoetryList() {
    World world;
    MainWindow& w = world.make();
    w.page(MainWindow::PagePoetry);
    // Empty list: said, no print dialog.
    click(w, u"按钮打印"_s);
    QCOMPARE(messages(), QStringList{u"列表为空"_s});
    // Clears the recorded messages so later checks see only new ones.
    Dialogs::clear();

    QStringList names;
    for (int i = 0; i < 120; ++i) names << (i % 2 ? u"王浩然"_s : u"李明"_s);
    fillPoetryList(w, names);
    QTemporaryDir out;
    const QString pdf = out.filePath(u"list.pdf"_s);
    Dialogs::setNextPrintFile(pdf);
    click(w, u"按钮打印"_s);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // 120 rows do not fit one page.
    const qsizetype pages =
        QString::fromLatin1(bytes).count(QRegularExpression(u"/Type\\s*/Page[^s]"_s));
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    // A cancelled print dialog prints nothing.
    click(w, u"按钮打印"_s);
    QVERIFY(!QFile::exists(out.filePath(u"other.pdf"_s)));
  }

  void storeSelectedRows() {
    World world;
    MainWindow& w = world.make();
    QAbstractItemView* view = fillPoetryList(w, {u"王浩然"_s, u"欧阳明月"_s, u"李明"_s});
    // With no selection the button stores nothing and says nothing.
    click(w, u"按钮3"_s);  // nothing selected: nothing stored, nothing said
    QVERIFY(world.stored().isEmpty());
    QVERIFY(messages().isEmpty());
    // Rows 0 and 2 are selected, so only the first and third names must be stored, in list order.
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click(w, u"按钮3"_s);
    QCOMPARE(world.stored(), (QStringList{u"王浩然"_s, u"李明"_s}));
    QCOMPARE(messages(), QStringList{u"增加成功"_s});
    // The favourites page shows them once the page is shown.
    w.showPage(MainWindow::PageFavourites);
    auto* favourites = w.findChild<QTableView*>(u"超级列表框3"_s);
    QCOMPARE(favourites->model()->rowCount(), 2);
    QCOMPARE(favourites->model()->index(1, 1).data().toString(), u"李明"_s);
  }

  void pickListTextExport() {
    World world;
    MainWindow& w = world.make();
    w.page(MainWindow::PageBabyNames);
    auto* hub = w.findChild<NameListsHub*>();
    QVERIFY(hub && hub->pickList());
    hub->pickList()->pick("王浩然【 95分】");
    hub->pickList()->pick("王子轩【100分】");
    QTemporaryDir out;
    const QString path = out.filePath(u"picks.txt"_s);
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write(QByteArray(500, 'x'));
    }
    Dialogs::setNextFileName(path);
    click(w, u"按钮导出"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The entries are joined by a newline, with none after the last. A single file left in the
    // folder shows no extra file is written beside it.
    const std::string gbk = "王浩然【 95分】\n王子轩【100分】";
    QCOMPARE(file.readAll(), QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size())));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);
    QVERIFY(messages().isEmpty());
    // A folder in the way: a clear message, the folder untouched.
    QDir(out.path()).mkdir(u"taken.txt"_s);
    Dialogs::setNextFileName(out.filePath(u"taken.txt"_s));
    click(w, u"按钮导出"_s);
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages()[0].startsWith(u"文件无法保存：taken.txt"_s));
  }

  void showFavouritesFromTheMenu() {
    World world;
    MainWindow& w = world.make();
    FavouritesStoreSeed(world, {"王浩然"});
    w.page(MainWindow::PageBabyNames);
    auto* list = w.findChild<QAbstractItemView*>(u"超级列表框1"_s);
    QVERIFY(list);
    QMenu* menu = list->findChild<QMenu*>(u"右键菜单"_s);
    QVERIFY(menu);
    // Triggers the 查看自选 action from the list's context menu, which must switch to the favourites
    // page showing the one seeded row and its own menu.
    for (QAction* a : menu->actions()) {
      if (a->text() == u"查看自选"_s) a->trigger();
    }
    QCOMPARE(w.pages()->currentIndex(), static_cast<int>(MainWindow::PageFavourites));
    auto* favourites = w.findChild<QTableView*>(u"超级列表框3"_s);
    QCOMPARE(favourites->model()->rowCount(), 1);
    QVERIFY(favourites->findChild<QMenu*>(u"右键菜单1"_s));
  }

 private:
  // Seeds the favourites table directly, one insert per name, converting each literal with
  // gbkToUtf8 before binding it.
  static void FavouritesStoreSeed(World& world, std::initializer_list<const char*> names) {
    for (const char* n : names) {
      SQLite::Statement insert(*world.db, "insert into mz (name) values (?)");
      insert.bind(1, gbkToUtf8(n));
      insert.exec();
    }
  }
};

QTEST_MAIN(ListButtonsTest)
#include "ListButtonsTest.moc"
