// qiming-gateway: the program's data gateway over the poem database.
//   qiming-gateway [--db FILE] [--listen HOST:PORT] [--clock 24h|12h] [--keys LIST]
//                  [--threads N] [--max-body BYTES] [--max-reply BYTES] [--max-time MS]
//                  [--cache-mb MB]
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "FastGbk.h"
#include "GatewayServer.h"

using namespace qiming::gateway;

namespace {

GatewayServer* runningServer = nullptr;

void onSignal(int) {
  if (runningServer) runningServer->stop();
}

std::string defaultDatabase() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "data" / "poems.sqlite";
}

int usage(const char* message) {
  if (message) std::fprintf(stderr, "qiming-gateway: %s\n", message);
  std::fprintf(stderr,
               "usage: qiming-gateway [--db FILE] [--listen HOST:PORT] [--clock 24h|12h]\n"
               "                      [--keys LIST] [--threads N] [--max-body BYTES]\n"
               "                      [--max-reply BYTES] [--max-time MS] [--cache-mb MB]\n"
               "Serves POST %s on HOST:PORT (default 127.0.0.1:%d) from the poem database\n"
               "FILE (default data/poems.sqlite beside the program).\n",
               kGatewayPath, kDefaultPort);
  return 2;
}

bool readCount(const char* text, long long min, long long max, long long* out) {
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (!*text || *end || v < min || v > max) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string db = defaultDatabase();
  std::string host = "127.0.0.1";
  int port = kDefaultPort;
  long long threads = 16;
  GatewayOptions options;
  QueryLimits limits;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") return usage(nullptr), 0;
    if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
    const char* value = argv[++i];
    long long n = 0;
    if (arg == "--db") {
      db = value;
    } else if (arg == "--listen") {
      std::string v = value;
      size_t colon = v.rfind(':');
      if (colon == std::string::npos || colon == 0 ||
          !readCount(v.c_str() + colon + 1, 0, 65535, &n))
        return usage("--listen wants HOST:PORT");
      host = v.substr(0, colon);
      port = static_cast<int>(n);
    } else if (arg == "--clock") {
      std::string v = value;
      if (v == "24h") options.clockStyle = ClockStyle::TwentyFourHour;
      else if (v == "12h") options.clockStyle = ClockStyle::TwelveHour;
      else return usage("--clock wants 24h or 12h");
    } else if (arg == "--keys") {
      options.keyList = value;
    } else if (arg == "--threads") {
      if (!readCount(value, 1, 256, &threads)) return usage("--threads wants 1..256");
    } else if (arg == "--max-body") {
      if (!readCount(value, 16, 16 << 20, &n)) return usage("--max-body out of range");
      options.maxBodyBytes = static_cast<size_t>(n);
    } else if (arg == "--max-reply") {
      if (!readCount(value, 1024, 256 << 20, &n)) return usage("--max-reply out of range");
      limits.replyBytes = static_cast<size_t>(n);
    } else if (arg == "--cache-mb") {
      if (!readCount(value, 0, 4096, &n)) return usage("--cache-mb wants 0..4096");
      options.cacheBytes = static_cast<size_t>(n) << 20;
    } else if (arg == "--max-time") {
      if (!readCount(value, 10, 600000, &n)) return usage("--max-time out of range");
      limits.runTime = std::chrono::milliseconds(n);
    } else {
      return usage(("unknown option " + arg).c_str());
    }
  }

  // Bounds what any statement can take from memory, whatever it asks.
  sqlite3_hard_heap_limit64(512ll << 20);
  std::string error;
  auto database = PoemDatabase::open(db, limits, static_cast<size_t>(threads), &error);
  if (!database) {
    std::fprintf(stderr, "qiming-gateway: %s\n", error.c_str());
    return 1;
  }
  prepareReplyConversion();
  GatewayService service(database.get(), options);
  GatewayServer server(service, static_cast<size_t>(threads));
  int bound = server.bind(host, port);
  if (bound < 0) {
    std::fprintf(stderr, "qiming-gateway: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  runningServer = &server;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGPIPE, SIG_IGN);
  std::fprintf(stderr, "qiming-gateway: serving %s on http://%s:%d%s\n", db.c_str(), host.c_str(),
               bound, kGatewayPath);
  bool ok = server.listen();
  runningServer = nullptr;
  return ok ? 0 : 1;
}
