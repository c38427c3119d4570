#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "BirthChartWindow.h"
#include "ContactWindow.h"
#include "Dialogs.h"
#include "QtText.h"
#include "SettingsPanel.h"
#include "Skin.h"
#include "pages/BabyNamesPage.h"
#include "pages/BirthFortunePage.h"
#include "pages/CombinationPage.h"
#include "pages/EnglishNamesPage.h"
#include "pages/FavouritesPage.h"
#include "pages/FunToolsPage.h"
#include "pages/KnowledgePage.h"
#include "pages/NicknamePage.h"
#include "pages/PoetryPage.h"
#include "pages/ScorePage.h"
#include "pages/WelcomePage.h"
#include "ScoringReportWindow.h"
#include "platform/DataFolder.h"
#include "platform/Platform.h"


namespace qiming {

using namespace Qt::StringLiterals;

namespace {

// The network failure message of the start-up probe.
const QString& networkFailureText() {
  static const QString text = u"网络连接失败，请检查网络是否链接"_s;
  return text;
}

QString twoDigits(int n) { return u"%1"_s.arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

MainWindow::MainWindow(AppServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      settings_(settingsFile(services_.platform->dataFolder())) {
  setObjectName(u"MainWindow"_s);
  setWindowTitle(mainWindowTitle());
  setWindowIcon(programIcon());

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(10, 6, 10, 10);
  panel_ = new SettingsPanel(central);
  layout->addWidget(panel_);

  pages_ = new QTabWidget(central);
  pages_->setObjectName(u"高级选择夹1"_s);
  // Navigation goes through the toolbar; the tab strip is not shown.
  pages_->tabBar()->hide();
  pages_->addTab(new qiming::BabyNamesPage(pages_), u"宝宝取名"_s);
  pages_->addTab(new qiming::BirthFortunePage(pages_), u"生辰八字"_s);
  pages_->addTab(new qiming::CombinationPage(pages_), u"组合模式"_s);
  pages_->addTab(
      new ::ScorePage(
          pages_, [this] { return fromQt(panel_->surnameBox()->text()); },
          [this] { return birthInfo(); }),
      u"名字评分"_s);
  pages_->addTab(new qiming::FavouritesPage(pages_), u"自选列表"_s);
  knowledge_ = new qiming::KnowledgePage(pages_);
  pages_->addTab(knowledge_, u"取名知识"_s);
  pages_->addTab(new qiming::FunToolsPage(pages_), u"趣味工具"_s);
  pages_->addTab(new qiming::EnglishNamesPage(pages_), u"取英文名"_s);
  pages_->addTab(new qiming::PoetryPage(pages_), u"诗词模式"_s);
  pages_->addTab(new qiming::NicknamePage(pages_), u"取小名"_s);
  pages_->addTab(new qiming::WelcomePage(pages_), u"介绍"_s);
  layout->addWidget(pages_, 1);
  setCentralWidget(central);

  connect(pages_, &QTabWidget::currentChanged, this, [this] {
    panel_->generateButton()->setText(u"生成"_s);
    emit favouritesRefreshRequested();
  });

  buildToolbar();
  buildTray();
  connectSettings();

  gatewayClock_ = new QTimer(this);
  gatewayClock_->setInterval(1000);
  connect(gatewayClock_, &QTimer::timeout, this, [this] {
    if (services_.tickGatewayClock) services_.tickGatewayClock();
  });

  resize(1060, 720);
}

MainWindow::~MainWindow() = default;

std::string MainWindow::dataFolder() const { return services_.platform->dataFolder(); }

BirthInfo MainWindow::birthInfo() const { return panel_->birthInfo(); }

std::string MainWindow::gatewayBaseUrl() const {
  std::string server = settings_.read("网络", "网关");
  if (server.empty()) server = kDefaultGatewayServer;
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server + kGatewayFolder;
}

void MainWindow::showPage(int page) { pages_->setCurrentIndex(page); }

// ---- toolbar ----

void MainWindow::buildToolbar() {
  toolbar_ = new QToolBar(u"工具条1"_s, this);
  toolbar_->setObjectName(u"工具条1"_s);
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setIconSize(QSize(30, 30));
  toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, toolbar_);

  auto add = [this](const QString& name, const QString& caption, const QString& glyph,
                    QColor colour, auto handler) {
    QAction* action = toolbar_->addAction(glyphIcon(glyph, colour), caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
  };
  // The pages that generate names need a surname first; the poem, English-name and nickname
  // pages also wait while a list is being filled (the generate button is then disabled).
  auto surnameSet = [this] { return !currentSurname_.empty(); };
  auto readyToGenerate = [this, surnameSet] {
    return panel_->generateButton()->isEnabled() && surnameSet();
  };
  const QColor green(0x2f, 0x9e, 0x6e), blue(0x2e, 0x86, 0xc1), orange(0xe6, 0x7e, 0x22),
      red(0xc0, 0x39, 0x2b), purple(0x8e, 0x44, 0xad), teal(0x16, 0xa0, 0x85);
  add(u"toolBabyNames"_s, u"宝宝取名"_s, u"宝"_s, green, [this] { showPage(PageBabyNames); });
  add(u"toolBirthFortune"_s, u"生辰八字"_s, u"辰"_s, blue, [this] { showPage(PageBirthFortune); });
  add(u"toolScore"_s, u"名字评分"_s, u"评"_s, orange, [this] { showPage(PageScore); });
  add(u"toolFavourites"_s, u"自选列表"_s, u"藏"_s, red, [this] {
    emit favouritesRefreshRequested();
    showPage(PageFavourites);
  });
  add(u"toolKnowledge"_s, u"取名知识"_s, u"知"_s, purple, [this] {
    QTreeWidget* tree = knowledge_->tree();
    int items = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) ++items;
    if (items < 10) emit knowledgeFillRequested();
    showPage(PageKnowledge);
  });
  add(u"toolFunTools"_s, u"趣味工具"_s, u"趣"_s, teal, [this] { showPage(PageFunTools); });
  add(u"toolCombination"_s, u"组合模式"_s, u"组"_s, blue, [this, surnameSet] {
    if (surnameSet()) showPage(PageCombination);
  });
  add(u"toolPoetry"_s, u"诗词模式"_s, u"诗"_s, purple, [this, readyToGenerate] {
    if (readyToGenerate()) showPage(PagePoetry);
  });
  add(u"toolEnglishNames"_s, u"取英文名"_s, u"英"_s, teal, [this, readyToGenerate] {
    if (readyToGenerate()) showPage(PageEnglishNames);
  });
  add(u"toolNicknames"_s, u"取小名"_s, u"小"_s, orange, [this, readyToGenerate] {
    if (readyToGenerate()) showPage(PageNicknames);
  });
  add(u"toolBirthChart"_s, u"生辰八字"_s, u"八"_s, red, [this] { openBirthChart(this, birthInfo()); });
  add(u"toolContact"_s, u"联系我们"_s, u"联"_s, green, [this] {
    if (!contactWindow_) contactWindow_ = new ContactWindow(*services_.platform, this);
    contactWindow_->show();
    contactWindow_->raise();
  });
  add(u"toolHomePage"_s, u"官方主页"_s, u"官"_s, blue,
      [this] { services_.platform->openUrl(kHomePageUrl); });
}

// ---- tray ----

void MainWindow::buildTray() {
  tray_ = new QSystemTrayIcon(programIcon(), this);
  tray_->setObjectName(u"托盘图标1"_s);
  tray_->setToolTip(u"澄溪嘉木起名软件"_s);
  trayMenu_ = new QMenu(u"托盘菜单"_s, this);
  trayMenu_->setObjectName(u"托盘菜单"_s);
  QAction* open = trayMenu_->addAction(u"打开主窗口"_s);
  open->setObjectName(u"打开主窗口"_s);
  QAction* update = trayMenu_->addAction(u"软件更新"_s);
  update->setObjectName(u"软件更新"_s);
  QAction* quit = trayMenu_->addAction(u"退出"_s);
  quit->setObjectName(u"退出"_s);
  connect(open, &QAction::triggered, this, &MainWindow::restoreFromTray);
  connect(update, &QAction::triggered, this, &MainWindow::checkForUpdate);
  connect(quit, &QAction::triggered, this, &MainWindow::quitFromTray);
  // A right click pops the menu up where the tray reports the mouse.
  tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::DoubleClick) restoreFromTray();
  });
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && !shutDown_ &&
      (services_.trayAvailable ? services_.trayAvailable()
                               : QSystemTrayIcon::isSystemTrayAvailable())) {
    tray_->show();
    // Hidden once the state change is through, so no taskbar button is left behind.
    QTimer::singleShot(0, this, [this] {
      if (isMinimized()) hide();
    });
  }
}

