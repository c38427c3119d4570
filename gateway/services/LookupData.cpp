/*
 * Parses lookup sources into titled blocks of key and value lines and fills LookupTables from
 * them. loadLookupTables calls loadTable once per file with that file's full title list and a
 * callback that copies one block into its table and names any missing key. The calls are joined by
 * &&, so loading stops at the first failing file and error holds only that problem. The title
 * lists are built from the fixed name lists here, as ordered pairs or luck and element
 * combinations.
 */
#include "services/LookupData.h"

#include <cstdlib>
#include <functional>

#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

constexpr std::string_view kColon = "：";

// Every ordered pair, including a name with itself: 12 animals give 144 titles such as "鼠 鼠" and
// "牛 鼠", and four blood types give 16.
std::vector<std::string> pairsOf(const std::vector<std::string>& names) {
  std::vector<std::string> titles;
  for (const auto& a : names)
    for (const auto& b : names) titles.push_back(a + " " + b);
  return titles;
}

// A score line: an integer from 40 to 99.
std::optional<int> scoreOf(std::string_view text) {
  // At most two characters, so "100" fails before the range check; "5" passes the digit test but
  // fails the range.
  if (text.empty() || text.size() > 2) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int n = std::atoi(std::string(text).c_str());
  return n >= 40 && n <= 99 ? std::optional<int>(n) : std::nullopt;
}

// Reads one file's blocks and hands each expected title's block to `take`; false (with the
// problem in error) when the file is missing or unreadable, a title is unexpected or repeated,
// an expected one is absent, or `take` refuses a block.
bool loadTable(const LookupSources& sources, const std::string& file,
               const std::vector<std::string>& titles,
               const std::function<std::string(const LookupBlock&)>& take, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = "data/lookups/" + file + ": " + what;
    return false;
  };
  auto source = sources.find(file);
  if (source == sources.end() || source->second.empty()) return fail("missing or empty");
  std::string parseError;
  auto blocks = parseLookupBlocks(source->second, &parseError);
  if (!blocks) return fail(parseError);
  // Every expected title starts unseen; a block title missing from the map is unexpected, and one
  // already marked is a repeat.
  std::map<std::string, bool> seen;
  for (const auto& t : titles) seen[t] = false;
  for (const LookupBlock& block : *blocks) {
    auto it = seen.find(block.title);
    if (it == seen.end()) return fail("unexpected block \"" + block.title + "\"");
    if (it->second) return fail("block \"" + block.title + "\" appears twice");
    it->second = true;
    // take fills the table before it reports a problem; the partly filled tables are dropped
    // because loading then returns nullopt.
    std::string problem = take(block);
    if (!problem.empty()) return fail("block \"" + block.title + "\": " + problem);
  }
  // With no unexpected or repeated titles, fewer blocks than titles means some title is unseen;
  // the first missing one in map order is named.
  size_t found = blocks->size();
  if (found != titles.size())
    for (const auto& [title, present] : seen)
      if (!present)
        return fail(std::to_string(found) + " of " + std::to_string(titles.size()) +
                    " blocks; \"" + title + "\" is missing");
  return true;
}

// An empty value counts as absent, since value returns empty text in both cases.
std::string needs(const LookupBlock& b, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys)
    if (b.value(key).empty()) return "no " + std::string(key) + " line";
  return {};
}

}  // namespace

// A linear scan in file order, so a repeated key yields its first value.
std::string_view LookupBlock::value(std::string_view key) const {
  for (const auto& [k, v] : lines)
    if (k == key) return v;
  return {};
}

std::vector<std::string_view> LookupBlock::values(std::string_view key) const {
  std::vector<std::string_view> out;
  for (const auto& [k, v] : lines)
    if (k == key) out.push_back(v);
  return out;
}

std::optional<std::vector<LookupBlock>> parseLookupBlocks(std::string_view source,
                                                          std::string* error) {
  std::vector<LookupBlock> blocks;
  size_t lineNo = 0;
  for (std::string& line : splitText(source, "\n")) {
    ++lineNo;
    // Drops a trailing CR so that files with CRLF line ends parse the same way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // A title line starts a new block; the title is the rest of the line after "## ", taken as is.
    if (line.starts_with("## ")) {
      blocks.push_back({line.substr(3), {}});
      continue;
    }
    size_t colon = findText(line, kColon);
    // Fails on a line with no full-width colon, a line that starts with one (an empty key), or a
    // key line before the first title; lineNo also counts empty lines, so it matches the file.
    if (colon == npos || colon == 0 || blocks.empty()) {
      if (error) *error = "line " + std::to_string(lineNo) + " is not \"key：value\"";
      return std::nullopt;
    }
    // The value is everything after the first colon and may itself hold colons or be empty.
    blocks.back().lines.emplace_back(line.substr(0, colon), line.substr(colon + kColon.size()));
  }
  return blocks;
}

