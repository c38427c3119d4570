// qiming-cli: the program's core from the command line. UTF-8 in and out.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "text/Encoding.h"

using namespace qiming::cli;

namespace {

void printHelp(FILE* out) {
  auto commands = commandRegistry();
  std::sort(commands.begin(), commands.end(),
            [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
  std::fprintf(out,
               "usage: qiming-cli COMMAND [ARGS...]\n"
               "A command reads its inputs from its arguments or, without any, one per line\n"
               "from standard input, and prints one tab-separated line per input.\n\n"
               "commands:\n");
  for (const auto& c : commands)
    std::fprintf(out, "  %-40s %s\n", qiming::gbkToUtf8(c.usage).c_str(),
                 qiming::gbkToUtf8(c.summary).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  static char outBuf[1 << 16];
  std::setvbuf(stdout, outBuf, _IOFBF, sizeof outBuf);
  if (argc < 2) {
    std::fprintf(stderr, "qiming-cli: missing command (try --help)\n");
    return 2;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printHelp(stdout);
    return 0;
  }
  for (const auto& c : commandRegistry()) {
    if (c.name == name) {
      std::vector<std::string> args(argv + 2, argv + argc);
      int rc = c.run(args);
      std::fflush(stdout);
      return rc;
    }
  }
  std::fprintf(stderr, "qiming-cli: unknown command '%s' (try --help)\n", name.c_str());
  return 2;
}
