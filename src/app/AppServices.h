#pragma once
// What the main window needs from outside the window system: the platform, the data gateway and
// the reference database. The program implements it with the real ones (RealServices); the
// tests with fakes that record what was asked.
#include <functional>
#include <string>
#include <string_view>

#include "ProgramInfo.h"

namespace SQLite {
class Database;
}

namespace qiming {

class Platform;

class AppServices {
 public:
  virtual ~AppServices() = default;

  virtual Platform& platform() = 0;
  // Applies the program's skin to its windows.
  virtual void applySkin() = 0;
  // Installs the gateway's key list before the first exchange.
  virtual void installGatewayKeys() = 0;
  // The start-up probe of the data gateway at the folder address `baseUrl` (ending in "/"). It
  // returns at once and runs elsewhere, so neither the window nor quitting ever waits for it;
  // `done` is called (on any thread) with true when the gateway answered, the gateway clock then
  // being set. A gateway that does not answer is given up within a few seconds.
  virtual void connectGateway(const std::string& baseUrl, const std::string& scriptName,
                              std::function<void(bool connected)> done) = 0;
  // One second of the gateway clock (called every 1000 ms once the probe has succeeded).
  virtual void tickGatewayClock() = 0;
  // One value of the gateway's tables (the empty text when it does not answer in time).
  virtual std::string gatewayValue(const std::string& table, const std::string& field,
                                   const std::string& where) = 0;
  // The raw reply of one select of the gateway's tables (the empty text when it does not answer
  // in time). Asked on the window thread, which keeps working meanwhile.
  virtual std::string gatewaySelect(const std::string& table, const std::string& fields,
                                    const std::string& where) = 0;
  // Opens the reference database on the main window's connection; false when it cannot.
  virtual bool openDatabase(const std::string& path) = 0;
  // The main window's database connection for the favourites; nullptr while it is closed.
  virtual SQLite::Database* favouritesConnection() = 0;
  // Closes the main window's record sets and connection.
  virtual void closeDatabase() = 0;
  // Whether the desktop shows tray icons; when it does not, minimising keeps the window in the
  // taskbar, since nothing could bring it back from the tray.
  virtual bool trayAvailable() = 0;
};

// The program's version as the update check compares it: its last three characters ("5.1").
inline constexpr std::string_view kProgramVersionTail =
    std::string_view(kProgramVersion).substr(std::string_view(kProgramVersion).size() - 3);

}  // namespace qiming
