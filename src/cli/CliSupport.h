#pragma once
// Shared plumbing of qiming-cli's commands. Commands register themselves with a static
// CliRegistrar in their own file, so each subsystem keeps its commands beside the others without
// touching a central list.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ThreeTalentLuck.h"

namespace qiming::cli {

// A command gets its arguments (UTF-8, the command name removed) and returns the exit code.
using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct CliCommand {
  std::string name;
  std::string usage;    // one line for --help, e.g. "score NAME…"
  std::string summary;  // what it prints
  CommandFn run;
};

std::vector<CliCommand>& commandRegistry();

struct CliRegistrar {
  explicit CliRegistrar(CliCommand command) { commandRegistry().push_back(std::move(command)); }
};

// Calls `each` for every input: the arguments when there are any, otherwise one line at a time
// from standard input (a trailing CR is dropped). Inputs reach `each` as GBK (characters GBK lacks
// become "?"). Returns the number of inputs seen.
size_t forEachInput(const std::vector<std::string>& args,
                    const std::function<void(const std::string& gbk)>& each);

// As forEachInput, and tells `each` whether the input came through into GBK unchanged (false
// when it held characters GBK lacks, or bytes that are no UTF-8, which arrive as "?").
size_t forEachCheckedInput(const std::vector<std::string>& args,
                           const std::function<void(const std::string& gbk, bool exact)>& each);

// Runs `answer` over the inputs; an input it refuses (returns false for) is reported on standard
// error as "COMMAND: not WHAT: "input"", the others are still answered. The exit code: 0, or
// kExitMalformed when some input was refused.
inline constexpr int kExitMalformed = 2;
int answerEachInput(const std::vector<std::string>& args, const std::string& command,
                    const std::string& what,
                    const std::function<bool(const std::string& gbk, bool exact)>& answer);

// As answerEachInput; `answer` also gets the input as it was read (UTF-8), for the commands that
// write their lines in UTF-8 themselves (writeUtf8Line).
using LineAnswer = std::function<bool(std::string_view utf8, const std::string& gbk, bool exact)>;
int answerEachLine(const std::vector<std::string>& args, const std::string& command,
                   const std::string& what, const LineAnswer& answer);
// Writes one UTF-8 line (newline added) to standard output (buffered).
void writeUtf8Line(std::string& utf8);

// A name is one or more GBK hanzi and nothing else, and came through into GBK unchanged.
bool isNameOfHanzi(const std::string& gbk, bool exact);

// Takes the flag out of the arguments; true when it was there.
bool takeFlag(std::vector<std::string>& args, const std::string& flag);

// Writes the GBK columns as one UTF-8 line separated by tabs to standard output (buffered).
void printRow(const std::vector<std::string>& gbkColumns);

// Writes one GBK line as UTF-8.
void printLine(std::string_view gbk);

// One output line built column by column in GBK, then written as UTF-8 by print(): the commands
// that answer many lines build no vector of texts per line.
class Row {
 public:
  Row() { line_.clear(); }
  Row& add(std::string_view gbk) {
    separate();
    line_.append(gbk);
    return *this;
  }
  Row& add(int number);
  // Appends to the current column.
  Row& more(std::string_view gbk) {
    line_.append(gbk);
    return *this;
  }
  Row& more(int number);
  void print() { printLine(line_); }

 private:
  void separate() {
    if (started_) line_.push_back('\t');
    started_ = true;
  }
  static thread_local std::string line_;  // one line's buffer, kept from line to line
  bool started_ = false;
};

// A message on standard error (GBK in, UTF-8 out), newline added.
void printError(const std::string& gbk);

// The reference database data.dll of the program's data folder, which is made ready from the
// installed data first (see platform/DataFolder.h); the desktop program reads the same file.
std::string referenceDatabasePath();

// The three-talent luck of that database, as the program scores with it (none when the database
// cannot be opened).
ThreeTalentLuck databaseLuck();

}  // namespace qiming::cli
