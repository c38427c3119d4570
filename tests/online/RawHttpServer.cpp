#include "RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace qiming::test {
namespace {

constexpr auto kServerLifetime = std::chrono::seconds(60);  // bound on the accept loop
constexpr int kReadWaitMs = 3000;                           // bound on each read

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

int bindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// Reads more bytes into `buf`; false on end, error or after the wait.
bool readSome(int fd, std::string& buf) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, kReadWaitMs) <= 0) return false;
  char chunk[4096];
  ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buf.append(chunk, static_cast<size_t>(n));
  return true;
}

}  // namespace

std::string RawRequest::header(const std::string& name) const {
  for (const auto& line : headerLines) {
    size_t colon = line.find(':');
    if (colon != std::string::npos && lower(line.substr(0, colon)) == lower(name)) {
      size_t v = line.find_first_not_of(' ', colon + 1);
      return v == std::string::npos ? std::string() : line.substr(v);
    }
  }
  return {};
}

std::vector<std::string> RawRequest::headerNames() const {
  std::vector<std::string> names;
  for (const auto& line : headerLines) names.push_back(line.substr(0, line.find(':')));
  return names;
}

RawHttpServer::RawHttpServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = bindLoopback(port_);
  if (listenFd_ < 0 || ::listen(listenFd_, 16) != 0) std::abort();
  thread_ = std::thread([this] { run(); });
}

RawHttpServer::~RawHttpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  for (int fd : held_) ::close(fd);
  ::close(listenFd_);
}

std::string RawHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RawRequest> RawHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string RawHttpServer::response(const std::string& body, const std::string& status,
                                    const std::vector<std::string>& extraHeaders) {
  std::string r = "HTTP/1.1 " + status + "\r\n";
  for (const auto& h : extraHeaders) r += h + "\r\n";
  r += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  return r + body;
}

void RawHttpServer::run() {
  const auto end = std::chrono::steady_clock::now() + kServerLifetime;
  while (!stop_ && std::chrono::steady_clock::now() < end) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd >= 0) serve(fd);
  }
}

void RawHttpServer::serve(int fd) {
  std::string buf;
  size_t headEnd;
  while ((headEnd = buf.find("\r\n\r\n")) == std::string::npos) {
    if (stop_ || !readSome(fd, buf)) {
      ::close(fd);
      return;
    }
  }
  RawRequest req;
  req.raw = buf.substr(0, headEnd + 4);
  size_t pos = 0;
  bool first = true;
  while (pos < headEnd) {
    size_t eol = buf.find("\r\n", pos);
    std::string line = buf.substr(pos, eol - pos);
    if (first)
      req.requestLine = line;
    else
      req.headerLines.push_back(line);
    first = false;
    pos = eol + 2;
  }
  size_t length = std::strtoul(req.header("Content-Length").c_str(), nullptr, 10);
  req.body = buf.substr(headEnd + 4);
  while (req.body.size() < length && readSome(fd, req.body)) {
  }
  std::string answer = handler_(req);
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(req));
  }
  if (answer.empty()) {
    held_.push_back(fd);  // never answered; closed when the server stops
    return;
  }
  size_t sent = 0;
  while (sent < answer.size()) {
    ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

int unusedPort() {
  int port = 0;
  int fd = bindLoopback(port);
  if (fd >= 0) ::close(fd);
  return port;
}

}  // namespace qiming::test
