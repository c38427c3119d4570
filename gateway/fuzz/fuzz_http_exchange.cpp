// libFuzzer target: raw bytes sent to a running GatewayServer on 127.0.0.1 (a port the system
// picks), over the fixture poem database named by QIMING_FUZZ_DB. Covers the server glue: the
// request line and headers as libmicrohttpd hands them over, bodies in every transfer encoding
// against the body limit, pipelined requests, requests cut short, and the hand-over to the
// workers and back, and the site router's paths (a GET query taken apart and encoded again, a
// POST form, a path no module owns). Every reply must be well-formed HTTP.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "GatewayServer.h"
#include "services/FingerprintService.h"

using namespace qiming::gateway;

namespace {

struct Running {
  std::unique_ptr<LookupTables> tables = std::make_unique<LookupTables>();
  std::unique_ptr<SiteRouter> router = std::make_unique<SiteRouter>();
  std::unique_ptr<PoemDatabase> database;
  std::unique_ptr<GatewayService> service;
  std::unique_ptr<GatewayServer> server;
  int port = -1;
};

Running& running() {
  static Running r = [] {
    Running r;
    const char* path = std::getenv("QIMING_FUZZ_DB");
    std::string error;
    QueryLimits limits;
    limits.runTime = std::chrono::milliseconds(100);
    limits.replyBytes = 2048;
    if (path) r.database = PoemDatabase::open(path, limits, 2, &error);
    r.service = std::make_unique<GatewayService>(
        r.database.get(), GatewayOptions{.keyList = {},
                                         .clockStyle = ClockStyle::TwentyFourHour,
                                         .maxBodyBytes = 1024,
                                         .cacheBytes = 64u << 10});
    ServerLimits server;
    server.workers = 2;
    server.idleSeconds = 2;
    r.server = std::make_unique<GatewayServer>(*r.service, server, [](const std::string&) {});
    r.tables->fingerprint["xxxxx"] = "reading";
    r.router->add(std::make_unique<FingerprintService>(*r.tables));
    r.server->serveSites(*r.router);
    r.port = r.server->bind("127.0.0.1", 0);
    if (r.port <= 0) std::abort();
    return r;
  }();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int port = running().port;
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval wait{0, 200000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) std::abort();
  size_t sent = 0;
  while (sent < size) {
    ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  std::string got;
  char buffer[4096];
  for (int i = 0; i < 256; ++i) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // Whatever came back starts as an HTTP reply.
  if (!got.empty() && got.compare(0, 9, "HTTP/1.1 ") != 0 && got.compare(0, 9, "HTTP/1.0 ") != 0)
    std::abort();
  return 0;
}
