#include "GatewayServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qiming::gateway {
namespace {

// What the handler learnt about the request, for the logger that runs right after it on the
// same thread.
struct RequestNote {
  bool handled = false;
  std::string action;
  std::string outcome;
  size_t values = 0;
  double milliseconds = 0;
};
thread_local RequestNote note;

std::string utcStamp() {
  std::time_t t = std::time(nullptr);
  std::tm u{};
  gmtime_r(&t, &u);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &u);
  return buffer;
}

// Method and path come from the network: keep them short and printable in the log.
std::string printable(std::string_view s, size_t max) {
  std::string out;
  for (char c : s.substr(0, max)) out += (c >= 0x21 && c <= 0x7E) ? c : '?';
  return out;
}

}  // namespace

GatewayServer::GatewayServer(const GatewayService& service, size_t threads, LogSink log)
    : service_(service), server_(std::make_unique<httplib::Server>()), log_(std::move(log)) {
  if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  const size_t workers = threads ? threads : 16;
  server_->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  // Bodies above the limit are not read at all; the client gets 413 and an empty body.
  server_->set_payload_max_length(service_.options().maxBodyBytes);
  server_->set_keep_alive_max_count(1000);
  server_->set_keep_alive_timeout(5);
  server_->set_read_timeout(10, 0);
  server_->set_write_timeout(10, 0);
  server_->set_tcp_nodelay(true);

  server_->Post(kGatewayPath, [this](const httplib::Request& req, httplib::Response& res) {
    auto start = std::chrono::steady_clock::now();
    GatewayReply reply = service_.handle(req.body);
    note.handled = true;
    note.action = reply.action;
    note.outcome = reply.outcome;
    note.values = reply.values;
    note.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    res.body = std::move(reply.body);
    res.set_header("Content-Type", "text/html; charset=GBK");
  });

  server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    char line[512];
    const std::string method = printable(req.method, 10), path = printable(req.path, 100);
    if (note.handled) {
      std::snprintf(line, sizeof line, "%s %s %s %s %d AC=%s %s values=%zu bytes=%zu %.2fms",
                    utcStamp().c_str(), req.remote_addr.c_str(), method.c_str(), path.c_str(),
                    res.status, note.action.c_str(), note.outcome.c_str(), note.values,
                    res.body.size(), note.milliseconds);
    } else {
      std::snprintf(line, sizeof line, "%s %s %s %s %d %s", utcStamp().c_str(),
                    req.remote_addr.c_str(), method.c_str(), path.c_str(), res.status,
                    res.status == 413 ? "body too large" : "not served");
    }
    note = RequestNote{};
    log_(line);
  });
}

GatewayServer::~GatewayServer() = default;

int GatewayServer::bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

bool GatewayServer::listen() { return server_->listen_after_bind(); }

void GatewayServer::stop() { server_->stop(); }

}  // namespace qiming::gateway
