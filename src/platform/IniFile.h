#pragma once
// A profile (INI) file of sections and keys holding GBK texts, read and written the way the
// classic profile-string functions do it:
//   - a missing file, section or key reads as the empty text;
//   - section and key names match without regard to the case of ASCII letters;
//   - blanks around names and values are dropped, and a value wrapped in matching quotes loses
//   them;
//   - writing creates the file, the section and the key as needed and keeps every other line.
// Nothing is cached: every read looks at the file, every write rewrites it. A write goes to a
// temporary file beside the real one, which then replaces it in one rename, so a crash or a full
// disk never leaves a half-written settings file; the new file keeps the old one's permissions,
// and a symbolic link is written through to its target. A file that exists but cannot be read
// is never replaced (the write fails). Files saved by other editors are read as well: a UTF-8 or
// UTF-16 file with a byte order mark, and lines ending in CR alone; a write stores GBK with
// CR LF line ends. Temporary files left by a write that died are removed when the object is made
// (once a program start).
#include <string>
#include <string_view>

namespace qiming {

class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& path() const { return path_; }

  std::string read(std::string_view section, std::string_view key) const;
  // False when the file could not be written (the old file is then left as it was); error, when
  // given, then says why.
  bool write(std::string_view section, std::string_view key, std::string_view value,
             std::string* error = nullptr) const;

 private:
  void removeStaleTemporaries() const;

  std::string path_;
};

}  // namespace qiming
