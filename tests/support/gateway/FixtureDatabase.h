#pragma once
// A small poem database built from committed fixture poem files with the database builder's own
// schema (tools/poems/schema.sql), in a temporary folder that is removed with the object. The
// gateway's tests open it directly; PoemGateway serves it with the real qiming-gateway.
#include <filesystem>
#include <string>
#include <vector>

namespace qiming::testing {

class FixtureDatabase {
 public:
  // Poem files of lines "dynasty number TAB poet TAB title TAB lines joined by <br>", UTF-8,
  // read in order (ids are given in that order); lines starting with '#' are notes. Relative
  // names are under the fixtures folder.
  explicit FixtureDatabase(const std::vector<std::string>& poemFiles = {"gateway/poems.tsv"});
  ~FixtureDatabase();
  FixtureDatabase(const FixtureDatabase&) = delete;
  FixtureDatabase& operator=(const FixtureDatabase&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace qiming::testing
