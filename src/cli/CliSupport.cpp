/*
 * Reads command inputs and writes command output. Inputs are the arguments or, when there are
 * none, lines from standard input split by LineReader. forEachLine converts each input to GBK
 * before the forEach and answerEach helpers pass it to the command's callback. Output goes out as
 * UTF-8 on standard output, and errors go to standard error. Row builds one line in a thread-local
 * buffer until printLine writes it, and referenceDatabasePath prepares the data folder before
 * naming the database file in it.
 */
#include "cli/CliSupport.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "analysis/CharacterTables.h"
#include "analysis/ReferenceDatabase.h"
#include "cli/LineIo.h"
#include "platform/DataFolder.h"
#include "platform/RealPlatform.h"
#include "text/Encoding.h"
#include "text/FastGbk.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

// Writes the digits with no terminator; 16 bytes hold any 32-bit int with its sign.
void appendNumber(std::string& out, int number) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, end);
}

}  // namespace

// Each call yields one line without its LF and trailing CR. The view points into the reader's
// buffer, which a later refill moves or replaces, so it must be copied before the next call.
// Returns false only when input has ended and no bytes are left.
bool LineReader::next(std::string_view& line) {
  for (;;) {
    const char* end =
        static_cast<const char*>(std::memchr(buffer_ + start_, '\n', filled_ - start_));
    if (end) {
      line = std::string_view(buffer_ + start_, static_cast<size_t>(end - buffer_) - start_);
      start_ = static_cast<size_t>(end - buffer_) + 1;
      dropCarriageReturn(line);
      return true;
    }
    // After end of input, the bytes past the last LF still form a line. When input ended with an
    // LF, start_ already equals filled_ and nothing more is returned.
    if (atEnd_) {
      if (start_ == filled_) return false;
      line = std::string_view(buffer_ + start_, filled_ - start_);  // no LF after the last
      start_ = filled_;
      dropCarriageReturn(line);
      return true;
    }
    refill();
  }
}

void LineReader::refill() {
  // The unfinished line moves to the front; a line longer than the buffer grows it.
  if (start_ > 0) {
    // For example, with start_ 3 and filled_ 10, the 7 unread bytes move to offset 0 and filled_
    // becomes 7.
    std::memmove(buffer_, buffer_ + start_, filled_ - start_);
    filled_ -= start_;
    start_ = 0;
  }
  // Only a line that fills the whole buffer without an LF gets here. buffer_ must be re-pointed
  // because the old storage is swapped away.
  if (filled_ == capacity_) {
    std::string bigger(capacity_ * 2, '\0');
    std::memcpy(bigger.data(), buffer_, filled_);
    storage_.swap(bigger);
    buffer_ = storage_.data();
    capacity_ = storage_.size();
  }
  size_t n = std::fread(buffer_ + filled_, 1, capacity_ - filled_, stdin);
  filled_ += n;
  // A zero-byte read, at end of input or on a read error, makes next stop refilling.
  if (n == 0) atEnd_ = true;
}

// The caller must leave 11 bytes at o, since -2147483648 takes all of them.
char* putLongNumber(char* o, int n) { return std::to_chars(o, o + 11, n).ptr; }

void printRefusal(std::string_view command, std::string_view what, const std::string& gbk) {
  printError(std::string(command) + ": not " + std::string(what) + ": \"" + gbk + "\"");
}

void appendInputAsGbk(std::string_view utf8, std::string& gbk) { appendUtf8AsGbk(utf8, gbk); }

// One buffer is shared by every Row on a thread, and each Row's constructor clears it, so only one
// Row can be built at a time.
thread_local std::string Row::line_;

Row& Row::add(int number) {
  separate();
  appendNumber(line_, number);
  return *this;
}

Row& Row::more(int number) {
  appendNumber(line_, number);
  return *this;
}

std::vector<CliCommand>& commandRegistry() {
  // A function-local static is built on first use, so the registrars' static constructors in any
  // file can push into it whatever order they run in.
  static std::vector<CliCommand> registry;
  return registry;
}

