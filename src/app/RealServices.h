#pragma once
// The program's real services: the data gateway over the web client and the reference database
// of the main window's connection.
#include "AppServices.h"

namespace qiming {

class Platform;
class ReferenceDatabase;
class RemoteDataGateway;

AppServices makeRealServices(Platform& platform);

// The one gateway client and the one database connection of the program.
RemoteDataGateway& programGateway();
ReferenceDatabase& programDatabase();

}  // namespace qiming
