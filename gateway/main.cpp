// qiming-gateway: the program's data gateway over the poem database, and the lookup services.
//   qiming-gateway [--db FILE] [--reference FILE] [--seed N] [--listen HOST:PORT]
//                  [--clock 24h|12h] [--keys LIST] [--threads N] [--memory-mb MB]
//                  [--max-body BYTES] [--max-reply BYTES] [--max-time MS] [--cache-mb MB]
//                  [--per-peer N]
#include <pthread.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "GatewayServer.h"
#include "services/AcrosticService.h"
#include "services/BirthSexService.h"
#include "services/BloodTypeService.h"
#include "services/ConstellationService.h"
#include "services/FingerprintService.h"
#include "services/KnowledgeSite.h"
#include "services/LookupData.h"
#include "services/NameTestService.h"
#include "services/NumberLuckService.h"
#include "services/NumerologyTexts.h"
#include "services/VerseIndex.h"
#include "services/ZodiacPairingService.h"

using namespace qiming::gateway;

namespace {

// Resolves the running binary through /proc/self/exe; if that link cannot be read, the path falls
// back to ./data/poems.sqlite relative to the working directory.
std::string defaultDatabase() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "data" / "poems.sqlite";
}

// data.dll beside the poem database (the installed layout), else in the program's own data
// folder (the build tree, and a poem database given from elsewhere).
std::string defaultReference(const std::string& db) {
  // For a bare --db name such as poems.sqlite the parent path is empty, so this looks for data.dll
  // in the working directory.
  std::filesystem::path besideDb = std::filesystem::path(db).parent_path() / "data.dll";
  std::error_code ec;
  // The error_code form never throws; an error while checking counts as absent and falls through
  // to the program's own data folder.
  if (std::filesystem::exists(besideDb, ec)) return besideDb.string();
  return (std::filesystem::path(defaultDatabase()).parent_path() / "data.dll").string();
}

// With no message the help goes to stdout and the result is 0; with a message it goes to stderr
// and the result is 2, the exit status for bad arguments.
int usage(const char* message) {
  if (message) std::fprintf(stderr, "qiming-gateway: %s\n", message);
  std::fprintf(message ? stderr : stdout,
               "usage: qiming-gateway [--db FILE] [--reference FILE] [--seed N]\n"
               "         [--listen HOST:PORT] [--clock 24h|12h] [--keys LIST] [--threads N]\n"
               "         [--memory-mb MB] [--max-body BYTES] [--max-reply BYTES]\n"
               "         [--max-time MS] [--cache-mb MB] [--per-peer N]\n"
               "Serves POST %s on HOST:PORT (default 127.0.0.1:%d) from the poem database\n"
               "FILE (default data/poems.sqlite beside the program), and the lookup services\n"
               "(fingerprint, number luck, zodiac, constellation and blood-type pairing, name\n"
               "test, acrostic poem) on their own paths.\n"
               "  --reference  the reference database the name test reads its texts and\n"
               "               three-talent luck from [data.dll beside the poem database,\n"
               "               else in the data folder beside the program]\n"
               "  --seed       start of the acrostic poem's draws, so they repeat from one\n"
               "               run to the next [a different one each run]\n"
               "Limits (defaults in brackets):\n"
               "  --threads    statements run at once [one per core]; others wait up to\n"
               "               2 s, at most 256 of them, then get the empty reply\n"
               "  --memory-mb  ceiling for the whole process [256]: a quarter for the\n"
               "               database (page caches, sorts), an eighth for replies not yet\n"
               "               sent; the open connections [at most 1024] get what is left\n"
               "  --max-body   request body, every transfer encoding [65536]; 413 beyond\n"
               "  --max-reply  reply, every byte counted [4194304]; a larger reply is\n"
               "               refused whole (the empty reply)\n"
               "  --max-time   run time of one statement in ms [2000]\n"
               "  --cache-mb   replies kept for repeated statements [32, at most an\n"
               "               eighth of --memory-mb; 0: none]\n"
               "  --per-peer   open connections from one address [512]\n"
               "Values built by a statement are at most 64 KB; a connection silent for\n"
               "10 s is closed.\n",
               kGatewayPath, kDefaultPort);
  return message ? 2 : 0;
}

// The whole text must be one base-ten number within [min, max]: an empty string fails on *text,
// "12x" fails on *end, and "-1" against a minimum of 0 fails on the range.
bool readCount(const char* text, long long min, long long max, long long* out) {
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (!*text || *end || v < min || v > max) return false;
  *out = v;
  return true;
}

// Defaults before the options are read; a workers count of 0 is replaced by the core count in
// shareMemory, and cacheBytes and the connection limits are filled in only there.
struct Settings {
  std::string db = defaultDatabase();
  std::string reference;  // empty: data.dll beside db
  std::optional<uint64_t> seed;
  std::string host = "127.0.0.1";
  int port = kDefaultPort;
  long long memoryMb = 256;
  long long cacheMb = 32;
  GatewayOptions options;
  QueryLimits limits;
  ServerLimits server;
};

