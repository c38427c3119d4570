#include "cli/CliSupport.h"

#include <cstdio>
#include <iostream>

#include "platform/DataFolder.h"
#include "platform/RealPlatform.h"
#include "text/Encoding.h"

namespace qiming::cli {

std::vector<CliCommand>& commandRegistry() {
  static std::vector<CliCommand> registry;
  return registry;
}

size_t forEachInput(const std::vector<std::string>& args,
                    const std::function<void(const std::string& gbk)>& each) {
  size_t n = 0;
  if (!args.empty()) {
    for (const auto& a : args) {
      each(utf8ToGbk(a));
      ++n;
    }
    return n;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    each(utf8ToGbk(line));
    ++n;
  }
  return n;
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
