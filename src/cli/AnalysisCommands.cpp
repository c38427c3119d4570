// qiming-cli chars / score / luck / verse
//
// The core answers anything (a name of Latin letters has grids of zeros); the CLI keeps its word
// instead: an input that is no name, or no number, gets a message on standard error and the
// command ends with exit code 2, the other inputs still answered.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CharacterTables.h"
#include "analysis/Grids.h"
#include "analysis/NameScore.h"
#include "analysis/NumberVerses.h"
#include "analysis/ReferenceDatabase.h"
#include "cli/CliSupport.h"
#include "cli/LineIo.h"
#include "text/Encoding.h"
#include "text/FastGbk.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

constexpr int kExitNoDatabase = 1;
constexpr size_t kMaxNumberDigits = 9;  // an int holds every such number

// A whole number of at most nine digits, nothing around it.
bool isWholeNumber(const std::string& text) {
  if (text.empty() || text.size() > kMaxNumberDigits) return false;
  return text.find_first_not_of("0123456789") == std::string::npos;
}

int charsCommand(const std::vector<std::string>& args) {
  forEachInput(args, [](const std::string& text) {
    for (const std::string& ch : SplitCharacters(text)) {
      // -1 simplified strokes: not a hanzi, which a script can tell from a count.
      printRow({ch, std::string(characterElement(ch)), std::to_string(kangxiStrokes(ch)),
                std::to_string(simplifiedStrokes(ch)), std::string(firstPinyin(ch))});
    }
  });
  return 0;
}

// A text of a score line in UTF-8: one fixed-size copy when short (as they all are with the
// program's database), else copied as it is (a database may hold any text).
class Piece {
 public:
  Piece() = default;
  explicit Piece(std::string utf8) : isShort_(utf8.size() <= kShortTextSize) {
    if (isShort_)
      short_ = ShortText(utf8);
    else
      long_ = std::move(utf8);
  }
  size_t room() const { return isShort_ ? kShortTextSize : long_.size(); }
  friend char* put(char* o, const Piece& p) {
    return p.isShort_ ? put(o, p.short_) : put(o, std::string_view(p.long_));
  }

 private:
  bool isShort_ = true;
  ShortText short_;
  std::string long_;
};

// The texts of a score line in UTF-8, made once: a line is then written without a conversion
// (the name is the input as read, which came through into GBK unchanged) in a few copies.
class ScoreLineTexts {
 public:
  explicit ScoreLineTexts(const ReferenceDatabase& db) {
    for (int score = 0; score <= kMaxScore; ++score)
      scoreColumns_[static_cast<size_t>(score)] = Piece(scoreColumns(score));
    for (size_t h = 0; h < kSide; ++h)
      for (size_t p = 0; p < kSide; ++p)
        for (size_t e = 0; e < kSide; ++e) {
          const auto eh = static_cast<Element>(h), ep = static_cast<Element>(p),
                     ee = static_cast<Element>(e);
          std::string gbk = std::string(elementName(eh)) + std::string(elementName(ep)) +
                            std::string(elementName(ee)) + "\t" +
                            std::string(db.threeTalentLuckText(eh, ep, ee));
          keyAndLuck_[slot(eh, ep, ee)] = Piece(gbkToUtf8(gbk) + "\n");
        }
    using enum Element;
    noGrids_ = Piece(",,,,\t,,,,\t\t" + gbkToUtf8(db.threeTalentLuckText(None, None, None)) + "\n");
    for (const Piece& piece : keyAndLuck_) room_ = std::max(room_, kRoom + piece.room());
    room_ = std::max(room_, kRoom + noGrids_.room());
    for (int n = 0; n < kNumberTableSize; ++n) {
      NumberComma& entry = numbers_[static_cast<size_t>(n)];
      char* end = putNumber(entry.bytes, n);
      *end++ = ',';
      entry.size = static_cast<unsigned char>(end - entry.bytes);
    }
  }
  // name, score, tag, grids, reduced grids, three-talent key, its luck.
  void write(std::string_view name, int score, const std::optional<GridNumbers>& g,
             OutputBuffer& out) const {
    // Written through a pointer into room enough for every column (numbers of a few digits).
    char* o = put(out.room(name.size() + room_), name);
    if (score >= 0 && score <= kMaxScore)
      o = put(o, scoreColumns_[static_cast<size_t>(score)]);
    else
      o = put(o, std::string_view(scoreColumns(score)));
    if (!g) {
      // Not 2 to 4 characters: no grids, no reduced numbers, no key.
      out.commit(put(o, noGrids_));
      return;
    }
    const TalentElements t = talentElementsOf(*g);
    // Each column's last comma becomes its tab.
    for (int n : {g->heaven, g->person, g->earth, g->outer, g->total}) o = putWithComma(o, n);
    o[-1] = '\t';
    for (int n : {g->heaven, g->person, g->earth, g->total, g->outer})
      o = putWithComma(o, reduceNumber(n));
    o[-1] = '\t';
    out.commit(put(o, keyAndLuck_[slot(t.heaven, t.person, t.earth)]));
  }

