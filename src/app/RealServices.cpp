#include "RealServices.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "MainWindow.h"
#include "Skin.h"
#include "WindowLuck.h"
#include "analysis/ReferenceDatabase.h"
#include "online/HttpTransfer.h"
#include "online/RemoteDataGateway.h"
#include "online/Scrambler.h"
#include "online/WebClient.h"

namespace qiming {

namespace {

// How long each exchange of the start-up probe may take. A gateway that accepts the connection
// but never answers is reported within this time (twice it when the first answer came and the
// second does not).
constexpr int kProbeTimeoutSeconds = 2;
// How long a value asked on the window thread (the update check) may take.
constexpr int kValueTimeoutSeconds = 5;
// How long a list asked on the window thread (the poetry page's poets and titles) may take: the
// longest lists are a few hundred kilobytes.
constexpr int kSelectTimeoutSeconds = 15;

// The clock the probe read, waiting to be taken over by the program's gateway on the window
// thread (the probe runs on its own thread with its own gateway client).
struct ProbedClock {
  std::mutex mutex;
  std::optional<GatewayClock> clock;
};

// Probes still running; the program does not wait for them at its end.
std::atomic<int> runningProbes{0};

ProbedClock& probedClock() {
  static ProbedClock* probed = new ProbedClock;  // never destroyed: a late probe may still write
  return *probed;
}

void adoptProbedClock() {
  ProbedClock& probed = probedClock();
  std::lock_guard lock(probed.mutex);
  if (!probed.clock) return;
  programGateway().clock() = *probed.clock;
  probed.clock.reset();
}

// One probe on a thread of its own, with a gateway client of its own, so that nothing the window
// thread uses is shared with it. The thread is not joined: at the end of the program a probe
// still waiting for a silent gateway is simply left behind.
void startProbe(std::string keyList, std::string baseUrl, std::string scriptName,
                std::function<void(bool)> done) {
  ++runningProbes;
  std::thread([keyList = std::move(keyList), baseUrl = std::move(baseUrl),
               scriptName = std::move(scriptName), done = std::move(done)] {
    PlainWaiter waiter;
    WebClient client(&waiter);
    RemoteDataGateway gateway(client);
    gateway.setKeyList(keyList);
    gateway.setTimeoutSeconds(kProbeTimeoutSeconds);
    bool connected = gateway.connectGateway(baseUrl, scriptName, [] { return true; }) == 1;
    if (connected) {
      ProbedClock& probed = probedClock();
      std::lock_guard lock(probed.mutex);
      probed.clock = gateway.clock();
    }
    done(connected);
    --runningProbes;
  }).detach();
}

}  // namespace

RemoteDataGateway& programGateway() {
  static WebClient client;
  static RemoteDataGateway gateway(client);
  return gateway;
}

ReferenceDatabase& programDatabase() {
  static ReferenceDatabase database;
  return database;
}

void RealServices::applySkin() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    qiming::applySkin(*app);
}

void RealServices::installGatewayKeys() {
  programGateway().setKeyList(std::string(kGatewayKeyList));
}

void RealServices::connectGateway(const std::string& baseUrl, const std::string& scriptName,
                                  std::function<void(bool)> done) {
  // Later statements go to this address whether or not the probe succeeds.
  programGateway().setAddress(baseUrl, scriptName);
  startProbe(programGateway().keyList(), baseUrl, scriptName, std::move(done));
}

void RealServices::tickGatewayClock() {
  adoptProbedClock();
  programGateway().clock().tick();
}

std::string RealServices::gatewayValue(const std::string& table, const std::string& field,
                                       const std::string& where) {
  adoptProbedClock();
  RemoteDataGateway& gateway = programGateway();
  gateway.setTimeoutSeconds(kValueTimeoutSeconds);
  std::string value = gateway.gatewayValue(table, field, where);
  gateway.setTimeoutSeconds(std::nullopt);
  return value;
}

std::string RealServices::gatewaySelect(const std::string& table, const std::string& fields,
                                        const std::string& where) {
  adoptProbedClock();
  RemoteDataGateway& gateway = programGateway();
  gateway.setTimeoutSeconds(kSelectTimeoutSeconds);
  std::string reply = gateway.gatewaySelect(table, fields, where);
  gateway.setTimeoutSeconds(std::nullopt);
  return reply;
}

bool RealServices::openDatabase(const std::string& path) {
  ReferenceDatabase& db = programDatabase();
  if (!db.open(path)) return false;
  setWindowThreeTalentLuck(db.threeTalentLuck());
  return true;
}

SQLite::Database* RealServices::favouritesConnection() { return programDatabase().connection(); }

void RealServices::closeDatabase() {
  setWindowThreeTalentLuck(ThreeTalentLuck{});
  programDatabase().close();
}

bool RealServices::trayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void endProgramWhenAsked(MainWindow& window, QCoreApplication& app) {
  QObject::connect(
      &window, &MainWindow::quitRequested, &app,
      [&app] {
        // The window has shut down: the database is closed and the settings are on disk. A web
        // transfer still running (a gateway that does not answer, a slow lookup) is not waited
        // for, nor is a caller on this thread that waits for one: the process ends now.
        if (runningTransferWorkers() > 0 || runningProbes > 0) std::quick_exit(0);
        app.quit();
      },
      Qt::QueuedConnection);
}

}  // namespace qiming
