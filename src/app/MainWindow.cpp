#include "MainWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWindow>
#include <mutex>

#include "BirthChartWindow.h"
#include "ContactWindow.h"
#include "Dialogs.h"
#include "HelpWindow.h"
#include "QtText.h"
#include "ScoringReportWindow.h"
#include "SettingsPanel.h"
#include "SiteBrowser.h"
#include "Skin.h"
#include "app/calendar/CalendarClockWindow.h"
#include "fortune/OnlineLookupsHub.h"
#include "lists/NameListsHub.h"
#include "online/ServiceHosts.h"
#include "pages/BabyNamesPage.h"
#include "pages/KnowledgePage.h"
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

// Sets a box's text from its start, so a box laid out narrow at first does not keep it scrolled.
void showText(QComboBox* box, const QString& text) {
  box->setEditText(text);
  box->lineEdit()->setCursorPosition(0);
}

// The window's size at start, client area: it fits a 1366 x 768 screen with a taskbar.
constexpr QSize kDefaultClientSize(1060, 660);
// The pages may be made this short; below that (and below the panel's width) the window's
// contents scroll instead of shrinking further.
constexpr int kPagesMinimumHeight = 300;
// Allowance for the window frame and title bar when the window is fitted to the screen.
constexpr QSize kFrameAllowance(16, 40);

// The key of the date kind under [年月日].
constexpr const char* kDateKindKey = "类型";

// The layout of the panel and the pages. It does not trade width for height (a word-wrapped
// label on a page would make it ask for its full preferred height), so the scroll area scrolls
// only when the window is smaller than the contents' minimum.
class ContentsLayout : public QVBoxLayout {
 public:
  using QVBoxLayout::QVBoxLayout;
  bool hasHeightForWidth() const override { return false; }
};

}  // namespace

struct MainWindow::ProbeHandOver {
  std::mutex mutex;
  bool closed = false;
};

MainWindow::MainWindow(AppServices& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      settings_(settingsFile(services_.platform().dataFolder())) {
  setObjectName(u"MainWindow"_s);
  setWindowTitle(mainWindowTitle());
  setWindowIcon(programIcon());

  // The panel and the pages sit in a scroll area: on a small or strongly scaled screen they
  // scroll rather than push the window past the screen's edge. The scroll area and its empty
  // contents are in the window before anything is made inside: with the skin's style sheet,
  // moving a finished tree into the window would style every control in it a second time.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(u"主窗口滚动区"_s);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  setCentralWidget(scroll_);
  auto* central = new QWidget;
  scroll_->setWidget(central);
  auto* layout = new ContentsLayout(central);
  layout->setContentsMargins(8, 4, 8, 6);
  layout->setSpacing(4);
  panel_ = new SettingsPanel(central);
  layout->addWidget(panel_);
  buildPages(central);
  layout->addWidget(pages_, 1);
  pages_->setMinimumHeight(kPagesMinimumHeight);
  statusBar()->setObjectName(u"状态栏"_s);
  statusBar()->setSizeGripEnabled(false);

  // The control that takes the keyboard is scrolled into view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && scroll_->widget()->isAncestorOf(now)) scroll_->ensureWidgetVisible(now, 8, 8);
  });

  buildToolbar();
  buildTrayMenu();
  connectSettings();
  listsHub_ = new NameListsHub(this, [this] { return services_.favouritesConnection(); });
  lookupsHub_ = new OnlineLookupsHub(this);

  gatewayClock_ = new QTimer(this);
  gatewayClock_->setInterval(1000);
  connect(gatewayClock_, &QTimer::timeout, this, [this] { services_.tickGatewayClock(); });

  // The default size, made smaller where the screen is (a scaled or small screen); the window
  // may be made smaller still, the contents then scroll.
  QSize size = kDefaultClientSize;
  if (QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() - kFrameAllowance);
  resize(size);
  setMinimumSize(QSize(480, 320).boundedTo(size));
}

// One empty place per page, in the order of their numbers; the welcome page, the one shown at
// start, is made now.
void MainWindow::buildPages(QWidget* parent) {
  pages_ = new QTabWidget(parent);
  pages_->setObjectName(u"高级选择夹1"_s);
  // Navigation goes through the toolbar; the tab strip is not shown.
  pages_->tabBar()->hide();
  // Nor does the keyboard stop at the hidden strip: Tab went to it and stayed where it was.
  pages_->setFocusPolicy(Qt::NoFocus);
  pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
  for (const MainPageEntry& entry : mainPages()) {
    auto* place = new QWidget(pages_);
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    pages_->addTab(place, QString::fromUtf16(entry.caption));
  }
  connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
  pages_->setCurrentIndex(PageWelcome);
}