// Reads the options into settings; 0 to go on, otherwise the exit status.
int readArguments(int argc, char** argv, Settings& s) {
  // Every option takes a value, so each pass consumes two arguments; only -h/--help stands alone
  // and is checked before the value.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The comma yields 1, not usage's 0, because 0 here means go on; main turns 1 into exit status
    // 0.
    if (arg == "-h" || arg == "--help") return usage(nullptr), 1;
    // A trailing option with no value, such as "qiming-gateway --db", ends here with status 2.
    if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
    const char* value = argv[++i];
    long long n = 0;
    if (arg == "--db") {
      s.db = value;
    } else if (arg == "--reference") {
      s.reference = value;
    } else if (arg == "--seed") {
      if (!readCount(value, 0, INT64_MAX, &n)) return usage("--seed wants a number");
      s.seed = static_cast<uint64_t>(n);
    } else if (arg == "--listen") {
      std::string v = value;
      // The last colon splits, so "[::1]:8080" gives host "[::1]" and port 8080; a leading colon,
      // that is an empty host, is refused.
      size_t colon = v.rfind(':');
      if (colon == std::string::npos || colon == 0 ||
          !readCount(v.c_str() + colon + 1, 0, 65535, &n))
        return usage("--listen wants HOST:PORT");
      s.host = v.substr(0, colon);
      // Brackets around an IPv6 host are removed, so "[::1]" becomes "::1"; the size test leaves a
      // bare "[]" as it is.
      if (s.host.size() > 2 && s.host.front() == '[' && s.host.back() == ']')
        s.host = s.host.substr(1, s.host.size() - 2);
      s.port = static_cast<int>(n);
    } else if (arg == "--clock") {
      std::string v = value;
      if (v == "24h")
        s.options.clockStyle = ClockStyle::TwentyFourHour;
      else if (v == "12h")
        s.options.clockStyle = ClockStyle::TwelveHour;
      else
        return usage("--clock wants 24h or 12h");
    } else if (arg == "--keys") {
      s.options.keyList = value;
    } else if (arg == "--threads") {
      if (!readCount(value, 1, 64, &n)) return usage("--threads wants 1..64");
      s.server.workers = static_cast<size_t>(n);
    } else if (arg == "--memory-mb") {
      // Read straight into memoryMb; shareMemory turns it into byte limits once every option is
      // known.
      if (!readCount(value, 128, 65536, &s.memoryMb)) return usage("--memory-mb wants 128..65536");
    } else if (arg == "--max-body") {
      if (!readCount(value, 16, 16 << 20, &n)) return usage("--max-body out of range");
      s.options.maxBodyBytes = static_cast<size_t>(n);
    } else if (arg == "--max-reply") {
      if (!readCount(value, 1024, 256 << 20, &n)) return usage("--max-reply out of range");
      s.limits.replyBytes = static_cast<size_t>(n);
    } else if (arg == "--cache-mb") {
      if (!readCount(value, 0, 4096, &s.cacheMb)) return usage("--cache-mb wants 0..4096");
    } else if (arg == "--max-time") {
      if (!readCount(value, 10, 600000, &n)) return usage("--max-time out of range");
      s.limits.runTime = std::chrono::milliseconds(n);
    } else if (arg == "--per-peer") {
      if (!readCount(value, 1, 65536, &n)) return usage("--per-peer wants 1..65536");
      s.server.maxConnectionsPerPeer = static_cast<size_t>(n);
    } else {
      return usage(("unknown option " + arg).c_str());
    }
  }
  return 0;
}

// Shares the memory ceiling out: the database heap, the reply cache, replies waiting to be
// sent, replies being built, then as many connections as the rest holds. False when the
// ceiling is too small for the other limits.
bool shareMemory(Settings& s) {
  const size_t mb = 1u << 20;
  const size_t ceiling = static_cast<size_t>(s.memoryMb) * mb;
  // hardware_concurrency may report 0 when the count is unknown, so at least one worker is kept.
  if (s.server.workers == 0) s.server.workers = std::max(1u, std::thread::hardware_concurrency());
  const size_t heap = ceiling / 4;
  s.options.cacheBytes = std::min(static_cast<size_t>(s.cacheMb) * mb, ceiling / 8);
  s.server.replyMemoryBytes = ceiling / 8;
  // Each worker is budgeted two and a half reply limits while it builds a reply: 4 workers at
  // 4194304 bytes take 40 MiB.
  const size_t building = s.server.workers * (s.limits.replyBytes * 5 / 2);
  const size_t base = 16 * mb;  // code, stacks, tables
  // With the defaults and 4 workers: 64 (heap) + 32 (cache) + 32 (pending replies) + 40 (building)
  // + 16 = 184 MiB of a 256 MiB ceiling, leaving 72 MiB for connections.
  const size_t fixed = heap + s.options.cacheBytes + s.server.replyMemoryBytes + building + base;
  if (fixed >= ceiling) return false;
  // Each connection is charged connectionMemoryBytes plus one full request body, since any
  // connection may send a body up to the body limit.
  const size_t perConnection = s.server.connectionMemoryBytes + s.options.maxBodyBytes;
  // Capped at 1024; fewer than 16 means the ceiling is too small for the other limits.
  s.server.maxConnections = std::min<size_t>(1024, (ceiling - fixed) / perConnection);
  if (s.server.maxConnections < 16) return false;
  // A per-peer limit above the total is brought down to the total.
  s.server.maxConnectionsPerPeer =
      std::min(s.server.maxConnectionsPerPeer, s.server.maxConnections);
  // Set only after every check passes; SQLite's hard heap limit applies to the whole process, and
  // allocations beyond it fail rather than grow past the quarter.
  sqlite3_hard_heap_limit64(static_cast<sqlite3_int64>(heap));
  return true;
}

