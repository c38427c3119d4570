#pragma once
// Everything the program asks of the operating system goes through this interface: the clock,
// setting the clock, power-off, the single-instance lock, the browser, file attributes, the
// program's own folder and its data folder. The desktop program uses RealPlatform; tests use
// FakePlatform (tests/support), so a test can never switch the machine off or move its clock.
#include <cstdint>
#include <memory>
#include <string>

namespace qiming {

// A local wall-clock moment.
struct ClockTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

struct FileAttributes {
  bool readOnly = false;
  bool hidden = false;
  bool system = false;
  friend bool operator==(const FileAttributes&, const FileAttributes&) = default;
};

// Held for as long as the object lives; releasing it lets the next copy of the program start.
class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The local date and time.
  virtual ClockTime now() const = 0;
  // Milliseconds since some fixed moment (used to seed the random generator).
  virtual uint32_t tickCount() const = 0;
  // Sets the local date and time of the machine; false when the system refuses.
  virtual bool setSystemDateTime(const ClockTime& t) = 0;
  // Switches the machine off; false when that could not be started.
  virtual bool powerOff() = 0;
  // Takes the program's single-instance lock kept in `dataFolder` (the folder must exist).
  // nullptr when another running copy holds it.
  virtual std::unique_ptr<InstanceLock> acquireInstanceLock(const std::string& dataFolder) = 0;
  // Opens an http:// or https:// address in the default browser; anything else is refused.
  virtual bool openUrl(const std::string& url) = 0;
  // Gives a file or folder the attributes. A folder's read-only mark, as on the program's home
  // system, never stops files inside it from being written; hidden and system are marks only.
  virtual bool setFileAttributes(const std::string& path, const FileAttributes& attributes) = 0;
  // The folder holding the program file, without a trailing separator.
  virtual std::string programDirectory() const = 0;
  // The program's data folder (data.dll, setsoft.ini, the instance lock), without a trailing
  // separator: `data` beside the program file when that is writable, else the user's
  // $XDG_DATA_HOME/qiming (see DataFolder.h).
  virtual std::string dataFolder() const = 0;
};

// True for an address the browser may be asked to open (http or https, no control characters).
bool isBrowsableUrl(const std::string& url);

}  // namespace qiming
