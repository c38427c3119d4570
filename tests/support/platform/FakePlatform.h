#pragma once
// A Platform for tests: a settable clock, and a record of every request that would reach the
// machine (clock setting, power-off, browser, attributes) instead of carrying it out. Instance
// locks are kept in a table shared by all FakePlatform objects of the process, so two fakes
// behave like two copies of the program on one machine.
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace qiming {

class FakePlatform : public Platform {
 public:
  explicit FakePlatform(std::string programDirectory = "/tmp/qiming-fake");

  ClockTime now() const override { return now_; }
  uint32_t tickCount() const override { return tick_; }
  bool setSystemDateTime(const ClockTime& t) override;
  bool powerOff() override;
  std::unique_ptr<InstanceLock> acquireInstanceLock(const std::string& dataFolder) override;
  bool openUrl(const std::string& url) override;
  bool setFileAttributes(const std::string& path, const FileAttributes& attributes) override;
  std::string programDirectory() const override { return programDirectory_; }
  // `data` beside the program folder unless a test sets another.
  std::string dataFolder() const override {
    return dataFolder_.empty() ? programDirectory_ + "/data" : dataFolder_;
  }
  void setDataFolder(std::string folder) { dataFolder_ = std::move(folder); }

  void setNow(const ClockTime& t) { now_ = t; }
  void setTickCount(uint32_t tick) { tick_ = tick; }

  // What was asked of the "machine".
  std::vector<ClockTime> clockSettings;
  int powerOffRequests = 0;
  std::vector<std::string> openedUrls;
  std::map<std::string, FileAttributes> attributes;

 private:
  std::string programDirectory_;
  std::string dataFolder_;
  ClockTime now_{2014, 1, 1, 8, 5, 9};
  uint32_t tick_ = 12345;
};

}  // namespace qiming
