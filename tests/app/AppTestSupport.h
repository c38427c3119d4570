#pragma once
// A fake world for the main window: a program folder of its own with a data folder, a fake
// platform with a fixed clock, and services that record in order what start-up asked of them.
#include <QAction>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolBar>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "AppServices.h"
#include "MainWindow.h"
#include "platform/FakePlatform.h"

namespace qiming::test {

// FakePlatform that also writes its attribute requests into the shared log.
class LoggingPlatform : public FakePlatform {
 public:
  LoggingPlatform(std::string dir, QStringList* log) : FakePlatform(std::move(dir)), log_(log) {}
  bool setFileAttributes(const std::string& path, const FileAttributes& a) override {
    log_->append(QStringLiteral("attributes"));
    return FakePlatform::setFileAttributes(path, a);
  }

 private:
  QStringList* log_;
};

struct FakeWorld {
  QTemporaryDir dir;
  QStringList log;
  std::unique_ptr<LoggingPlatform> platform;
  bool gatewayAnswers = false;
  bool databaseOpens = true;
  bool trayAvailable = true;
  std::string probedBaseUrl, probedScript, openedDatabase;
  int clockTicks = 0;
  int databaseCloses = 0;
  std::string remoteVersion = "5.1";
  std::string downloadUrl = "http://127.0.0.1:9/download/";
  std::unique_ptr<MainWindow> window;

  FakeWorld() {
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    platform = std::make_unique<LoggingPlatform>(programDir(), &log);
  }

  std::string programDir() const { return dir.path().toStdString(); }
  std::string dataDir() const { return programDir() + "/data"; }
  std::string settingsPath() const { return dataDir() + "/setsoft.ini"; }

  void writeSettings(const std::string& text) const {
    std::ofstream(settingsPath(), std::ios::binary) << text;
  }
  bool settingsExist() const { return std::ifstream(settingsPath()).good(); }

  AppServices services() {
    AppServices s;
    s.platform = platform.get();
    s.applySkin = [this] { log << QStringLiteral("skin"); };
    s.installGatewayKeys = [this] { log << QStringLiteral("keys"); };
    s.connectGateway = [this](const std::string& base, const std::string& script,
                              std::function<void(bool)> done) {
      log << (window && window->isVisible() ? QStringLiteral("probe after show")
                                            : QStringLiteral("probe before show"));
      probedBaseUrl = base;
      probedScript = script;
      done(gatewayAnswers);
    };
    s.tickGatewayClock = [this] { ++clockTicks; };
    s.gatewayValue = [this](const std::string& table, const std::string& field,
                            const std::string& where) {
      log << QStringLiteral("value ") + QString::fromStdString(table + " " + field + " " + where);
      if (where == "gongneng='gonggao3'") return remoteVersion;
      if (where == "gongneng='gonggao4'") return downloadUrl;
      return std::string();
    };
    s.openDatabase = [this](const std::string& path) {
      log << QStringLiteral("database");
      openedDatabase = path;
      return databaseOpens;
    };
    s.closeDatabase = [this] {
      log << QStringLiteral("close database");
      ++databaseCloses;
    };
    s.trayAvailable = [this] { return trayAvailable; };
    return s;
  }

  MainWindow& makeWindow() {
    window = std::make_unique<MainWindow>(services());
    return *window;
  }
};

// Types text the way an input method commits it, one character at a time (QTest's key clicks
// only know ASCII).
inline void typeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QInputMethodEvent event;
    event.setCommitString(QString(c));
    QCoreApplication::sendEvent(widget, &event);
  }
}

inline QAction* toolbarAction(MainWindow& w, const QString& name) {
  auto* toolbar = w.findChild<QToolBar*>(QStringLiteral("工具条1"));
  return toolbar ? toolbar->findChild<QAction*>(name) : nullptr;
}

}  // namespace qiming::test
