// The limit the uncached gateway is measured against: the poet-list statement run directly on
// the poem database with SQLite, prepared once, on as many threads as the gateway has workers,
// each value copied out as the gateway does. Prints statements per second and the p99 time of
// one statement, and the processor time of one statement (which a shared machine changes less):
//   gateway_sql_limit DATABASE [SECONDS] [THREADS] [DYNASTY]
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gateway_sql_limit DATABASE [SECONDS] [THREADS] [DYNASTY]\n");
    return 2;
  }
  const std::string path = argv[1];
  const double seconds = argc > 2 ? std::atof(argv[2]) : 5;
  const int threads = argc > 3 ? std::atoi(argv[3]) : 2;
  const std::string sql =
      std::string("select zuo from zuo where  n_id=") + (argc > 4 ? argv[4] : "6");
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::vector<double>> times(static_cast<size_t>(threads));
  std::atomic<bool> failed{false};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      sqlite3* db = nullptr;
      sqlite3_stmt* stmt = nullptr;
      // The connection is set up as the gateway sets up its own: one thread at a time, its
      // pages read into its own cache, its shared lock kept from one statement to the next.
      if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
              SQLITE_OK ||
          sqlite3_exec(db,
                       "PRAGMA query_only = 1; PRAGMA mmap_size = 0; PRAGMA cache_size = -4096; "
                       "PRAGMA locking_mode = EXCLUSIVE;",
                       nullptr, nullptr, nullptr) != SQLITE_OK ||
          sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        failed = true;
        sqlite3_close(db);
        return;
      }
      std::string reply;
      while (Clock::now() < end) {
        const auto start = Clock::now();
        reply.clear();
        while (sqlite3_step(stmt) == SQLITE_ROW) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
          reply += "\xE3\x80\x85\xE2\x98\x86";
          reply.append(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_reset(stmt);
        times[static_cast<size_t>(t)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      sqlite3_finalize(stmt);
      sqlite3_close(db);
    });
  }
  for (auto& t : pool) t.join();
  if (failed) {
    std::fprintf(stderr, "gateway_sql_limit: cannot run the statement on %s\n", path.c_str());
    return 1;
  }
  std::vector<double> all;
  for (auto& v : times) all.insert(all.end(), v.begin(), v.end());
  std::sort(all.begin(), all.end());
  const double p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  std::printf("bare SQL: %.0f statements/s on %d threads, p99 %.3f ms\n", all.size() / seconds,
              threads, p99);
  std::printf("bare SQL processor time: %.1f us a statement\n",
              all.empty() ? 0.0 : cpu / static_cast<double>(all.size()));
  return 0;
}
