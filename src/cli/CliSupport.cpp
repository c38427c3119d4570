#include "cli/CliSupport.h"

#include <cstdio>
#include <iostream>

#include "analysis/CharacterTables.h"
#include "platform/DataFolder.h"
#include "platform/RealPlatform.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::cli {

std::vector<CliCommand>& commandRegistry() {
  static std::vector<CliCommand> registry;
  return registry;
}

size_t forEachCheckedInput(const std::vector<std::string>& args,
                           const std::function<void(const std::string& gbk, bool exact)>& each) {
  auto hand = [&](const std::string& utf8) {
    std::string gbk = utf8ToGbk(utf8);
    each(gbk, gbkToUtf8(gbk) == utf8);
  };
  size_t n = 0;
  if (!args.empty()) {
    for (const auto& a : args) {
      hand(a);
      ++n;
    }
    return n;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    hand(line);
    ++n;
  }
  return n;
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

void printLine(const std::string& gbk) {
  std::string utf8 = gbkToUtf8(gbk);
  utf8.push_back('\n');
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void printError(const std::string& gbk) {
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
  if (!report.ok) printError(report.error);
  return referenceDatabaseFile(folder);
}

}  // namespace qiming::cli
