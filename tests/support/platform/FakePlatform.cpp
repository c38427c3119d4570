#include "platform/FakePlatform.h"

#include <mutex>
#include <set>

namespace qiming {
namespace {

std::mutex& lockTableMutex() {
  static std::mutex m;
  return m;
}

std::set<std::string>& heldLocks() {
  static std::set<std::string> held;
  return held;
}

class FakeInstanceLock : public InstanceLock {
 public:
  explicit FakeInstanceLock(std::string folder) : folder_(std::move(folder)) {}
  ~FakeInstanceLock() override {
    std::lock_guard<std::mutex> guard(lockTableMutex());
    heldLocks().erase(folder_);
  }

 private:
  std::string folder_;
};

}  // namespace

FakePlatform::FakePlatform(std::string programDirectory)
    : programDirectory_(std::move(programDirectory)) {}

bool FakePlatform::setSystemDateTime(const ClockTime& t) {
  clockSettings.push_back(t);
  now_ = t;
  return true;
}

bool FakePlatform::powerOff() {
  ++powerOffRequests;
  return true;
}

std::unique_ptr<InstanceLock> FakePlatform::acquireInstanceLock(const std::string& dataFolder) {
  std::lock_guard<std::mutex> guard(lockTableMutex());
  if (!heldLocks().insert(dataFolder).second) return nullptr;
  return std::make_unique<FakeInstanceLock>(dataFolder);
}

bool FakePlatform::openUrl(const std::string& url) {
  if (!isBrowsableUrl(url)) return false;
  openedUrls.push_back(url);
  return true;
}

bool FakePlatform::setFileAttributes(const std::string& path, const FileAttributes& attrs) {
  attributes[path] = attrs;
  return true;
}

}  // namespace qiming