const std::vector<std::string>& zodiacAnimals() {
  static const std::vector<std::string> names = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                 "马", "羊", "猴", "鸡", "狗", "猪"};
  return names;
}

const std::vector<std::string>& constellationNames() {
  static const std::vector<std::string> names = {"白羊座", "金牛座", "双子座", "巨蟹座",
                                                 "狮子座", "处女座", "天秤座", "天蝎座",
                                                 "射手座", "摩羯座", "水瓶座", "双鱼座"};
  return names;
}

const std::vector<std::string>& bloodTypes() {
  static const std::vector<std::string> names = {"A", "B", "O", "AB"};
  return names;
}

const std::vector<std::string>& fingerprintCodes() {
  // Bit 4 gives the first letter, and a set bit means 'o': 0 gives "xxxxx", 1 gives "xxxxo", 6
  // gives "xxoox" and 31 gives "ooooo".
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    for (int bits = 0; bits < 32; ++bits) {
      std::string code;
      for (int i = 4; i >= 0; --i) code += (bits >> i) & 1 ? 'o' : 'x';
      out.push_back(code);
    }
    return out;
  }();
  return codes;
}

const std::vector<std::string>& luckClassNames() {
  static const std::vector<std::string> names = {"大吉", "吉", "半吉", "凶", "大凶"};
  return names;
}

const std::vector<std::string>& numberElementNames() {
  static const std::vector<std::string> names = {"木", "火", "土", "金", "水"};
  return names;
}

std::optional<LookupTables> loadLookupTables(const LookupSources& sources, std::string* error) {
  LookupTables t;
  bool ok =
      loadTable(sources, "fingerprint.txt", fingerprintCodes(),
                [&](const LookupBlock& b) {
                  // The block is stored even without a 解析 line; needs then reports that, and
                  // loading fails.
                  t.fingerprint[b.title] = std::string(b.value("解析"));
                  return needs(b, {"解析"});
                },
                error) &&
      loadTable(sources, "zodiac-pairs.txt", pairsOf(zodiacAnimals()),
                [&](const LookupBlock& b) {
                  ZodiacPairing& p = t.zodiac[b.title];
                  p.relation = b.value("关系");
                  p.heading = b.value("标题");
                  // Each 条目 line becomes one entry, in file order.
                  for (auto e : b.values("条目")) p.entries.emplace_back(e);
                  return needs(b, {"关系", "标题", "条目"});
                },
                error) &&
      loadTable(sources, "constellation-pairs.txt", pairsOf(constellationNames()),
                [&](const LookupBlock& b) {
                  ConstellationPairing& p = t.constellation[b.title];
                  auto score = scoreOf(b.value("分数"));
                  // A missing or malformed 分数 is caught here, before the other keys are checked.
                  if (!score) return std::string("分数 is not 40..99");
                  p.score = *score;
                  p.verdict = b.value("结果");
                  p.summary = b.value("概述");
                  p.detail = b.value("详解");
                  return needs(b, {"结果", "概述", "详解"});
                },
                error) &&
      loadTable(sources, "blood-pairs.txt", pairsOf(bloodTypes()),
                [&](const LookupBlock& b) {
                  BloodPairing& p = t.blood[b.title];
                  auto score = scoreOf(b.value("分数"));
                  if (!score) return std::string("分数 is not 40..99");
                  p.score = *score;
                  p.heading = b.value("标题");
                  p.detail = b.value("详解");
                  return needs(b, {"标题", "详解"});
                },
                error) &&
      loadTable(sources, "number-owner.txt", [] {
        std::vector<std::string> titles;
        for (const auto& luck : luckClassNames())
          for (const auto& element : numberElementNames()) titles.push_back(luck + " " + element);
        return titles;
      }(),
                [&](const LookupBlock& b) {
                  t.numberOwner[b.title] = std::string(b.value("个性"));
                  return needs(b, {"个性"});
                },
                error);
  if (!ok) return std::nullopt;
  return t;
}

}  // namespace qiming::gateway
