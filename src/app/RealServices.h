#pragma once
// The program's real services: the data gateway over the web client and the reference database
// of the main window's connection.
#include "AppServices.h"

class QCoreApplication;

namespace qiming {

class MainWindow;
class ReferenceDatabase;
class RemoteDataGateway;

class RealServices : public AppServices {
 public:
  explicit RealServices(Platform& platform) : platform_(platform) {}

  Platform& platform() override { return platform_; }
  void applySkin() override;
  void installGatewayKeys() override;
  void connectGateway(const std::string& baseUrl, const std::string& scriptName,
                      std::function<void(bool connected)> done) override;
  void tickGatewayClock() override;
  std::string gatewayValue(const std::string& table, const std::string& field,
                           const std::string& where) override;
  std::string gatewaySelect(const std::string& table, const std::string& fields,
                            const std::string& where) override;
  bool openDatabase(const std::string& path) override;
  SQLite::Database* favouritesConnection() override;
  void closeDatabase() override;
  // Asks the desktop (the first time the window is minimised, not at start).
  bool trayAvailable() override;

 private:
  Platform& platform_;
};

// The one gateway client and the one database connection of the program.
RemoteDataGateway& programGateway();
ReferenceDatabase& programDatabase();

// Ends the program once the main window asks to (after its shut-down): the event loop ends, or,
// while a web transfer is still running, the process ends at once instead of waiting for it.
void endProgramWhenAsked(MainWindow& window, QCoreApplication& app);

}  // namespace qiming