QWidget* MainWindow::page(MainPage which) {
  QWidget*& made = made_[static_cast<size_t>(which)];
  if (made) return made;
  QWidget* place = pages_->widget(which);
  made = mainPages()[static_cast<size_t>(which)].make(*this, place);
  place->layout()->addWidget(made);
  made->show();
  prepareKeyboard(made);
  // The lists and buttons the page brings get their actions.
  if (listsHub_) listsHub_->adopt(made);
  if (lookupsHub_) lookupsHub_->adopt(made);
  return made;
}

void MainWindow::onPageChanged(int index) {
  page(static_cast<MainPage>(index));
  // Back on 宝宝取名 the button shows what a press would do to the run going on there.
  auto* babyNames = hasPage(PageBabyNames) ? page<BabyNamesPage>(PageBabyNames) : nullptr;
  panel_->generateButton()->setText(
      babyNames ? toQt(babyNames->run().captionShown(index == PageBabyNames)) : u"生成"_s);
  emit favouritesRefreshRequested();
}

PoetryServices MainWindow::poetryServices() {
  return PoetryServices{
      [this](const std::string& table, const std::string& fields, const std::string& where) {
        return services_.gatewaySelect(table, fields, where);
      },
      [this](const std::string& table, const std::string& field, const std::string& where) {
        return services_.gatewayValue(table, field, where);
      },
      [this] { return settings_.read("编辑框", "编辑框_姓1"); },
      [this] { return readServiceHosts(settings_).webSearch; },
      &services_.platform(),
      panel_->generateButton()};
}

GenerationHost MainWindow::generationHost() {
  return GenerationHost{panel_, [this] { return currentSurname_; },
                        [this](const std::string& surname) { currentSurname_ = surname; }};
}

MainWindow::~MainWindow() {
  if (probeHandOver_) {
    std::lock_guard lock(probeHandOver_->mutex);
    probeHandOver_->closed = true;
  }
}

BirthChartWindow* MainWindow::birthChartWindow() const { return birthChart_; }

std::string MainWindow::dataFolder() const { return services_.platform().dataFolder(); }

BirthInfo MainWindow::birthInfo() const { return panel_->birthInfo(); }

std::string MainWindow::gatewayBaseUrl() const {
  std::string server = settings_.read("网络", "网关");
  if (server.empty()) server = kDefaultGatewayServer;
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server + kGatewayFolder;
}

SiteAccess MainWindow::siteAccess() const {
  SiteAccess access;
  access.siteHost = [this] { return readServiceHosts(settings_).knowledgeSite; };
  access.platform = &services_.platform();
  return access;
}

void MainWindow::showPage(int page) {
  pages_->setCurrentIndex(page);
  focusCurrentPage();
}

// Tab walks through the page's controls and on to the panel: text boxes pass Tab on instead of
// taking it, and lists do not walk their cells with it.
void MainWindow::prepareKeyboard(QWidget* page) {
  if (!page) return;
  for (QTextEdit* edit : page->findChildren<QTextEdit*>()) edit->setTabChangesFocus(true);
  for (QPlainTextEdit* edit : page->findChildren<QPlainTextEdit*>()) edit->setTabChangesFocus(true);
  for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>())
    view->setTabKeyNavigation(false);
  // A page control whose strip is hidden would take Tab and keep the focus where it was.
  for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
    if (!tabs->tabBar()->isHidden()) continue;
    tabs->setFocusPolicy(Qt::NoFocus);
    tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
  }
}