// The lookup services' data, checked whole before anything is served; nullopt after saying why.
struct SiteData {
  LookupTables lookups;
  NumerologyTexts numerology;
  std::shared_ptr<const VerseIndex> verses;  // null: the acrostic says it has no index
};

// The lookup tables and the reference texts are required and stop the start; a verse index that
// fails to open is only reported, and the acrostic then runs without one.
std::optional<SiteData> loadSiteData(const Settings& s) {
  std::string error;
  auto lookups = loadLookupTables(builtInLookupSources(), &error);
  if (!lookups) {
    std::fprintf(stderr, "qiming-gateway: %s\n", error.c_str());
    return std::nullopt;
  }
  // An empty --reference falls back to data.dll beside the database, else beside the program.
  const std::string reference = s.reference.empty() ? defaultReference(s.db) : s.reference;
  auto numerology = NumerologyTexts::load(reference, &error);
  if (!numerology) {
    std::fprintf(stderr, "qiming-gateway: %s\n", error.c_str());
    return std::nullopt;
  }
  std::shared_ptr<const VerseIndex> verses = VerseIndex::open(s.db, &error);
  if (!verses)
    std::fprintf(stderr, "qiming-gateway: acrostic poems unavailable: %s\n", error.c_str());
  return SiteData{std::move(*lookups), std::move(*numerology), std::move(verses)};
}

void addLookupServices(SiteRouter& router, const SiteData& data, uint64_t seed) {
  router.add(std::make_unique<FingerprintService>(data.lookups));
  router.add(std::make_unique<NumberLuckService>(data.lookups, data.numerology));
  router.add(std::make_unique<ZodiacPairingService>(data.lookups));
  router.add(std::make_unique<ConstellationService>(data.lookups));
  router.add(std::make_unique<BloodTypeService>(data.lookups));
  router.add(std::make_unique<NameTestService>(data.numerology));
  router.add(std::make_unique<AcrosticService>(data.verses, seed));
  router.add(std::make_unique<BirthSexService>());
  router.add(std::make_unique<KnowledgeSite>());
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  // readArguments returns 1 only after --help, which exits with 0; any other nonzero status is
  // passed on.
  if (int status = readArguments(argc, argv, s)) return status == 1 ? 0 : status;
  if (!shareMemory(s)) {
    std::fprintf(stderr, "qiming-gateway: --memory-mb %lld is too small for these limits\n",
                 s.memoryMb);
    return 2;
  }
  // Signals are taken by sigwait below, never by a thread in the middle of its work.
  sigset_t signals;
  // The mask is set before any thread is started, so every thread the server creates inherits it
  // and SIGINT/SIGTERM stay pending for sigwait.
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // A write to a peer that has closed then fails with EPIPE instead of ending the process.
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  // maxConnections is the worker count, so as many statements run at once as there are workers.
  auto database = PoemDatabase::open(s.db, s.limits, s.server.workers, &error);
  if (!database) {
    std::fprintf(stderr, "qiming-gateway: %s\n", error.c_str());
    return 1;
  }
  auto siteData = loadSiteData(s);
  if (!siteData) return 1;
  SiteRouter router;
  // Without --seed, a random_device draw, widened from unsigned, makes each run's acrostic draws
  // differ.
  addLookupServices(router, *siteData, s.seed ? *s.seed : std::random_device{}());
  GatewayService service(database.get(), s.options);
  GatewayServer server(service, s.server);
  server.serveSites(router);
  // The port actually bound is returned and printed below in place of s.port, which matters for
  // --listen HOST:0.
  int bound = server.bind(s.host, s.port);
  if (bound < 0) {
    std::fprintf(stderr, "qiming-gateway: cannot listen on %s:%d\n", s.host.c_str(), s.port);
    return 1;
  }
  std::fprintf(stderr,
               "qiming-gateway: serving %s on http://%s:%d%s (%zu workers, %zu connections, "
               "%lld MB ceiling)\n",
               s.db.c_str(), s.host.c_str(), bound, kGatewayPath, s.server.workers,
               s.server.maxConnections, s.memoryMb);
  // A separate thread waits for SIGINT or SIGTERM while listen() occupies the main thread, then
  // calls server.stop().
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    server.stop();
  });
  server.listen();
  // Joined before server and database go out of scope, since the lambda holds server by reference.
  stopper.join();
  return 0;
}
