#pragma once
// A data gateway of our own for tests: a poem database built from fixture poem files
// (FixtureDatabase), served by the real qiming-gateway program on 127.0.0.1 at a port the system
// picks. The server is stopped and the database removed with the object; should the test program
// die first, the server ends with it.
#include <memory>
#include <string>
#include <vector>

#include "gateway/FixtureDatabase.h"

namespace qiming::testing {

class PoemGateway {
 public:
  // The poem files as FixtureDatabase reads them.
  explicit PoemGateway(const std::vector<std::string>& poemFiles = {"gateway/poems.tsv"});
  ~PoemGateway();
  PoemGateway(const PoemGateway&) = delete;
  PoemGateway& operator=(const PoemGateway&) = delete;

  // False when the database could not be built or the server did not start; error() says why.
  bool running() const { return port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string server() const;
  // The gateway's folder address, ending in "/".
  std::string baseUrl() const;

 private:
  void start();

  std::unique_ptr<FixtureDatabase> database_;
  std::string error_;
  int pid_ = -1;
  int port_ = 0;
};

}  // namespace qiming::testing
