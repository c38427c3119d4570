// qiming-cli chars / score / luck / verse
//
// The core answers anything (a name of Latin letters has grids of zeros); the CLI keeps its word
// instead: an input that is no name, or no number, gets a message on standard error and the
// command ends with exit code 2, the other inputs still answered.
#include <string>
#include <vector>

#include "analysis/CharacterTables.h"
#include "analysis/Grids.h"
#include "analysis/NameScore.h"
#include "analysis/ReferenceDatabase.h"
#include "cli/CliSupport.h"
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
  return answerEachInput(
      args, "score", "a name of Chinese characters", [&](const std::string& name, bool exact) {
        if (!isNameOfHanzi(name, exact)) return false;
        const auto g = gridNumbers(name);
        const int score = scoreNameValue(name, g, luck);
        Row row;
        row.add(name).add(score).add(scoreTag(score));
        if (g) {
          const TalentElements t = talentElementsOf(*g);
          row.add(g->heaven).more(",").more(g->person).more(",").more(g->earth).more(",");
          row.more(g->outer).more(",").more(g->total);
          row.add(reduceNumber(g->heaven)).more(",").more(reduceNumber(g->person)).more(",");
          row.more(reduceNumber(g->earth)).more(",").more(reduceNumber(g->total)).more(",");
          row.more(reduceNumber(g->outer));
          row.add(elementName(t.heaven)).more(elementName(t.person)).more(elementName(t.earth));
          row.add(db.threeTalentLuckText(t.heaven, t.person, t.earth));
        } else {
          // Not 2 to 4 characters: no grids, no reduced numbers, no key.
          row.add(",,,,").add(",,,,").add("").add(db.threeTalentLuckText(
                                                   Element::None, Element::None, Element::None));
        }
        row.print();
        return true;
      });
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
