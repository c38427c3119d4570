#include "gateway/PoemGateway.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ProgramInfo.h"

namespace qiming::testing {
namespace {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "?";
    sqlite3_free(message);
    throw std::runtime_error("poem database: " + text);
  }
}

void insertPoems(sqlite3* db, const std::string& text) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO raw VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string field[4];
    for (auto& f : field) std::getline(fields, f, '\t');
    sqlite3_bind_int(insert, 1, std::stoi(field[0]));
    for (int i = 1; i < 4; ++i)
      sqlite3_bind_text(insert, i + 1, field[i].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

}  // namespace

PoemGateway::PoemGateway(const std::vector<std::string>& poemFiles) {
  try {
    buildDatabase(poemFiles);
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
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

std::string PoemGateway::server() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string PoemGateway::baseUrl() const { return server() + kGatewayFolder; }

void PoemGateway::buildDatabase(const std::vector<std::string>& poemFiles) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qiming-poems-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  folder_ = pattern;
  database_ = folder_ + "/poems.sqlite";
  sqlite3* db = nullptr;
  if (sqlite3_open(database_.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot create the poem database");
  }
  try {
    exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
    exec(db, "CREATE TABLE raw(n_id INTEGER, author TEXT, title TEXT, content TEXT)");
    for (const std::string& file : poemFiles) {
      std::filesystem::path path(file);
      if (path.is_relative()) path = std::filesystem::path(QIMING_FIXTURES) / path;
      insertPoems(db, readFile(path));
    }
    exec(db, readFile(QIMING_POEM_SCHEMA));
    exec(db, "INSERT INTO sys VALUES ('gonggao3', '5.1'), ('gonggao4', 'https://example.org/d/')");
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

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
    ::execl(QIMING_GATEWAY, QIMING_GATEWAY, "--db", database_.c_str(), "--listen", "127.0.0.1:0",
            "--threads", "2", static_cast<char*>(nullptr));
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