void MainWindow::restoreFromTray() {
  showNormal();
  raise();
  activateWindow();
}

// ---- settings ----

void MainWindow::connectSettings() {
  connect(panel_->surnameBox(), &QLineEdit::textChanged, this, &MainWindow::onSurnameChanged);
  const auto& keys = SettingsPanel::birthKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    QComboBox* box = panel_->birthBoxes()[i];
    // Only typing is an edit: picking from the list, and the program's own date reset, write
    // nothing.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, key = keys[i]](const QString& t) {
      settings_.write("年月日", key, fromQt(t));
    });
  }
  connect(panel_->generateButton(), &QPushButton::clicked, this, &MainWindow::onGenerate);
}

void MainWindow::onSurnameChanged() {
  settings_.write("编辑框", "编辑框_姓1", fromQt(panel_->surnameBox()->text()));
  resetBirthDate();
}

void MainWindow::resetBirthDate() {
  ClockTime now = services_.platform->now();
  const QString texts[5] = {QString::number(now.year), twoDigits(now.month), twoDigits(now.day),
                            twoDigits(now.hour), twoDigits(now.minute)};
  for (int i = 0; i < 5; ++i) panel_->birthBoxes()[i]->setEditText(texts[i]);
}

void MainWindow::onGenerate() {
  // The page showing when the button was pressed decides; the welcome page is put away first.
  int page = pages_->currentIndex();
  pages_->setTabVisible(PageWelcome, false);
  settings_.write("编辑框", "编辑框_姓1", fromQt(panel_->surnameBox()->text()));
  if (page == PageBabyNames || page == PageCombination) {
    currentSurname_ = fromQt(panel_->surnameBox()->text());
  }
  emit generateRequested(page);
}

