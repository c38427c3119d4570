#pragma once
// A data gateway of our own for tests: a poem database built in a temporary folder from fixture
// poem files with the database builder's schema, served by the real qiming-gateway program on
// 127.0.0.1 at a port the system picks. The server is stopped and the folder removed with the
// object; should the test program die first, the server ends with it.
#include <string>
#include <vector>

namespace qiming::testing {

class PoemGateway {
 public:
  // Poem files of lines "dynasty number TAB poet TAB title TAB lines joined by <br>", UTF-8,
  // read in order (ids are given in that order). Relative names are under the fixtures folder.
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
  void buildDatabase(const std::vector<std::string>& poemFiles);
  void start();

  std::string folder_;
  std::string database_;
  std::string error_;
  int pid_ = -1;
  int port_ = 0;
};

}  // namespace qiming::testing
