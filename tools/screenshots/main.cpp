// Takes the README's screenshots. Run it under a display of its own:
//   xvfb-run -s "-screen 0 1366x768x24" build/tools/qiming-screenshots docs/screenshots
// It starts the main window with the real reference database in a scratch program folder (the
// gateway is pointed at a closed port, so nothing leaves the machine), shows each scene and
// saves what the screen shows of its window. With QIMING_SIZES=1 it also prints the sizes the
// layout gave the panel, the pages and the toolbar's overflow button.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>
#include <vector>

#include "BirthChartWindow.h"
#include "Dialogs.h"
#include "MainWindow.h"
#include "QtText.h"
#include "RealServices.h"
#include "ScoringReportWindow.h"
#include "SettingsPanel.h"
#include "SiteBrowser.h"
#include "Skin.h"
#include "pages/FunToolsPage.h"
#include "pages/KnowledgePage.h"
#include "pages/PoetryPage.h"
#include "platform/FakePlatform.h"

using namespace Qt::StringLiterals;
using namespace qiming;

namespace {

void settle(int ms = 400) { QTest::qWait(ms); }

bool save(QWidget* window, const QString& path) {
  settle();
  QRect frame = window->frameGeometry();
  QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  bool ok = shot.save(path);
  QTextStream(stdout) << path << (ok ? " saved " : " NOT saved ") << frame.width() << "x"
                      << frame.height() << "\n";
  return ok;
}

QWidget* visibleTopLevel(const char* className) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits(className)) return w;
  return nullptr;
}