// What the user types next goes to the page just opened, never to the surname box: the page's
// first control that takes the keyboard gets the focus (a page may choose another when shown).
void MainWindow::focusCurrentPage() {
  QWidget* page = pages_->currentWidget();
  if (!page) return;
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (!page->isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  page->setFocus(Qt::OtherFocusReason);
}

// A toolbar button that cannot act says why in the status bar (never in a box).
void MainWindow::refuse(const QString& reason) { statusBar()->showMessage(reason, 8000); }

// ---- toolbar ----

void MainWindow::buildToolbar() {
  toolbar_ = new QToolBar(u"工具条1"_s, this);
  toolbar_->setObjectName(u"工具条1"_s);
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setIconSize(QSize(26, 26));
  toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, toolbar_);

  auto add = [this](const QString& name, const QString& caption, const QString& glyph,
                    QColor colour, auto handler) {
    QAction* action = toolbar_->addAction(glyphIcon(glyph, colour), caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
  };
  for (MainPage which : toolbarPages()) {
    const MainPageEntry& entry = mainPages()[static_cast<size_t>(which)];
    add(QString::fromUtf16(entry.toolName), QString::fromUtf16(entry.caption),
        QString::fromUtf16(entry.glyph), QColor(entry.colour),
        [this, which] { openFromToolbar(which); });
  }
  const QColor green(0x2f, 0x9e, 0x6e), blue(0x2e, 0x86, 0xc1), red(0xc0, 0x39, 0x2b);
  add(u"toolBirthChart"_s, u"生辰八字"_s, u"八"_s, red, [this] { openBirthChartWindow(); });
  add(u"toolContact"_s, u"联系我们"_s, u"联"_s, green, [this] {
    if (!contactWindow_)
      contactWindow_ =
          new ContactWindow(services_.platform(), readContactAddresses(settings_), this);
    contactWindow_->show();
    contactWindow_->raise();
  });
  add(u"toolHomePage"_s, u"官方主页"_s, u"官"_s, blue, [this] {
    openAddressOrHelp(services_.platform(), readContactAddresses(settings_).homePage, this);
  });
  // On a narrow window the buttons that do not fit are in the overflow menu; its button gets a
  // face the skin shows.
  if (auto* more = toolbar_->findChild<QToolButton*>(u"qt_toolbar_ext_button"_s)) {
    more->setIcon(glyphIcon(u"»"_s, QColor(0x5b, 0x66, 0x73)));
    more->setToolTip(u"更多按钮"_s);
  }
}

namespace {

// 取名知识's tree is filled from the site when it holds fewer than ten titles.
void fillKnowledgeIfEmpty(KnowledgePage& knowledge) {
  int items = 0;
  for (QTreeWidgetItemIterator it(knowledge.tree()); *it; ++it) ++items;
  if (items < 10) knowledge.fill();
}

}  // namespace

// A page's toolbar button. The pages that generate names need a surname first; the poem,
// English-name and nickname pages also wait while a list is being filled (the generate button is
// then disabled). A refused button says why in the status bar.
void MainWindow::openFromToolbar(MainPage which) {
  const ToolbarGate gate = mainPages()[static_cast<size_t>(which)].gate;
  if (gate != ToolbarGate::Open) {
    if (currentSurname_.empty()) {
      refuse(u"请先在姓氏中填写姓氏，并在《宝宝取名》中按“生成”"_s);
      return;
    }
    if (gate == ToolbarGate::SurnameAndIdle && !panel_->generateButton()->isEnabled()) {
      refuse(u"正在生成名字，请稍候再打开此页"_s);
      return;
    }
    statusBar()->clearMessage();
  }
  // The favourites are read again also when their page already shows.
  if (which == PageFavourites) emit favouritesRefreshRequested();
  // The knowledge tree is filled when it has next to nothing in it (a fill going on is left).
  if (which == PageKnowledge) fillKnowledgeIfEmpty(*page<KnowledgePage>(PageKnowledge));
  showPage(which);
}

// The calendar clock window (not modal), opened from the fun-tools menu's 万年历.
void MainWindow::openCalendarClockWindow() { openCalendarClock(this, services_.platform()); }

// One birth-chart window: a second press brings it to the front with the chart made anew.
void MainWindow::openBirthChartWindow() {
  if (!birthChart_) {
    birthChart_ = openBirthChart(this, birthInfo());
    return;
  }
  birthChart_->refresh(birthInfo());
  birthChart_->showNormal();
  birthChart_->raise();
  birthChart_->activateWindow();
}

// ---- tray ----

void MainWindow::buildTrayMenu() {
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
}

// Made the first time it is needed: making it asks the desktop's session bus for the tray (and
// without one starts a bus auto-launch), which the start of the program need not wait for.
QSystemTrayIcon* MainWindow::trayIcon() {
  if (tray_) return tray_;
  tray_ = new QSystemTrayIcon(programIcon(), this);
  tray_->setObjectName(u"托盘图标1"_s);
  tray_->setToolTip(u"澄溪嘉木起名软件"_s);
  // A right click pops the menu up where the tray reports the mouse.
  tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::DoubleClick) restoreFromTray();
  });
  return tray_;
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && !shutDown_ &&
      services_.trayAvailable()) {
    trayIcon()->show();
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
  // What the user sets, by typing or by picking from the list, is kept; the program's own
  // changes (the date at first start, the restore) write nothing.
  std::vector<QComboBox*> boxes(panel_->birthBoxes().begin(), panel_->birthBoxes().end());
  boxes.push_back(panel_->dateKindBox());
  for (QComboBox* box : boxes) {
    connect(box->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::saveBirth);
    connect(box, &QComboBox::activated, this, &MainWindow::saveBirth);
  }
  connect(panel_->generateButton(), &QPushButton::clicked, this, &MainWindow::onGenerate);
}

