#pragma once
// The program's main window: toolbar, settings panel, the eleven main pages, the tray icon, and
// the start-up and shut-down sequences. The panel and the welcome page are made with the window;
// every other page is made the first time it is shown (or asked for with page()), and the tray
// icon the first time the window goes to the tray, so the window is up as early as it can be.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <string>

#include "AppServices.h"
#include "analysis/BirthChart.h"
#include "pages/GenerationHost.h"
#include "pages/MainPages.h"
#include "pages/PoetryPage.h"
#include "platform/IniFile.h"

class QAction;
class QMenu;
class QScrollArea;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolBar;

namespace qiming {

class BirthChartWindow;
class InstanceLock;
class NameListsHub;
class OnlineLookupsHub;
class SettingsPanel;
class KnowledgePage;
struct SiteAccess;

inline const QString& mainWindowTitle() {
  using namespace Qt::StringLiterals;
  static const QString title =
      u"澄溪嘉木起名软件 V"_s + QLatin1StringView(kProgramVersion) + u"    "_s;
  return title;
}

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The main pages of 高级选择夹1 (MainWindow::PageWelcome, ...), numbered as in pages/MainPages.h.
  using Page = MainPage;
  using enum MainPage;

  // `services` outlives the window.
  explicit MainWindow(AppServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Runs the start-up sequence and shows the window. False when the program must end instead
  // (a second copy, or a reference database that cannot be opened); the user has then been told.
  bool startUp();

  // The program-wide current surname (GBK).
  const std::string& currentSurname() const { return currentSurname_; }
  void setCurrentSurname(std::string surname) { currentSurname_ = std::move(surname); }

  // The birth boxes' texts and the chosen sex, as they are now.
  BirthInfo birthInfo() const;
  const IniFile& settings() const { return settings_; }
  // The data gateway's folder address from the settings, ending in "/".
  std::string gatewayBaseUrl() const;
  // What the knowledge site's views need: the site's address from the settings, the platform.
  SiteAccess siteAccess() const;

  // 高级选择夹1. Its tabs hold the pages' places; a page that was not shown yet has an empty one.
  QTabWidget* pages() const { return pages_; }
  // The page itself, made now if it was not made yet.
  QWidget* page(MainPage which);
  template <typename T>
  T* page(MainPage which) {
    return qobject_cast<T*>(page(which));
  }
  // Whether the page has been made.
  bool hasPage(MainPage which) const { return made_[static_cast<size_t>(which)] != nullptr; }
  // The tray icon, made now if the window has not been in the tray yet.
  QSystemTrayIcon* trayIcon();
  SettingsPanel* settingsPanel() const { return panel_; }
  // What the generation pages are attached to.
  GenerationHost generationHost();
  // What the poetry page is attached to.
  PoetryServices poetryServices();
  Platform& platform() { return services_.platform(); }
  // The calendar clock window (not modal), opened from the fun-tools menu's 万年历.
  void openCalendarClockWindow();
  // Shows the page and puts the keyboard focus into it.
  void showPage(int page);
  // The birth-chart window of the toolbar, while it is open.
  BirthChartWindow* birthChartWindow() const;

  // The tray menu's "软件更新".
  void checkForUpdate();
  // The tray menu's "退出": asks, and on Yes ends the program.
  void quitFromTray();

 signals:
  // The program should end now (the window has been shut down).
  void quitRequested();
  // The favourites list should be read again from the database.
  void favouritesRefreshRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPages(QWidget* parent);
  void onPageChanged(int index);
  void buildToolbar();
  void openFromToolbar(MainPage which);
  void buildTrayMenu();
  void connectSettings();
  void onSurnameChanged();
  void resetBirthDate();
  void saveBirth();
  bool restoreBirth();
  void prepareKeyboard(QWidget* page);
  void focusCurrentPage();
  void refuse(const QString& reason);
  void openBirthChartWindow();
  void onProbeResult(bool connected);
  void onGenerate();
  void probeGateway();
  void probeOnceShown();
  void restoreFromTray();
  bool askToQuit();
  void shutDown();
  void endProgram();
  std::string dataFolder() const;

  AppServices& services_;
  IniFile settings_;
  std::string currentSurname_;
  std::unique_ptr<InstanceLock> instanceLock_;
  bool shutDown_ = false;
  bool databaseOpen_ = false;
  bool probeStarted_ = false;

  QToolBar* toolbar_ = nullptr;
  SettingsPanel* panel_ = nullptr;
  QTabWidget* pages_ = nullptr;
  std::array<QWidget*, kMainPageCount> made_{};
  NameListsHub* listsHub_ = nullptr;
  OnlineLookupsHub* lookupsHub_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  QMenu* trayMenu_ = nullptr;
  QTimer* gatewayClock_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPointer<QWidget> contactWindow_;
  QPointer<BirthChartWindow> birthChart_;
  // Shared with the gateway probe's thread: once the window has shut down, the probe's answer is
  // no longer delivered.
  struct ProbeHandOver;
  std::shared_ptr<ProbeHandOver> probeHandOver_;
};

}  // namespace qiming
