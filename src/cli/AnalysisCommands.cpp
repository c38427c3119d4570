// qiming-cli chars / score / luck / verse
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

int charsCommand(const std::vector<std::string>& args) {
  forEachInput(args, [](const std::string& text) {
    for (const std::string& ch : SplitCharacters(text)) {
      int simplified = simplifiedStrokes(ch);
      printRow({ch, std::string(characterElement(ch)), std::to_string(kangxiStrokes(ch)),
                std::to_string(simplified < 0 ? 0 : simplified), std::string(firstPinyin(ch))});
    }
  });
  return 0;
}

int scoreCommand(const std::vector<std::string>& args) {
  ReferenceDatabase db;
  db.open(referenceDatabasePath());
  installThreeTalentLuck(db);
  forEachInput(args, [&](const std::string& name) {
    GridSet g = computeGrids(name);
    ReducedGrids r = reduceGrids(g);
    ThreeTalents t = threeTalentsOf(g);
    std::string score = scoreName(name);
    printRow({name, score, scoreTag(score),
              g.heaven + "," + g.person + "," + g.earth + "," + g.outer + "," + g.total,
              r.heaven + "," + r.person + "," + r.earth + "," + r.total + "," + r.outer, t.key(),
              db.lookupThreeTalents(t.heaven, t.person, t.earth).luck});
  });
  return 0;
}

int luckCommand(const std::vector<std::string>& args) {
  forEachInput(args, [](const std::string& number) {
    printRow({number, std::string(luckClassOf(number))});
  });
  return 0;
}

int verseCommand(const std::vector<std::string>& args) {
  forEachInput(args, [](const std::string& number) {
    printLine(std::string(numberVerse(static_cast<int>(readNumber(number)))));
  });
  return 0;
}

CliRegistrar chars({"chars", "chars TEXT...",
                    "per character: character, element, Kangxi strokes, simplified strokes, pinyin",
                    charsCommand});
CliRegistrar score({"score", "score NAME...",
                    "name, score, tag, grids 天,人,地,外,总, reduced 天,人,地,总,外, three-talent key, "
                    "its luck",
                    scoreCommand});
CliRegistrar luck({"luck", "luck N...", "number, luck class", luckCommand});
CliRegistrar verse({"verse", "verse N...", "the verse of a number 1..81", verseCommand});

}  // namespace
}  // namespace qiming::cli