// The poetry page with a poem from a running gateway and its names; only when
// QIMING_POEM_GATEWAY names the gateway's server (http://127.0.0.1:PORT).
bool savePoetryPage(MainWindow& window, const QDir& out) {
  const QString server = qEnvironmentVariable("QIMING_POEM_GATEWAY");
  if (server.isEmpty()) return true;
  window.showPage(MainWindow::PagePoetry);
  auto* page = window.findChild<PoetryPage*>();
  window.findChild<QPushButton*>(u"按钮朝代6"_s)->click();
  auto pick = [](QTableView* view, const QString& text) {
    for (int r = 0; r < view->model()->rowCount(); ++r) {
      if (view->model()->index(r, 1).data().toString() != text) continue;
      view->selectRow(r);
      view->scrollTo(view->model()->index(r, 1), QAbstractItemView::PositionAtTop);
      emit view->doubleClicked(view->model()->index(r, 1));
      return true;
    }
    return false;
  };
  if (!pick(window.findChild<QTableView*>(u"超级列表框诗人"_s), u"李白"_s)) return false;
  if (!pick(window.findChild<QTableView*>(u"超级列表框诗词标题"_s), u"静夜思"_s)) return false;
  QSignalSpy filled(page, &PoetryPage::filled);
  window.settingsPanel()->generateButton()->click();
  if (!filled.wait(30000)) return false;
  window.findChild<QTableView*>(u"超级列表框诗词模式"_s)->selectRow(3);
  return save(&window, out.filePath(u"poetry-page.png"_s));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    QTextStream(stderr) << "usage: qiming-screenshots OUTPUT_FOLDER\n";
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(u"."_s);
  applySkin(app);
  installChineseTranslations();
  Dialogs::setTestMode(true);

  QTemporaryDir folder;
  QDir(folder.path()).mkpath(u"data"_s);
  QFile::copy(QStringLiteral(QIMING_DATA_DIR "/data.dll"), folder.filePath(u"data/data.dll"_s));
  std::ofstream(folder.filePath(u"data/setsoft.ini"_s).toStdString(), std::ios::binary)
      << "[编辑框]\r\n编辑框_姓1=王\r\n[年月日]\r\n年=2014\r\n月=03\r\n日=01\r\n时=08\r\n分=05\r\n"
         "类型=生日\r\n[网络]\r\n网关="
      // The start-up probe sets the address every later statement goes to: the poem gateway's
      // when one is named, else a closed port.
      << qEnvironmentVariable("QIMING_POEM_GATEWAY", u"http://127.0.0.1:1"_s).toStdString()
      << "\r\n";
  FakePlatform platform(folder.path().toStdString());
  setScoringReportDatabasePath(folder.filePath(u"data/data.dll"_s).toStdString());

  RealServices services(platform);
  MainWindow window(services);
  if (!window.startUp()) return 1;
  window.move(0, 0);
  if (qEnvironmentVariableIsSet("QIMING_SIZES")) {
    settle();
    QTextStream o(stdout);
    o << "panel " << window.settingsPanel()->height() << " pages min "
      << window.pages()->minimumSizeHint().height() << " window " << window.height() << "\n";
    auto* scroll = window.findChild<QScrollArea*>(u"主窗口滚动区"_s);
    o << "viewport " << scroll->viewport()->height() << " content min "
      << scroll->widget()->minimumSizeHint().height() << " content " << scroll->widget()->height()
      << " minsize " << scroll->widget()->minimumSize().height() << " panel hint "
      << window.settingsPanel()->minimumSizeHint().height() << " pages minsize "
      << window.pages()->minimumSize().height() << "\n";
    for (QToolButton* b : window.findChildren<QToolButton*>())
      if (b->objectName() == u"qt_toolbar_ext_button"_s)
        o << "ext " << b->isVisible() << " " << b->geometry().x() << "," << b->geometry().y() << " "
          << b->width() << "x" << b->height() << " parent " << b->parentWidget()->width() << "\n";
    for (int i = 0; i < window.pages()->count(); ++i)
      o << window.pages()->tabText(i) << " " << window.pages()->widget(i)->minimumSizeHint().width()
        << "x" << window.pages()->widget(i)->minimumSizeHint().height() << "\n";
  }
  bool ok = save(&window, out.filePath(u"main-window.png"_s));

  window.showPage(MainWindow::PageScore);
  auto* name = window.findChild<QLineEdit*>(u"编辑框姓名评分"_s);
  name->setText(u"浩然"_s);
  ok = save(&window, out.filePath(u"score-page.png"_s)) && ok;

  window.findChild<QPushButton*>(u"按钮名字评分"_s)->click();
  if (QWidget* report = visibleTopLevel("qiming::ScoringReportWindow")) {
    report->move(0, 0);
    ok = save(report, out.filePath(u"scoring-report.png"_s)) && ok;
    report->close();
  }
  settle();

  BirthChartWindow* chart = openBirthChart(&window, window.birthInfo());
  chart->move(0, 0);
  ok = save(chart, out.filePath(u"birth-chart.png"_s)) && ok;
  chart->close();

  // The fun tools: the almanac of 2012 and the birth-planning chart's answer.
  window.showPage(MainWindow::PageFunTools);
  auto* fun = window.findChild<FunToolsPage*>();
  fun->menu()->setCurrentRow(FunToolsPage::ToolAlmanac);
  window.findChild<QSpinBox*>(u"黄道吉日年份"_s)->setValue(2012);
  ok = save(&window, out.filePath(u"fun-tools-almanac.png"_s)) && ok;
  fun->menu()->setCurrentRow(FunToolsPage::ToolBirthSex);
  window.findChild<QLineEdit*>(u"编辑框生男生女名字1"_s)->setText(u"小芳"_s);
  window.findChild<QComboBox*>(u"组合框生男生女岁数1"_s)->setEditText(u"28"_s);
  window.findChild<QComboBox*>(u"组合框生男生女男女"_s)->setCurrentIndex(1);
  window.findChild<QPushButton*>(u"按钮开始想要男女推算"_s)->click();
  ok = save(&window, out.filePath(u"fun-tools-birth-planning.png"_s)) && ok;

  // The zodiac-year table, to see its columns line up (not in the README).
  fun->menu()->setCurrentRow(FunToolsPage::ToolZodiacYears);
  save(&window, QDir::temp().filePath(u"qiming-zodiac-years.png"_s));
  ok = savePoetryPage(window, out) && ok;
  // 取名知识 with an article, from the knowledge site of the gateway at the default address, or
  // at QIMING_KNOWLEDGE_SITE (start the gateway first; without it the view says that the site
  // does not answer).
  if (qEnvironmentVariableIsSet("QIMING_KNOWLEDGE_SITE"))
    window.settings().write("网络", "知识站点", qgetenv("QIMING_KNOWLEDGE_SITE").toStdString());
  window.findChild<QToolBar*>(u"工具条1"_s)->findChild<QAction*>(u"toolKnowledge"_s)->trigger();
  auto* knowledge = window.findChild<KnowledgePage*>();
  for (int i = 0; i < 100 && knowledge->isFilling(); ++i) QTest::qWait(100);
  knowledge->tree()->setCurrentItem(knowledge->tree()->topLevelItem(1));
  ok = save(&window, out.filePath(u"knowledge-article.png"_s)) && ok;
  // The dictionary of 趣味工具 at one syllable, and (not in the README) the 百家姓.
  window.showPage(MainWindow::PageFunTools);
  auto* tools = window.findChild<QTabWidget*>(u"高级选择夹2"_s);
  tools->setCurrentIndex(8);
  settle();
  window.findChild<SiteBrowser*>(u"超文本浏览框2"_s)->open(u"/P20090828/html2/py_zhang.htm"_s);
  ok = save(&window, out.filePath(u"knowledge-dictionary.png"_s)) && ok;
  tools->setCurrentIndex(13);
  save(&window, QDir::temp().filePath(u"qiming-baijiaxing.png"_s));
  tools->setCurrentIndex(12);
  save(&window, QDir::temp().filePath(u"qiming-surnames.png"_s));
  // Two online lookups with their answers, when a server of the lookup services is named
  // (QIMING_LOOKUP_SERVER=http://127.0.0.1:PORT, such as a qiming-gateway of this build).
  const QString lookupServer = qEnvironmentVariable("QIMING_LOOKUP_SERVER");
  if (!lookupServer.isEmpty()) {
    for (const char* key : {"占卜服务", "生肖配对服务", "应用服务", "姓名测试服务", "藏头诗服务"})
      window.settings().write("网络", key, fromQt(lookupServer));
    window.showPage(MainWindow::PageFunTools);
    auto* menu = window.findChild<QListWidget*>(u"卷帘式菜单1"_s);
    const struct {
      int toolPage;
      std::vector<std::pair<QString, QString>> inputs;  // control, text
      QString button, file;
    } scenes[] = {
        {11,
         {{u"组合框生肖"_s, u"龙"_s}, {u"组合框生肖1"_s, u"鸡"_s}},
         u"按钮查看生肖"_s,
         u"lookup-zodiac.png"_s},
        {7,
         {{u"组合框星座"_s, u"白羊座"_s}, {u"组合框星座1"_s, u"狮子座"_s}},
         u"按钮查看星座配对"_s,
         u"lookup-constellation.png"_s},
        {14,
         {{u"编辑框_输入汉字"_s, u"春暖花开"_s}, {u"组合框五言绝句"_s, u"七言律诗"_s}},
         u"按钮开始作诗"_s,
         u"lookup-acrostic.png"_s},
    };
    for (const auto& scene : scenes) {
      menu->setCurrentRow(scene.toolPage);
      for (const auto& [control, text] : scene.inputs) {
        if (auto* box = window.findChild<QComboBox*>(control)) box->setCurrentText(text);
        if (auto* line = window.findChild<QLineEdit*>(control)) line->setText(text);
      }
      window.findChild<QPushButton*>(scene.button)->click();
      ok = save(&window, out.filePath(scene.file)) && ok;
    }
  }

  // The help page that 官方主页 opens while no home page is configured (not in the README).
  window.findChild<QToolBar*>(u"工具条1"_s)->findChild<QAction*>(u"toolHomePage"_s)->trigger();
  if (QWidget* help = window.findChild<QWidget*>(u"使用帮助"_s)) {
    help->move(0, 0);
    save(help, QDir::temp().filePath(u"qiming-help.png"_s));
  }
  return ok ? 0 : 1;
}
