#pragma once
// The HTTP side of qiming-gateway: POST /shujuku/velmoradata.asp answered by a GatewayService,
// one log line per request (never the statement).
#include <functional>
#include <memory>
#include <string>

#include "GatewayService.h"
#include "ProgramInfo.h"

namespace httplib {
class Server;
}

namespace qiming::gateway {

inline constexpr const char* kGatewayPath = qiming::kGatewayScriptPath;
inline constexpr int kDefaultPort = qiming::kDefaultGatewayPort;

class GatewayServer {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  // The service must outlive the server. Without a log sink lines go to stderr.
  GatewayServer(const GatewayService& service, size_t threads, LogSink log = {});
  ~GatewayServer();

  // Binds host:port (port 0: one the system picks). Returns the port, or -1.
  int bind(const std::string& host, int port);
  // Serves until stop(); returns false when serving could not start.
  bool listen();
  void stop();

 private:
  const GatewayService& service_;
  std::unique_ptr<httplib::Server> server_;
  LogSink log_;
};

}  // namespace qiming::gateway
