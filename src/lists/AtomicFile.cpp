#include "lists/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qiming {

namespace {

// A temporary file beside the target, created empty; -1 with the reason when it cannot be.
int createTemp(const std::string& path, std::string& tempPath, std::string* error) {
  tempPath = path + ".tmp-XXXXXX";
  int fd = mkstemp(tempPath.data());
  if (fd < 0 && error) *error = std::strerror(errno);
  // An export is a document of the user's: readable like any file they save.
  if (fd >= 0) fchmod(fd, 0644);
  return fd;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool moveIntoPlace(const std::string& tempPath, const std::string& path, std::string* error) {
  if (std::rename(tempPath.c_str(), path.c_str()) == 0) return true;
  if (error) *error = std::strerror(errno);
  ::unlink(tempPath.c_str());
  return false;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  std::string tempPath;
  int fd = createTemp(path, tempPath, error);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok && error) *error = std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    if (error) *error = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  return moveIntoPlace(tempPath, path, error);
}

bool replaceFileAtomically(const std::string& path,
                           const std::function<bool(const std::string&, std::string*)>& write,
                           std::string* error) {
  std::string tempPath;
  int fd = createTemp(path, tempPath, error);
  if (fd < 0) return false;
  ::close(fd);
  if (!write(tempPath, error)) {
    ::unlink(tempPath.c_str());
    return false;
  }
  return moveIntoPlace(tempPath, path, error);
}

}  // namespace qiming
