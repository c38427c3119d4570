#include "platform/RealPlatform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/DataFolder.h"

extern char** environ;

namespace qiming {
namespace {

class FileInstanceLock : public InstanceLock {
 public:
  explicit FileInstanceLock(int fd) : fd_(fd) {}
  ~FileInstanceLock() override {
    flock(fd_, LOCK_UN);
    close(fd_);
  }

 private:
  int fd_;
};

// Starts a helper program without a shell (so no argument is ever read as a command) and reaps
// it in the background.
bool spawnDetached(std::vector<std::string> argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

// Runs a helper program without a shell and waits for its answer, at most `timeout`. True when
// it ended with status 0 or is still running then (a slow request is not a refusal).
bool runAndWait(std::vector<std::string> argv, std::chrono::milliseconds timeout) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::thread([pid] {
    int s = 0;
    waitpid(pid, &s, 0);
  }).detach();
  return true;
}

}  // namespace

ClockTime RealPlatform::now() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return ClockTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

uint32_t RealPlatform::tickCount() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

bool RealPlatform::setSystemDateTime(const ClockTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;
  std::time_t seconds = std::mktime(&tm);
  if (seconds == static_cast<std::time_t>(-1)) return false;
  timespec ts{seconds, 0};
  return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

// Through logind, which checks the user's right to switch the machine off and stops every
// service in order; programs that would hold the power-off back are not waited for, as the
// user has been warned 30 seconds before. A refusal comes back as false.
bool RealPlatform::powerOff() {
  return runAndWait({"systemctl", "poweroff", "--ignore-inhibitors"}, std::chrono::seconds(10));
}

std::unique_ptr<InstanceLock> RealPlatform::acquireInstanceLock(const std::string& dataFolder) {
  std::string path = dataFolder + "/" + kInstanceLockFileName;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A data folder we cannot write to cannot hold a lock either; let the program run rather
    // than refuse every start.
    return std::make_unique<InstanceLock>();
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<FileInstanceLock>(fd);
}

bool RealPlatform::openUrl(const std::string& url) {
  if (!isBrowsableUrl(url)) return false;
  return spawnDetached({"xdg-open", url});
}

bool RealPlatform::setFileAttributes(const std::string& path, const FileAttributes& attributes) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  // Folders stay writable whatever is asked: their read-only mark is a display hint only, and
  // the program keeps writing its settings and favourites inside the data folder. Hidden and
  // system have no counterpart here.
  if (S_ISDIR(st.st_mode)) return true;
  mode_t mode = st.st_mode & 07777;
  mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
  mode_t wanted = attributes.readOnly ? (mode & ~writeBits) : (mode | S_IWUSR);
  if (wanted == mode) return true;
  return chmod(path.c_str(), wanted) == 0;
}

std::string RealPlatform::programDirectory() const {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string RealPlatform::dataFolder() const {
  return chooseDataFolder(programDirectory(),
                          userDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

}  // namespace qiming