// The surname is written and nothing else changes: the birth date the user set stays.
void MainWindow::onSurnameChanged() {
  settings_.write("编辑框", "编辑框_姓1", fromQt(panel_->surnameBox()->text()));
}

// All five birth boxes and the date kind together, so the saved record is always whole.
void MainWindow::saveBirth() {
  const auto& keys = SettingsPanel::birthKeys();
  for (size_t i = 0; i < keys.size(); ++i)
    settings_.write("年月日", keys[i], fromQt(panel_->birthBoxes()[i]->currentText()));
  settings_.write("年月日", kDateKindKey, fromQt(panel_->dateKindBox()->currentText()));
}

// The saved birth, when the five values make a date-time; false leaves the boxes alone.
bool MainWindow::restoreBirth() {
  const auto& keys = SettingsPanel::birthKeys();
  BirthInfo saved;
  std::string* fields[5] = {&saved.year, &saved.month, &saved.day, &saved.hour, &saved.minute};
  for (size_t i = 0; i < keys.size(); ++i) *fields[i] = settings_.read("年月日", keys[i]);
  DateTime moment;
  if (!reportDateTimeOf(saved, moment)) return false;
  for (size_t i = 0; i < keys.size(); ++i) showText(panel_->birthBoxes()[i], toQt(*fields[i]));
  QString kind = toQt(settings_.read("年月日", kDateKindKey));
  if (panel_->dateKindBox()->findText(kind) >= 0) panel_->dateKindBox()->setEditText(kind);
  return true;
}

void MainWindow::resetBirthDate() {
  ClockTime now = services_.platform().now();
  const QString texts[5] = {QString::number(now.year), twoDigits(now.month), twoDigits(now.day),
                            twoDigits(now.hour), twoDigits(now.minute)};
  for (int i = 0; i < 5; ++i) showText(panel_->birthBoxes()[i], texts[i]);
}

void MainWindow::onGenerate() {
  // The page showing when the button was pressed decides; the welcome page is put away first.
  int page = pages_->currentIndex();
  pages_->setTabVisible(PageWelcome, false);
  settings_.write("编辑框", "编辑框_姓1", fromQt(panel_->surnameBox()->text()));
  if (page == PageBabyNames || page == PageCombination) {
    currentSurname_ = fromQt(panel_->surnameBox()->text());
  }
  // The page's own generate action, from the page table.
  if (auto generate = mainPages()[static_cast<size_t>(page)].generate)
    generate(this->page(static_cast<MainPage>(page)));
}

// ---- start-up ----

