#include "RealServices.h"

#include <QApplication>

#include "Skin.h"
#include "analysis/ReferenceDatabase.h"
#include "online/RemoteDataGateway.h"
#include "online/Scrambler.h"
#include "online/WebClient.h"

namespace qiming {

// How long the start-up probe waits for the gateway. It runs after the window is shown and keeps
// the window working meanwhile; a machine without network is told within this time at most.
constexpr int kProbeTimeoutSeconds = 10;

RemoteDataGateway& programGateway() {
  static WebClient client;
  static RemoteDataGateway gateway(client);
  return gateway;
}

ReferenceDatabase& programDatabase() {
  static ReferenceDatabase database;
  return database;
}

AppServices makeRealServices(Platform& platform) {
  AppServices s;
  s.platform = &platform;
  s.applySkin = [] {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) applySkin(*app);
  };
  s.installGatewayKeys = [] { programGateway().setKeyList(std::string(kGatewayKeyList)); };
  s.connectGateway = [](const std::string& baseUrl, const std::string& scriptName) {
    RemoteDataGateway& gateway = programGateway();
    gateway.setTimeoutSeconds(kProbeTimeoutSeconds);
    // The main window starts the clock's 1000 ms timer itself once the probe has succeeded.
    int connected = gateway.connectGateway(baseUrl, scriptName, [] { return true; });
    gateway.setTimeoutSeconds(std::nullopt);
    return connected == 1;
  };
  s.tickGatewayClock = [] { programGateway().clock().tick(); };
  s.gatewayValue = [](const std::string& table, const std::string& field,
                      const std::string& where) {
    return programGateway().gatewayValue(table, field, where);
  };
  s.openDatabase = [](const std::string& path) {
    ReferenceDatabase& db = programDatabase();
    if (!db.open(path)) return false;
    installThreeTalentLuck(db);
    return true;
  };
  s.favouritesConnection = [] { return programDatabase().connection(); };
  s.closeDatabase = [] {
    uninstallThreeTalentLuck();
    programDatabase().close();
  };
  return s;
}

}  // namespace qiming
