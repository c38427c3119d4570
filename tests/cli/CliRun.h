#pragma once
// Runs the built qiming-cli with arguments and standard input, and collects what it wrote.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace qiming::testing {

struct CliResult {
  int exitCode = -1;
  std::string out, err;  // UTF-8
};

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// `args` is a shell-quoted argument string.
inline CliResult runCli(const std::string& args, const std::string& input = "") {
  char dir[] = "/tmp/qiming-cli-XXXXXX";
  std::string base = mkdtemp(dir);
  std::string in = base + "/in", out = base + "/out", err = base + "/err";
  std::ofstream(in, std::ios::binary) << input;
  std::string cmd =
      "'" + std::string(QIMING_CLI) + "' " + args + " <'" + in + "' >'" + out + "' 2>'" + err + "'";
  int status = std::system(cmd.c_str());
  CliResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = readAll(out);
  r.err = readAll(err);
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(err.c_str());
  rmdir(base.c_str());
  return r;
}

}  // namespace qiming::testing