bool MainWindow::startUp() {
  // 1. The skin.
  services_.applySkin();

  // 2. The surname from the settings; setting the box writes it back, also when the text
  //    happens to be the same. The birth date and time the user set last time come back; only
  //    when none was kept (the first start) the boxes show the present moment.
  currentSurname_ = settings_.read("编辑框", "编辑框_姓1");
  QString surname = toQt(currentSurname_);
  if (panel_->surnameBox()->text() == surname) {
    onSurnameChanged();
  } else {
    panel_->surnameBox()->setText(surname);
  }
  if (!restoreBirth()) resetBirthDate();

  // 3. One copy at a time.
  instanceLock_ = services_.platform().acquireInstanceLock(dataFolder());
  if (!instanceLock_) {
    Dialogs::message(nullptr, MessageIcon::Error, u"出错"_s, u"该程序已经运行"_s);
    return false;
  }

  // 4. The gateway's key list, before any exchange.
  services_.installGatewayKeys();

  // 5./6. The reference database is opened whether or not the gateway answers: without it the
  //    scores would silently lose their three-talent penalty and favourites could not be kept.
  std::string databasePath = referenceDatabaseFile(dataFolder());
  databaseOpen_ = services_.openDatabase(databasePath);
  setScoringReportDatabasePath(databasePath);
  if (!databaseOpen_) {
    Dialogs::message(nullptr, MessageIcon::Error, u"出错"_s,
                     u"无法打开数据文件 data/data.dll，程序无法运行。\n请重新安装本软件后再试。"_s);
    instanceLock_.reset();
    return false;
  }

  // 7. The data folder's marks (they never make the folder unwritable).
  services_.platform().setFileAttributes(dataFolder(), FileAttributes{true, true, true});

  // 8./9. The welcome page, then the window; the keyboard starts in the surname box.
  pages_->setCurrentIndex(PageWelcome);
  show();
  panel_->surnameBox()->setFocus(Qt::OtherFocusReason);

  // The gateway probe runs once the window is on the screen, so neither a slow or absent gateway
  // nor the loading of the network library holds it back; a refused connection is reported at
  // once.
  probeOnceShown();
  return true;
}

// The probe starts just after the window's first expose (the window is mapped and painted by
// then), or after a short while if the screen never reports one.
void MainWindow::probeOnceShown() {
  constexpr int kProbeFallbackMs = 1000;
  if (QWindow* handle = windowHandle(); handle && !handle->isExposed())
    handle->installEventFilter(this);
  else
    QTimer::singleShot(0, this, &MainWindow::probeGateway);
  QTimer::singleShot(kProbeFallbackMs, this, &MainWindow::probeGateway);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
    watched->removeEventFilter(this);
    // Queued: the expose paints the window first.
    QTimer::singleShot(0, this, &MainWindow::probeGateway);
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::probeGateway() {
  if (shutDown_ || probeStarted_) return;
  probeStarted_ = true;
  if (windowHandle()) windowHandle()->removeEventFilter(this);
  // The answer may come on another thread; it is handed to this one unless the window has shut
  // down by then.
  probeHandOver_ = std::make_shared<ProbeHandOver>();
  services_.connectGateway(
      gatewayBaseUrl(), kGatewayScript, [this, handOver = probeHandOver_](bool connected) {
        std::lock_guard lock(handOver->mutex);
        if (handOver->closed) return;
        QMetaObject::invokeMethod(
            this, [this, connected] { onProbeResult(connected); }, Qt::QueuedConnection);
      });
}

void MainWindow::onProbeResult(bool connected) {
  if (shutDown_) return;
  if (connected) {
    gatewayClock_->start();
  } else {
    Dialogs::message(this, MessageIcon::None, u"澄溪嘉木起名软件"_s, networkFailureText());
  }
}

// ---- update check ----

// A gateway that does not answer is no newer version: the user is told that the server could
// not be reached, and nothing else happens. Only a download address the browser may open
// (http or https) is offered.
void MainWindow::checkForUpdate() {
  auto value = [this](const char* where) {
    return services_.gatewayValue("sys", "zhuangtai", where);
  };
  std::string remote = value("gongneng='gonggao3'");
  if (shutDown_) return;
  if (remote == kProgramVersionTail) {
    Dialogs::message(this, MessageIcon::Information, u"提示"_s, u"已经是最新版本"_s);
    return;
  }
  std::string url = remote.empty() ? std::string() : gbkToUtf8(value("gongneng='gonggao4'"));
  if (shutDown_) return;
  if (remote.empty() || !isBrowsableUrl(url)) {
    Dialogs::message(this, MessageIcon::Information, u"提示"_s,
                     u"无法连接更新服务器，请稍后再试"_s);
    return;
  }
  if (!Dialogs::ask(this, MessageIcon::Information, u"提示"_s, u"版本不是最新版本，是否要更新"_s)) {
    return;
  }
  services_.platform().openUrl(url);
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
  if (probeHandOver_) {
    std::lock_guard lock(probeHandOver_->mutex);
    probeHandOver_->closed = true;
  }
  if (tray_) tray_->hide();
  gatewayClock_->stop();
  if (databaseOpen_) services_.closeDatabase();
  databaseOpen_ = false;
  instanceLock_.reset();
}

void MainWindow::endProgram() {
  shutDown();
  hide();
  emit quitRequested();
}

}  // namespace qiming
