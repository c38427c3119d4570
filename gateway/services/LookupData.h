#pragma once
// The written answers of the lookup services: fingerprint readings, zodiac, constellation and
// blood-type pairings, and the readings of a number's owner. Their sources are the UTF-8 files
// of data/lookups/, compiled into the gateway (GBK like every literal of the program), so the
// server ships as one file and cannot start with a half-copied data folder.
//
// A source is blocks separated by empty lines; a block starts with "## " and a title, and every
// other line is "key：value" (full-width colon). Loading checks every table is whole: each
// expected title once, no other title, the keys each answer needs, scores in range. A table that
// is not whole is an error named by file and title, and the gateway refuses to start.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qiming::gateway {

struct LookupBlock {
  std::string title;
  std::vector<std::pair<std::string, std::string>> lines;  // key, value in file order
  // The first value of a key; the empty text when absent.
  std::string_view value(std::string_view key) const;
  std::vector<std::string_view> values(std::string_view key) const;
};

// The blocks of a source (GBK); nullopt with a message naming the line when a line is neither a
// title, a "key：value" line nor empty, or when a key line comes before the first title.
std::optional<std::vector<LookupBlock>> parseLookupBlocks(std::string_view source,
                                                          std::string* error);

struct ZodiacPairing {
  std::string relation;              // "六合", "六合、相破", "平", …
  std::string heading;               // one line
  std::vector<std::string> entries;  // three or four paragraphs
};
struct ConstellationPairing {
  int score = 0;
  std::string verdict, summary, detail;
};
struct BloodPairing {
  int score = 0;
  std::string heading, detail;
};

// The tables, keyed by the titles of their blocks ("xoxox", "鼠 牛", "白羊座 狮子座", "A AB",
// "大吉 木").
struct LookupTables {
  std::map<std::string, std::string> fingerprint;  // reading
  std::map<std::string, ZodiacPairing> zodiac;
  std::map<std::string, ConstellationPairing> constellation;
  std::map<std::string, BloodPairing> blood;
  std::map<std::string, std::string> numberOwner;  // reading
};

// The sources by file name ("fingerprint.txt" …), GBK.
using LookupSources = std::map<std::string, std::string_view>;
// The sources compiled in from data/lookups/; a file that was missing at build time is empty.
LookupSources builtInLookupSources();

// Loads and checks all five tables; nullopt with the first problem in error.
std::optional<LookupTables> loadLookupTables(const LookupSources& sources, std::string* error);

// The names the tables are keyed by, in their traditional order.
const std::vector<std::string>& zodiacAnimals();        // 鼠 … 猪
const std::vector<std::string>& constellationNames();   // 白羊座 … 双鱼座
const std::vector<std::string>& bloodTypes();           // A B O AB
const std::vector<std::string>& fingerprintCodes();     // xxxxx … ooooo
const std::vector<std::string>& luckClassNames();       // 大吉 吉 半吉 凶 大凶
const std::vector<std::string>& numberElementNames();   // 木 火 土 金 水

}  // namespace qiming::gateway
