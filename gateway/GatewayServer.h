#pragma once
// The HTTP side of qiming-gateway: POST /shujuku/velmoradata.asp answered by a GatewayService,
// one log line per request (never the statement; to stderr in one write every 100 ms unless a
// log sink is given). GET and POST on every other path go to the site router when one is given
// (the lookup services and the knowledge site), with the same body limit, on the same workers,
// one log line each with the module's outcome; a path no module owns is 404.
//
// The server is event-driven (libmicrohttpd on epoll): a few polling threads read and write every
// connection, so that slow, idle or many clients cost a little memory each and no thread. What
// needs no statement (the time, refusals, replies from the cache) is answered at once; a request
// that must run a statement is handed to a small pool of workers, one per core; its connection
// sleeps meanwhile and wakes with the reply. Requests that wait too
// long for a worker, or find the queue full, get the empty reply. Replies waiting to be sent are
// bounded in total size. Pipelined requests on one connection are answered in order.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "GatewayService.h"
#include "ProgramInfo.h"
#include "services/SiteModule.h"

namespace qiming::gateway {

inline constexpr const char* kGatewayPath = qiming::kGatewayScriptPath;
inline constexpr int kDefaultPort = qiming::kDefaultGatewayPort;

struct ServerLimits {
  size_t workers = 0;                         // requests served at once; 0: one per core
  size_t pollThreads = 2;                     // threads doing the network reads and writes
  size_t maxConnections = 1024;               // open connections in all
  size_t maxConnectionsPerPeer = 512;         // open connections from one address
  unsigned idleSeconds = 10;                  // a connection silent this long is closed
  size_t connectionMemoryBytes = 16u << 10;   // headers and read buffer of one connection
  size_t queueLength = 256;                   // requests waiting for a worker
  std::chrono::milliseconds queueWait{2000};  // longest wait for a worker
  size_t replyMemoryBytes = 48u << 20;        // replies built and not yet sent, in all
  unsigned listenBacklog = 4096;
};

class GatewayServer {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  // The service must outlive the server. Without a log sink lines go to stderr. The request
  // body limit is the service's.
  GatewayServer(const GatewayService& service, ServerLimits limits, LogSink log = {});
  ~GatewayServer();
  GatewayServer(const GatewayServer&) = delete;
  GatewayServer& operator=(const GatewayServer&) = delete;

  // Serves every path but the data gateway's from the router, which must outlive the server.
  // Call before bind(); without a router such paths are 404.
  void serveSites(const SiteRouter& router);

  // Starts serving on host:port (port 0: one the system picks). Returns the port, or -1.
  int bind(const std::string& host, int port);
  // Waits until stop(); false when the server was never started.
  bool listen();
  // Ends serving: running statements are interrupted, waiting requests get the empty reply,
  // connections are closed. Safe from any thread but a signal handler.
  void stop();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qiming::gateway