// ---- start-up ----

bool MainWindow::startUp() {
  // 1. The skin.
  if (services_.applySkin) services_.applySkin();

  // 2. The surname from the settings; setting the box writes it back and resets the birth date,
  //    also when the text happens to be the same.
  currentSurname_ = settings_.read("编辑框", "编辑框_姓1");
  QString surname = toQt(currentSurname_);
  if (panel_->surnameBox()->text() == surname) {
    onSurnameChanged();
  } else {
    panel_->surnameBox()->setText(surname);
  }

  // 3. One copy at a time.
  instanceLock_ = services_.platform->acquireInstanceLock(dataFolder());
  if (!instanceLock_) {
    Dialogs::message(nullptr, MessageIcon::Error, u"出错"_s, u"该程序已经运行"_s);
    return false;
  }

  // 4. The gateway's key list, before any exchange.
  if (services_.installGatewayKeys) services_.installGatewayKeys();

  // 5./6. The reference database is opened whether or not the gateway answers: without it the
  //    scores would silently lose their three-talent penalty and favourites could not be kept.
  std::string databasePath = referenceDatabaseFile(dataFolder());
  databaseOpen_ = services_.openDatabase && services_.openDatabase(databasePath);
  setScoringReportDatabasePath(databasePath);
  if (!databaseOpen_) {
    Dialogs::message(nullptr, MessageIcon::Error, u"出错"_s,
                     u"无法打开数据文件 data/data.dll，程序无法运行。\n请重新安装本软件后再试。"_s);
    instanceLock_.reset();
    return false;
  }

  // 7. The data folder's marks (they never make the folder unwritable).
  services_.platform->setFileAttributes(dataFolder(), FileAttributes{true, true, true});

  // 8./9. The welcome page, then the window.
  showPage(PageWelcome);
  show();

  // The gateway probe runs once the window is up, so a slow or absent gateway never holds it
  // back; a refused connection is reported at once.
  QTimer::singleShot(0, this, &MainWindow::probeGateway);
  return true;
}

void MainWindow::probeGateway() {
  if (shutDown_) return;
  bool connected =
      services_.connectGateway && services_.connectGateway(gatewayBaseUrl(), kGatewayScript);
  if (shutDown_) return;
  if (connected) {
    gatewayClock_->start();
  } else {
    Dialogs::message(this, MessageIcon::None, u"澄溪嘉木起名软件"_s, networkFailureText());
  }
}

// ---- update check ----

void MainWindow::checkForUpdate() {
  auto value = [this](const char* where) {
    return services_.gatewayValue ? services_.gatewayValue("sys", "zhuangtai", where)
                                  : std::string();
  };
  if (value("gongneng='gonggao3'") == kProgramVersionTail) return;
  if (!Dialogs::ask(this, MessageIcon::Information, u"提示"_s, u"版本不是最新版本，是否要更新"_s)) {
    return;
  }
  QCoreApplication::processEvents();
  std::string url = value("gongneng='gonggao4'");
  services_.platform->openUrl(gbkToUtf8(url));
  endProgram();
}

// ---- shut-down ----

bool MainWindow::askToQuit() {
  return Dialogs::ask(this, MessageIcon::Question, u"询问?"_s, u"您确定要退出程序吗?"_s);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (shutDown_) {
    event->accept();
    return;
  }
  if (!askToQuit()) {
    event->ignore();
    return;
  }
  event->accept();
  endProgram();
}

void MainWindow::quitFromTray() {
  if (!askToQuit()) return;
  endProgram();
}

void MainWindow::shutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  tray_->hide();
  gatewayClock_->stop();
  if (databaseOpen_ && services_.closeDatabase) services_.closeDatabase();
  databaseOpen_ = false;
  instanceLock_.reset();
}

void MainWindow::endProgram() {
  shutDown();
  hide();
  emit quitRequested();
}

}  // namespace qiming
