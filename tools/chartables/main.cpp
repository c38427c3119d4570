// Writes the character tables (src/analysis/CharacterTables.cpp) from their text sources in
// data/chartables, as C++ initialisers indexed by a two-byte GBK code less kFirstTableCode:
// the element, the Kangxi and simplified stroke counts and the first pinyin reading.
//   qiming-chartables OUTPUT.inc
#include <cstdio>
#include <string>

#include "analysis/CharacterTableBuilder.h"

namespace {

constexpr int kPerLine = 24;

template <typename T>
void writeNumbers(std::FILE* f, const char* declaration, const std::vector<T>& values) {
  std::fprintf(f, "%s = {\n", declaration);
  for (size_t i = 0; i < values.size(); ++i)
    std::fprintf(f, "%s%d,%s", i % kPerLine ? "" : "    ", static_cast<int>(values[i]),
                 (i + 1) % kPerLine && i + 1 < values.size() ? "" : "\n");
  std::fprintf(f, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qiming-chartables OUTPUT.inc\n");
    return 2;
  }
  const qiming::CharacterTableArrays t =
      qiming::buildCharacterTables(qiming::characterTableSources());
  for (const std::string& reading : t.pinyin) {
    for (char c : reading) {
      if (c < 'a' || c > 'z') {
        std::fprintf(stderr, "qiming-chartables: a reading holds '%c', not a letter a-z\n", c);
        return 1;
      }
    }
  }
  // Written beside the output first and renamed, so that an interrupted run leaves no half table.
  const std::string partial = std::string(argv[1]) + ".part";
  std::FILE* f = std::fopen(partial.c_str(), "w");
  if (!f) {
    std::perror(partial.c_str());
    return 1;
  }
  std::fprintf(f,
               "// Made by qiming-chartables (tools/chartables) at build time; do not edit.\n\n");
  writeNumbers(f, "constexpr int8_t kElementOf[kTableCodes]", t.element);
  writeNumbers(f, "constexpr uint8_t kKangxiOf[kTableCodes]", t.kangxi);
  writeNumbers(f, "constexpr int8_t kSimplifiedOf[kTableCodes]", t.simplified);
  std::fprintf(f, "constexpr char kPinyinOf[kTableCodes][kMaxReading + 1] = {\n");
  for (size_t i = 0; i < t.pinyin.size(); ++i)
    std::fprintf(f, "%s\"%s\",%s", i % kPerLine ? "" : "    ", t.pinyin[i].c_str(),
                 (i + 1) % kPerLine && i + 1 < t.pinyin.size() ? "" : "\n");
  std::fprintf(f, "};\n");
  if (std::fclose(f) != 0 || std::rename(partial.c_str(), argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
