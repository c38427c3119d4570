#include "analysis/NameScore.h"

#include <array>

#include "analysis/Grids.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

struct LuckList {
  std::string_view luckClass;
  std::string_view numbers;
};

// Tested in this order; the last list that holds the number decides.
constexpr LuckList kLuckLists[] = {
    {"大吉",
     "01，03，05，11，13，15，16，18，21，23，24，25，31，32，33，35，37，39，41，48，52，55，57，61，63，"
     "65，67，81"},
    {"半吉", "06，17，26，27，29，30，38，49，58，71，72，75，77"},
    {"吉", "07，08"},
    {"凶",
     "04，09，10，12，14，19，20，22，28，36，40，42，43，44，46，50，51，53，54，56，59，60，62，64，66，"
     "68，69，70，73，74，76，78，79，80"},
    {"大凶", "02，34"},
};

enum LuckIndex : uint8_t { kNoClass, kDaJi, kJi, kBanJi, kXiong, kDaXiong };

LuckIndex luckIndexOf(std::string_view cls) {
  if (cls == "大吉") return kDaJi;
  if (cls == "吉") return kJi;
  if (cls == "半吉") return kBanJi;
  if (cls == "凶") return kXiong;
  if (cls == "大凶") return kDaXiong;
  return kNoClass;
}

// Grid numbers of real names stay far below this (four characters of at most 33 strokes).
constexpr int kTabulated = 256;

// The luck class of every grid number, read once from the lists through the text rule itself,
// so that the fast score and luckClassOf can never disagree.
const std::array<LuckIndex, kTabulated>& luckByNumber() {
  static const std::array<LuckIndex, kTabulated> table = [] {
    std::array<LuckIndex, kTabulated> t{};
    for (int n = 0; n < kTabulated; ++n) t[n] = luckIndexOf(luckClassOf(std::to_string(n)));
    return t;
  }();
  return table;
}

LuckIndex luckOfNumber(int n) {
  if (n >= 0 && n < kTabulated) return luckByNumber()[n];
  return luckIndexOf(luckClassOf(std::to_string(n)));
}

// Penalties by luck class: none, 大吉, 吉, 半吉, 凶, 大凶.
constexpr int kPersonPenalty[6] = {0, 0, 0, 1, 12, 19};
constexpr int kEarthPenalty[6] = {0, 0, 0, 1, 12, 17};
constexpr int kTotalPenalty[6] = {0, 0, 0, 1, 11, 13};
constexpr int kOuterPenalty[6] = {0, 0, 0, 1, 12, 17};

}  // namespace

std::string_view luckClassOf(std::string_view numberText) {
  // Grid numbers are short; a fixed buffer also keeps the hot path free of allocations.
  char buf[32];
  size_t len = 0;
  if (readNumber(numberText) <= 9 + kNumberTolerance) buf[len++] = '0';
  std::string longText;
  std::string_view text;
  if (numberText.size() <= sizeof buf - len) {
    numberText.copy(buf + len, numberText.size());
    text = std::string_view(buf, len + numberText.size());
  } else {
    longText.assign(buf, len).append(numberText);
    text = longText;
  }
  std::string_view result;
  for (const LuckList& list : kLuckLists)
    if (containsText(list.numbers, text)) result = list.luckClass;
  return result;
}

int scoreNameValue(std::string_view name, const ThreeTalentLuck& luck) {
  return scoreNameValue(name, gridNumbers(name), luck);
}

int scoreNameValue(std::string_view name, const std::optional<GridNumbers>& g,
                   const ThreeTalentLuck& luck) {
  if (!g) {
    // Not analysed: every grid is the empty text, whose class is 大凶, and no three-talent
    // record exists for the empty key.
    return 100 - kPersonPenalty[kDaXiong] - kEarthPenalty[kDaXiong] - kTotalPenalty[kDaXiong] -
           kOuterPenalty[kDaXiong];
  }
  // The table looked up once a name, not once a grid (each lookup passes the one-time guard).
  const std::array<LuckIndex, kTabulated>& table = luckByNumber();
  auto luckOf = [&table](int n) {
    return n >= 0 && n < kTabulated ? table[static_cast<size_t>(n)] : luckOfNumber(n);
  };
  int penalty = kPersonPenalty[luckOf(g->person)] + kEarthPenalty[luckOf(g->earth)] +
                kTotalPenalty[luckOf(g->total)];
  // A two-character name's outer grid is fixed and does not count.
  if (name.size() != 4) penalty += kOuterPenalty[luckOf(g->outer)];
  TalentElements t = talentElementsOf(*g);
  penalty += luck.penalty(t.heaven, t.person, t.earth);
  return 100 - penalty;
}

std::string scoreName(std::string_view fullName, const ThreeTalentLuck& luck) {
  return std::to_string(scoreNameValue(fullName, luck));
}

std::string scoreTag(std::string_view scoreText) {
  std::string tag = "【";
  if (readNumber(scoreText) < 100 - kNumberTolerance) tag += " ";
  tag += scoreText;
  tag += "分】";
  return tag;
}

std::string scoreTag(int score) {
  std::string tag = "【";
  if (score < 100) tag += " ";
  tag += std::to_string(score);
  tag += "分】";
  return tag;
}

}  // namespace qiming
