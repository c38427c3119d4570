#pragma once
// Builds a small poem database from the committed fixture poems (tests/fixtures/gateway/poems.tsv,
// or another file of that folder) with the builder's own schema, in a temporary folder that is
// removed with the object.
#include <filesystem>
#include <string>

namespace qiming::gateway::testing {

class FixtureDatabase {
 public:
  explicit FixtureDatabase(const std::string& poems = "poems.tsv");
  ~FixtureDatabase();
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace qiming::gateway::testing