namespace {

size_t forEachLine(
    const std::vector<std::string>& args,
    const std::function<void(std::string_view utf8, const std::string& gbk, bool exact)>& each) {
  // Kept from line to line: a line costs no allocation.
  std::string gbk;
  // The GBK buffer is cleared rather than recreated, so its capacity carries over from line to
  // line.
  auto hand = [&](std::string_view utf8) {
    gbk.clear();
    const bool exact = appendUtf8AsGbkExactly(utf8, gbk);
    each(utf8, gbk, exact);
  };
  size_t n = 0;
  // When there are arguments, standard input is never read, and each argument counts as one input.
  if (!args.empty()) {
    for (const auto& a : args) {
      hand(a);
      ++n;
    }
    return n;
  }
  LineReader input;
  std::string_view line;
  while (input.next(line)) {
    hand(line);
    ++n;
  }
  return n;
}

}  // namespace

size_t forEachCheckedInput(const std::vector<std::string>& args,
                           const std::function<void(const std::string& gbk, bool exact)>& each) {
  return forEachLine(
      args, [&](std::string_view, const std::string& gbk, bool exact) { each(gbk, exact); });
}

int answerEachLine(const std::vector<std::string>& args, const std::string& command,
                   const std::string& what, const LineAnswer& answer) {
  bool malformed = false;
  forEachLine(args, [&](std::string_view utf8, const std::string& input, bool exact) {
    if (answer(utf8, input, exact)) return;
    malformed = true;
    printError(command + ": not " + what + ": \"" + input + "\"");
  });
  return malformed ? kExitMalformed : 0;
}

void writeUtf8Line(std::string& utf8) {
  utf8.push_back('\n');
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

size_t forEachInput(const std::vector<std::string>& args,
                    const std::function<void(const std::string& gbk)>& each) {
  return forEachCheckedInput(args, [&](const std::string& gbk, bool) { each(gbk); });
}

int answerEachInput(const std::vector<std::string>& args, const std::string& command,
                    const std::string& what,
                    const std::function<bool(const std::string& gbk, bool exact)>& answer) {
  bool malformed = false;
  forEachCheckedInput(args, [&](const std::string& input, bool exact) {
    if (answer(input, exact)) return;
    malformed = true;
    printError(command + ": not " + what + ": \"" + input + "\"");
  });
  return malformed ? kExitMalformed : 0;
}

bool isNameOfHanzi(const std::string& gbk, bool exact) {
  if (!exact || gbk.empty()) return false;
  for (size_t i = 0; i < gbk.size(); i += 2)
    if (charLengthAt(gbk, i) != 2 || !isGbkHanzi(gbk.substr(i, 2))) return false;
  return true;
}

bool takeFlag(std::vector<std::string>& args, const std::string& flag) {
  bool found = false;
  for (auto it = args.begin(); it != args.end();) {
    if (*it == flag) {
      it = args.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found;
}

void printRow(const std::vector<std::string>& gbkColumns) {
  std::string out;
  for (size_t i = 0; i < gbkColumns.size(); ++i) {
    if (i) out.push_back('\t');
    out += gbkColumns[i];
  }
  printLine(out);
}

void printLine(std::string_view gbk) {
  thread_local std::string utf8;
  utf8.clear();
  appendGbkAsUtf8(gbk, utf8);
  utf8.push_back('\n');
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void printError(const std::string& gbk) {
  // Flushing stdout first keeps earlier answers ahead of the message when both streams reach one
  // place.
  std::fflush(stdout);
  std::string utf8 = gbkToUtf8(gbk);
  utf8.push_back('\n');
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

std::string referenceDatabasePath() {
  RealPlatform platform;
  std::string folder = platform.dataFolder();
  DataFolderReport report =
      prepareDataFolder(folder, installedDataDirectory(platform.programDirectory()));
  // A failed preparation is only reported; the database path inside the folder is still returned.
  if (!report.ok) printError(report.error);
  return referenceDatabaseFile(folder);
}

ThreeTalentLuck databaseLuck() {
  ReferenceDatabase db;
  db.open(referenceDatabasePath());
  return db.threeTalentLuck();
}

}  // namespace qiming::cli
