#include "platform/IniFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "text/Encoding.h"

namespace qiming {
namespace {

std::string_view trimBlanks(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Compares two names, folding the case of single-byte ASCII letters only: the second byte of a
// GBK character may look like a letter and must still compare exactly.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x & 0x80) {
      if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// What reading the file found: its lines (GBK), or that it is missing, or that it exists and
// could not be read (then nothing may replace it).
enum class FileState { Read, Missing, Unreadable };

// The text of the file in GBK: a UTF-8 or UTF-16 file with a byte order mark (as modern editors
// write it) is converted.
std::string toGbkText(std::string bytes) {
  auto starts = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
  if (starts("\xEF\xBB\xBF")) return utf8ToGbk(std::string_view(bytes).substr(3));
  if (starts("\xFF\xFE")) return toGbk(std::string_view(bytes).substr(2), "UTF-16LE");
  if (starts("\xFE\xFF")) return toGbk(std::string_view(bytes).substr(2), "UTF-16BE");
  return bytes;
}

FileState readLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
  std::string bytes;
  char buffer[65536];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  const int readError = errno;
  ::close(fd);
  if (n < 0) {
    errno = readError;
    return FileState::Unreadable;
  }
  const std::string text = toGbkText(std::move(bytes));
  // Lines end with CR LF, LF or a lone CR.
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return FileState::Read;
}

// "[name]" gives name; any other line gives nothing.
bool sectionHeader(std::string_view line, std::string_view& name) {
  line = trimBlanks(line);
  if (line.size() < 2 || line.front() != '[') return false;
  // The second byte of a GBK character may be ']' (揮 is 93 5D): step over whole characters.
  size_t close = 1;
  while (close < line.size() && line[close] != ']')
    close += (static_cast<unsigned char>(line[close]) >= 0x81 && close + 1 < line.size()) ? 2 : 1;
  if (close >= line.size()) return false;
  name = trimBlanks(line.substr(1, close - 1));
  return true;
}

bool keyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = trimBlanks(line);
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = trimBlanks(t.substr(0, eq));
  value = trimBlanks(t.substr(eq + 1));
  return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The file a write must replace: the target of a symbolic link (followed link by link, so that
// a link to a file not yet there still names where it goes), or the path itself.
std::string finalTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    char target[PATH_MAX];
    ssize_t n = readlink(current.c_str(), target, sizeof target - 1);
    if (n < 0) return current;
    target[n] = '\0';
    if (target[0] == '/') {
      current = target;
    } else {
      size_t slash = current.rfind('/');
      current =
          (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
    }
  }
  return current;
}

bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Writes beside the file and renames over it; the new file keeps the old one's permissions and
// owner (a new file gets 0644).
bool writeAtomically(const std::string& path, const std::string& content, std::string* error) {
  std::string tmpl = path + std::string(kTemporaryMark) + "XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    if (error) *error = "cannot create a file beside " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat old {};
  if (stat(path.c_str(), &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not ours to give away: the file stays ours, with the same permissions.
    }
  } else {
    fchmod(fd, 0644);
  }
  bool ok = writeAll(fd, content) && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok && std::rename(name.data(), path.c_str()) != 0) ok = false;
  if (!ok) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    unlink(name.data());
  }
  return ok;
}

// A name a write of file may have left: "<file>.tmp-XXXXXX", or the older "<file>.XXXXXX"
// whose six characters mix letter cases or digits as mkstemp's do (a name like
// "setsoft.ini.backup" is the user's and stays).
bool leftByAWrite(std::string_view name, std::string_view file) {
  if (name.size() <= file.size() || name.substr(0, file.size()) != file) return false;
  std::string_view rest = name.substr(file.size());
  auto randomSix = [](std::string_view s, bool mixed) {
    if (s.size() != 6) return false;
    bool lower = false, upper = false, digit = false;
    for (char c : s) {
      if (c >= 'a' && c <= 'z')
        lower = true;
      else if (c >= 'A' && c <= 'Z')
        upper = true;
      else if (c >= '0' && c <= '9')
        digit = true;
      else
        return false;
    }
    return !mixed || int(lower) + int(upper) + int(digit) >= 2;
  };
  if (rest.substr(0, kTemporaryMark.size()) == kTemporaryMark)
    return randomSix(rest.substr(kTemporaryMark.size()), false);
  return rest.front() == '.' && randomSix(rest.substr(1), true);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) { removeStaleTemporaries(); }

std::string IniFile::read(std::string_view section, std::string_view key) const {
  std::vector<std::string> lines;
  readLines(path_, lines);
  bool inSection = false;
  for (const std::string& line : lines) {
    std::string_view name;
    if (sectionHeader(line, name)) {
      inSection = sameName(name, trimBlanks(section));
      continue;
    }
    std::string_view k, v;
    if (inSection && keyLine(line, k, v) && sameName(k, trimBlanks(key))) {
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
      }
      return std::string(v);
    }
  }
  return {};
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value,
                    std::string* error) const {
  section = trimBlanks(section);
  key = trimBlanks(key);
  if (section.empty() || key.empty()) {
    if (error) *error = "empty section or key name";
    return false;
  }
  // A line break inside the value would split it into lines of their own.
  std::string cleanValue(value);
  for (char& c : cleanValue) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::string newLine = std::string(key) + "=" + cleanValue;

  const std::string target = finalTarget(path_);
  std::vector<std::string> lines;
  if (readLines(target, lines) == FileState::Unreadable) {
    // Writing now would lose every other key of the file.
    if (error) *error = "cannot read " + target + ": " + std::strerror(errno);
    return false;
  }
  bool inSection = false;
  bool sectionFound = false;
  size_t insertAt = 0;  // after the last non-blank line of the section
  bool done = false;
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    std::string_view name;
    if (sectionHeader(lines[i], name)) {
      if (inSection) break;  // the section ended without the key
      inSection = sameName(name, section);
      if (inSection) {
        sectionFound = true;
        insertAt = i + 1;
      }
      continue;
    }
    if (!inSection) continue;
    std::string_view k, v;
    if (keyLine(lines[i], k, v) && sameName(k, key)) {
      lines[i] = newLine;
      done = true;
    } else if (!trimBlanks(lines[i]).empty()) {
      insertAt = i + 1;
    }
  }
  if (!done) {
    if (sectionFound) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
    } else {
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(newLine);
    }
  }
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  return writeAtomically(target, content, error);
}

void IniFile::removeStaleTemporaries() const {
  const std::string target = finalTarget(path_);
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  // A write takes milliseconds: a temporary file a minute old was left by one that died.
  const std::time_t old = std::time(nullptr) - 60;
  while (dirent* entry = readdir(dir)) {
    if (!leftByAWrite(entry->d_name, file)) continue;
    const std::string path = folder + entry->d_name;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < old)
      unlink(path.c_str());
  }
  closedir(dir);
}

}  // namespace qiming
