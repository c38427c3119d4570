#include "gateway/PoemGateway.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "ProgramInfo.h"

namespace qiming::testing {

PoemGateway::PoemGateway(const std::vector<std::string>& poemFiles) {
  try {
    database_ = std::make_unique<FixtureDatabase>(poemFiles);
    start();
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

PoemGateway::~PoemGateway() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::string PoemGateway::server() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string PoemGateway::baseUrl() const { return server() + kGatewayFolder; }

// Starts the server on 127.0.0.1:0 and reads the port it picked from its first line on standard
// error ("... on http://127.0.0.1:PORT/..."), waiting at most 10 s.
void PoemGateway::start() {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::execl(QIMING_GATEWAY, QIMING_GATEWAY, "--db", database_->path().c_str(), "--listen",
            "127.0.0.1:0", "--threads", "2", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const std::string marker = "http://127.0.0.1:";
  while (std::chrono::steady_clock::now() < deadline && seen.size() < 4096) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buffer[512];
    ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
    size_t at = seen.find(marker);
    if (at != std::string::npos && seen.find('/', at + marker.size()) != std::string::npos) {
      port_ = std::atoi(seen.c_str() + at + marker.size());
      break;
    }
  }
  // The server's later log lines go nowhere: a full pipe must never hold it up.
  ::close(pipeFds[0]);
  if (port_ <= 0) throw std::runtime_error("qiming-gateway did not start: " + seen);
}

}  // namespace qiming::testing
