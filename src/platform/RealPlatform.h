#pragma once
// The operating system's side of Platform (Linux).
#include "platform/Platform.h"

namespace qiming {

class RealPlatform : public Platform {
 public:
  ClockTime now() const override;
  uint32_t tickCount() const override;
  bool setSystemDateTime(const ClockTime& t) override;
  bool powerOff() override;
  std::unique_ptr<InstanceLock> acquireInstanceLock(const std::string& dataFolder) override;
  bool openUrl(const std::string& url) override;
  bool setFileAttributes(const std::string& path, const FileAttributes& attributes) override;
  std::string programDirectory() const override;
  std::string dataFolder() const override;
};

// The name of the lock file inside the data folder.
inline constexpr const char* kInstanceLockFileName = ".qiming.lock";

}  // namespace qiming
