#include "services/NumerologyTexts.h"

#include "analysis/Element.h"
#include "text/GbkText.h"

namespace qiming::gateway {

std::optional<NumerologyTexts> NumerologyTexts::load(const std::string& referenceDatabase,
                                                     std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = referenceDatabase + ": " + what;
    return std::nullopt;
  };
  ReferenceDatabase db;
  if (!db.open(referenceDatabase)) return fail("cannot be opened");
  NumerologyTexts texts;
  for (int n = 1; n <= 81; ++n) {
    const std::string number = std::to_string(n);
    NumberTexts& t = texts.numbers[n];
    t.verse = replacePairs(db.lookupNumerology(number, 2), {{"\r\n", ""}});
    t.luck = db.lookupNumerology(number, 3);
    t.fortune = db.lookupNumerology(number, 4);
    t.meaning = db.lookupNumerology(number, 5);
    if (t.verse.empty() || t.luck.empty()) return fail("no N81 text for " + number);
  }
  for (Element h : kFiveElements)
    for (Element p : kFiveElements)
      for (Element e : kFiveElements) {
        ThreeTalentRecord record =
            db.lookupThreeTalents(elementName(h), elementName(p), elementName(e));
        std::string key;
        key.append(elementName(h)).append(elementName(p)).append(elementName(e));
        if (record.luck.empty()) return fail("no SC row for " + key);
        texts.talents[key] = std::move(record);
      }
  texts.luck = db.threeTalentLuck();
  return texts;
}

}  // namespace qiming::gateway
