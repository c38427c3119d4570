#pragma once
// The per-line I/O of qiming-cli's busy commands: standard input split into lines in 64 KB
// blocks, and one output buffer handed to standard output in large blocks. A command answers a
// line straight from its bytes (UTF-8, of which a date or a number is plain ASCII) into the
// buffer; a line it does not recognise takes the general path (GBK, messages on standard error),
// before which the buffer is handed on, so that every line keeps its place.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliSupport.h"

namespace qiming::cli {

// Lines of standard input, read in blocks of 64 KB.
class LineReader {
 public:
  // The next line without its end (LF, or CR LF); false at the end of the input.
  bool next(std::string_view& line);

 private:
  static void dropCarriageReturn(std::string_view& line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  void refill();
  std::string storage_ = std::string(64u << 10, '\0');
  char* buffer_ = storage_.data();
  size_t capacity_ = storage_.size();
  size_t start_ = 0, filled_ = 0;
  bool atEnd_ = false;
};

// Output bytes gathered in one buffer and written to standard output 64 KB at a time.
class OutputBuffer {
 public:
  OutputBuffer() = default;
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  ~OutputBuffer() { flush(); }

  // Room for at least `n` more bytes: write them at the pointer, then commit(end).
  char* room(size_t n) {
    if (used_ + n > storage_.size()) {
      flush();
      if (n > storage_.size()) storage_.resize(n);
    }
    return storage_.data() + used_;
  }
  void commit(char* end) { used_ = static_cast<size_t>(end - storage_.data()); }
  void append(std::string_view bytes) {
    char* o = room(bytes.size());
    std::memcpy(o, bytes.data(), bytes.size());
    commit(o + bytes.size());
  }
  // Hands what is gathered to standard output (stdio's stream, which the general path writes).
  void flush() {
    if (used_) std::fwrite(storage_.data(), 1, used_, stdout);
    used_ = 0;
  }

 private:
  std::string storage_ = std::string(64u << 10, '\0');
  size_t used_ = 0;
};

// A short text of the busy lines (a cycle name, a 纳音, a term name: at most 32 bytes) written
// with one copy of fixed size, which the compiler makes a few moves: the bytes past its end are
// overwritten by what follows, so a line's room holds kShortTextSize bytes beyond its own.
inline constexpr size_t kShortTextSize = 32;
class ShortText {
 public:
  ShortText() = default;
  // A longer text is a fault of the program's own tables: it stops here rather than write past.
  explicit ShortText(std::string_view text) {
    if (text.size() > kShortTextSize) std::abort();
    std::memcpy(bytes_, text.data(), text.size());
    size_ = static_cast<unsigned char>(text.size());
  }
  size_t size() const { return size_; }
  friend char* put(char* o, const ShortText& t) {
    std::memcpy(o, t.bytes_, kShortTextSize);
    return o + t.size_;
  }

 private:
  char bytes_[kShortTextSize] = {};
  unsigned char size_ = 0;
};

// The bytes of `text` at `o`; the end.
inline char* put(char* o, std::string_view text) {
  std::memcpy(o, text.data(), text.size());
  return o + text.size();
}
// A number as two digits, 0 .. 99.
inline char* putTwoDigits(char* o, int n) {
  *o++ = static_cast<char>('0' + n / 10);
  *o++ = static_cast<char>('0' + n % 10);
  return o;
}
char* putLongNumber(char* o, int n);
// A number in decimal at `o` (at most 11 bytes); the end. Most are below 100, or years.
inline char* putNumber(char* o, int n) {
  if (n >= 0 && n < 10) {
    *o = static_cast<char>('0' + n);
    return o + 1;
  }
  if (n >= 10 && n < 100) return putTwoDigits(o, n);
  if (n >= 1000 && n < 10000) return putTwoDigits(putTwoDigits(o, n / 100), n % 100);  // years
  return putLongNumber(o, n);
}

// The inputs of a command (its arguments, else the lines of standard input) each handed to
// `fast(line, out)` first, which answers it into `out` and returns true, or returns false; then
// to `general(gbk)`, as answerEachInput does (false: a message "COMMAND: not WHAT: "input"" on
// standard error). The exit code: 0, or kExitMalformed when some input was refused.
void printRefusal(std::string_view command, std::string_view what, const std::string& gbk);
void appendInputAsGbk(std::string_view utf8, std::string& gbk);

template <class Fast, class General>
int answerLines(const std::vector<std::string>& args, std::string_view command,
                std::string_view what, Fast fast, General general) {
  OutputBuffer out;
  std::string gbk;
  bool refused = false;
  auto answer = [&](std::string_view line) {
    if (fast(line, out)) return;
    out.flush();
    gbk.clear();
    appendInputAsGbk(line, gbk);
    if (general(gbk)) return;
    refused = true;
    printRefusal(command, what, gbk);
  };
  if (!args.empty()) {
    for (const std::string& a : args) answer(a);
  } else {
    LineReader input;
    std::string_view line;
    while (input.next(line)) answer(line);
  }
  out.flush();
  return refused ? kExitMalformed : 0;
}

}  // namespace qiming::cli
