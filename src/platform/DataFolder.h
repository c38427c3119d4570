#pragma once
// Where the program keeps its data (the reference database data.dll with the user's favourites,
// the settings file setsoft.ini, the single-instance lock), and how that folder is made ready.
//
// A portable copy or the build folder carries a writable folder `data` beside the program file,
// and uses it. An installed program (under /usr) has none: its data folder is the user's,
// $XDG_DATA_HOME/qiming (~/.local/share/qiming by default), and the installed data under
// <prefix>/share/qiming seeds it. On the first start the installed data.dll and settings
// defaults are copied there; after an upgrade the number texts (N81) and the three-talent texts
// (SC) of the user's copy are refreshed from the installed data.dll, and the favourites (mz)
// are never touched, as the build's qiming-dbtool does for the build folder.
#include <string>

namespace qiming {

// The file names inside the data folder.
inline constexpr char kReferenceDatabaseFileName[] = "data.dll";
inline constexpr char kSettingsFileName[] = "setsoft.ini";

// The folder `data` beside the program file when it is a folder this process may write to;
// otherwise `<userDataHome>/qiming`.
std::string chooseDataFolder(const std::string& programDirectory, const std::string& userDataHome);

// The XDG user data folder: $XDG_DATA_HOME when it is set to an absolute path, else
// $HOME/.local/share. Empty when neither is usable. The arguments are the two variables'
// values (nullptr when unset).
std::string userDataHome(const char* xdgDataHome, const char* home);

// The installed data of a program whose file sits in `programDirectory`:
// <programDirectory>/../share/qiming (e.g. /usr/share/qiming for /usr/bin/qiming).
std::string installedDataDirectory(const std::string& programDirectory);

// What prepareDataFolder did.
struct DataFolderReport {
  bool ok = true;
  bool databaseCopied = false;
  bool settingsCopied = false;
  bool tablesRefreshed = false;
  std::string error;  // why ok is false
};

// Makes `folder` ready from the installed data in `installedDirectory`: creates the folder,
// copies the installed data.dll and setsoft.ini when the folder has none, and refreshes N81 and
// SC of an existing data.dll when they differ from the installed ones. Files are copied whole
// (to a temporary name, then renamed), so a crash never leaves half a database. Without
// installed data (the build folder, a portable copy) only the folder is made.
DataFolderReport prepareDataFolder(const std::string& folder,
                                   const std::string& installedDirectory);

// <folder>/data.dll and <folder>/setsoft.ini.
std::string referenceDatabaseFile(const std::string& folder);
std::string settingsFile(const std::string& folder);

}  // namespace qiming
