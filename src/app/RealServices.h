#pragma once
// The program's real services: the data gateway over the web client and the reference database
// of the main window's connection.
#include "AppServices.h"

class QCoreApplication;

namespace qiming {

class MainWindow;
class Platform;
class ReferenceDatabase;
class RemoteDataGateway;

AppServices makeRealServices(Platform& platform);

// The one gateway client and the one database connection of the program.
RemoteDataGateway& programGateway();
ReferenceDatabase& programDatabase();

// Ends the program once the main window asks to (after its shut-down): the event loop ends, or,
// while a web transfer is still running, the process ends at once instead of waiting for it.
void endProgramWhenAsked(MainWindow& window, QCoreApplication& app);

}  // namespace qiming
