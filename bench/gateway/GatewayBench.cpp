// Speed of the data gateway over the real poem database (build/bin/data/poems.sqlite, or the
// file named by QIMING_POEMS_DB): the poetry page's statements through the request handling,
// and the poet list of a dynasty over HTTP on loopback with a kept-alive connection, all without
// the server's reply cache.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "GatewayServer.h"
#include "online/Scrambler.h"

using namespace qiming::gateway;

namespace {

std::string databasePath() {
  if (const char* env = std::getenv("QIMING_POEMS_DB")) return env;
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "data" / "poems.sqlite").string();
}

struct Gateway {
  std::unique_ptr<PoemDatabase> database;
  std::unique_ptr<GatewayService> service;
  std::string error;
  Gateway() {
    database = PoemDatabase::open(databasePath(), QueryLimits{}, 8, &error);
    // Without the reply cache: these measure the statements, not the cache.
    GatewayOptions options;
    options.cacheBytes = 0;
    if (database) service = std::make_unique<GatewayService>(database.get(), options);
  }
};

Gateway& gateway() {
  static Gateway g;
  return g;
}

std::string selectBody(const std::string& sql) {
  return "AC=" + qiming::scrambleText("2") + "&SQL=" + qiming::scrambleText("9:5:30☆々☆" + sql);
}

void runStatement(benchmark::State& state, const std::string& sql) {
  Gateway& g = gateway();
  if (!g.service) return state.SkipWithError(("no poem database: " + g.error).c_str());
  const std::string body = selectBody(sql);
  size_t values = 0;
  for (auto _ : state) {
    GatewayReply reply = g.service->handle(body);
    values = reply.values;
    benchmark::DoNotOptimize(reply.text().data());
  }
  state.counters["values"] = static_cast<double>(values);
}

void BM_PoetNames(benchmark::State& state) {
  runStatement(state, "select zuo from zuo where  n_id=" + std::to_string(state.range(0)));
}
BENCHMARK(BM_PoetNames)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_PoetIds(benchmark::State& state) {
  runStatement(state, "select z_id from zuo where  n_id=" + std::to_string(state.range(0)));
}
BENCHMARK(BM_PoetIds)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_TitlesOfAPoet(benchmark::State& state) {
  // 李白 (唐) and 陆游 (宋), two of the longest lists.
  const char* poet = state.range(0) == 6 ? "李白" : "陆游";
  Gateway& g = gateway();
  if (!g.service) return state.SkipWithError("no poem database");
  auto id = g.service->handle(selectBody("select z_id from zuo where zuo='" + std::string(poet) +
                                         "' and n_id=" + std::to_string(state.range(0))));
  std::string z(id.text().substr(id.text().rfind("☆") + 2));
  runStatement(state, "select title from poem where id1= " + std::to_string(state.range(0)) +
                          " and  id2= " + z);
}
BENCHMARK(BM_TitlesOfAPoet)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_PoemByTitle(benchmark::State& state) {
  runStatement(state, "select content from poem where  title like '%静夜思%'");
}
BENCHMARK(BM_PoemByTitle)->Unit(benchmark::kMillisecond);

// One client on a kept-alive connection: the latency the poetry page sees.
void BM_PoetNamesOverHttp(benchmark::State& state) {
  Gateway& g = gateway();
  if (!g.service) return state.SkipWithError("no poem database");
  GatewayServer server(*g.service, ServerLimits{}, [](const std::string&) {});
  int port = server.bind("127.0.0.1", 0);
  if (port <= 0) return state.SkipWithError("cannot bind");
  std::thread thread([&] { server.listen(); });
  {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as libcurl does; otherwise the body waits for a delayed ACK
    const std::string body =
        selectBody("select zuo from zuo where  n_id=" + std::to_string(state.range(0)));
    // The program's client asks for no compression; httplib's would ask for it by default.
    const httplib::Headers headers = {{"Accept-Encoding", "identity"}};
    for (auto _ : state) {
      auto res = client.Post(kGatewayPath, headers, body, "application/x-www-form-urlencoded");
      if (!res || res->status != 200) {
        state.SkipWithError("request failed");
        break;
      }
      benchmark::DoNotOptimize(res->body.data());
    }
  }
  server.stop();
  thread.join();
}
BENCHMARK(BM_PoetNamesOverHttp)
    ->Arg(6)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
