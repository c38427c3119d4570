#pragma once
// What the main window needs from outside the window system: the platform, the data gateway and
// the reference database. The program fills this with the real ones (RealServices); the tests
// with fakes that record what was asked.
#include <functional>
#include <string>
#include <string_view>

#include "ProgramInfo.h"

namespace SQLite {
class Database;
}

namespace qiming {

class Platform;

struct AppServices {
  Platform* platform = nullptr;
  // Applies the program's skin to its windows.
  std::function<void()> applySkin;
  // Installs the gateway's key list before the first exchange.
  std::function<void()> installGatewayKeys;
  // The start-up probe of the data gateway at the folder address `baseUrl` (ending in "/"). It
  // returns at once and runs elsewhere, so neither the window nor quitting ever waits for it;
  // `done` is called (on any thread) with true when the gateway answered, the gateway clock then
  // being set. A gateway that does not answer is given up within a few seconds.
  std::function<void(const std::string& baseUrl, const std::string& scriptName,
                     std::function<void(bool connected)> done)>
      connectGateway;
  // One second of the gateway clock (called every 1000 ms once the probe has succeeded).
  std::function<void()> tickGatewayClock;
  // One value of the gateway's tables (the empty text when it does not answer in time).
  std::function<std::string(const std::string& table, const std::string& field,
                            const std::string& where)>
      gatewayValue;
  // The raw reply of one select of the gateway's tables (the empty text when it does not answer
  // in time). Asked on the window thread, which keeps working meanwhile.
  std::function<std::string(const std::string& table, const std::string& fields,
                            const std::string& where)>
      gatewaySelect;
  // Opens the reference database on the main window's connection; false when it cannot.
  std::function<bool(const std::string& path)> openDatabase;
  // The main window's database connection for the favourites; nullptr while it is closed.
  std::function<SQLite::Database*()> favouritesConnection;
  // Closes the main window's record sets and connection.
  std::function<void()> closeDatabase;
  // Whether the desktop shows tray icons; when it does not, minimising keeps the window in the
  // taskbar, since nothing could bring it back from the tray. Unset means: ask the desktop.
  std::function<bool()> trayAvailable;
};

// The program's version as the update check compares it: its last three characters ("5.1").
inline constexpr std::string_view kProgramVersionTail =
    std::string_view(kProgramVersion).substr(std::string_view(kProgramVersion).size() - 3);

}  // namespace qiming
