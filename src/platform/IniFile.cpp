#include "platform/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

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

std::vector<std::string> readLines(const std::string& path, bool& exists) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  exists = static_cast<bool>(in);
  if (!exists) return lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// "[name]" gives name; any other line gives nothing.
bool sectionHeader(std::string_view line, std::string_view& name) {
  line = trimBlanks(line);
  if (line.size() < 2 || line.front() != '[') return false;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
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

bool writeAtomically(const std::string& path, const std::string& content) {
  std::string tmpl = path + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  fchmod(fd, 0644);
  const char* p = content.data();
  size_t left = content.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && std::rename(name.data(), path.c_str()) != 0) ok = false;
  if (!ok) unlink(name.data());
  return ok;
}

}  // namespace

std::string IniFile::read(std::string_view section, std::string_view key) const {
  bool exists = false;
  std::vector<std::string> lines = readLines(path_, exists);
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

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) const {
  section = trimBlanks(section);
  key = trimBlanks(key);
  if (section.empty() || key.empty()) return false;
  // A line break inside the value would split it into lines of their own.
  std::string cleanValue(value);
  for (char& c : cleanValue) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::string newLine = std::string(key) + "=" + cleanValue;

  bool exists = false;
  std::vector<std::string> lines = readLines(path_, exists);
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
  return writeAtomically(path_, content);
}

std::string settingsFilePath(const std::string& programDirectory) {
  return programDirectory + "/data/setsoft.ini";
}

}  // namespace qiming
