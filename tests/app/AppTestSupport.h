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

struct FakeWorld;

// The window's services, faked: what start-up asks is written into the world's log in order.
class FakeServices : public AppServices {
 public:
  explicit FakeServices(FakeWorld& world) : world_(world) {}
  Platform& platform() override;
  void applySkin() override;
  void installGatewayKeys() override;
  void connectGateway(const std::string& base, const std::string& script,
                      std::function<void(bool)> done) override;
  void tickGatewayClock() override;
  std::string gatewayValue(const std::string& table, const std::string& field,
                           const std::string& where) override;
  std::string gatewaySelect(const std::string& table, const std::string& fields,
                            const std::string& where) override;
  bool openDatabase(const std::string& path) override;
  SQLite::Database* favouritesConnection() override;
  void closeDatabase() override;
  bool trayAvailable() override;

 private:
  FakeWorld& world_;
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
  // The favourites' connection; unset: none.
  std::function<SQLite::Database*()> connection;
  FakeServices fakeServices{*this};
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

  AppServices& services() { return fakeServices; }

  MainWindow& makeWindow() {
    window = std::make_unique<MainWindow>(fakeServices);
    return *window;
  }
};

inline Platform& FakeServices::platform() { return *world_.platform; }
inline void FakeServices::applySkin() { world_.log << QStringLiteral("skin"); }
inline void FakeServices::installGatewayKeys() { world_.log << QStringLiteral("keys"); }
inline void FakeServices::connectGateway(const std::string& base, const std::string& script,
                                         std::function<void(bool)> done) {
  world_.log << (world_.window && world_.window->isVisible() ? QStringLiteral("probe after show")
                                                             : QStringLiteral("probe before show"));
  world_.probedBaseUrl = base;
  world_.probedScript = script;
  done(world_.gatewayAnswers);
}
inline void FakeServices::tickGatewayClock() { ++world_.clockTicks; }
inline std::string FakeServices::gatewayValue(const std::string& table, const std::string& field,
                                              const std::string& where) {
  world_.log << QStringLiteral("value ") +
                    QString::fromStdString(table + " " + field + " " + where);
  if (where == "gongneng='gonggao3'") return world_.remoteVersion;
  if (where == "gongneng='gonggao4'") return world_.downloadUrl;
  return std::string();
}
inline std::string FakeServices::gatewaySelect(const std::string& table, const std::string& fields,
                                               const std::string& where) {
  world_.log << QStringLiteral("select ") +
                    QString::fromStdString(fields + " " + table + " " + where);
  return std::string();
}
inline bool FakeServices::openDatabase(const std::string& path) {
  world_.log << QStringLiteral("database");
  world_.openedDatabase = path;
  return world_.databaseOpens;
}
inline SQLite::Database* FakeServices::favouritesConnection() {
  return world_.connection ? world_.connection() : nullptr;
}
inline void FakeServices::closeDatabase() {
  world_.log << QStringLiteral("close database");
  ++world_.databaseCloses;
}
inline bool FakeServices::trayAvailable() { return world_.trayAvailable; }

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

// The window's control of that object name; says which one is missing before a check fails.
template <typename T>
T* child(MainWindow& w, const QString& name) {
  T* found = w.findChild<T*>(name);
  if (!found) qWarning("no control %s", qPrintable(name));
  return found;
}

}  // namespace qiming::test
