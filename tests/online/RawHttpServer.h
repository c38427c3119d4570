#pragma once
// A small HTTP server for the tests: it listens on 127.0.0.1 on a port the system picks, keeps the
// raw bytes of every request it receives, and answers each with what the handler returns. An
// empty answer means "never answer": the connection is held open until the server stops.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qiming::test {

struct RawRequest {
  std::string raw;                       // request line and headers, as received
  std::string requestLine;               // e.g. "POST /a HTTP/1.1"
  std::vector<std::string> headerLines;  // in the order received
  std::string body;
  // The value of the first header of that name (case ignored), or empty.
  std::string header(const std::string& name) const;
  std::vector<std::string> headerNames() const;
};

class RawHttpServer {
 public:
  using Handler = std::function<std::string(const RawRequest&)>;
  explicit RawHttpServer(Handler handler);
  ~RawHttpServer();
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path = "/") const;
  std::vector<RawRequest> requests() const;

  // A complete response with Content-Length and "Connection: close".
  static std::string response(const std::string& body, const std::string& status = "200 OK",
                              const std::vector<std::string>& extraHeaders = {});

 private:
  void run();
  void serve(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<RawRequest> requests_;
  std::vector<int> held_;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int unusedPort();

}  // namespace qiming::test