 private:
  static constexpr int kMaxScore = 100;
  static constexpr size_t kSide = 6;  // the five elements and None
  static size_t slot(Element h, Element p, Element e) {
    return (static_cast<size_t>(h) * kSide + static_cast<size_t>(p)) * kSide +
           static_cast<size_t>(e);
  }
  // "n," of the numbers below 1000 (every grid number of a real name), written with one copy of
  // four bytes; the bytes past its end are overwritten by what follows.
  static constexpr int kNumberTableSize = 1000;
  struct NumberComma {
    char bytes[4] = {};
    unsigned char size = 0;
  };
  char* putWithComma(char* o, int n) const {
    if (n < 0 || n >= kNumberTableSize) {
      o = putNumber(o, n);
      *o++ = ',';
      return o;
    }
    const NumberComma& entry = numbers_[static_cast<size_t>(n)];
    std::memcpy(o, entry.bytes, sizeof entry.bytes);
    return o + entry.size;
  }
  std::array<NumberComma, kNumberTableSize> numbers_;
  // "\t71\t【 71分】\t": the score, its tag (a space below 100) and the tabs around them.
  static std::string scoreColumns(int score) {
    return "\t" + std::to_string(score) + "\t" + gbkToUtf8(scoreTag(score)) + "\t";
  }
  // Numbers (11 bytes each at most), the fixed texts of a line and the copy of a short text
  // past its end (kShortTextSize); the last text comes on top.
  static constexpr size_t kRoom = 256;
  size_t room_ = kRoom;
  std::array<Piece, kMaxScore + 1> scoreColumns_;
  std::array<Piece, kSide * kSide * kSide> keyAndLuck_;
  Piece noGrids_;
};

int scoreCommand(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  bool withoutDatabase = takeFlag(args, "--no-db");
  ReferenceDatabase db;
  std::string path = referenceDatabasePath();
  if (!withoutDatabase && !db.open(path)) {
    // Without the three-talent luck every score would be quietly too high.
    printError("score: cannot open the reference database " + path +
               " (--no-db scores without the three-talent luck)");
    return kExitNoDatabase;
  }
  const ThreeTalentLuck luck = db.threeTalentLuck();
  const ScoreLineTexts texts(db);
  std::string name;  // the line in GBK, kept from line to line
  return answerLines(
      args, "score", "a name of Chinese characters",
      [&](std::string_view utf8, OutputBuffer& out) {
        name.clear();
        const bool exact = appendUtf8AsGbkExactly(utf8, name);
        int strokes[4];
        if (!exact || hanziKangxiStrokes(name, strokes, 4) < 0) return false;  // no name
        const auto g = gridNumbersOfStrokes(name, strokes);
        texts.write(utf8, scoreNameValue(name, g, luck), g, out);
        return true;
      },
      // What the line above leaves is no name.
      [](const std::string&) { return false; });
}

int luckCommand(const std::vector<std::string>& args) {
  return answerEachInput(args, "luck", "a whole number", [](const std::string& number, bool) {
    if (!isWholeNumber(number)) return false;
    printRow({number, std::string(luckClassOf(number))});
    return true;
  });
}

int verseCommand(const std::vector<std::string>& args) {
  return answerEachInput(args, "verse", "a whole number", [](const std::string& number, bool) {
    if (!isWholeNumber(number)) return false;
    printLine(std::string(numberVerse(static_cast<int>(readNumber(number)))));
    return true;
  });
}

CliRegistrar chars({"chars", "chars TEXT...",
                    "per character: character, element, Kangxi strokes, simplified strokes (-1: "
                    "no hanzi), pinyin",
                    charsCommand});
CliRegistrar score(
    {"score", "score [--no-db] NAME...",
     "name, score, tag, grids 天,人,地,外,总, reduced 天,人,地,总,外, three-talent key, "
     "its luck",
     scoreCommand});
CliRegistrar luck({"luck", "luck N...", "number, luck class", luckCommand});
CliRegistrar verse({"verse", "verse N...", "the verse of a number 1..81", verseCommand});

}  // namespace
}  // namespace qiming::cli
